/*
 * Checks the XML waypoint loader of the level, from broken files to complete graphs. Each test
 * builds a document from small string helpers, writes it into a temporary folder and loads it into
 * a level whose objects were added beforehand, because OBJ elements are matched against them.
 * Results are read from two places: the nodes and links left in the level, and the exact lines
 * written to the log. The later tests go through MakeWaypointGraph, which uses a good file as it
 * stands and builds a graph itself when the file is refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "level/objects/areacell.h"
#include "level/level.h"
#include "level/graph/waypoint.h"
#include "level/level_fixture.h"

namespace {

// Coordinates are strings rather than numbers so that a test can pass malformed text such as "a",
// "" or " 40px".
std::string Wp(int id, const std::string& x, const std::string& y, const std::string& inner) {
  return "<WP X=\"" + x + "\" Y=\"" + y + "\" WPID=\"" + std::to_string(id) + "\">" + inner + "</WP>";
}

std::string Nb(int id) { return "<NEIGHBOUR WPID=\"" + std::to_string(id) + "\"/>"; }

std::string Doc(const std::string& body) { return "<WAYPOINTS>" + body + "</WAYPOINTS>"; }

class WaypointFileTest : public ::testing::Test {
 protected:
  bool Load(const std::string& text) {
    file = log.WriteFile("graph.xml", text);
    return t.level.LoadWaypoints(file);
  }
  // Builds the log text expected for the current `file`, so that member must hold the right path
  // before the call. The two leading spaces matter, because Count compares everything after the
  // time stamp.
  std::string Error(const char* format) {
    char line[512];
    std::snprintf(line, sizeof line, format, file.c_str());
    return std::string("  Error! ") + line;
  }

  // Must stay ahead of the level: members are destroyed in reverse order, so the log service is
  // still running while the level is torn down.
  cTempLog log;
  cTestLevel t;
  std::string file;
};

TEST_F(WaypointFileTest, BadFilesFailWithTheirLine) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  // In the documents with a single waypoint, id 2 doesn't exist. A missing neighbour id is no
  // error, so each such case fails for its own reason alone.
  const std::string ok = Nb(2);
  // The last cases turn on the geometry of linked nodes. (100, 200) and (160, 260) differ in both
  // x and y, so they share no line. "200.7" is read as 200, which puts both nodes of "same point"
  // at (100, 200).
  const Case cases[] = {
      {"not xml", "<WAYPOINTS><WP", "Can't load wp file %s"},
      {"other root", "<POINTS>" + Wp(1, "0", "0", ok) + "</POINTS>", "Can't find wp tag from file %s"},
      {"x a letter", Doc(Wp(1, "a", "0", ok)), "Attribute wrong name. File %s"},
      {"x empty", Doc(Wp(1, "", "0", ok)), "Attribute wrong name. File %s"},
      {"no y", Doc("<WP X=\"1\" WPID=\"1\">" + ok + "</WP>"), "Attribute wrong name. File %s"},
      {"no id", Doc("<WP X=\"1\" Y=\"1\">" + ok + "</WP>"), "Attribute wrong name. File %s"},
      {"neighbour without id", Doc(Wp(1, "0", "0", "<NEIGHBOUR ID=\"2\"/>")),
       "Attribute wrong name. File %s"},
      {"obj without y", Doc(Wp(1, "0", "0", ok + "<OBJ X=\"3\"/>")), "Attribute wrong name. File %s"},
      {"no neighbour", Doc(Wp(1, "0", "0", "")), "Neighbours wasn't present. File %s"},
      {"no wp", Doc("<POINT/>"), "Waypoints are missing. File %s"},
      {"not on a line", Doc(Wp(1, "100", "200", Nb(2)) + Wp(2, "160", "260", Nb(1))),
       "Neigbour Wp's points wasn't at line. File %s"},
      {"itself", Doc(Wp(1, "100", "200", Nb(1))), "Neigbour Wp's points are equal. File %s"},
      {"same point", Doc(Wp(1, "100", "200", Nb(2)) + Wp(2, "100", "200.7", Nb(1))),
       "Neigbour Wp's points are equal. File %s"},
  };
  for (const Case& c : cases) {
    // A fresh level for each case keeps nodes left by one failed load out of the next.
    cTestLevel local;
    file = log.WriteFile("graph.xml", c.text);
    EXPECT_FALSE(local.level.LoadWaypoints(file)) << c.what;
    EXPECT_EQ(log.Count(Error(c.message)), 1) << c.what;
    local.level.ReleaseWaypoints(local.level.waypoints);
    // Many cases expect the same message with the same path, so the log is emptied to make the
    // count of 1 belong to the current case.
    log.WriteFile("LogFile.txt", "");
  }
  EXPECT_FALSE(t.level.LoadWaypoints(log.Dir() + "/missing.xml"));
  file = log.Dir() + "/missing.xml";
  EXPECT_EQ(log.Count(Error("Can't load wp file %s")), 1);
}

// Parsing skips a leading blank, accepts a sign and stops at the first character that can't
// continue an integer: "12.5" gives 12 and " 40px" gives 40. Neighbour 9 is in no node, but it has
// to be listed because a waypoint with no neighbour is refused.
TEST_F(WaypointFileTest, IntegersAreTheirLeadingNumber) {
  ASSERT_TRUE(Load(Doc(Wp(1, "12.5", " 40px", Nb(9)) + Wp(2, "+7", "-3", Nb(9)) + Wp(3, "0", "1", Nb(9)))));
  ASSERT_EQ(t.level.waypoints.size(), 3u);
  EXPECT_EQ(t.level.waypoints[0]->GetPosition().x, 12.0f);
  EXPECT_EQ(t.level.waypoints[0]->GetPosition().y, 40.0f);
  EXPECT_EQ(t.level.waypoints[1]->GetPosition().x, 7.0f);
  EXPECT_EQ(t.level.waypoints[1]->GetPosition().y, -3.0f);
  EXPECT_EQ(t.level.waypoints[1]->GetId(), 2);
  EXPECT_EQ(t.level.waypoints[2]->GetPosition().x, 0.0f);
  EXPECT_EQ(t.level.waypoints[2]->GetPosition().y, 1.0f);
}

TEST_F(WaypointFileTest, LinksAreOneWayAndFollowEveryNodeOfTheId) {
  // 1 lists 2 and 3; 2 lists a missing id; the two nodes with id 3 both get a link from 1.
  ASSERT_TRUE(Load(Doc(Wp(1, "100", "200", Nb(2) + Nb(3)) + Wp(2, "100", "260", Nb(42)) +
                       Wp(3, "150", "200", Nb(1)) + Wp(3, "20", "200", Nb(1)))));
  const auto& w = t.level.waypoints;
  ASSERT_EQ(w.size(), 4u);
  // Two listed ids give three links, since id 3 matches two nodes. Lengths are the distances along
  // the shared line: 260 - 200 = 60, 150 - 100 = 50 and 100 - 20 = 80.
  ASSERT_EQ(w[0]->GetLinkCount(), 3u);
  EXPECT_EQ(w[0]->GetLink(0).node, w[1]);
  EXPECT_EQ(w[0]->GetLink(0).length, 60);
  EXPECT_EQ(w[0]->GetLink(1).node, w[2]);
  EXPECT_EQ(w[0]->GetLink(1).length, 50);
  EXPECT_EQ(w[0]->GetLink(2).node, w[3]);
  EXPECT_EQ(w[0]->GetLink(2).length, 80);
  EXPECT_EQ(w[1]->GetLinkCount(), 0u);
  EXPECT_EQ(log.Count("  Error! "), 0);
  // Count matches whole lines, so this loop looks for the word anywhere in a line.
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("Error!"), std::string::npos) << line;
  // The link listed at one end only takes the nanny nowhere, either way.
  EXPECT_FALSE(t.level.FindPath(w[1], w[0]));
  EXPECT_FALSE(t.level.FindPath(w[0], w[1]));
  // Nodes 1 and 3 list each other, so this pair can be walked.
  EXPECT_TRUE(t.level.FindPath(w[2], w[0]));
}

TEST_F(WaypointFileTest, ObjGivesTheNearestObjectItsPlace) {
  // Centres at (120, 120) and (220, 120); a block in between never counts.
  t.AddObject(100, 100, 140, 140, eDirection::Left);
  // The block's centre is (170, 120), exactly the first OBJ point, so it would win at distance 0
  // if it counted. It also takes entry 1 of the main list, which makes the second object entry 2.
  t.AddBlock(160, 100, 180, 140);
  t.AddObject(200, 100, 240, 140, eDirection::Up);
  std::string obj170 = "<OBJ X=\"170\" Y=\"120\"/>";  // exactly between: the first wins
  // About 22 from the second centre and 112 from the first.
  std::string obj230 = "<OBJ X=\"230\" Y=\"100\"/>";
  ASSERT_TRUE(Load(Doc(Wp(1, "170", "160", Nb(2) + obj170) + Wp(2, "220", "160", Nb(1) + obj230))));
  const auto& w = t.level.waypoints;
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0], t.NodeOf(0));
  EXPECT_EQ(w[1], t.NodeOf(2));
  // The position comes from the WP element; the OBJ point serves to pick the object.
  EXPECT_EQ(w[0]->GetPosition().x, 170.0f);
  EXPECT_EQ(w[0]->GetId(), 1);
  // Right of its object's centre: facing right; straight below it: its own direction.
  EXPECT_EQ(w[0]->GetDirection(), eDirection::Right);
  EXPECT_EQ(w[1]->GetDirection(), eDirection::Up);
  EXPECT_EQ(log.Count("  Warning! Number of objects and OBJ waypoints is not Equal!"), 0);
}

TEST_F(WaypointFileTest, ObjCountMismatchOnlyWarns) {
  t.AddObject(100, 100, 140, 140);
  t.AddObject(300, 100, 340, 140);
  ASSERT_TRUE(Load(Doc(Wp(1, "120", "150", Nb(2) + "<OBJ X=\"120\" Y=\"120\"/>") + Wp(2, "200", "150", Nb(1)))));
  EXPECT_EQ(log.Count("  Warning! Number of objects and OBJ waypoints is not Equal!"), 1);
  // One node for each WP element; the object that no OBJ names adds none.
  EXPECT_EQ(t.level.waypoints.size(), 2u);
}

TEST_F(WaypointFileTest, ObjTooFarFromEveryObjectFails) {
  // An empty rectangle at the origin puts the centre at (0, 0), so the length of the OBJ point is
  // its distance.
  t.AddObject(0, 0, 0, 0);
  // 800 away exactly, then just inside.
  EXPECT_FALSE(Load(Doc(Wp(1, "0", "0", Nb(1) + "<OBJ X=\"800\" Y=\"0\"/>"))));
  EXPECT_EQ(log.Count(Error("Can't find object for OBJ waypoint. File %s")), 1);
  // The same level loads again below, so the nodes of the failed load are released first.
  t.level.ReleaseWaypoints(t.level.waypoints);
  // The limit is exclusive: 480² + 639² = 638721 is just under 800² = 640000, a distance of about
  // 799.2.
  EXPECT_TRUE(Load(Doc(Wp(1, "0", "0", Nb(2) + "<OBJ X=\"480\" Y=\"639\"/>"))));
}

TEST_F(WaypointFileTest, TwoObjForOneObjectAreRefusedAndTheGraphIsBuilt) {
  t.AddObject(100, 100, 140, 140);
  t.AddObject(400, 100, 440, 140);
  // (125, 125) is about 7 from the first object's centre and 295 from the second's, so both OBJ
  // elements claim the first object.
  std::string text = Doc(Wp(1, "120", "150", Nb(2) + "<OBJ X=\"120\" Y=\"120\"/>") +
                         Wp(2, "200", "150", Nb(1) + "<OBJ X=\"125\" Y=\"125\"/>"));
  file = log.WriteFile("graph.xml", text);
  EXPECT_FALSE(t.level.LoadWaypoints(file));
  EXPECT_EQ(log.Count(Error("Two OBJ waypoints for one object. File %s")), 1);
  // A set drops repeats, so equal sizes mean that no node is listed twice, even after the refusal.
  std::set<cWaypoint*> unique(t.level.waypoints.begin(), t.level.waypoints.end());
  EXPECT_EQ(unique.size(), t.level.waypoints.size());
  // Clearing drops the pointers and deletes nothing, so the objects still have their nodes for the
  // build below.
  t.level.waypoints.clear();

  // Through the level: the file is dropped and the builder makes the graph.
  ASSERT_TRUE(t.level.MakeWaypointGraph(file.c_str()));
  EXPECT_EQ(log.Count(Error("Can't load WP. It would be calculated. File %s")), 1);
  unique = std::set<cWaypoint*>(t.level.waypoints.begin(), t.level.waypoints.end());
  EXPECT_EQ(unique.size(), t.level.waypoints.size());
  EXPECT_TRUE(t.level.FindPath(t.NodeOf(0), t.NodeOf(1)));
  // The file asked for y 150, while the builder puts the node 6 below the bottom edge at 140, so
  // this value tells the two sources apart.
  EXPECT_EQ(t.NodeOf(0)->GetPosition().y, 146.0f);  // placed by the builder, below the object
}

TEST_F(WaypointFileTest, AGoodFileIsUsedAsItIs) {
  t.AddObject(100, 100, 140, 140);
  t.AddObject(400, 100, 440, 140);
  file = log.WriteFile("graph.xml", Doc(Wp(1, "120", "150", Nb(2) + "<OBJ X=\"120\" Y=\"120\"/>") +
                                        Wp(2, "420", "150", Nb(1) + "<OBJ X=\"420\" Y=\"120\"/>")));
  ASSERT_TRUE(t.level.MakeWaypointGraph(file.c_str()));
  // Exactly the objects' own nodes in file order, with nothing added by the builder.
  EXPECT_EQ(t.level.waypoints, (std::vector<cWaypoint*>{t.NodeOf(0), t.NodeOf(1)}));
  ASSERT_TRUE(t.level.FindPath(t.NodeOf(0), t.NodeOf(1)));
  // The path counts both its ends.
  EXPECT_EQ(t.level.path.size(), 2u);
  EXPECT_EQ(t.NodeOf(0)->GetLink(0).length, 300);
}

}  // namespace
