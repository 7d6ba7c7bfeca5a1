#pragma once
// What the game's screens need around their layouts: widgets looked up by name with a warning
// when the layout lacks one, and the layouts' text templates filled without printf.
#include <string>

#include "gui/container.h"
#include "gui/screen.h"

class cLabel;

// The warning for a widget a screen binds and its layout lacks (or has of another kind).
void WarnUnbound(const std::string& name, const std::string& layout);

// The direct child of that name and class, or null with the warning; the screen then works on
// without it.
template <class T>
T* BindWidget(const cContainer* parent, const std::string& name, const std::string& layout) {
  T* widget = parent ? dynamic_cast<T*>(parent->GetChild(name)) : nullptr;
  if (!widget) WarnUnbound(name, layout);
  return widget;
}

// A child whose events the screen hears through ForwardWidgetEvent; null as BindWidget.
template <class T>
T* BindListened(const cContainer* parent, const std::string& name, const std::string& layout) {
  T* widget = BindWidget<T>(parent, name, layout);
  if (widget) widget->SetCallback(ForwardWidgetEvent);
  return widget;
}
cWidget* ListenTo(const cContainer* parent, const std::string& name, const std::string& layout);

// The template with its first "%s" or "%d" replaced by value and "%%" read as "%"; any other
// '%' stays as it is, so a layout text can never be taken as a format.
std::string FillTemplate(const std::string& text, const std::string& value);

// The text broken at blanks into lines no wider than width in the label's font; a word wider
// than that keeps a line of its own. Without a label or a font the text stays as it is.
std::string WrapToWidth(const cLabel* label, const std::string& text, float width);

// The label's text, or empty without a label.
std::string TextOf(const cLabel* label);
// Sets the text when there is a label.
void SetTextOf(cLabel* label, const std::string& text);
