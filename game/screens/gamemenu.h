#pragma once
// The pause menu over the frozen level: back to where it was opened from, options, help,
// restart the level, or leave for the menus.
#include "gui/screen.h"

class cGameMenu : public cScreen {
 public:
  cGameMenu();
  ~cGameMenu() override;

  void OnWidgetEvent(cWidget* sender, int code) override;
  // Back to the screen it was opened over; opened from play, play resumes.
  void Close() override;

  // Shows a screen over the menu with the HUD's level name hidden; that screen shows the
  // name again when it closes.
  void ShowOver(cScreen* screen);
};

// The HUD's level name shown or hidden, when there is a HUD with one.
void SetLevelNameVisible(bool visible);

// How a screen that the game menu shows over itself closes: the HUD's level name shows again
// and the screen it was opened over returns with a fade.
void CloseOverGame(cScreen& screen);
