#include "level/level.h"

#include <unordered_set>

#include "engine/log.h"
#include "level/graph/waypoint.h"
#include "level/objects/cell.h"

cLevel::cLevel() = default;

cLevel::~cLevel() {
  ReleaseWaypoints(waypoints);
  for (cCell* cell : mainList) delete cell;
  mainList.clear();
}

void cLevel::ReleaseWaypoints(std::vector<cWaypoint*>& nodes) {
  // The path points into the graph: it must not outlive the nodes.
  path.clear();
  for (cWaypoint* node : nodes) delete node;
  nodes.clear();
}

bool cLevel::MakeWaypointGraph(const char* wpFile) {
  std::unordered_set<const cWaypoint*> ownNodes;
  for (cCell* cell : mainList) {
    if (cWaypoint* node = cell->GetWaypoint()) ownNodes.insert(node);
  }
  if (!wpFile || !LoadWaypoints(wpFile)) {
    if (wpFile) {
      // Keep the objects' own nodes for the builder; everything else of the file goes.
      std::vector<cWaypoint*> made;
      for (cWaypoint* node : waypoints) node->UnlinkAll();
      for (cWaypoint* node : waypoints) {
        if (!ownNodes.count(node)) made.push_back(node);
      }
      waypoints.clear();
      ReleaseWaypoints(made);
      LOG_ERROR("Can't load WP. It would be calculated. File %s", wpFile);
    }
    BuildWaypoints();
  }
  path.clear();
  bool empty = waypoints.empty();
  if (empty) LOG_ERROR("No waypoints for the level: the nanny has nowhere to stand");
  // Nodes of objects that got no place are still the level's to delete.
  std::unordered_set<const cWaypoint*> listed(waypoints.begin(), waypoints.end());
  for (cCell* cell : mainList) {
    cWaypoint* node = cell->GetWaypoint();
    if (node && listed.insert(node).second) waypoints.push_back(node);
  }
  return !empty;
}
