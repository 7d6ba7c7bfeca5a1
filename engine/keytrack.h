#pragma once
// Key-frame tracks: a value over time from keys added in ascending time order, stepped,
// linear, or (points only) along a cubic Hermite curve with two fixed tangents.
#include <cstdint>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"

class cKeyTrack {
 public:
  explicit cKeyTrack(uint8_t mode) : mode(mode) {}
  virtual ~cKeyTrack() = default;

  void SetMode(uint8_t newMode) { mode = newMode; }
  // The key that starts the segment of t: 0 before the first key, the last key from it on.
  uint32_t FindKey(float t) const;

  uint8_t mode;  // 0 step, 1 linear, 2 cubic Hermite
  std::vector<float> times;

 protected:
  // Position of t in the segment from key k to key k + 1. Two keys at one time make an empty
  // segment, which jumps to the later key.
  float SegmentFraction(uint32_t k, float t) const;
};

class cColorTrack : public cKeyTrack {
 public:
  explicit cColorTrack(uint8_t mode) : cKeyTrack(mode) {}

  void AddKey(float time, const cColor& value);
  cColor Evaluate(float t) const;
  // Sets r, g and b of every key; each key keeps its alpha.
  void SetRgb(float r, float g, float b);

  std::vector<cColor> values;
};

class cPointTrack : public cKeyTrack {
 public:
  explicit cPointTrack(uint8_t mode) : cKeyTrack(mode) {}

  void AddKey(float time, const cPoint& value);
  cPoint Evaluate(float t) const;

  std::vector<cPoint> values;
  // Shared by every segment, not scaled by the segment's length.
  cPoint tangent0;
  cPoint tangent1;
};
