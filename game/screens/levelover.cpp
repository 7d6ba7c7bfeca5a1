/*
 * Shows a finished level's figures and routes the four buttons to the application. ShowResult
 * refills the labels from saved templates, taking the level's values from app->level and the run's
 * totals from the application, then fades the screen in. Without a level its rank, score and time
 * show as 0. FreezeRankImage and ShowRank use an animated sprite as a set of still pictures.
 */
#include "game/screens/levelover.h"

#include <algorithm>

#include "game/format.h"
#include "game/gameapp.h"
#include "game/screens/gamemenu.h"
#include "game/screens/layout.h"
#include "game/screens/win.h"
#include "gui/widgets/button.h"
#include "gui/widgets/image.h"
#include "gui/widgets/label.h"
#include "level/level.h"

cLevelOver::cLevelOver() : cScreen("LevelOver", false) {
  const std::string& layout = GetName();
  nextButton_ = BindWidget<cButton>(this, "Next", layout);
  totalScoreLabel_ = BindWidget<cLabel>(this, "TotalScores", layout);
  levelScoreLabel_ = BindWidget<cLabel>(this, "LevelScores", layout);
  // The layout's texts are saved before a result overwrites them; a label already filled has no
  // placeholder left for the next result.
  totalScoreTemplate_ = TextOf(totalScoreLabel_);
  levelScoreTemplate_ = TextOf(levelScoreLabel_);
  rankImage_ = BindWidget<cImage>(this, "Rang", layout);
  levelTimeLabel_ = BindWidget<cLabel>(this, "LevelTime", layout);
  totalTimeLabel_ = BindWidget<cLabel>(this, "TotalTime", layout);
  levelTimeTemplate_ = TextOf(levelTimeLabel_);
  totalTimeTemplate_ = TextOf(totalTimeLabel_);
  for (const char* name : {"Next", "Restart", "Exit", "Menu"}) ListenTo(this, name, layout);
  FreezeRankImage(rankImage_);
}

cLevelOver::~cLevelOver() = default;

void cLevelOver::ShowResult(bool won) {
  cGameApp* app = GetGameApp();
  if (!app) return;
  if (nextButton_) nextButton_->SetEnabled(won);
  const cLevel* level = app->level;
  ShowRank(rankImage_, level ? level->GetRank() : 0);
  SetTextOf(levelScoreLabel_, FillTemplate(levelScoreTemplate_, FormatThousands(level ? level->GetScore() : 0)));
  SetTextOf(totalScoreLabel_, FillTemplate(totalScoreTemplate_, FormatThousands(app->totalScore)));
  SetTextOf(levelTimeLabel_,
            FillTemplate(levelTimeTemplate_, std::to_string(level ? level->GetElapsedSeconds() : 0)));
  SetTextOf(totalTimeLabel_, FillTemplate(totalTimeTemplate_, std::to_string(app->totalSeconds)));
  Show(false);
}

void cLevelOver::OnWidgetEvent(cWidget* sender, int) {
  cGameApp* app = GetGameApp();
  if (!sender || !app) return;
  const std::string& name = sender->GetName();
  if (name == "Next") {
    // Level indexes start at 0. With 10 levels, index 9 gives 10 >= 10 and leads to the win
    // screen, while index 8 goes on to the next level.
    if (app->levelIndex + 1 >= app->LevelCount()) {
      if (app->winScreen) app->winScreen->ShowGameWon();
    } else {
      app->NextLevel();
    }
  } else if (name == "Restart") {
    app->SubtractLevelScore();
    app->RestartLevel();
  } else if (name == "Exit") {
    app->BackToMenu(false);
  } else if (name == "Menu") {
    if (app->gameMenu) app->gameMenu->Show(false);
  }
}

void FreezeRankImage(cImage* image) {
  if (image) image->GetSprite().animator.msPerFrame = 0;
}

void ShowRank(cImage* image, int32_t rank) {
  if (!image) return;
  cFrameAnimator& animator = image->GetSprite().animator;
  // The upper bound is raised to at least 0 because std::clamp needs a low bound not above the
  // high one: with no frames, min(-1, 3) is -1. With three frames, rank 3 shows frame 2.
  animator.frame = std::clamp(rank, 0, std::max(0, std::min(animator.frameCount - 1, 3)));
}
