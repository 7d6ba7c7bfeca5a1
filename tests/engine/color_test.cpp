/*
 * Checks the conversion between float colours and packed 32-bit ARGB values in both directions. A
 * table drives each channel alone through rounding, clamping and non-finite input, and the other
 * tests cover channel order, carries between neighbours and the exact round trip of every byte
 * value.
 */
#include "engine/color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct ChannelCase {
  float value;
  uint32_t byte;
};

// GoogleTest finds this by argument lookup and prints the case with it when a check fails.
void PrintTo(const ChannelCase& c, std::ostream* os) { *os << c.value << " -> " << c.byte; }

class ChannelPacking : public ::testing::TestWithParam<ChannelCase> {};

// Every channel position packs the same way.
TEST_P(ChannelPacking, EachChannelPacksToItsByte) {
  const ChannelCase c = GetParam();
  EXPECT_EQ(ColorToArgb(cColor{c.value, 0, 0, 0}), c.byte << 24) << c.value;
  EXPECT_EQ(ColorToArgb(cColor{0, c.value, 0, 0}), c.byte << 16) << c.value;
  EXPECT_EQ(ColorToArgb(cColor{0, 0, c.value, 0}), c.byte << 8) << c.value;
  EXPECT_EQ(ColorToArgb(cColor{0, 0, 0, c.value}), c.byte) << c.value;
}

// The expected bytes follow value * 256, cut and held within 0 to 255: 0.5 gives 128, 0.999 gives
// 255 from 255.7, and 1.0 would be 256 but stays 255. NaN must give 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ChannelPacking,
    ::testing::Values(ChannelCase{1.0f, 255}, ChannelCase{0.5f, 128}, ChannelCase{0.25f, 64},
                      ChannelCase{0.999f, 255}, ChannelCase{1.2f, 255}, ChannelCase{-0.3f, 0},
                      ChannelCase{-1.5f, 0}, ChannelCase{0.0f, 0}, ChannelCase{-0.0f, 0},
                      ChannelCase{1.0f / 256.0f, 1}, ChannelCase{1e-10f, 0},
                      // 1 + c rounds up to 2.0f: still full, never 0.
                      ChannelCase{0.99999994f, 255}, ChannelCase{0.9999999f, 255},
                      ChannelCase{std::numeric_limits<float>::infinity(), 255},
                      ChannelCase{-std::numeric_limits<float>::infinity(), 0},
                      ChannelCase{std::numeric_limits<float>::quiet_NaN(), 0}));

TEST(ColorToArgb, PacksAlphaHighAndBlueLow) {
  EXPECT_EQ(ColorToArgb(cColor{1, 1, 1, 1}), 0xFFFFFFFFu);
  EXPECT_EQ(ColorToArgb(cColor{0.5f, 0, 0, 0}), 0x80000000u);
  // 0.4 * 256 is 102.4, cut to 102 or 0x66. Four different values reveal swapped channels.
  EXPECT_EQ(ColorToArgb(cColor{0.4f, 1.0f, 0.5f, 0.25f}), 0x66FF8040u);
}

// A channel just below 1 must not spill into the next channel up.
TEST(ColorToArgb, NearlyFullChannelDoesNotSpill) {
  EXPECT_EQ(ColorToArgb(cColor{0, 0, 0, 0.99999994f}), 0x000000FFu);
  EXPECT_EQ(ColorToArgb(cColor{0, 0, 0.99999994f, 0}), 0x0000FF00u);
}

TEST(ArgbToColor, EveryByteSurvivesTheRoundTrip) {
  for (uint32_t v = 0; v < 256; ++v) {
    // The channels get different patterns, so a mix-up cannot cancel out: v = 1 gives 0x01FE0107.
    // The trip is exact because v / 255 * 256 lies less than one above v, and 255 is clamped.
    uint32_t packed = (v << 24) | ((255 - v) << 16) | (v << 8) | ((v * 7) & 0xFF);
    ASSERT_EQ(ColorToArgb(ArgbToColor(packed)), packed) << v;
  }
}

TEST(ArgbToColor, ScalesEachByteBy1Over255) {
  cColor c = ArgbToColor(0xFF800100u);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  EXPECT_NEAR(c.r, 0.50196f, 1e-5);
  EXPECT_NEAR(c.g, 0.0039216f, 1e-6);
  EXPECT_EQ(c.b, 0.0f);
}

}  // namespace
