// Samples deeper or shallower than 8 bits come out as the file means them: 16-bit PNGs
// without gamma information are sRGB, PNM samples span their maximum value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image.h"
#include "support/image_files.h"

using namespace platform;

namespace {

std::vector<uint8_t> Gamma(uint32_t value) {
  std::vector<uint8_t> v;
  testimg::Put32BE(v, value);
  return v;
}

}  // namespace

TEST(ImageDepth, SixteenBitPngsWithoutGammaAreReadAsSrgb) {
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> rgba;  // of the first pixel
  } cases[] = {
      {"grey", testimg::Png16(1, 1, 1, {183 * 257}), {183, 183, 183, 255}},
      {"grey and alpha", testimg::Png16(1, 1, 2, {183 * 257, 0x8080}), {183, 183, 183, 128}},
      {"RGB", testimg::Png16(1, 1, 3, {183 * 257, 0x4000, 0xFFFF}), {183, 64, 255, 255}},
      {"RGBA, half clear", testimg::Png16(1, 1, 4, {183 * 257, 0x0000, 0x7F7F, 0x8080}), {183, 0, 127, 128}},
      {"RGB, sRGB chunk", testimg::Png16(1, 1, 3, {183 * 257, 10 * 257, 250 * 257}, {{"sRGB", {0}}}),
       {183, 10, 250, 255}},
      // A file that says its samples are linear light is turned into sRGB, as it says.
      {"grey, gamma 1.0", testimg::Png16(1, 1, 1, {183 * 257}, {{"gAMA", Gamma(100000)}}), {219, 219, 219, 255}},
  };
  for (const auto& c : cases) {
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(DecodeImage(c.bytes.data(), c.bytes.size(), image, &error)) << c.name << ": " << error;
    ASSERT_EQ(image.rgba.size(), 4u) << c.name;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(image.rgba[i], c.rgba[i], 1) << c.name << " channel " << i;
  }
}
