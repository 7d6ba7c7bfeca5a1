#pragma once
// A nest: it holds at most one baby bird, dropped in from its parent's give point, and is
// where the nanny serves that bird's wishes and finally takes it back for its parent. Birds
// of the nest's own kind dropped in a row build a streak that scores.
#include <cstdint>
#include <string>
#include <vector>

#include "level/objects/cell.h"

class TiXmlElement;
class cSoundEffect;
class cSprite;

enum eNestKind : int16_t { kNestNoKind = -1, kNestGirls = 0, kNestBoys = 1 };

class cBedCell : public cCell {
 public:
  struct cNestGraphic {
    float x = 0.0f;
    float y = 0.0f;
    cSprite* sprite = nullptr;  // owned
  };

  cBedCell();
  ~cBedCell() override;

  // False makes the level drop the nanny's whole queue.
  bool Interact(cNanny* nanny) override;
  // The rectangle alone: neither the active flag nor the bird counts.
  cCell* Pick(float x, float y, uint16_t* code) override;
  bool IsActive(cNanny* nanny) override;
  void Draw() override;
  void Update() override;
  // The CELL file; x and y are the nest's place in the level.
  bool Load(const std::string& file, int16_t x, int16_t y) override;
  bool Hover(float x, float y, cNanny* nanny) override;
  void OnNannyChanged(cNanny* nanny) override;
  // Difficulty 0 easy, 1 medium, 2 hard.
  bool DropChild(cChild* child, float x, float y, cNanny* nanny, uint16_t difficulty) override;
  bool SetActiveFor(uint16_t action) override;
  int16_t TakeEvent(uint16_t kind) override;
  // The nest graphics only; the hint and the bird keep their colours.
  void SetColor(uint32_t argb) override;

  // The bed's bonus factors, passed on to the bird.
  void SetNannyFactors(float charm, float music);
  void SetHintRight(uint8_t right) { bubbleRight_ = right; }

  cPoint GetOffset() const { return cPoint{offsetX_, offsetY_}; }
  int16_t GetKind() const { return kind_; }
  int16_t GetStreak() const { return streak_; }
  cChild* GetChild() const { return child_; }
  bool IsHintShown() const { return hintShown_ != 0; }
  bool IsHovered() const { return hovered_ != 0; }
  bool IsBubbleRight() const { return bubbleRight_ != 0; }
  float GetCharmFactor() const { return charm_; }
  float GetMusicFactor() const { return music_; }
  const std::vector<cNestGraphic>& GetGraphics() const { return graphics_; }
  const cSprite* GetHint() const { return hint_; }

 private:
  void DeleteLoaded();
  // Every GRAPH child; false when one lacks an attribute.
  bool LoadGraphics(const TiXmlElement* root, const std::string& file, int16_t x, int16_t y);
  // The last frame of the nest graphic of that kind, never below 0.
  int16_t StreakCap(int16_t kind) const;
  void ShowStreak();
  void PenaliseMismatch(cChild* child, cNanny* nanny, uint16_t difficulty);
  bool Refuse(const std::string& tip);
  // The tip while she carries a bird, else `tip`; then the refusal.
  bool RefuseUnlessCarrying(cNanny* nanny, const std::string& tip);
  bool ServeWish(cNanny* nanny);
  bool SingLullaby(cNanny* nanny);
  bool HandToNanny(cNanny* nanny);
  bool RefuseByState();

  float offsetX_ = 0.0f;
  float offsetY_ = 0.0f;
  std::vector<cNestGraphic> graphics_;
  int16_t kind_ = kNestNoKind;
  int16_t streak_ = 0;
  cChild* child_ = nullptr;  // the parent's
  float charm_ = 1.0f;
  float music_ = 1.0f;
  uint8_t hintShown_ = 0;
  cSprite* hint_ = nullptr;
  uint8_t hovered_ = 0;
  int16_t freeSlots_ = 2;
  uint8_t bubbleRight_ = 0;
  uint8_t bonusToy_ = 0;
  cSoundEffect* soundGet_ = nullptr;
  cSoundEffect* soundPutRight_ = nullptr;
  cSoundEffect* soundPutWrong_ = nullptr;
  cSoundEffect* soundError_ = nullptr;
  std::string tipToParent_ = "Take this baby bird to the parent.";
  std::string tipBringFood_ = "Bring food.";
  std::string tipBringWater_ = "Bring water.";
  std::string tipBringToy_ = "Bring a toy.";
  std::string tipEating_ = "The baby bird is eating.";
  std::string tipDrinking_ = "The baby bird is drinking.";
  std::string tipSleeping_ = "The baby bird is sleeping.";
  std::string tipNoWishes_ = "The baby bird has no wishes.";
  std::string tipNestEmpty_ = "The nest is empty.";
};
