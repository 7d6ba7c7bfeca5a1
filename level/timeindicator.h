#pragma once
// How much of the level's time has passed: an animation whose frames the indicator steps
// itself, evenly over the level time.
#include <cstdint>

class cSprite;

class cTimeIndicator {
 public:
  static constexpr const char* kFile = "Data/Objects/TimeIndicator.xml";

  explicit cTimeIndicator(int32_t levelTimeMs);
  ~cTimeIndicator();
  cTimeIndicator(const cTimeIndicator&) = delete;
  cTimeIndicator& operator=(const cTimeIndicator&) = delete;

  // Reads kFile; false on a missing file, root or position.
  bool Load();
  // The first frame again, with the step made for the new level time.
  void Start(int32_t levelTimeMs);
  // At most one frame step per call.
  void Update();
  void Draw();

  int16_t GetFrame() const { return frame_; }
  int16_t GetFrameCount() const { return frameCount_; }
  int32_t GetFrameTime() const { return frameTime_; }
  int32_t GetLevelTime() const { return levelTime_; }
  const cSprite* GetSprite() const { return sprite_; }

 private:
  cSprite* sprite_ = nullptr;
  int16_t frame_ = 0;
  int16_t frameCount_ = 0;
  int32_t elapsed_ = 0;
  int32_t frameTime_ = 0;
  int32_t levelTime_ = 0;
};
