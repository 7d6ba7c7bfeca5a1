#pragma once
// Asks before the player picked in the player selection is deleted.
#include <string>

#include "gui/screen.h"

class cChangePlayer;
class cLabel;

class cDeletePlayer : public cScreen {
 public:
  explicit cDeletePlayer(cChangePlayer* owner);
  ~cDeletePlayer() override;

  // Fades in asking about the list's player.
  void ShowForSelected();
  void OnWidgetEvent(cWidget* sender, int code) override;

  cLabel* GetMessage() const { return message_; }

 private:
  std::string messageTemplate_;
  cLabel* message_ = nullptr;
  cChangePlayer* owner_;
};
