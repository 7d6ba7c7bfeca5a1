#pragma once
// Asks for a new player's name. Opened when the logos end without players, it cannot be left
// before a player is made, and the main menu follows.
#include "gui/screen.h"

class cButton;
class cChangePlayer;
class cEditBox;

class cNewPlayer : public cScreen {
 public:
  explicit cNewPlayer(cChangePlayer* owner);
  ~cNewPlayer() override;

  void Show(bool instant) override;
  void OnWidgetEvent(cWidget* sender, int code) override;

  cEditBox* GetNameBox() const { return nameBox_; }
  cButton* GetOkButton() const { return okButton_; }
  cWidget* GetBackButton() const { return backButton_; }

 private:
  // Made from the player selection, or the first player of all.
  bool FromPlayerSelection() const;
  void TakeName();

  cEditBox* nameBox_ = nullptr;
  cButton* okButton_ = nullptr;
  cChangePlayer* owner_;
};
