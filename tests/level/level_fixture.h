#pragma once
// Shared by the level tests: a log file in a temp folder that the test can read back, and a
// level whose main list is filled with area cells standing for objects and obstacles.
#include <ostream>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "level/graph/waypoint.h"
#include "level/level.h"

class cAreaCell;

class cTempLog {
 public:
  cTempLog();
  ~cTempLog();
  cTempLog(const cTempLog&) = delete;
  cTempLog& operator=(const cTempLog&) = delete;

  const std::string& Dir() const { return dir_; }
  // Every line of the log so far.
  std::vector<std::string> Lines() const;
  // Lines whose text after the time stamp is exactly `tail`, e.g. "  Error! Distance <= 0!".
  int Count(const std::string& tail) const;
  // Writes a file into the temp folder and answers its absolute path.
  std::string WriteFile(const std::string& name, const std::string& text) const;

 private:
  std::string dir_;
  std::string logPath_;
};

// A level for the graph code; object nodes that the graph never took are deleted with it.
class cTestLevel {
 public:
  cTestLevel() = default;
  ~cTestLevel();
  cTestLevel(const cTestLevel&) = delete;
  cTestLevel& operator=(const cTestLevel&) = delete;

  // An object (area cell with its own node facing `direction`) of the given rectangle.
  cAreaCell* AddObject(float left, float top, float right, float bottom,
                       eDirection direction = eDirection::Down);
  cAreaCell* AddBlock(float left, float top, float right, float bottom);
  cWaypoint* NodeOf(size_t entry) const;
  // Nodes of `waypoints` at exactly that point.
  std::vector<cWaypoint*> NodesAt(float x, float y) const;

  cLevel level;
};

// Failure messages name the side instead of showing its byte.
void PrintTo(eDirection direction, std::ostream* out);

// Both-way link with one length.
void Link(cWaypoint* a, cWaypoint* b, unsigned length);
std::vector<cPoint> Positions(const std::vector<cWaypoint*>& nodes);
