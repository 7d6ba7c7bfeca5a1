#pragma once
// After a level: won or lost, the rank, the level's and the run's score and time; on to the
// next level, again, or back to the menus.
#include <string>

#include "gui/screen.h"

class cButton;
class cImage;
class cLabel;

class cLevelOver : public cScreen {
 public:
  cLevelOver();
  ~cLevelOver() override;

  // Fills the screen from the level just finished and fades it in.
  void ShowResult(bool won);
  void OnWidgetEvent(cWidget* sender, int code) override;

 private:
  cButton* nextButton_ = nullptr;
  cLabel* totalScoreLabel_ = nullptr;
  cLabel* levelScoreLabel_ = nullptr;
  std::string totalScoreTemplate_;
  std::string levelScoreTemplate_;
  cImage* rankImage_ = nullptr;
  cLabel* levelTimeLabel_ = nullptr;
  cLabel* totalTimeLabel_ = nullptr;
  std::string levelTimeTemplate_;
  std::string totalTimeTemplate_;
};

// A rank image shows the frame it is given and never animates.
void FreezeRankImage(cImage* image);
// Shows rank 0 to 3, held within the image's frames.
void ShowRank(cImage* image, int32_t rank);
