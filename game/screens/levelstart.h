#pragma once
// Before a level: the goal of the chosen difficulty, the level's description, the prize to be
// won, and the way on to the shop (or, at the first level, straight into play).
#include <string>

#include "gui/screen.h"

class cImage;
class cLabel;

class cLevelStart : public cScreen {
 public:
  cLevelStart();
  ~cLevelStart() override;

  // Fills the screen from the level just loaded and fades it in.
  void ShowForLevel();
  void OnWidgetEvent(cWidget* sender, int code) override;
  // Back: on to the shop, or into play at the first level.
  void Close() override;

  // The prize panel is shown for a prize the player can still win.
  bool PrizeShown() const;

 private:
  // Puts the prize into the panel; false when there is none to show.
  bool FillPrize();

  cLabel* conditionLabel_ = nullptr;
  std::string conditionTemplate_;
  cContainer* prizePanel_ = nullptr;
  cImage* prizeImage_ = nullptr;
  cLabel* prizeText_ = nullptr;
  cLabel* hintText_ = nullptr;
  cLabel* infoLabel_ = nullptr;
};
