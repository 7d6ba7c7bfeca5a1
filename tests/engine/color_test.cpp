#include "engine/color.h"
#include "engine/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct ChannelCase {
  float value;
  uint32_t byte;
};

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
  EXPECT_EQ(ColorToArgb(cColor{0.4f, 1.0f, 0.5f, 0.25f}), 0x66FF8040u);
}

// A channel just below 1 must not spill into the next channel up.
TEST(ColorToArgb, NearlyFullChannelDoesNotSpill) {
  EXPECT_EQ(ColorToArgb(cColor{0, 0, 0, 0.99999994f}), 0x000000FFu);
  EXPECT_EQ(ColorToArgb(cColor{0, 0, 0.99999994f, 0}), 0x0000FF00u);
}

TEST(ArgbToColor, EveryByteSurvivesTheRoundTrip) {
  for (uint32_t v = 0; v < 256; ++v) {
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

struct RectCase {
  cPoint p;
  bool inside;
};

void PrintTo(const RectCase& c, std::ostream* os) { *os << "(" << c.p.x << ", " << c.p.y << ")"; }

class RectHits : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectHits, AllEdgesBelongToTheRect) {
  const cRect r{0, 0, 10, 10};
  EXPECT_EQ(RectContains(r, GetParam().p), GetParam().inside) << GetParam().p.x << "," << GetParam().p.y;
}

INSTANTIATE_TEST_SUITE_P(Table, RectHits,
                         ::testing::Values(RectCase{{10, 10}, true}, RectCase{{0, 0}, true},
                                           RectCase{{0, 10}, true}, RectCase{{5, 5}, true},
                                           RectCase{{10.01f, 5}, false}, RectCase{{-0.01f, 5}, false},
                                           RectCase{{5, 10.01f}, false}, RectCase{{5, -0.01f}, false}));

struct CircleRectCase {
  cCircle circle;
  bool hit;
};

void PrintTo(const CircleRectCase& c, std::ostream* os) {
  *os << "(" << c.circle.x << ", " << c.circle.y << ") r " << c.circle.radius;
}

class CircleRectHits : public ::testing::TestWithParam<CircleRectCase> {};

TEST_P(CircleRectHits, TouchingCounts) {
  const cBox box{0, 0, 10, 10};
  const CircleRectCase c = GetParam();
  EXPECT_EQ(CircleIntersectsRect(box, c.circle), c.hit) << c.circle.x << "," << c.circle.y << " r" << c.circle.radius;
}

INSTANTIATE_TEST_SUITE_P(Table, CircleRectHits,
                         ::testing::Values(CircleRectCase{{13, 14, 5}, true},     // 3^2 + 4^2 = 5^2
                                           CircleRectCase{{13, 14, 4.99f}, false},
                                           CircleRectCase{{-13, -14, 5}, true},   // near edges too
                                           CircleRectCase{{-13, -14, 4.99f}, false},
                                           CircleRectCase{{0, 0, 0}, true},       // centre inside
                                           CircleRectCase{{15, 0, 5}, true},      // one axis only
                                           CircleRectCase{{15.01f, 0, 5}, false}));

struct PointCircleCase {
  cPoint p;
  bool inside;
};

void PrintTo(const PointCircleCase& c, std::ostream* os) { *os << "(" << c.p.x << ", " << c.p.y << ")"; }

class PointCircleHits : public ::testing::TestWithParam<PointCircleCase> {};

TEST_P(PointCircleHits, BoundaryCounts) {
  EXPECT_EQ(PointInCircle(cCircle{0, 0, 5}, GetParam().p), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Table, PointCircleHits,
                         ::testing::Values(PointCircleCase{{3, 4}, true}, PointCircleCase{{3, 4.01f}, false},
                                           PointCircleCase{{0, 0}, true}, PointCircleCase{{-5, 0}, true},
                                           PointCircleCase{{0, -5.01f}, false}));

}  // namespace
