#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "level/graph/waypoint.h"
#include "level/level.h"
#include "level/level_fixture.h"

namespace {

struct LinkRow {
  size_t from, to;
  unsigned length;
  bool bothWays = true;
};

// A small graph, laid node by node and link by link in the order given (link order breaks
// ties), and one search across it.
struct WalkCase {
  const char* name;
  std::vector<cPoint> nodes;
  std::vector<LinkRow> links;
  size_t from, to;
  std::vector<size_t> path;  // empty: no way
  int length = 0;            // of the way found: the start's distance afterwards
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class FindPathTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(FindPathTest, WalksTheShortestWay) {
  const WalkCase& c = GetParam();
  cLevel level;
  for (const cPoint& p : c.nodes) {
    auto* node = new cWaypoint();
    node->SetPosition(p.x, p.y);
    level.waypoints.push_back(node);
  }
  const std::vector<cWaypoint*>& w = level.waypoints;
  for (const LinkRow& link : c.links) {
    if (link.bothWays) {
      Link(w[link.from], w[link.to], link.length);
    } else {
      w[link.from]->AddLink(w[link.to], static_cast<uint16_t>(link.length));
    }
  }
  if (c.path.empty()) {
    EXPECT_FALSE(level.FindPath(w[c.from], w[c.to]));
    EXPECT_TRUE(level.path.empty());
    return;
  }
  ASSERT_TRUE(level.FindPath(w[c.from], w[c.to]));
  std::vector<cWaypoint*> expected;
  for (size_t i : c.path) expected.push_back(w[i]);
  EXPECT_EQ(level.path, expected);
  EXPECT_EQ(w[c.from]->GetDistance(), c.length);
  EXPECT_EQ(w[c.to]->GetDistance(), 0);
}

// The square: 0 (0, 0), 1 (100, 0), 2 (0, 100), 3 (100, 100).
const std::vector<cPoint> kSquare = {{0, 0}, {100, 0}, {0, 100}, {100, 100}};
// A crossing with a zero-length step aside, at the same distance from the target: 0 start,
// 1 the crossing, 2 the step aside, 3 the target, 4 the far end beyond the step.
const std::vector<cPoint> kSideStep = {{0, 0}, {0, 10}, {0.5f, 10}, {0, 20}, {30, 10}};
const std::vector<LinkRow> kSideStepLinks = {{1, 2, 0}, {2, 4, 29}, {1, 3, 10}, {1, 0, 10}};

INSTANTIATE_TEST_SUITE_P(
    Shapes, FindPathTest,
    ::testing::Values(
        WalkCase{"TakesTheFirstLinkOfEqualShortestWays", kSquare,
                 {{0, 1, 100}, {0, 2, 100}, {1, 3, 100}, {2, 3, 100}}, 0, 3, {0, 1, 3}, 200},
        // The start's own links in the other order; every other node as before.
        WalkCase{"LinkOrderOfTheStartDecidesTheTie", kSquare,
                 {{0, 2, 100, false}, {0, 1, 100, false}, {1, 0, 100, false}, {2, 0, 100, false},
                  {1, 3, 100}, {2, 3, 100}},
                 0, 3, {0, 2, 3}, 200},
        WalkCase{"ShortestByLengthNotByHops", {{0, 0}, {100, 0}, {0, 50}, {0, 100}, {100, 100}},
                 {{0, 1, 100}, {1, 4, 100}, {0, 2, 50}, {2, 3, 50}, {3, 4, 90}}, 0, 4, {0, 2, 3, 4}, 190},
        WalkCase{"FromEqualToGivesTheSingleNode", {{0, 0}, {100, 0}}, {{0, 1, 100}}, 0, 0, {0}, 0},
        // Links whose way back is missing or differs let the search reach the start, but the
        // walk back finds no step; it must end, with no path.
        WalkCase{"WalkBackFailsOnAOneWayLink", {{0, 0}, {0, 0}}, {{1, 0, 10, false}}, 0, 1, {}},
        WalkCase{"WalkBackFailsWhenTheLengthsDiffer", {{0, 0}, {0, 0}},
                 {{1, 0, 10, false}, {0, 1, 20, false}}, 0, 1, {}},
        WalkCase{"ZeroLengthLinksAreWalked", {{0, 100.5f}, {0, 101}, {0, 111}}, {{0, 1, 0}, {1, 2, 10}},
                 0, 2, {0, 1, 2}, 10},
        // Two nodes joined only by zero-length links, reached one way from the target.
        WalkCase{"ZeroLengthLinksAreNeverWalkedInCircles", {{200, 0}, {200, 0}, {200, 50}},
                 {{0, 1, 0}, {2, 1, 50, false}}, 0, 2, {}},
        // The step aside leads no nearer: the walk back leaves it and goes on the other way.
        WalkCase{"ZeroLengthSideStepThatLeadsNowhereIsLeft", kSideStep, kSideStepLinks, 0, 3, {0, 1, 3}, 20},
        WalkCase{"ZeroLengthSideStepIsTakenWhereItLeadsOn", kSideStep, kSideStepLinks, 4, 3, {4, 2, 1, 3}, 39}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

TEST(FindPath, TwoPartsFailAndLeaveNoOldPath) {
  cLevel level;
  std::vector<cWaypoint*>& w = level.waypoints;
  for (float x : {0.0f, 100.0f, 300.0f, 400.0f}) {
    w.push_back(new cWaypoint());
    w.back()->SetPosition(x, 0);
  }
  Link(w[0], w[1], 100);
  Link(w[2], w[3], 100);
  ASSERT_TRUE(level.FindPath(w[0], w[1]));
  EXPECT_FALSE(level.FindPath(w[0], w[3]));
  EXPECT_TRUE(level.path.empty());
  EXPECT_FALSE(level.FindPath(nullptr, w[3]));
  EXPECT_TRUE(level.path.empty());
}

}  // namespace
