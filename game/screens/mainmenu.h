#pragma once
// The hub of the menus: greets the current player and opens the level selection, the options,
// the help, the high scores, the player selection and the quit question.
#include <string>

#include "gui/screen.h"

class cLabel;

class cMainMenu : public cScreen {
 public:
  cMainMenu();
  ~cMainMenu() override;

  void OnWidgetEvent(cWidget* sender, int code) override;
  // The greeting with the player's name in it.
  void SetPlayerName(const std::string& name);
  // No greeting at all: nobody is selected.
  void ClearPlayerName();

  cLabel* GetPlayerNameLabel() const { return playerName_; }

 private:
  cLabel* playerName_ = nullptr;
  std::string nameTemplate_;
};
