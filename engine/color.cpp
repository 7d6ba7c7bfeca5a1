#include "engine/color.h"

#include <cstring>

namespace {

// The top eight fraction bits of the float 1 + c: floor(c * 256) as the hardware rounds it.
uint32_t ChannelToByte(float c) {
  if (!(c > 0.0f)) return 0;  // also NaN
  if (c >= 1.0f) return 255;
  float sum = 1.0f + c;
  // Values just below 1 round 1 + c up to 2.0, whose fraction bits are 0: they are 255.
  if (sum >= 2.0f) return 255;
  uint32_t bits;
  std::memcpy(&bits, &sum, sizeof bits);
  return (bits >> 15) & 0xFF;
}

}  // namespace

uint32_t ColorToArgb(const cColor& color) {
  return (ChannelToByte(color.a) << 24) | (ChannelToByte(color.r) << 16) | (ChannelToByte(color.g) << 8) |
         ChannelToByte(color.b);
}

cColor ArgbToColor(uint32_t argb) {
  const float scale = 0.00392156862745f;
  cColor c;
  c.a = static_cast<float>((argb >> 24) & 0xFF) * scale;
  c.r = static_cast<float>((argb >> 16) & 0xFF) * scale;
  c.g = static_cast<float>((argb >> 8) & 0xFF) * scale;
  c.b = static_cast<float>(argb & 0xFF) * scale;
  return c;
}

bool RectContains(const cRect& rect, const cPoint& p) {
  return rect.left <= p.x && p.x <= rect.right && rect.top <= p.y && p.y <= rect.bottom;
}

bool CircleIntersectsRect(const cBox& box, const cCircle& circle) {
  float d = 0.0f;
  auto axis = [&d](float centre, float half, float value) {
    float nearEdge = centre - half;
    float farEdge = centre + half;
    if (value < nearEdge) d += (nearEdge - value) * (nearEdge - value);
    else if (value > farEdge) d += (value - farEdge) * (value - farEdge);
  };
  axis(box.cx, box.halfWidth, circle.x);
  axis(box.cy, box.halfHeight, circle.y);
  return d <= circle.radius * circle.radius;
}

bool PointInCircle(const cCircle& circle, const cPoint& p) {
  float dx = p.x - circle.x;
  float dy = p.y - circle.y;
  return dx * dx + dy * dy <= circle.radius * circle.radius;
}
