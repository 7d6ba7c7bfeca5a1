/*
 * Lets the user pick, create or delete a player, using three helper screens it owns. Button events
 * open those screens, while choosing in the list has no effect until Close reads the selection,
 * makes that player current and saves. Deleting saves at once.
 */
#include "game/screens/changeplayer.h"

#include "game/gameapp.h"
#include "game/screens/deleteplayer.h"
#include "game/screens/layout.h"
#include "game/screens/newplayer.h"
#include "game/screens/newplayer2.h"
#include "gui/widgets/button.h"
#include "gui/widgets/list.h"

cChangePlayer::cChangePlayer() : cScreen("ChangePlayer", true) {
  list_ = BindWidget<cList>(this, "List", GetName());
  deleteButton_ = BindWidget<cButton>(this, "Delete", GetName());
  for (const char* name : {"List", "Delete", "New"}) ListenTo(this, name, GetName());
  newPlayer_ = new cNewPlayer(this);
  nameTaken_ = new cNewPlayer2();
  deletePlayer_ = new cDeletePlayer(this);
}

cChangePlayer::~cChangePlayer() {
  delete deletePlayer_;
  delete nameTaken_;
  delete newPlayer_;
}

void cChangePlayer::Show(bool instant) {
  // The number of players may have changed while the screen was hidden.
  UpdateDeleteButton(this);
  cScreen::Show(instant);
}

void cChangePlayer::OnWidgetEvent(cWidget* sender, int) {
  // An event from the list matches neither test and is ignored.
  if (!sender) return;
  if (sender->GetName() == "New") newPlayer_->Show(false);
  else if (sender == deleteButton_) deletePlayer_->ShowForSelected();
}

void cChangePlayer::Close() {
  if (cGameApp* app = GetGameApp()) {
    app->SelectProfile(list_ ? list_->GetSelectedItem() : std::string());
    app->SaveProfiles();
  }
  cScreen::Close();
}

void cChangePlayer::DeleteSelected() {
  cGameApp* app = GetGameApp();
  if (!app || !list_) return;
  app->DeleteProfile(list_->GetSelectedItem());
  app->SaveProfiles();
  // Runs after the deletion so that it sees the new count: going from 2 players to 1 disables the
  // button.
  UpdateDeleteButton(this);
}

void UpdateDeleteButton(cChangePlayer* screen) {
  const cGameApp* app = GetGameApp();
  if (screen && screen->GetDeleteButton()) screen->GetDeleteButton()->SetEnabled(app && app->ProfileCount() >= 2);
}
