/*
 * Lays objects and blocks on an 800 by 600 field, lets BuildWaypoints make the walking graph, then
 * checks its nodes, its links and the warnings logged on the way. An object's own node stands 6
 * outside one of its sides, and its door is the next grid line outwards, on 6, 36, 66 and so on,
 * unless a test changes the clearance. Afterwards only the ways between objects are left, with
 * straight runs merged into one link. NodeOf takes the order of adding, and blocks count too, so
 * the same object has another index when a block comes first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "level/objects/areacell.h"
#include "level/level.h"
#include "level/graph/waypoint.h"
#include "level/level_fixture.h"

namespace {

// Texts counted in the log. They have to follow the builder's wording, since a text that no longer
// matches also counts 0 and would satisfy the checks for no warning.
const char kCantPlace[] = "  Warning! Can't Place WP for object";
const char kCantBuild[] = "  Warning! Can't Build way";
const char kNonUnique[] = "  Warning! Found non-unique objects Waypoints";
const char kDistance[] = "  Error! Distance <= 0!";

// Compares pointers, not positions, because an object's node and a grid node may share a point.
bool IsOwnNode(const cTestLevel& t, const cWaypoint* node) {
  for (cCell* cell : t.level.mainList) {
    if (cell->GetWaypoint() == node) return true;
  }
  return false;
}

// The node linked from `node` at exactly (x, y), with the link's length; null when none.
const cWaypoint* LinkedAt(const cWaypoint* node, float x, float y, int* length = nullptr) {
  // Exact comparison works because the expected coordinates are whole numbers or halves, which
  // floats hold exactly. length is written only when a link is found, so callers start it at -1.
  for (uint32_t i = 0; i < node->GetLinkCount(); ++i) {
    cWaypointLink link = node->GetLink(i);
    if (link.node->GetPosition().x == x && link.node->GetPosition().y == y) {
      if (length) *length = link.length;
      return link.node;
    }
  }
  return nullptr;
}

// Every link has its way back with the same length, and points into the list.
void ExpectSymmetric(const cLevel& level) {
  // A link to a node that was pruned from the list would dangle, so each target is looked up here.
  std::set<const cWaypoint*> listed(level.waypoints.begin(), level.waypoints.end());
  for (const cWaypoint* node : level.waypoints) {
    for (uint32_t i = 0; i < node->GetLinkCount(); ++i) {
      cWaypointLink link = node->GetLink(i);
      EXPECT_TRUE(listed.count(link.node));
      bool back = false;
      for (uint32_t k = 0; k < link.node->GetLinkCount(); ++k) {
        // The length must match as well as the node: FindPath walks back by lengths and finds no
        // way where the two directions differ.
        back = back || (link.node->GetLink(k).node == node && link.node->GetLink(k).length == link.length);
      }
      EXPECT_TRUE(back);
    }
  }
}

class BuilderTest : public ::testing::Test {
 protected:
  // Declared before the level, so it exists before the level is made and is destroyed after it.
  cTempLog log;
  cTestLevel t;
};

TEST_F(BuilderTest, LastColumnAndRowOfTheGrid) {
  // Only the last column (786) and the last row (576) stay free of the block.
  t.AddBlock(0, 0, 770, 560);
  t.AddObject(740, 100, 770, 130, eDirection::Right);  // door (786, 115) in the last column
  t.AddObject(100, 530, 130, 560, eDirection::Down);  // door (115, 576) in the last row
  t.level.BuildWaypoints();
  // The block is cell 0, so the two objects are 1 and 2.
  ASSERT_TRUE(t.level.FindPath(t.NodeOf(1), t.NodeOf(2)));
  std::vector<cPoint> expected = {{776, 115}, {786, 115}, {786, 576}, {115, 576}, {115, 566}};
  std::vector<cPoint> got = Positions(t.level.path);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].x, expected[i].x) << i;
    EXPECT_EQ(got[i].y, expected[i].y) << i;
  }
  // Nothing but the path is left. (786, 576) survives as the corner where the way turns.
  EXPECT_EQ(t.level.waypoints.size(), expected.size());
  EXPECT_EQ(log.Count(kCantBuild), 0);
}

TEST_F(BuilderTest, GridNodesLieOnTheLinesOfTheClearance) {
  for (int16_t c : {0, 5, 20}) {
    cTestLevel local;
    local.level.clearance = c;
    local.AddObject(100, 100, 140, 140, eDirection::Down);
    local.AddObject(600, 400, 640, 440, eDirection::Up);
    local.AddObject(650, 100, 690, 140, eDirection::Left);
    local.level.BuildWaypoints();
    EXPECT_EQ(log.Count(kCantBuild), 0) << c;
    for (const cWaypoint* node : local.level.waypoints) {
      if (IsOwnNode(local, node)) continue;
      cPoint p = node->GetPosition();
      // The lines start at clearance + 1 and are 30 apart: 1, 31, 61 for 0 and 21, 51, 81 for 20.
      // A door lies on just one line, so either coordinate may be off the grid.
      bool onColumn = std::fmod(p.x - c - 1, 30.0f) == 0.0f;
      bool onRow = std::fmod(p.y - c - 1, 30.0f) == 0.0f;
      EXPECT_TRUE(onColumn || onRow) << c << ": " << p.x << "," << p.y;
      EXPECT_LT(p.x, 800 - c);
      EXPECT_LT(p.y, 600 - c);
      EXPECT_GT(p.x, c);
      EXPECT_GT(p.y, c);
    }
    ExpectSymmetric(local.level);
  }
}

TEST_F(BuilderTest, DoorOnEachSide) {
  struct Case {
    const char* what;
    cRect rect;
    eDirection direction;
    cPoint node, door;
    int length;  // 0: the node is its own door
  };
  // For "right", the node is at 340 + 6 = 346 and the next column is 366, so the link is 20. For
  // "up", 100 - 6 = 94 goes to row 66, so it is 28.
  const Case cases[] = {
      {"down", {300, 100, 340, 115}, eDirection::Down, {320, 121}, {320, 126}, 5},
      {"down onto a grid line", {300, 100, 340, 120}, eDirection::Down, {320, 126}, {320, 126}, 0},
      {"right", {300, 100, 340, 140}, eDirection::Right, {346, 120}, {366, 120}, 20},
      {"up", {300, 100, 340, 140}, eDirection::Up, {320, 94}, {320, 66}, 28},
      {"left", {300, 100, 340, 140}, eDirection::Left, {294, 120}, {276, 120}, 18},
  };
  for (const Case& c : cases) {
    cTestLevel local;
    local.AddObject(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom, c.direction);
    // A second object is needed to keep the door: nodes on no way between two objects are pruned.
    local.AddObject(650, 450, 690, 490);
    local.level.BuildWaypoints();
    const cWaypoint* node = local.NodeOf(0);
    EXPECT_EQ(node->GetDirection(), c.direction) << c.what;
    EXPECT_EQ(node->GetPosition().x, c.node.x) << c.what;
    EXPECT_EQ(node->GetPosition().y, c.node.y) << c.what;
    if (c.length) {
      int length = -1;
      EXPECT_NE(LinkedAt(node, c.door.x, c.door.y, &length), nullptr) << c.what;
      EXPECT_EQ(length, c.length) << c.what;
    } else {
      // The object's node must be the only one on that point, with no separate grid node under it.
      EXPECT_EQ(local.NodesAt(c.door.x, c.door.y), (std::vector<cWaypoint*>{local.NodeOf(0)})) << c.what;
    }
    EXPECT_TRUE(local.level.FindPath(local.NodeOf(0), local.NodeOf(1))) << c.what;
  }
}

TEST_F(BuilderTest, BlockedSideTurnsToTheNext) {
  struct Case {
    const char* what;
    cRect object;
    eDirection direction;
    bool block;
    cRect blockRect;
    eDirection placed;
  };
  // The sides are tried in the order down, right, up, left and then down again. At the field's
  // bottom the node would be at 590 + 6 = 596, past the limit of 595, so the object turns right.
  const Case cases[] = {
      {"block below", {300, 100, 340, 140}, eDirection::Down, true, {300, 150, 340, 200}, eDirection::Right},
      {"field bottom", {300, 560, 340, 590}, eDirection::Down, false, {}, eDirection::Right},
      {"field right", {760, 300, 790, 340}, eDirection::Right, false, {}, eDirection::Up},
      // The first grid line lies behind these sides: no way out that walks backwards.
      {"top edge", {300, 0, 340, 40}, eDirection::Up, false, {}, eDirection::Left},
      {"left edge", {0, 300, 40, 340}, eDirection::Left, false, {}, eDirection::Down},
  };
  for (const Case& c : cases) {
    cTestLevel local;
    local.AddObject(c.object.left, c.object.top, c.object.right, c.object.bottom, c.direction);
    local.AddObject(500, 450, 540, 490);
    if (c.block) local.AddBlock(c.blockRect.left, c.blockRect.top, c.blockRect.right, c.blockRect.bottom);
    local.level.BuildWaypoints();
    const cWaypoint* node = local.NodeOf(0);
    EXPECT_EQ(node->GetDirection(), c.placed) << c.what;
    // Grid lines are 30 apart, so a way out is short; a far larger length would mean a distance
    // measured the wrong way round.
    for (uint32_t i = 0; i < node->GetLinkCount(); ++i) EXPECT_LT(node->GetLink(i).length, 100) << c.what;
    EXPECT_TRUE(local.level.FindPath(local.NodeOf(0), local.NodeOf(1))) << c.what;
  }
  EXPECT_EQ(log.Count(kCantPlace), 0);
  EXPECT_EQ(log.Count(kCantBuild), 0);
}

TEST_F(BuilderTest, ObjectWithNoSideIsReportedOnce) {
  t.AddObject(300, 300, 340, 340);
  t.AddBlock(250, 250, 390, 390);  // every grid point beside the object is inside it
  t.AddObject(100, 100, 140, 140);
  t.AddObject(600, 100, 640, 140);
  t.level.BuildWaypoints();
  EXPECT_EQ(log.Count(kCantPlace), 1);
  // One for each pair that includes the enclosed object; the pair of the other two is still
  // joined.
  EXPECT_EQ(log.Count(kCantBuild), 2);
  EXPECT_EQ(std::count(t.level.waypoints.begin(), t.level.waypoints.end(), t.NodeOf(0)), 0);
  EXPECT_TRUE(t.level.FindPath(t.NodeOf(2), t.NodeOf(3)));
}

TEST_F(BuilderTest, TwoDoorsOnOnePointBecomeOne) {
  // One facing down onto (320, 126), one facing up onto the same grid point.
  t.AddObject(300, 100, 340, 115, eDirection::Down);
  t.AddObject(300, 136, 340, 170, eDirection::Up);
  t.level.BuildWaypoints();
  EXPECT_EQ(log.Count(kCantBuild), 0);
  EXPECT_EQ(log.Count(kNonUnique), 0);
  ASSERT_EQ(t.level.waypoints, (std::vector<cWaypoint*>{t.NodeOf(0), t.NodeOf(1)}));
  int length = -1;
  // The shared door at 126 is merged away, as it lies on the straight line between the nodes: 5
  // down from 121 and 4 more to 130.
  EXPECT_EQ(LinkedAt(t.NodeOf(0), 320, 130, &length), t.NodeOf(1));
  EXPECT_EQ(length, 9);
  ExpectSymmetric(t.level);
}

TEST_F(BuilderTest, TwoObjectNodesOnOnePointBothStay) {
  t.AddObject(300, 100, 340, 120, eDirection::Down);  // own door at (320, 126)
  t.AddObject(300, 132, 340, 170, eDirection::Up);  // own door at (320, 126) too
  t.level.BuildWaypoints();
  // Neither node may be dropped in favour of the other, because each object keeps a pointer to its
  // own; the clash is only reported.
  EXPECT_EQ(log.Count(kNonUnique), 1);
  EXPECT_EQ(std::count(t.level.waypoints.begin(), t.level.waypoints.end(), t.NodeOf(0)), 1);
  EXPECT_EQ(std::count(t.level.waypoints.begin(), t.level.waypoints.end(), t.NodeOf(1)), 1);
  ExpectSymmetric(t.level);
}

TEST_F(BuilderTest, PruningKeepsOnlyPathsAndEveryObjectsNode) {
  t.AddObject(100, 100, 140, 140, eDirection::Down);
  t.AddObject(600, 400, 640, 440, eDirection::Up);
  // A closed pocket of blocks around a third object: it gets a node but no way out.
  t.AddObject(300, 300, 320, 320, eDirection::Down);
  t.AddBlock(250, 250, 400, 260);
  t.AddBlock(250, 390, 400, 400);
  t.AddBlock(250, 250, 260, 400);
  t.AddBlock(390, 250, 400, 400);
  t.level.BuildWaypoints();
  EXPECT_EQ(log.Count(kCantBuild), 2);
  const cWaypoint* pocket = t.NodeOf(2);
  EXPECT_EQ(std::count(t.level.waypoints.begin(), t.level.waypoints.end(), pocket), 1);
  // Its door and the grid nodes in the pocket are pruned as part of no way, but the object's node
  // stays, with its links to them removed.
  EXPECT_EQ(pocket->GetLinkCount(), 0u);
  EXPECT_EQ(pocket->GetPosition().x, 310.0f);
  EXPECT_EQ(pocket->GetPosition().y, 326.0f);
  // What is left is the one way between the other two, and the pocket's node.
  ASSERT_TRUE(t.level.FindPath(t.NodeOf(0), t.NodeOf(1)));
  EXPECT_EQ(t.level.waypoints.size(), t.level.path.size() + 1);
  // A node on a single way has one neighbour before it and one after it; a third link would be a
  // leftover branch.
  for (const cWaypoint* node : t.level.path) EXPECT_LE(node->GetLinkCount(), 2u);
  ExpectSymmetric(t.level);
}

TEST_F(BuilderTest, StraightCorridorCollapsesToOneLink) {
  t.AddObject(100, 111, 150, 141, eDirection::Right);  // own door (156, 126) on the grid
  t.AddObject(400, 111, 450, 141, eDirection::Left);  // node (394, 126), door (366, 126)
  t.level.BuildWaypoints();
  ASSERT_EQ(t.level.waypoints, (std::vector<cWaypoint*>{t.NodeOf(0), t.NodeOf(1)}));
  ASSERT_EQ(t.NodeOf(0)->GetLinkCount(), 1u);
  EXPECT_EQ(t.NodeOf(0)->GetLink(0).node, t.NodeOf(1));
  // 394 - 156: the 210 along the row to the door at 366 plus the 28 from there to the node.
  EXPECT_EQ(t.NodeOf(0)->GetLink(0).length, 238);
  ExpectSymmetric(t.level);
}

TEST_F(BuilderTest, ZeroLengthGridLinkIsReportedAndStillWalked) {
  // Its door lies half a pixel above the grid row 126.
  t.AddObject(100, 110.5f, 150, 140.5f, eDirection::Right);
  t.AddObject(400, 111, 450, 141, eDirection::Left);
  t.level.BuildWaypoints();
  // The node at (156, 125.5) is 0.5 from the grid node (156, 126), which becomes 0 as a whole
  // number. The link is reported but kept, since it is the only way out.
  EXPECT_EQ(log.Count(kDistance), 1);
  EXPECT_EQ(log.Count(kCantBuild), 0);
  ASSERT_TRUE(t.level.FindPath(t.NodeOf(0), t.NodeOf(1)));
  std::vector<cPoint> got = Positions(t.level.path);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].y, 125.5f);
  EXPECT_EQ(got[1].x, 156.0f);
  EXPECT_EQ(got[1].y, 126.0f);
  EXPECT_EQ(got[2].x, 394.0f);
}

TEST_F(BuilderTest, WayPastAZeroLengthDoorIsStillBuilt) {
  // The first object's own node sits half a pixel above the grid node (156, 126), its only
  // way out; the way between the other two passes that grid node.
  t.AddObject(100, 110.5f, 150, 140.5f, eDirection::Right);
  t.AddObject(141, 200, 171, 230, eDirection::Up);
  t.AddObject(400, 111, 450, 141, eDirection::Left);
  t.level.BuildWaypoints();
  EXPECT_EQ(log.Count(kCantBuild), 0);
  // Both directions of each pair are searched, since the walk back can go astray at a zero-length
  // side step from one end and not from the other. Where i equals j, the path is the single node.
  for (size_t i = 0; i < 3; ++i) {
    for (size_t j = 0; j < 3; ++j) EXPECT_TRUE(t.level.FindPath(t.NodeOf(i), t.NodeOf(j))) << i << "-" << j;
  }
  ExpectSymmetric(t.level);
}

}  // namespace
