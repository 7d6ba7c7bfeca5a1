#pragma once
// The font metrics file written by fontbake: 256 glyphs indexed by the byte of the text, no
// header, little-endian. Kept header-only so the tests check the byte layout directly.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace fontbake {

constexpr size_t kUvOffset = 0;           // 256 x 8 float32: (u, v) of TL, TR, BR, BL
constexpr size_t kWidthOffset = 8192;     // 256 x i8
constexpr size_t kHeightOffset = 8448;    // 256 x i8
constexpr size_t kYOffsetOffset = 8704;   // 256 x i8, upwards from the baseline (see main.cpp)
constexpr size_t kXOffsetOffset = 8960;   // 256 x i8, pen to the glyph's left edge
constexpr size_t kAdvanceOffset = 9216;   // 256 x i8
constexpr size_t kLineHeightOffset = 9472;  // i8
constexpr size_t kKerningOffset = 9473;   // 256 x 256 x i8, [previous * 256 + current]
constexpr size_t kFtbSize = kKerningOffset + 256 * 256;  // 75,009

struct FtbMetrics {
  float uv[256][8] = {};
  int8_t width[256] = {};
  int8_t height[256] = {};
  int8_t yOffset[256] = {};
  int8_t xOffset[256] = {};
  int8_t advance[256] = {};
  int8_t lineHeight = 0;
  int8_t kerning[256][256] = {};
};

// The file's fields are signed bytes; values beyond them keep their sign at the limit.
inline int8_t ClampToI8(long value) {
  if (value > 127) return 127;
  if (value < -128) return -128;
  return static_cast<int8_t>(value);
}

inline std::vector<uint8_t> SerializeFtb(const FtbMetrics& m) {
  std::vector<uint8_t> out(kFtbSize, 0);
  for (int g = 0; g < 256; ++g) {
    for (int k = 0; k < 8; ++k) {
      uint32_t bits;
      std::memcpy(&bits, &m.uv[g][k], sizeof bits);
      uint8_t* p = &out[kUvOffset + (g * 8 + k) * 4];
      for (int b = 0; b < 4; ++b) p[b] = static_cast<uint8_t>(bits >> (8 * b));
    }
  }
  auto bytes = [&out](size_t at, const int8_t* src, size_t n) { std::memcpy(&out[at], src, n); };
  bytes(kWidthOffset, m.width, 256);
  bytes(kHeightOffset, m.height, 256);
  bytes(kYOffsetOffset, m.yOffset, 256);
  bytes(kXOffsetOffset, m.xOffset, 256);
  bytes(kAdvanceOffset, m.advance, 256);
  bytes(kLineHeightOffset, &m.lineHeight, 1);
  bytes(kKerningOffset, &m.kerning[0][0], 256 * 256);
  return out;
}

}  // namespace fontbake
