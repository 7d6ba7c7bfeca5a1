/*
 * Turns an event from one of six named widgets into opening the matching screen, and keeps the
 * greeting for the current player. The constructor reads the label's text once as a template, and
 * later names are filled into that copy. Target screens are reached through the application
 * object, and an event does nothing while its screen is null.
 */
#include "game/screens/mainmenu.h"

#include "game/gameapp.h"
#include "game/screens/changeplayer.h"
#include "game/screens/help.h"
#include "game/screens/highscores.h"
#include "game/screens/layout.h"
#include "game/screens/options.h"
#include "game/screens/quit.h"
#include "game/screens/startgame.h"
#include "gui/widgets/label.h"

cMainMenu::cMainMenu() : cScreen("MainMenu", false) {
  playerName_ = BindWidget<cLabel>(this, "PlayerName", GetName());
  // Has to run before the first SetPlayerName, which overwrites the label's text.
  nameTemplate_ = TextOf(playerName_);
  for (const char* name : {"StartGame", "Options", "Help", "HighScores", "Exit", "ChangePlayer"})
    ListenTo(this, name, GetName());
}

cMainMenu::~cMainMenu() = default;

void cMainMenu::OnWidgetEvent(cWidget* sender, int) {
  cGameApp* app = GetGameApp();
  if (!sender || !app) return;
  const std::string& name = sender->GetName();
  if (name == "StartGame") {
    if (app->startGame) app->startGame->Show(false);
  } else if (name == "Options") {
    if (app->options) app->options->Show(false);
  } else if (name == "HighScores") {
    if (app->highScores) app->highScores->Show(false);
  } else if (name == "Help") {
    if (app->helpScreen) app->helpScreen->Show(false);
  } else if (name == "Exit") {
    if (app->quitScreen) app->quitScreen->Show(false);
  } else if (name == "ChangePlayer") {
    if (app->changePlayer) app->changePlayer->Show(false);
  }
}

void cMainMenu::SetPlayerName(const std::string& name) { SetTextOf(playerName_, FillTemplate(nameTemplate_, name)); }

void cMainMenu::ClearPlayerName() { SetTextOf(playerName_, std::string()); }
