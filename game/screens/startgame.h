#pragma once
// The level selection: a map with one point per level the player may choose in the current
// difficulty, an arrow gliding to the chosen point, a spin of the level names, the level's
// picture with the best rank reached, the three difficulties and Start.
#include <cstdint>
#include <vector>

#include "engine/keytrack.h"
#include "graphics/resource.h"
#include "gui/screen.h"

class cButton;
class cCheckBox;
class cImage;
class cSpin;

class cStartGame : public cScreen {
 public:
  // The map holds at most this many points.
  static constexpr int32_t kMaxPoints = 53;

  cStartGame();
  ~cStartGame() override;

  void Update() override;
  void OnWidgetEvent(cWidget* sender, int code) override;

  // Shows levels 0 to `level` of that difficulty with `level` chosen on the map. The spin
  // names level 0 when `level` is 1, so a new player starts from the first level.
  void Select(int32_t difficulty, int32_t level);
  // Levels 0 to n - 1 (at most the level set's) in the spin and on the map.
  void SetLevelCount(int32_t n);
  // The rank picture of the current player's best rank there; hidden without one.
  void ShowRank(int32_t difficulty, int32_t level);
  // The picture and rank of the level the spin names.
  void ShowLevelPreview();
  // The arrow glides to the target, turning at its current speed when it is moving.
  void MoveArrow(const cPoint& target);

  // The level Start plays: the spin's index, or -1 without levels.
  int32_t GetChosenLevel() const;

  cSpin* GetLevels() const { return levels_; }
  cImage* GetPreview() const { return preview_; }
  cImage* GetRankImage() const { return rankImage_; }
  cCheckBox* GetDifficultyBox(int32_t difficulty) const;
  const std::vector<cCheckBox*>& GetPoints() const { return points_; }
  cWidget* GetArrow() const { return arrow_; }
  const cPoint& GetArrowOffset() const { return arrowOffset_; }
  float GetArrowTime() const { return arrowTime_; }
  cButton* GetStartButton() const { return startButton_; }

 private:
  // The preview image shows that level's picture; false when there is no such level.
  bool ShowPicture(int32_t level);
  // Only that point checked (none for an index outside the map), and the arrow sent there.
  void ChoosePoint(int32_t index);
  cPoint ArrowTarget(const cCheckBox* point) const;
  // The difficulty's box checked, the other two not.
  void CheckDifficulty(int32_t difficulty);

  cSpin* levels_ = nullptr;
  cImage* preview_ = nullptr;
  cImage* rankImage_ = nullptr;
  cCheckBox* easy_ = nullptr;
  cCheckBox* medium_ = nullptr;
  cCheckBox* hard_ = nullptr;
  std::vector<cCheckBox*> points_;
  cWidget* arrow_ = nullptr;
  cPoint arrowOffset_{};
  cPointTrack arrowTrack_{1};
  float arrowTime_ = 2.0f;
  float arrowSpeed_ = 0.0f;
  float arrowAcceleration_ = 0.0f;
  cButton* startButton_ = nullptr;
  cResourceRef picture_;
};
