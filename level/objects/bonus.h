#pragma once
// A pickup that comes onto one of the level's bonus spots once, sparkles for its live time and
// goes again unless the nanny reaches it first: points, maybe a bonus toy, a timed effect on
// the nanny and a cheer for the waiting parents.
#include <cstdint>
#include <string>

#include "characters/bonuseffect.h"
#include "engine/geometry.h"
#include "level/objects/cell.h"

class cParticleEmitter;
class cSoundEffect;
class cSprite;

class cBonus : public cCell {
 public:
  enum eState : int32_t { kWaiting = 0, kOnField = 1, kGone = 2 };
  // Points of a bonus whose file gives none (or none above 0).
  static constexpr int16_t kDefaultPoints = 10;

  cBonus();
  ~cBonus() override;

  // The pick-up; false only for a toy bonus when her hands are full.
  bool Interact(cNanny* nanny) override;
  // Inside the rect: code 1 and itself while on the field, else 0xFFFF and null (the click
  // ends here); outside: code 0 and null.
  cCell* Pick(float x, float y, uint16_t* code) override;
  bool IsActive(cNanny* nanny) override;
  void Draw() override;
  void Update() override;
  // The BONUS file; x and y are not used, a bonus is placed when it is shown.
  bool Load(const std::string& file, int16_t x, int16_t y) override;
  void SetColor(uint32_t argb) override;

  // How long the bonus waits before it first wants a spot.
  void SetShowTime(int32_t ms) { appearDelay_ = ms; }
  // How long it stays on the field once shown.
  void SetLiveTime(int32_t ms) { liveTime_ = ms; }
  cPoint GetPosition() const { return position_; }
  // The rect keeps its size and its offset from the position.
  void SetPosition(float x, float y);
  void Show();
  // For a bonus not shown: true once its wait is over and it has never been on the field.
  bool IsPush();
  // For a shown bonus: true when it leaves the field (live time over, or picked up).
  bool IsReturn();
  bool IsShown() const { return shown_ != 0; }
  bool WasPickedUp() const { return picked_ != 0; }
  // The stars of a gone bonus while they may still show; null otherwise.
  cParticleEmitter* GetEmitter() const;

  int32_t GetState() const { return state_; }
  int32_t GetTimer() const { return timer_; }
  bool HasEffect() const { return hasEffect_ != 0; }
  const cBonusEffect& GetEffect() const { return effect_; }
  const std::string& GetName() const { return name_; }
  const std::string& GetSpriteFile() const { return spriteFile_; }
  int16_t GetPoints() const { return points_; }
  int16_t GetToyValue() const { return toyValue_; }
  int16_t GetParentsMood() const { return parentsMood_; }
  const cSprite* GetSprite() const { return sprite_; }
  const cParticleEmitter* GetStars() const { return stars_; }

 private:
  int32_t appearDelay_ = 0;
  int32_t effectTime_ = 0;
  int32_t timer_ = 0;
  int32_t liveTime_ = 0;
  cPoint position_;
  cPoint rectOffset_;
  cBonusEffect effect_;
  uint8_t shown_ = 0;
  int32_t state_ = kWaiting;
  std::string name_;
  cSprite* sprite_ = nullptr;
  std::string spriteFile_;
  int16_t points_ = 0;
  int16_t toyValue_ = 0;
  int16_t parentsMood_ = 0;
  uint8_t hasEffect_ = 0;
  cParticleEmitter* stars_ = nullptr;
  cSoundEffect* soundGet_ = nullptr;
  uint8_t picked_ = 0;
};
