#pragma once
// A leaf: it drops from above the field, lies on the ground until the nanny takes it, then
// waits out of play for its interval and falls again.
#include <cstdint>
#include <string>

#include "level/objects/cell.h"

class cSoundEffect;
class cSprite;

class cLeaf : public cCell {
 public:
  static constexpr int32_t kDefaultInterval = 10000;
  // Pixels per second; every fall starts this far above the ground.
  static constexpr int16_t kFallSpeed = 40;
  static constexpr float kFallHeight = 600.0f;

  cLeaf();
  ~cLeaf() override;

  bool Interact(cNanny* nanny) override;
  // A landed leaf inside its rect: code 1; a falling one: 0xFFFF, the click ends here.
  cCell* Pick(float x, float y, uint16_t* code) override;
  bool IsActive(cNanny* nanny) override;
  void Draw() override;
  void Update() override;
  // The LIST file; x and y are the level's position for the leaf.
  bool Load(const std::string& file, int16_t x, int16_t y) override;
  bool Hover(float x, float y, cNanny* nanny) override;
  void OnNannyChanged(cNanny* nanny) override;
  void SetAlpha(float alpha) override;
  void SetFadeable(bool fadeable) override;
  void SetColor(uint32_t argb) override;

  // Once a frame while out of play: true when the leaf starts to fall.
  bool IsPush();
  // Once a frame while in play: true when the nanny has taken the leaf and it leaves play.
  bool IsReturn();
  bool IsShown() const { return InList != 0; }
  // The leaf has just landed; the flag is cleared.
  bool TakeLanded();
  // On the ground at once.
  void Appear();
  void SetStartSpawn(uint8_t flag) { startSpawn_ = flag; }
  uint8_t GetStartSpawn() const { return startSpawn_; }
  void SetActive(uint8_t active) { active_ = active != 0; }

  bool IsLanded() const { return landed_ != 0; }
  bool IsFalling() const { return !landed_ && respawnDue_ != -1; }
  int32_t GetRespawnDue() const { return respawnDue_; }
  int32_t GetInterval() const { return interval_; }
  int32_t GetElapsed() const { return elapsed_; }
  float GetGroundY() const { return groundY_; }
  bool HasHint() const { return hintShown_ != 0; }
  bool IsHovered() const { return hovered_ != 0; }
  const cSprite* GetGroundSprite() const { return ground_; }
  const cSprite* GetFallingSprite() const { return falling_; }
  const cSprite* GetShadow() const { return shadow_; }
  const cSprite* GetHintSprite() const { return hint_; }
  const cSprite* GetHighlight() const { return highlight_; }

 private:
  void DeleteSprites();

  int32_t respawnDue_ = -1;
  int32_t interval_ = kDefaultInterval;
  cSprite* ground_ = nullptr;
  cSprite* falling_ = nullptr;
  cSprite* shadow_ = nullptr;
  float offsetX_ = 0.0f;
  float groundY_ = 0.0f;
  uint8_t landed_ = 0;
  uint8_t InList = 0;
  int16_t fallSpeed_ = kFallSpeed;
  uint8_t startSpawn_ = 0;
  uint8_t justLanded_ = 0;
  int32_t elapsed_ = 0;
  uint8_t hintShown_ = 0;
  cSprite* hint_ = nullptr;
  uint8_t hovered_ = 0;
  cSprite* highlight_ = nullptr;
  cSoundEffect* soundGet_ = nullptr;
  cSoundEffect* soundNoGet_ = nullptr;
  uint8_t fadeable_ = 0;
  std::string tipToParent_ = "Take this baby bird to the parent.";
  std::string tipOccupied_ = "All Nanny slots are occupied.";
};
