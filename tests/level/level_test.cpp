/*
 * Checks which waypoint nodes a level keeps when its graph is built or fails to build, and that
 * releasing the nodes also empties the path found over them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "level/graph/waypoint.h"
#include "level/level.h"
#include "level/level_fixture.h"

namespace {

class LevelTest : public ::testing::Test {
 protected:
  // Declared before the level, so it is constructed first and destroyed last.
  cTempLog log;
  cTestLevel t;
};

TEST_F(LevelTest, GraphWithoutNodesFailsTheLevel) {
  const char kEmpty[] = "  Error! No waypoints for the level: the nanny has nowhere to stand";
  {
    cTestLevel local;
    EXPECT_FALSE(local.level.MakeWaypointGraph(nullptr));
    local.AddBlock(0, 0, 100, 100);
    EXPECT_FALSE(local.level.MakeWaypointGraph(nullptr));
  }
  // One line from each failed call; the log outlives the scoped levels, so the count runs on to 3
  // below.
  EXPECT_EQ(log.Count(kEmpty), 2);
  {
    // Placed nowhere: nothing to stand on, but its node is still the level's to delete.
    cTestLevel local;
    local.AddObject(0, 0, 800, 600);
    EXPECT_FALSE(local.level.MakeWaypointGraph(nullptr));
    EXPECT_EQ(local.level.waypoints, (std::vector<cWaypoint*>{local.NodeOf(0)}));
  }
  EXPECT_EQ(log.Count(kEmpty), 3);
  // One object: no way to build, but its node stays for the nanny.
  t.AddObject(100, 100, 140, 140);
  EXPECT_TRUE(t.level.MakeWaypointGraph(nullptr));
  EXPECT_EQ(t.level.waypoints, (std::vector<cWaypoint*>{t.NodeOf(0)}));
}

TEST_F(LevelTest, UnplacedNodesJoinTheLevelsList) {
  t.AddObject(100, 100, 140, 140);
  t.AddObject(300, 300, 340, 340);
  t.AddBlock(250, 250, 390, 390);
  t.AddObject(600, 100, 640, 140);
  ASSERT_TRUE(t.level.MakeWaypointGraph(nullptr));
  // The block from 250 to 390 covers the second object at 300 to 340, so its node gets no place
  // and is listed behind the placed ones.
  EXPECT_EQ(t.level.waypoints.back(), t.NodeOf(1));
  EXPECT_EQ(t.level.waypoints.front(), t.NodeOf(0));
  EXPECT_TRUE(t.level.path.empty());
}

TEST_F(LevelTest, ReleasingTheNodesForgetsThePath) {
  auto* a = new cWaypoint();
  auto* b = new cWaypoint();
  b->SetPosition(100, 0);
  t.level.waypoints = {a, b};
  Link(a, b, 100);
  // A path has to be found first, or the empty check at the end would prove nothing.
  ASSERT_TRUE(t.level.FindPath(a, b));
  t.level.ReleaseWaypoints(t.level.waypoints);
  EXPECT_TRUE(t.level.waypoints.empty());
  EXPECT_TRUE(t.level.path.empty());
}

}  // namespace
