#pragma once
// The play field: one object for the whole run, loaded again for every level.
#include <cstdint>
#include <string>
#include <vector>

class cCell;
class cWaypoint;

class cLevel {
 public:
  cLevel() = default;
  ~cLevel();
  cLevel(const cLevel&) = delete;
  cLevel& operator=(const cLevel&) = delete;

  // Shortest walk from `from` to `to`, both nodes of `waypoints`. On success `path` holds
  // the nodes from `from` to `to`, both included; on failure it is empty.
  bool FindPath(cWaypoint* from, cWaypoint* to);
  // Reads a hand-made graph (root WAYPOINTS) for the objects of `mainList`. On false,
  // `waypoints` may hold the nodes made so far, which the caller releases.
  bool LoadWaypoints(const std::string& file);
  // Makes the graph from the rectangles of `mainList`.
  void BuildWaypoints();
  // The graph for the objects now in `mainList`: from `wpFile` when given, built when
  // there is none or it fails. False, with an error line, when no node came out of it.
  bool MakeWaypointGraph(const char* wpFile);
  // Deletes the nodes of `nodes` and empties it; `path` is forgotten with them.
  void ReleaseWaypoints(std::vector<cWaypoint*>& nodes);

  std::vector<cCell*> mainList;
  std::vector<cWaypoint*> waypoints;
  std::vector<cWaypoint*> path;
  int16_t clearance = 5;
};
