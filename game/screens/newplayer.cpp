#include "game/screens/newplayer.h"

#include "game/gameapp.h"
#include "game/screens/changeplayer.h"
#include "game/screens/layout.h"
#include "game/screens/mainmenu.h"
#include "game/screens/newplayer2.h"
#include "gui/guimanager.h"
#include "gui/widgets/button.h"
#include "gui/widgets/editbox.h"
#include "gui/widgets/list.h"

cNewPlayer::cNewPlayer(cChangePlayer* owner) : cScreen("NewPlayer", true), owner_(owner) {
  nameBox_ = BindWidget<cEditBox>(this, "Name", GetName());
  okButton_ = BindWidget<cButton>(this, "Ok", GetName());
  for (const char* name : {"Name", "Ok"}) ListenTo(this, name, GetName());
}

cNewPlayer::~cNewPlayer() = default;

void cNewPlayer::Show(bool instant) {
  if (nameBox_) {
    nameBox_->Clear();
    nameBox_->ShowText(std::string());
    // The name is typed here, whichever box was made last.
    if (g_GuiManager) g_GuiManager->SetFocus(nameBox_);
  }
  if (backButton_) backButton_->SetEnabled(true);
  if (okButton_) okButton_->SetEnabled(false);
  cScreen::Show(instant);
  if (FromPlayerSelection()) return;
  // The first player of all: nothing to go back to but the main menu, once a name is given.
  const cGameApp* app = GetGameApp();
  previousScreen_ = app ? app->mainMenu : nullptr;
  if (backButton_) backButton_->SetEnabled(false);
}

bool cNewPlayer::FromPlayerSelection() const { return owner_ && previousScreen_ == owner_; }

void cNewPlayer::OnWidgetEvent(cWidget* sender, int) {
  if (!sender || !nameBox_) return;
  if (sender == nameBox_) {
    if (okButton_) okButton_->SetEnabled(!nameBox_->GetText().empty());
  } else if (sender == okButton_) {
    TakeName();
  }
}

void cNewPlayer::TakeName() {
  cGameApp* app = GetGameApp();
  const std::string name = nameBox_->GetText();
  if (!app || name.empty()) return;
  if (app->HasProfile(name)) {
    if (owner_ && owner_->GetNameTaken()) owner_->GetNameTaken()->Show(false);
    return;
  }
  app->AddProfile(name);
  // The first player becomes current at once; one made in the player selection when it closes.
  if (!FromPlayerSelection()) app->SelectProfile(name);
  if (cList* list = owner_ ? owner_->GetList() : nullptr) list->Select(list->FindItem(name));
  app->SaveProfiles();
  Close();
}
