#include "game/screens/help.h"

#include "game/screens/gamemenu.h"
#include "game/screens/layout.h"
#include "gui/widgets/spin.h"

namespace {
const char kLayout[] = "GUI\\Help.xml";
const char* const kPageNames[] = {"Help1", "Help2", "Help3", "Help4", "Help5", "Help6", "Credits"};
}  // namespace

cHelp::cHelp() : cScreen("Help", true) {
  for (const char* name : kPageNames) {
    // A missing page keeps its place so that the tabs still match the pages after it.
    pages_.push_back(BindWidget<cWidget>(this, name, kLayout));
  }
  tabs_ = BindListened<cSpin>(this, "Tabs", kLayout);
}

cHelp::~cHelp() = default;

void cHelp::Show(bool instant) {
  cScreen::Show(instant);
  if (tabs_) tabs_->SetIndex(0);
  ShowPage(0);
}

void cHelp::OnWidgetEvent(cWidget* sender, int) {
  if (sender && sender == tabs_) ShowPage(tabs_->GetIndex());
}

void cHelp::Close() { CloseOverGame(*this); }

void cHelp::ShowPage(int32_t index) {
  for (cWidget* page : pages_)
    if (page) page->SetVisible(false);
  // Tabs past the seventh have no page: none shows.
  if (index >= 0 && static_cast<size_t>(index) < pages_.size() && pages_[static_cast<size_t>(index)])
    pages_[static_cast<size_t>(index)]->SetVisible(true);
}

int32_t cHelp::GetPageShown() const {
  for (size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i] && pages_[i]->IsVisible()) return static_cast<int32_t>(i);
  return -1;
}
