#pragma once
// One shower per level: after a random wait the rain fades in over 4 s, falls for a random
// length of time and fades out over 4 s, with drops over the field, a looping sound and a
// tint of the whole scene that the level applies whenever it changes.
#include <cstdint>

#include "engine/keytrack.h"

class cParticleEmitter;
class cSoundEffect;

class cRain {
 public:
  enum eState : uint32_t { kWaiting = 0, kFadingIn = 1, kRaining = 2, kFadingOut = 3, kOff = 4 };
  static constexpr uint32_t kNoTint = 0xFFFFFFFFu;
  static constexpr float kFadeSeconds = 4.0f;
  // Drops born per second at most; a file's larger frequency would only fill memory.
  static constexpr int32_t kMaxFrequency = 1000;

  cRain();
  ~cRain();
  cRain(const cRain&) = delete;
  cRain& operator=(const cRain&) = delete;

  // A colour of opaque white rains without tinting anything. Without a sound name the
  // previous sound stays.
  void Start(int32_t startFrom, int32_t startTo, int32_t lengthFrom, int32_t lengthTo, uint32_t argb,
             int32_t frequency, const char* sound);
  void Stop();
  void Update();
  // The current tint; kNoTint when the scene is not tinted.
  uint32_t GetTint() const { return tint_; }
  void Draw();

  uint32_t GetState() const { return state_; }
  int32_t GetWait() const { return wait_; }
  int32_t GetLength() const { return length_; }
  int32_t GetFrequency() const { return frequency_; }
  float GetTime() const { return time_; }
  float GetTotal() const { return total_; }
  const cParticleEmitter& GetDrops() const { return *drops_; }
  const cSoundEffect* GetSound() const { return sound_; }

 private:
  float time_ = 0.0f;
  float total_ = 0.0f;
  int32_t startFrom_ = 0;
  int32_t startTo_ = 0;
  int32_t lengthFrom_ = 0;
  int32_t lengthTo_ = 0;
  int32_t frequency_ = 0;
  int32_t wait_ = 0;
  int32_t length_ = 0;
  uint32_t state_ = kOff;
  cParticleEmitter* drops_ = nullptr;
  cColorTrack track_{1};
  uint32_t tint_ = kNoTint;
  cSoundEffect* sound_ = nullptr;
};
