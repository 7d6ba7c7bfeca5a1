// A hand-made waypoint file read for a level of three objects and an obstacle, and a walk
// searched across the graph it gives.
#include <algorithm>
#include <cstdlib>

#include "app/services.h"
#include "fuzz/support/fuzz_support.h"
#include "level/objects/areacell.h"
#include "level/level.h"
#include "level/graph/waypoint.h"

namespace {

cAreaCell* AddCell(cLevel& level, float left, float top, float right, float bottom, bool block) {
  auto* cell = new cAreaCell();
  cell->SetRect(left, top, right, bottom);
  if (block) {
    cell->SetBlock(1);
  } else {
    cell->SetWaypoint(new cWaypoint());
  }
  level.mainList.push_back(cell);
  return cell;
}

void CheckPath(cLevel& level, cWaypoint* from, cWaypoint* to) {
  if (!level.FindPath(from, to)) {
    if (!level.path.empty()) std::abort();
    return;
  }
  if (level.path.front() != from || level.path.back() != to) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::Start(kServiceLog);
    return true;
  }();
  (void)ready;

  fuzz::WriteFile("wp.xml", data, size);
  cLevel level;
  AddCell(level, 100, 100, 160, 160, false);
  AddCell(level, 400, 300, 460, 360, false);
  AddCell(level, 300, 100, 350, 200, true);
  AddCell(level, 650, 450, 700, 500, false);
  if (level.LoadWaypoints("wp.xml") && !level.waypoints.empty()) {
    CheckPath(level, level.waypoints.front(), level.waypoints.back());
    CheckPath(level, level.waypoints.back(), level.waypoints[level.waypoints.size() / 2]);
  }
  // The level deletes every node its objects hold, in its graph or not.
  return 0;
}
