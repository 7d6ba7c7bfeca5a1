#include <gtest/gtest.h>

#include "level/level.h"
#include "level/graph/waypoint.h"
#include "level/level_fixture.h"

namespace {

class FindPathTest : public ::testing::Test {
 protected:
  cWaypoint* Node(float x, float y) {
    auto* node = new cWaypoint();
    node->SetPosition(x, y);
    level.waypoints.push_back(node);
    return node;
  }
  void OneWay(cWaypoint* a, cWaypoint* b, unsigned length) { a->AddLink(b, static_cast<uint16_t>(length)); }

  cLevel level;
};

TEST_F(FindPathTest, TakesTheFirstLinkOfEqualShortestWays) {
  cWaypoint* a = Node(0, 0);
  cWaypoint* b = Node(100, 0);
  cWaypoint* c = Node(0, 100);
  cWaypoint* d = Node(100, 100);
  Link(a, b, 100);
  Link(a, c, 100);
  Link(b, d, 100);
  Link(c, d, 100);
  ASSERT_TRUE(level.FindPath(a, d));
  EXPECT_EQ(level.path, (std::vector<cWaypoint*>{a, b, d}));
}

TEST_F(FindPathTest, LinkOrderOfTheStartDecidesTheTie) {
  cWaypoint* a = Node(0, 0);
  cWaypoint* b = Node(100, 0);
  cWaypoint* c = Node(0, 100);
  cWaypoint* d = Node(100, 100);
  // A's own links in the other order; every other node as before.
  OneWay(a, c, 100);
  OneWay(a, b, 100);
  OneWay(b, a, 100);
  OneWay(c, a, 100);
  Link(b, d, 100);
  Link(c, d, 100);
  ASSERT_TRUE(level.FindPath(a, d));
  EXPECT_EQ(level.path, (std::vector<cWaypoint*>{a, c, d}));
}

TEST_F(FindPathTest, ShortestByLengthNotByHops) {
  cWaypoint* a = Node(0, 0);
  cWaypoint* b = Node(100, 0);
  cWaypoint* c = Node(0, 50);
  cWaypoint* e = Node(0, 100);
  cWaypoint* d = Node(100, 100);
  Link(a, b, 100);
  Link(b, d, 100);
  Link(a, c, 50);
  Link(c, e, 50);
  Link(e, d, 90);
  ASSERT_TRUE(level.FindPath(a, d));
  EXPECT_EQ(level.path, (std::vector<cWaypoint*>{a, c, e, d}));
  EXPECT_EQ(a->GetDistance(), 190);
  EXPECT_EQ(d->GetDistance(), 0);
}

TEST_F(FindPathTest, FromEqualToGivesTheSingleNode) {
  cWaypoint* a = Node(0, 0);
  cWaypoint* b = Node(100, 0);
  Link(a, b, 100);
  ASSERT_TRUE(level.FindPath(a, a));
  EXPECT_EQ(level.path, (std::vector<cWaypoint*>{a}));
}

TEST_F(FindPathTest, TwoPartsFailAndLeaveNoOldPath) {
  cWaypoint* a = Node(0, 0);
  cWaypoint* b = Node(100, 0);
  cWaypoint* c = Node(300, 0);
  cWaypoint* d = Node(400, 0);
  Link(a, b, 100);
  Link(c, d, 100);
  ASSERT_TRUE(level.FindPath(a, b));
  EXPECT_FALSE(level.FindPath(a, d));
  EXPECT_TRUE(level.path.empty());
  EXPECT_FALSE(level.FindPath(nullptr, d));
  EXPECT_TRUE(level.path.empty());
}

// Links whose way back is missing or differs let the search reach the start, but the
// walk back finds no step; it must end, with no path.
TEST_F(FindPathTest, WalkBackWithoutAWayOnFails) {
  struct Case {
    const char* what;
    unsigned toFrom;  // length of the link target -> start
    int fromTo;       // length back, -1 for none
  };
  const Case cases[] = {{"one-way link", 10, -1}, {"lengths differ", 10, 20}};
  for (const Case& c : cases) {
    cLevel local;
    auto* from = new cWaypoint();
    auto* to = new cWaypoint();
    local.waypoints = {from, to};
    to->AddLink(from, static_cast<uint16_t>(c.toFrom));
    if (c.fromTo >= 0) from->AddLink(to, static_cast<uint16_t>(c.fromTo));
    EXPECT_FALSE(local.FindPath(from, to)) << c.what;
    EXPECT_TRUE(local.path.empty()) << c.what;
  }
}

TEST_F(FindPathTest, ZeroLengthLinksAreWalkedButNeverInCircles) {
  cWaypoint* a = Node(0, 100.5f);
  cWaypoint* b = Node(0, 101);
  cWaypoint* c = Node(0, 111);
  Link(a, b, 0);
  Link(b, c, 10);
  ASSERT_TRUE(level.FindPath(a, c));
  EXPECT_EQ(level.path, (std::vector<cWaypoint*>{a, b, c}));

  // Two nodes joined only by zero-length links, reached one way from the target.
  cWaypoint* p = Node(200, 0);
  cWaypoint* q = Node(200, 0);
  cWaypoint* target = Node(200, 50);
  Link(p, q, 0);
  OneWay(target, q, 50);
  EXPECT_FALSE(level.FindPath(p, target));
  EXPECT_TRUE(level.path.empty());
}

// A node one zero-length step aside, at the same distance, that leads no nearer: the walk
// back leaves it and goes on the other way.
TEST_F(FindPathTest, ZeroLengthSideStepThatLeadsNowhereIsLeft) {
  cWaypoint* x = Node(0, 0);
  cWaypoint* w = Node(0, 10);
  cWaypoint* o = Node(0.5f, 10);
  cWaypoint* t = Node(0, 20);
  cWaypoint* far = Node(30, 10);
  Link(w, o, 0);
  Link(o, far, 29);
  Link(w, t, 10);
  Link(w, x, 10);
  ASSERT_TRUE(level.FindPath(x, t));
  EXPECT_EQ(level.path, (std::vector<cWaypoint*>{x, w, t}));
  ASSERT_TRUE(level.FindPath(far, t));
  EXPECT_EQ(level.path, (std::vector<cWaypoint*>{far, o, w, t}));
}

TEST_F(FindPathTest, ReleasingTheNodesForgetsThePath) {
  cWaypoint* a = Node(0, 0);
  cWaypoint* b = Node(100, 0);
  Link(a, b, 100);
  ASSERT_TRUE(level.FindPath(a, b));
  level.ReleaseWaypoints(level.waypoints);
  EXPECT_TRUE(level.waypoints.empty());
  EXPECT_TRUE(level.path.empty());
}

}  // namespace
