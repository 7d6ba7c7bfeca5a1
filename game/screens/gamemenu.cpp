/*
 * Turns the pause menu's buttons into application calls or into screens stacked over the menu.
 * ShowOver hides the HUD's level name before such a screen appears, and CloseOverGame is the
 * matching way out that brings it back.
 */
#include "game/screens/gamemenu.h"

#include "game/gameapp.h"
#include "game/screens/help.h"
#include "game/screens/layout.h"
#include "game/screens/options.h"
#include "gui/guimanager.h"

cGameMenu::cGameMenu() : cScreen("GameMenu", true) {
  for (const char* name : {"Options", "Help", "Exit", "Restart"}) ListenTo(this, name, GetName());
}

cGameMenu::~cGameMenu() = default;

void cGameMenu::OnWidgetEvent(cWidget* sender, int) {
  cGameApp* app = GetGameApp();
  if (!sender || !app) return;
  const std::string& name = sender->GetName();
  if (name == "Options") ShowOver(app->options);
  else if (name == "Help") ShowOver(app->helpScreen);
  else if (name == "Exit") app->BackToMenu(false);
  else if (name == "Restart") app->RestartLevel();
}

void cGameMenu::Close() {
  if (g_GuiManager) g_GuiManager->SetForm(previousScreen_, kScreenFadeSeconds);
  // No previous screen means the form was just set to null, so the state has to change as well for
  // play to go on.
  if (!previousScreen_)
    if (cGameApp* app = GetGameApp()) app->SetState(kStatePlaying);
}

void cGameMenu::ShowOver(cScreen* screen) {
  if (!screen) return;
  SetLevelNameVisible(false);
  screen->Show(false);
}

// The qualified base call matters: an override such as cHelp::Close calls this function, so a
// virtual call would recurse without end.
void CloseOverGame(cScreen& screen) {
  SetLevelNameVisible(true);
  // The base's close: back to the screen it was opened over, with the screens' fade.
  screen.cScreen::Close();
}

void SetLevelNameVisible(bool visible) {
  if (!g_GuiManager) return;
  const cContainer* hud = g_GuiManager->GetOverlay();
  const auto* controls = hud ? dynamic_cast<const cContainer*>(hud->GetChild("GameControls")) : nullptr;
  if (cWidget* name = controls ? controls->GetChild("LevelName") : nullptr) name->SetVisible(visible);
}
