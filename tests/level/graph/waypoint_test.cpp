/*
 * Exercises single waypoints and the links between them, with no level or file involved. The tests
 * cover the distance update used in path search, the removal of links from one or both ends, and
 * the merging of a node that merely lies between two others. Nodes live on the stack or in a local
 * vector and links hold their addresses, so they must not move while linked.
 */
#include <gtest/gtest.h>

#include "level/graph/waypoint.h"
#include "level/level_fixture.h"

namespace {

// Reordering the enumerators would change what stored numbers mean, so the values are pinned. A
// new node faces Down, which is 3 and not the zero value.
TEST(Waypoint, DirectionsKeepTheNumbersOfTheLevelData) {
  EXPECT_EQ(static_cast<int>(eDirection::Left), 0);
  EXPECT_EQ(static_cast<int>(eDirection::Right), 1);
  EXPECT_EQ(static_cast<int>(eDirection::Up), 2);
  EXPECT_EQ(static_cast<int>(eDirection::Down), 3);
  EXPECT_EQ(cWaypoint().GetDirection(), eDirection::Down);
}

TEST(Waypoint, RelaxComparesAsSigned16Bit) {
  struct Case {
    uint16_t before, offered;
    bool taken;
    uint16_t after;
  };
  // A smaller offer is taken and an equal one refused. As a signed 16-bit number 40000 is 40000 -
  // 65536 = -25536, so it beats 10 and 10 can't replace it.
  const Case cases[] = {
      {cWaypoint::kUnvisited, 100, true, 100},
      {100, 50, true, 50},
      {100, 100, false, 100},
      {100, 150, false, 100},
      // 40000 is negative as a signed 16-bit number.
      {40000, 10, false, 40000},
      {10, 40000, true, 40000},
  };
  for (const Case& c : cases) {
    cWaypoint node;
    node.SetDistance(c.before);
    EXPECT_EQ(node.Relax(c.offered), c.taken) << c.before << " <- " << c.offered;
    EXPECT_EQ(node.GetDistance(), c.after) << c.before << " <- " << c.offered;
  }
}

TEST(Waypoint, RemoveLinkTakesOnlyTheFirstLinkToTheNode) {
  cWaypoint a, b, c;
  a.AddLink(&b, 1);
  a.AddLink(&c, 2);
  a.AddLink(&b, 3);
  // Of the two links to b, the one with length 1 goes; the others keep their order.
  a.RemoveLink(&b);
  ASSERT_EQ(a.GetLinkCount(), 2u);
  EXPECT_EQ(a.GetLink(0).node, &c);
  EXPECT_EQ(a.GetLink(1).node, &b);
  EXPECT_EQ(a.GetLink(1).length, 3);
  cWaypoint stranger;
  // Removing a node that was never linked changes nothing.
  a.RemoveLink(&stranger);
  EXPECT_EQ(a.GetLinkCount(), 2u);
}

TEST(Waypoint, UnlinkAllRemovesTheWayBackToo) {
  cWaypoint a, b, c;
  Link(&a, &b, 10);
  Link(&a, &c, 20);
  Link(&b, &c, 30);
  a.UnlinkAll();
  EXPECT_EQ(a.GetLinkCount(), 0u);
  ASSERT_EQ(b.GetLinkCount(), 1u);
  EXPECT_EQ(b.GetLink(0).node, &c);
  ASSERT_EQ(c.GetLinkCount(), 1u);
  EXPECT_EQ(c.GetLink(0).node, &b);
}

TEST(Waypoint, StraightPassNeedsTwoNeighboursOnOneLine) {
  struct Case {
    std::vector<cPoint> neighbours;
    bool straight;
  };
  const Case cases[] = {
      {{{0, 10}}, false},
      {{{0, 10}, {0, -10}}, true},
      {{{10, 0}, {-10, 0}}, true},
      {{{10, 0}, {0, 10}}, false},
      {{{10, 0}, {-10, 0}, {0, 10}}, false},
  };
  for (const Case& c : cases) {
    cWaypoint middle;
    // Sized once and never grown, because a reallocation would leave the links pointing at old
    // addresses.
    std::vector<cWaypoint> others(c.neighbours.size());
    for (size_t i = 0; i < others.size(); ++i) {
      others[i].SetPosition(c.neighbours[i].x, c.neighbours[i].y);
      Link(&middle, &others[i], 10);
    }
    EXPECT_EQ(middle.IsStraightPass(), c.straight) << c.neighbours.size() << " neighbours";
  }
}

TEST(Waypoint, MergeStraightPassJoinsTheNeighboursWithTheTruncatedDistance) {
  cWaypoint top, middle, bottom, aside;
  top.SetPosition(40, 100.0f);
  middle.SetPosition(40, 130.0f);
  // From y 100 to 162.7 is 62.7, stored as 62; rounding would give 63.
  bottom.SetPosition(40, 162.7f);
  aside.SetPosition(0, 100.0f);
  Link(&top, &aside, 40);
  Link(&top, &middle, 30);
  Link(&middle, &bottom, 32);
  ASSERT_TRUE(middle.IsStraightPass());
  middle.MergeStraightPass();
  EXPECT_EQ(middle.GetLinkCount(), 0u);
  ASSERT_EQ(top.GetLinkCount(), 2u);
  // The old link to middle is taken out and the new one appended, so aside keeps index 0.
  EXPECT_EQ(top.GetLink(0).node, &aside);
  EXPECT_EQ(top.GetLink(1).node, &bottom);
  EXPECT_EQ(top.GetLink(1).length, 62);
  ASSERT_EQ(bottom.GetLinkCount(), 1u);
  EXPECT_EQ(bottom.GetLink(0).node, &top);
  EXPECT_EQ(bottom.GetLink(0).length, 62);
}

}  // namespace
