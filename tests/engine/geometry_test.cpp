/*
 * Checks the rectangle, circle and point hit tests at their boundaries and just beyond, where an
 * inclusive comparison differs from a strict one. Three tables each feed one parameterised test: a
 * row holds a shape or point with the expected answer, and the test compares that with the result
 * of RectContains, CircleIntersectsRect or PointInCircle. A plain test covers the centre of a
 * rectangle and its growing and shrinking. The cases share no state, so they can run in any order.
 */
#include "engine/geometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct RectCase {
  cPoint p;
  bool inside;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of RectCase.
void PrintTo(const RectCase& c, std::ostream* os) { *os << "(" << c.p.x << ", " << c.p.y << ")"; }

class RectHits : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectHits, AllEdgesBelongToTheRect) {
  const cRect r{0, 0, 10, 10};
  EXPECT_EQ(RectContains(r, GetParam().p), GetParam().inside) << GetParam().p.x << "," << GetParam().p.y;
}

// The false rows step 0.01 past one edge each while the other coordinate stays at 5, so a failure
// points to a single comparison.
INSTANTIATE_TEST_SUITE_P(Table, RectHits,
                         ::testing::Values(RectCase{{10, 10}, true}, RectCase{{0, 0}, true},
                                           RectCase{{0, 10}, true}, RectCase{{5, 5}, true},
                                           RectCase{{10.01f, 5}, false}, RectCase{{-0.01f, 5}, false},
                                           RectCase{{5, 10.01f}, false}, RectCase{{5, -0.01f}, false}));

TEST(RectGeometry, CentreAndGrownRectangles) {
  const cRect r{10, 20, 30, 60};
  EXPECT_FLOAT_EQ(r.Centre().x, 20.0f);
  EXPECT_FLOAT_EQ(r.Centre().y, 40.0f);
  // Every edge moves outward by 5, which puts (5, 15) exactly on the new corner: 10 - 5 and 20 -
  // 5.
  const cRect grown = r.Grown(5);
  EXPECT_TRUE(grown.Contains(5, 15));
  EXPECT_FALSE(r.Contains(5, 15));
  // A negative amount moves the edges inward: left 10 + 5 = 15, bottom 60 - 5 = 55. The point (12,
  // 40) lies inside r but left of 15.
  const cRect shrunk = r.Grown(-5);
  EXPECT_FLOAT_EQ(shrunk.left, 15.0f);
  EXPECT_FLOAT_EQ(shrunk.bottom, 55.0f);
  EXPECT_FALSE(shrunk.Contains(12, 40));
}

struct CircleRectCase {
  cCircle circle;
  bool hit;
};

void PrintTo(const CircleRectCase& c, std::ostream* os) {
  *os << "(" << c.circle.x << ", " << c.circle.y << ") r " << c.circle.radius;
}

class CircleRectHits : public ::testing::TestWithParam<CircleRectCase> {};

TEST_P(CircleRectHits, TouchingCounts) {
  // Unlike the cRect with the same numbers, this box is a centre and half sizes, so it reaches
  // from -10 to 10 on both axes. That is why (-13, -14) is 3 and 4 away from a corner.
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

// The radius is 5, and 3^2 + 4.01^2 = 25.0801 is just over 5^2.
INSTANTIATE_TEST_SUITE_P(Table, PointCircleHits,
                         ::testing::Values(PointCircleCase{{3, 4}, true}, PointCircleCase{{3, 4.01f}, false},
                                           PointCircleCase{{0, 0}, true}, PointCircleCase{{-5, 0}, true},
                                           PointCircleCase{{0, -5.01f}, false}));

}  // namespace
