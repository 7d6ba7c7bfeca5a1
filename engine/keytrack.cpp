/*
 * Evaluates keyed colour and point tracks at a time t. Evaluate first settles the empty track, the
 * single key and times from the last key on, then FindKey picks the segment and SegmentFraction
 * the place in it. Keys must be added in rising time order, as nothing here sorts them.
 */
#include "engine/keytrack.h"

// A segment owns its start but not its end: with keys at 0, 10 and 20, t = 10 gives 1.
uint32_t cKeyTrack::FindKey(float t) const {
  if (times.empty()) return 0;
  const uint32_t last = static_cast<uint32_t>(times.size() - 1);
  if (t <= times[0]) return 0;
  if (t >= times[last]) return last;
  for (uint32_t i = 0; i < last; ++i)
    if (times[i] <= t && t < times[i + 1]) return i;
  return 0;  // keys out of order
}

float cKeyTrack::SegmentFraction(uint32_t k, float t) const {
  float span = times[k + 1] - times[k];
  // Two keys at one time give 1, the later value, instead of dividing by zero. k must lie below
  // the last key.
  if (span == 0.0f) return 1.0f;
  return (t - times[k]) / span;
}

void cColorTrack::AddKey(float time, const cColor& value) {
  values.push_back(value);
  times.push_back(time);
}

cColor cColorTrack::Evaluate(float t) const {
  if (values.empty()) return cColor{1.0f, 0.0f, 0.0f, 0.0f};
  const uint32_t last = static_cast<uint32_t>(values.size() - 1);
  if (last == 0 || t >= times[last]) return values[last];
  const uint32_t k = FindKey(t);
  const cColor& a = values[k];
  switch (static_cast<int8_t>(mode)) {
    case 0:
      return a;
    case 1: {
      const cColor& b = values[k + 1];
      const float u = SegmentFraction(k, t);
      return cColor{a.a + (b.a - a.a) * u, a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u};
    }
    default:
      return cColor{1.0f, 1.0f, 1.0f, 1.0f};
  }
}

void cColorTrack::SetRgb(float r, float g, float b) {
  for (cColor& c : values) {
    c.r = r;
    c.g = g;
    c.b = b;
  }
}

void cPointTrack::AddKey(float time, const cPoint& value) {
  values.push_back(value);
  times.push_back(time);
}

cPoint cPointTrack::Evaluate(float t) const {
  if (values.empty()) return cPoint{};
  const uint32_t last = static_cast<uint32_t>(values.size() - 1);
  if (last == 0 || t >= times[last]) return values[last];
  const uint32_t k = FindKey(t);
  const cPoint& p0 = values[k];
  const cPoint& p1 = values[k + 1];
  const float u = SegmentFraction(k, t);
  switch (static_cast<int8_t>(mode)) {
    case 0:
      return p0;
    case 1:
      return cPoint{p0.x + (p1.x - p0.x) * u, p0.y + (p1.y - p0.y) * u};
    case 2: {
      // Hermite weights; the same two tangents serve every segment. Halfway, u = 0.5 weighs the
      // points 0.5 each and the tangents 0.125 and -0.125.
      const float u2 = u * u, u3 = u2 * u;
      const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
      const float h01 = 3.0f * u2 - 2.0f * u3;
      const float h10 = u3 - 2.0f * u2 + u;
      const float h11 = u3 - u2;
      return cPoint{h00 * p0.x + h01 * p1.x + h10 * tangent0.x + h11 * tangent1.x,
                    h00 * p0.y + h01 * p1.y + h10 * tangent0.y + h11 * tangent1.y};
    }
    default:
      return cPoint{};
  }
}
