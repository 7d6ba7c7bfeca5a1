#pragma once
// The musical instrument: the nanny sings one lullaby there for every baby bird at once; then
// the instrument rests for its timeout.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/resource.h"
#include "level/objects/cell.h"

class cSoundEffect;
class cSprite;

class cMusInstr : public cCell {
 public:
  static constexpr int32_t kDefaultTimeout = 10000;
  // The tutorial action that makes the instrument usable, and the event of a song.
  static constexpr uint16_t kAction = 102;
  static constexpr int16_t kEventPlayed = 103;

  cMusInstr();
  ~cMusInstr() override;

  bool Interact(cNanny* nanny) override;
  cCell* Pick(float x, float y, uint16_t* code) override;
  bool IsActive(cNanny* nanny) override;
  void Draw() override;
  void Update() override;
  // The MUSINSTR file; x and y are the level's position for the instrument.
  bool Load(const std::string& file, int16_t x, int16_t y) override;
  void CollectObjects(std::vector<cCell*>& list) override;
  // Inside the rect whatever the nanny: hovered and true.
  bool Hover(float x, float y, cNanny* nanny) override;
  // Active for its own tutorial action and for any action (0xFFFF).
  bool SetActiveFor(uint16_t action) override;
  // Kind 3 reports the pending event once; other kinds report nothing.
  int16_t TakeEvent(uint16_t kind) override;
  void SetAlpha(float alpha) override;
  void SetFadeable(bool fadeable) override;
  void SetColor(uint32_t argb) override;

  bool IsPlaying() const { return playTime_ > 0; }
  int32_t GetTimer() const { return timer_; }
  int32_t GetPlayTime() const { return playTime_; }
  int32_t GetTimeout() const { return timeout_; }
  bool IsHovered() const { return hovered_ != 0; }
  const cSprite* GetSprite() const { return sprite_; }
  const cSprite* GetHighlight() const { return highlight_; }
  const cResourceRef& GetIdleAnimation() const { return idle_; }
  const cResourceRef& GetPlayAnimation() const { return playing_; }

 private:
  void Show(cResourceRef* animation);

  cSprite* sprite_ = nullptr;
  cResourceRef idle_;
  cResourceRef playing_;
  cSprite* highlight_ = nullptr;
  uint8_t hovered_ = 0;
  float offsetX_ = 0.0f;
  float offsetY_ = 0.0f;
  int32_t timer_ = 0;
  int32_t playTime_ = 0;
  int32_t timeout_ = kDefaultTimeout;
  cSoundEffect* soundPlay_ = nullptr;
  cSoundEffect* soundNoPlay_ = nullptr;
  uint8_t fadeable_ = 0;
  std::string tipToParent_ = "Take this baby bird to the parent.";
  std::string tipOftenUse_ = "You can't use the musical instrument that often.";
};
