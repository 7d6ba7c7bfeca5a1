#pragma once
// The widget factory: a widget of the class a template names.
#include <string>

class cWidget;

// A widget of the class a template type names, or null for an unknown type.
cWidget* CreateWidget(const std::string& type, const std::string& name);
