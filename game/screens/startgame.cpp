/*
 * Lets the player choose a level and a difficulty. The level can be picked with the spin or with a
 * point on the screen, and either one updates the other, the preview, the rank and the arrow. A
 * level's index is shared by the spin entries, points_ and the level set, so the three have to
 * keep the same order. Select sets everything up from outside, OnWidgetEvent follows the player's
 * input, and Update moves the arrow towards the chosen point.
 */
#include "game/screens/startgame.h"

#include <algorithm>
#include <string>

#include "engine/timer.h"
#include "game/gameapp.h"
#include "game/levelset.h"
#include "game/profile/profile.h"
#include "game/screens/layout.h"
#include "game/screens/levelover.h"
#include "gui/widgets/button.h"
#include "gui/widgets/checkbox.h"
#include "gui/widgets/image.h"
#include "gui/widgets/spin.h"

namespace {
constexpr float kArrowAcceleration = 10.0f;
constexpr char kPointPrefix[] = "Point";

const cLevelSet* Levels() {
  const cGameApp* app = GetGameApp();
  return app ? app->levelSet : nullptr;
}

int32_t LevelSetSize() {
  const cLevelSet* set = Levels();
  return set ? static_cast<int32_t>(set->Count()) : 0;
}

// The current player's rank byte there, or -1 when there is no player or no such byte.
int32_t PlayerRank(int32_t difficulty, int32_t level) {
  const cGameApp* app = GetGameApp();
  const int8_t* rank = app && app->currentProfile ? app->currentProfile->RankByte(difficulty, level) : nullptr;
  return rank ? *rank : -1;
}
}  // namespace

cStartGame::cStartGame() : cScreen("StartGame", true) {
  const std::string& layout = GetName();
  levels_ = BindWidget<cSpin>(this, "Levels", layout);
  if (levels_) levels_->SetCallback(ForwardWidgetEvent);
  preview_ = BindWidget<cImage>(this, "Image", layout);
  rankImage_ = BindWidget<cImage>(this, "Rang", layout);
  FreezeRankImage(rankImage_);
  easy_ = BindWidget<cCheckBox>(this, "Easy", layout);
  medium_ = BindWidget<cCheckBox>(this, "Medium", layout);
  hard_ = BindWidget<cCheckBox>(this, "Hard", layout);
  for (cCheckBox* box : {easy_, medium_, hard_})
    if (box) box->SetCallback(ForwardWidgetEvent);
  for (int32_t i = 0; i < kMaxPoints; ++i) {
    auto* point = dynamic_cast<cCheckBox*>(GetChild(kPointPrefix + std::to_string(i)));
    // Stops at the first missing number, so a point's place in points_ is the number in its name
    // and also its level index.
    if (!point) break;
    point->SetCallback(ForwardWidgetEvent);
    points_.push_back(point);
  }
  arrow_ = BindWidget<cWidget>(this, "Arrow", layout);
  if (arrow_) arrowOffset_ = arrow_->GetPosition();
  // Creates the two keys at times 0 and 1; MoveArrow later replaces just their values.
  arrowTrack_.AddKey(0.0f, arrowOffset_);
  arrowTrack_.AddKey(1.0f, arrowOffset_);
  startButton_ = BindWidget<cButton>(this, "Start", layout);
  if (startButton_) startButton_->SetCallback(ForwardWidgetEvent);
  // No point is visible and Start stays disabled until Select supplies a level count.
  SetLevelCount(0);
}

cStartGame::~cStartGame() {
  // The image must not keep pointing at the handle that goes now.
  if (preview_) preview_->GetSprite().SetTexture(nullptr);
}

bool cStartGame::ShowPicture(int32_t level) {
  const cLevelSet* set = Levels();
  const cLevelInfo* entry = set ? set->Get(level) : nullptr;
  if (!preview_) return false;
  preview_->SetVisible(entry != nullptr);
  // True is returned only when a picture was set, which also tells the caller that preview_
  // exists.
  if (!entry) return false;
  // A handle of its own: the picture outlives any level set the game replaces.
  picture_.ReleaseTexture();
  const cResource* texture = entry->preview.resource;
  if (texture && !entry->preview.fallback) picture_.AcquireTexture(texture->fileName);
  else picture_.SetNullTexture();
  preview_->GetSprite().SetTexture(&picture_);
  return true;
}

cCheckBox* cStartGame::GetDifficultyBox(int32_t difficulty) const {
  switch (difficulty) {
    case 0: return easy_;
    case 1: return medium_;
    case 2: return hard_;
    default: return nullptr;
  }
}

void cStartGame::SetLevelCount(int32_t n) {
  // Without a level set the limit is 0, so the loop below never runs and its null pointer is not
  // used.
  n = std::clamp(n, 0, LevelSetSize());
  if (levels_) {
    if (levels_->GetCount() > n) levels_->SetCount(n);
    const cLevelSet* set = Levels();
    // Appends only what is missing: going from 3 entries to 5 adds levels 3 and 4.
    for (int32_t i = levels_->GetCount(); i < n; ++i) levels_->AddItem(set->Get(i)->name);
  }
  for (size_t i = 0; i < points_.size(); ++i) points_[i]->SetVisible(static_cast<int32_t>(i) < n);
  // Nothing to start in an empty level set.
  if (startButton_) startButton_->SetEnabled(n > 0);
}

