#pragma once
// One bonus effect that the nanny picked up. The bonus object fills everything up to the
// icon; the nanny adds the icon and the file it came from.
#include <cmath>
#include <cstdint>
#include <string>

class cSprite;

class cBonusEffect {
 public:
  bool slot = false;   // the third hand slot is usable
  bool extra = false;  // a lullaby for one baby bird works at once
  int16_t speed = 0;   // px/s added to her walking speed
  // 1.0 means no change.
  float charm = 1.0f;
  float attractive = 1.0f;
  float music = 1.0f;
  float cook = 1.0f;
  int32_t timeLeft = 0;     // ms
  cSprite* icon = nullptr;  // owned by the nanny; null in the record a bonus hands over
  std::string iconFile;     // nests and parent cells load their own copies from it

  // Same kind of effect: every field but the time and the icon.
  bool SameKind(const cBonusEffect& other) const {
    return slot == other.slot && extra == other.extra && speed == other.speed &&
           charm == other.charm && attractive == other.attractive && music == other.music &&
           cook == other.cook;
  }
};

// A factor of 0 or below, or not finite, counts as 1.0: no division by zero, no endless sleep
// and no clock running backwards.
inline float SaneEffectFactor(float factor) { return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f; }
