// The shortest walk between two nodes of the level's walking graph.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/graph/waypoint.h"
#include "level/level.h"

namespace {

int16_t Signed(uint16_t v) { return static_cast<int16_t>(v); }

}  // namespace

bool cLevel::FindPath(cWaypoint* from, cWaypoint* to) {
  // A failed search hands on nothing: an old path would send the nanny the wrong way.
  path.clear();
  if (!from || !to) return false;
  for (cWaypoint* node : waypoints) node->SetDistance(cWaypoint::kUnvisited);
  to->SetDistance(0);

  // Sorted by distance, with a moving front instead of erasing it.
  std::vector<cWaypoint*> open;
  open.reserve(waypoints.size() + 1);
  open.push_back(to);
  size_t front = 0;
  bool reached = false;
  while (front < open.size()) {
    cWaypoint* n = open[front++];
    if (n == from) {
      reached = true;
      break;
    }
    uint16_t base = n->GetDistance();
    uint32_t count = n->GetLinkCount();
    for (uint32_t i = 0; i < count; ++i) {
      cWaypointLink link = n->GetLink(i);
      uint16_t d = static_cast<uint16_t>(base + link.length);
      if (!link.node->Relax(d)) continue;
      size_t at = front;
      while (at < open.size() && Signed(open[at]->GetDistance()) <= Signed(d)) ++at;
      open.insert(open.begin() + static_cast<std::ptrdiff_t>(at), link.node);
    }
  }
  if (!reached) return false;

  // Walk back down the distances. Each step must come nearer to the target, or cross a
  // zero-length link to a node not yet on the path, so a link without its way back (or
  // lengths that do not add up) ends the walk instead of circling. A zero-length side step
  // can lead nowhere nearer: that node is struck from the search (marked unvisited) and the
  // walk goes on from the node before it, so a way that exists is still found.
  path.push_back(from);
  while (path.back() != to) {
    cWaypoint* last = path.back();
    int lastDistance = Signed(last->GetDistance());
    cWaypoint* next = nullptr;
    uint32_t count = last->GetLinkCount();
    for (uint32_t i = 0; i < count && !next; ++i) {
      cWaypointLink link = last->GetLink(i);
      cWaypoint* m = link.node;
      if (m->GetDistance() == cWaypoint::kUnvisited) continue;
      int distance = Signed(m->GetDistance());
      int length = Signed(link.length);
      if (distance + length != lastDistance) continue;
      if (length > 0) {
        next = m;
      } else if (length == 0) {
        bool onPath = false;
        for (const cWaypoint* p : path) onPath = onPath || p == m;
        if (!onPath) next = m;
      }
    }
    if (next) {
      path.push_back(next);
      continue;
    }
    path.pop_back();
    if (path.empty()) return false;
    last->SetDistance(cWaypoint::kUnvisited);
  }
  return true;
}
