/*
 * Builds a form's widgets by parsing the layout file whose path is the form's own name, and draws
 * them only while the form is visible.
 */
#include "gui/form.h"

#include "engine/xml.h"
#include "gui/guimanager.h"

namespace {
// The logical screen every form covers.
constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 600.0f;
}  // namespace

cForm::cForm(const std::string& fileName) : cContainer(fileName) {
  size_ = cPoint{kScreenWidth, kScreenHeight};
}

cForm::~cForm() = default;

void cForm::Draw(uint32_t layer) {
  if (IsVisible()) cContainer::Draw(layer);
}

void cForm::LoadXml() {
  if (name_.empty() || !g_GuiManager) return;
  if (!::LoadXml(&document_, name_)) return;
  cContainer::LoadInstance(document_.RootElement());
}
