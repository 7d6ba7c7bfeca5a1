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
