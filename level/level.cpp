#include "level/level.h"

#include "level/objects/cell.h"
#include "level/graph/waypoint.h"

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