void cStartGame::Select(int32_t difficulty, int32_t level) {
  // Levels count from 0, so level 4 needs five entries. The list has to be filled before an index
  // is set in it.
  SetLevelCount(level + 1);
  if (levels_) levels_->SetIndex(level == 1 ? 0 : level);
  if (ShowPicture(level)) {
    preview_->SetSize(preview_->GetSprite().GetSize());
    preview_->UpdateAbsPos();
  }
  ChoosePoint(level);
  ShowRank(difficulty, level);
  CheckDifficulty(difficulty);
}

void cStartGame::ShowRank(int32_t difficulty, int32_t level) {
  if (!rankImage_) return;
  const int32_t rank = PlayerRank(difficulty, level);
  rankImage_->SetVisible(rank > 0);
  // The leading :: reaches the free function, which the member of the same name hides here. Ranks
  // 0 and -1 both hide the image, whereas ShowLevelPreview still shows it for 0.
  if (rank > 0) ::ShowRank(rankImage_, rank);
}

void cStartGame::ShowLevelPreview() {
  const int32_t index = GetChosenLevel();
  ShowPicture(index);
  if (!rankImage_) return;
  const cGameApp* app = GetGameApp();
  const int32_t rank = PlayerRank(app ? app->difficulty : 0, index);
  // Without a player there is no rank to show, not even the empty place.
  rankImage_->SetVisible(rank >= 0);
  ::ShowRank(rankImage_, std::max(rank, 0));
}

void cStartGame::MoveArrow(const cPoint& target) {
  // Starts from where the arrow is now, so a new choice in mid-flight causes no jump.
  const cPoint from = arrow_ ? arrow_->GetPosition() : arrowOffset_;
  arrowTrack_.values = {from, target};
  arrowAcceleration_ = kArrowAcceleration;
  // A moving arrow turns to the new target at its speed; one at rest starts from standstill.
  if (!(arrowTime_ > 0.0f && arrowTime_ < 1.0f)) arrowSpeed_ = 0.0f;
  arrowTime_ = 0.0f;
}

void cStartGame::Update() {
  cContainer::Update();
  if (arrowTime_ >= 1.0f) return;
  const float seconds = static_cast<float>(FrameTimer.FrameSeconds());
  const float before = arrowTime_;
  // Speeds up over the first half of the way and brakes over the second. From standstill, an
  // acceleration of 10 reaches 0.5 after about 0.32 seconds and the target after about 0.63.
  arrowSpeed_ += arrowAcceleration_ * seconds;
  arrowTime_ += arrowSpeed_ * seconds;
  if (arrowTime_ > 0.5f) arrowAcceleration_ = -kArrowAcceleration;
  // Frame steps rarely hit 1 exactly. Either the time passes it, or braking turns the speed
  // negative just short of it and the time falls; both cases snap to the target and end the
  // motion.
  if (arrowTime_ > 1.0f || arrowTime_ < before) arrowTime_ = 1.0f;
  if (arrow_) {
    arrow_->SetPosition(arrowTrack_.Evaluate(arrowTime_));
    arrow_->UpdateAbsPos();
  }
}

void cStartGame::OnWidgetEvent(cWidget* sender, int) {
  cGameApp* app = GetGameApp();
  if (!sender || !app) return;
  const std::string& name = sender->GetName();
  if (name == "Start") {
    app->StartChosenLevel();
  } else if (sender == levels_) {
    ChoosePoint(GetChosenLevel());
    ShowLevelPreview();
  } else if (sender == easy_ || sender == medium_ || sender == hard_) {
    const int32_t difficulty = sender == easy_ ? 0 : sender == medium_ ? 1 : 2;
    app->SetMode(difficulty);
    // Without a player only the marks change; one box stays checked.
    CheckDifficulty(difficulty);
  } else if (name.size() > sizeof(kPointPrefix) - 1 && name.compare(0, sizeof(kPointPrefix) - 1, kPointPrefix) == 0) {
    // sizeof counts the terminating zero, so the test above asks for more than the five letters of
    // the prefix. The index comes from the place in points_, not from the digits in the name.
    const auto found = std::find(points_.begin(), points_.end(), sender);
    if (found == points_.end()) return;
    const int32_t index = static_cast<int32_t>(found - points_.begin());
    ChoosePoint(index);
    if (levels_) levels_->SetIndex(index);
    ShowLevelPreview();
  }
}

int32_t cStartGame::GetChosenLevel() const {
  // An empty spin has no valid index; -1 makes ChoosePoint clear the marks and leave the arrow
  // where it is.
  if (!levels_ || levels_->GetCount() == 0) return -1;
  return levels_->GetIndex();
}

void cStartGame::ChoosePoint(int32_t index) {
  // Clearing all points first makes the check boxes act as a group with at most one marked.
  UncheckAll(points_.begin(), points_.end());
  if (index < 0 || index >= static_cast<int32_t>(points_.size())) return;
  cCheckBox* point = points_[static_cast<size_t>(index)];
  point->SetChecked(true);
  MoveArrow(ArrowTarget(point));
}

cPoint cStartGame::ArrowTarget(const cCheckBox* point) const {
  const cPoint centre = point->GetCentre();
  // The arrow's position in the layout serves as its offset from a point's centre: an offset of
  // (-10, -30) and a centre at (200, 150) give (190, 120).
  return cPoint{centre.x + arrowOffset_.x, centre.y + arrowOffset_.y};
}

void cStartGame::CheckDifficulty(int32_t difficulty) {
  // Sets all three boxes each time, so clicking the one already checked cannot leave the group
  // without a mark.
  for (int32_t d = 0; d < 3; ++d)
    if (cCheckBox* box = GetDifficultyBox(d)) box->SetChecked(d == difficulty);
}
