#pragma once
// A form: a container built from its own layout file, the unit the GUI manager shows.
#include <string>

#include <tinyxml.h>

#include "gui/container.h"

class cForm : public cContainer {
 public:
  explicit cForm(const std::string& fileName);
  ~cForm() override;

  void Draw(uint32_t layer) override;
  // Builds the widgets from the layout file named by the form's name.
  void LoadXml();

 protected:
  TiXmlDocument document_;
};
