/*
 * Pins how a track of timed keys turns a time into a colour or a point. A test makes a track with
 * a mode, adds keys in time order and reads it back through Evaluate. FindKey gives the segment a
 * time falls in, and the mode decides the blend inside it: 0 holds the earlier key, 1 is linear,
 * and 2 is Hermite on a point track. From the last key on its value is held whatever the mode,
 * while times before the first key use the first segment.
 */
#include <gtest/gtest.h>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/keytrack.h"

namespace {

const cColor kWhite{1, 1, 1, 1};
// cColor lists alpha first, so this differs from kWhite in alpha alone and a fade between them
// shows in one channel.
const cColor kClearWhite{0, 1, 1, 1};

void ExpectColor(const cColor& c, float a, float r, float g, float b) {
  EXPECT_FLOAT_EQ(c.a, a);
  EXPECT_FLOAT_EQ(c.r, r);
  EXPECT_FLOAT_EQ(c.g, g);
  EXPECT_FLOAT_EQ(c.b, b);
}

TEST(KeyTrack, FindKeyGivesTheSegmentOfATime) {
  cColorTrack track(1);
  for (float t : {0.0f, 1.0f, 3.0f}) track.AddKey(t, kWhite);
  struct Case {
    float t;
    uint32_t key;
  };
  // A time equal to a key's belongs to the segment that key starts, so 1.0 gives 1. Times outside
  // the keys give the first or the last index, so the result stays a valid index.
  for (Case c : {Case{-5.0f, 0}, Case{0.0f, 0}, Case{0.5f, 0}, Case{1.0f, 1}, Case{2.9f, 1}, Case{3.0f, 2},
                 Case{9.0f, 2}})
    EXPECT_EQ(track.FindKey(c.t), c.key) << c.t;
}

TEST(ColorTrack, LinearFadesAndHoldsTheLastKey) {
  cColorTrack track(1);
  track.AddKey(0.0f, kWhite);
  track.AddKey(1.0f, kClearWhite);
  // Alpha is 1 - t on this segment. The time -0.5 below therefore gives 1.5: the result is not
  // clamped to the range 0 to 1.
  ExpectColor(track.Evaluate(0.5f), 0.5f, 1, 1, 1);
  ExpectColor(track.Evaluate(1.0f), 0, 1, 1, 1);
  ExpectColor(track.Evaluate(7.0f), 0, 1, 1, 1);
  // Before the first key the first segment goes on backwards.
  ExpectColor(track.Evaluate(-0.5f), 1.5f, 1, 1, 1);
}

TEST(ColorTrack, StepModeHoldsEachKeyUntilTheNext) {
  cColorTrack track(0);
  track.AddKey(0.0f, kWhite);
  track.AddKey(1.0f, kClearWhite);
  // Unlike linear mode, step mode does not extrapolate: -1 gives the first key unchanged.
  for (float t : {-1.0f, 0.0f, 0.5f, 0.999f}) ExpectColor(track.Evaluate(t), 1, 1, 1, 1);
  ExpectColor(track.Evaluate(1.0f), 0, 1, 1, 1);
}

TEST(ColorTrack, EmptySingleAndUnknownModes) {
  cColorTrack empty(1);
  // Without keys the colour is opaque black, with alpha in the top byte.
  EXPECT_EQ(ColorToArgb(empty.Evaluate(0.3f)), 0xFF000000u);
  cColorTrack one(1);
  one.AddKey(2.0f, cColor{0.25f, 0.5f, 0.75f, 1.0f});
  ExpectColor(one.Evaluate(-10.0f), 0.25f, 0.5f, 0.75f, 1.0f);
  // Both keys have alpha 0, so an alpha of 1 can only come from the opaque white given for a mode
  // the colour track does not know. Mode 2 is among them, although a point track has it.
  for (uint8_t mode : {uint8_t{2}, uint8_t{3}, uint8_t{0xFF}}) {
    cColorTrack track(mode);
    track.AddKey(0.0f, kClearWhite);
    track.AddKey(1.0f, kClearWhite);
    ExpectColor(track.Evaluate(0.5f), 1, 1, 1, 1);
    ExpectColor(track.Evaluate(1.5f), 0, 1, 1, 1);  // from the last key on, the mode does not matter
  }
}

TEST(ColorTrack, TimeOnAKeyStartsItsSegment) {
  cColorTrack track(1);
  track.AddKey(0.0f, cColor{0, 0, 0, 0});
  track.AddKey(1.0f, cColor{0.5f, 0.5f, 0.5f, 0.5f});
  track.AddKey(2.0f, cColor{1, 1, 1, 1});
  ExpectColor(track.Evaluate(1.0f), 0.5f, 0.5f, 0.5f, 0.5f);
  // Halfway through the second segment: 0.5 + 0.5 * (1 - 0.5) = 0.75.
  ExpectColor(track.Evaluate(1.5f), 0.75f, 0.75f, 0.75f, 0.75f);
}

TEST(ColorTrack, SetRgbKeepsEachAlpha) {
  cColorTrack track(1);
  track.AddKey(0.0f, kWhite);
  track.AddKey(1.0f, kClearWhite);
  track.SetRgb(0.2f, 0.4f, 0.6f);
  ExpectColor(track.values[0], 1, 0.2f, 0.4f, 0.6f);
  ExpectColor(track.values[1], 0, 0.2f, 0.4f, 0.6f);
  // The stored keys stay and are only read differently: step mode gives alpha 1 at 0.5, where
  // linear would give 0.5.
  track.SetMode(0);
  ExpectColor(track.Evaluate(0.5f), 1, 0.2f, 0.4f, 0.6f);
}

TEST(PointTrack, HermiteEasesInAndOut) {
  cPointTrack track(2);
  track.AddKey(0.0f, cPoint{0, 0});
  track.AddKey(1.0f, cPoint{100, 0});
  EXPECT_FLOAT_EQ(track.Evaluate(0.5f).x, 50.0f);
  // h01 is 3u^2 - 2u^3, here 0.1875 - 0.03125. The point is at 15.625 where a linear track would
  // be at 25.
  EXPECT_FLOAT_EQ(track.Evaluate(0.25f).x, 15.625f);  // h01 = 0.15625
  EXPECT_FLOAT_EQ(track.Evaluate(0.25f).y, 0.0f);
  // Tangents enter unscaled: at u = 0.25, h10 = 0.140625 and h11 = -0.046875.
  track.tangent0 = cPoint{0, 8};
  track.tangent1 = cPoint{0, 16};
  // Both keys have y = 0, so y comes from the tangents alone: 1.125 - 0.75 = 0.375.
  EXPECT_FLOAT_EQ(track.Evaluate(0.25f).y, 0.140625f * 8 - 0.046875f * 16);
  // The same tangents serve a second, longer segment.
  track.AddKey(3.0f, cPoint{100, 100});
  // The segment runs from 1 to 3, so time 1.5 is again u = 0.25. The tangent part stays 0.375
  // although the segment is twice as long.
  EXPECT_FLOAT_EQ(track.Evaluate(1.5f).y, 0.15625f * 100 + 0.140625f * 8 - 0.046875f * 16);
}

TEST(PointTrack, StepLinearEmptyAndUnknownModes) {
  cPointTrack track(1);
  EXPECT_FLOAT_EQ(track.Evaluate(1.0f).x, 0.0f);
  track.AddKey(1.0f, cPoint{10, 20});
  EXPECT_FLOAT_EQ(track.Evaluate(-3.0f).y, 20.0f);
  track.AddKey(3.0f, cPoint{30, 0});
  EXPECT_FLOAT_EQ(track.Evaluate(2.0f).x, 20.0f);
  EXPECT_FLOAT_EQ(track.Evaluate(2.0f).y, 10.0f);
  EXPECT_FLOAT_EQ(track.Evaluate(0.0f).x, 0.0f);  // extrapolated before the first key
  // Time 0 is u = -0.5 on the segment from 1 to 3: x = 10 - 0.5 * 20 = 0 and y = 20 + 0.5 * 20 =
  // 30.
  EXPECT_FLOAT_EQ(track.Evaluate(0.0f).y, 30.0f);
  track.SetMode(0);
  EXPECT_FLOAT_EQ(track.Evaluate(2.9f).x, 10.0f);
  EXPECT_FLOAT_EQ(track.Evaluate(0.0f).x, 10.0f);
  track.SetMode(7);
  // In an unknown mode a point inside a segment falls back to zero, while the last key's value
  // still holds from its own time on.
  EXPECT_FLOAT_EQ(track.Evaluate(2.0f).x, 0.0f);
  EXPECT_FLOAT_EQ(track.Evaluate(3.0f).x, 30.0f);
}

TEST(KeyTrack, TwoKeysAtOneTimeJumpToTheLaterKey) {
  // Before a pair of keys at one time, the empty first segment takes the later key's value.
  cColorTrack color(1);
  color.AddKey(1.0f, cColor{0, 0, 0, 0});
  color.AddKey(1.0f, cColor{1, 0.5f, 0.5f, 0.5f});
  color.AddKey(2.0f, cColor{0, 0, 0, 0});
  // The first segment has no length, so a blend factor would mean dividing by zero; the later
  // key's value is used instead.
  ExpectColor(color.Evaluate(0.5f), 1, 0.5f, 0.5f, 0.5f);
  ExpectColor(color.Evaluate(1.0f), 1, 0.5f, 0.5f, 0.5f);
  ExpectColor(color.Evaluate(1.5f), 0.5f, 0.25f, 0.25f, 0.25f);

  for (uint8_t mode : {uint8_t{1}, uint8_t{2}}) {
    cPointTrack point(mode);
    point.AddKey(0.0f, cPoint{5, 5});
    point.AddKey(0.0f, cPoint{9, 9});
    point.AddKey(4.0f, cPoint{1, 1});
    cPoint p = point.Evaluate(-1.0f);
    EXPECT_FLOAT_EQ(p.x, 9.0f) << int(mode);
    EXPECT_FLOAT_EQ(p.y, 9.0f) << int(mode);
  }
}

}  // namespace
