// The widget classes a template's "type" names.
#include "gui/factory.h"
#include "gui/widgets/button.h"
#include "gui/widgets/checkbox.h"
#include "gui/widgets/editbox.h"
#include "gui/widgets/image.h"
#include "gui/widgets/label.h"
#include "gui/widgets/list.h"
#include "gui/widgets/multicursor.h"
#include "gui/widgets/progressbar.h"
#include "gui/widgets/roundcheckbox.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/spin.h"

// Matches the type by exact, case-sensitive comparison, so "label" gives null just as an unknown
// type does. The widget is created with new and returned as a bare pointer, so releasing it falls
// to the caller. Creating an "EditBox" also moves the keyboard focus, because its constructor
// claims it.
cWidget* CreateWidget(const std::string& type, const std::string& name) {
  if (type == "Label") return new cLabel(name);
  if (type == "Image") return new cImage(name);
  if (type == "EditBox") return new cEditBox(name);
  if (type == "RoundCheckBox") return new cRoundCheckBox(name);
  if (type == "CheckBox") return new cCheckBox(name);
  if (type == "Button") return new cButton(name);
  if (type == "Slider") return new cSlider(name);
  if (type == "Spin") return new cSpin(name);
  if (type == "List") return new cList(name);
  if (type == "ProgressBar") return new cProgressBar(name);
  if (type == "MultiCursor") return new cMultiCursor(name);
  return nullptr;
}
