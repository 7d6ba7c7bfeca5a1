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

TEST(ImageDepth, PnmSamplesAreScaledFromTheirMaximumValueTo255) {
  const struct {
    std::string bytes;
    std::vector<uint8_t> grey;  // the red channel of each pixel
  } cases[] = {
      {std::string("P5 3 1 15\n\x00\x07\x0F", 13), {0, 119, 255}},
      {std::string("P5 2 1 1\n\x00\x01", 11), {0, 255}},
      {std::string("P5 1 2 1000\n\x03\xE8\x01\x00", 16), {255, 65}},
      {std::string("P5 2 1 255\n\x07\xFE", 13), {7, 254}},
      {std::string("P5 2 1 65535\n\x12\x34\xFF\x00", 17), {0x12, 0xFF}},
      // A sample past the maximum is as bright as the file goes.
      {std::string("P5 2 1 15\n\xC8\x0F", 12), {255, 255}},
      {std::string("P5 1 1 300\n\xFF\xFF", 13), {255}},
  };
  for (const auto& c : cases) {
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(DecodeImage(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), image, &error))
        << c.bytes << ": " << error;
    ASSERT_EQ(image.rgba.size(), c.grey.size() * 4) << c.bytes;
    for (size_t i = 0; i < c.grey.size(); ++i) {
      EXPECT_EQ(image.rgba[i * 4], c.grey[i]) << c.bytes << " pixel " << i;
      EXPECT_EQ(image.rgba[i * 4 + 2], c.grey[i]) << c.bytes << " pixel " << i;
      EXPECT_EQ(image.rgba[i * 4 + 3], 255);
    }
    EXPECT_EQ(image.format, D3DFMT_L8);
  }
  // Colour samples scale the same way, each channel by itself.
  const std::string colour("P6 1 1 100\n\x32\x64\x00", 14);
  DecodedImage image;
  ASSERT_TRUE(DecodeImage(reinterpret_cast<const uint8_t*>(colour.data()), colour.size(), image));
  EXPECT_EQ(image.rgba, (std::vector<uint8_t>{128, 255, 0, 255}));
  EXPECT_EQ(image.format, D3DFMT_R8G8B8);
}

TEST(ImageDepth, PnmMaximumValuesOutsideOneTo65535AreRefused) {
  for (const std::string& bytes : {std::string("P5 1 1 0\n\x00", 10), std::string("P5 1 1 65536\n\x12\x34", 15),
                                   std::string("P6 1 1 99999\n\x12\x34\x12\x34\x12\x34", 19)}) {
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, &error)) << bytes;
    EXPECT_EQ(error, "PPM: unsupported maximum value") << bytes;
  }
}
