#include "layoutcheck.h"

#include <algorithm>
#include <cstdio>
#include <typeinfo>
#include <utility>

#include "characters/nanny.h"
#include "level/level.h"
#include "level/objects/bed.h"
#include "level/objects/bedcell.h"
#include "level/objects/cell.h"
#include "level/objects/kitchwell.h"
#include "level/objects/leaf.h"
#include "level/objects/parentcell.h"
#include "level/objects/table.h"

namespace {

std::string Describe(const char* kind, const cRect& rect) {
  char text[128];
  std::snprintf(text, sizeof text, "the nanny cannot reach the %s at %.0f,%.0f", kind, rect.left, rect.top);
  return text;
}

}  // namespace

std::vector<std::string> LayoutFaults(cLevel& level) {
  std::vector<std::string> lines;
  if (!level.nanny) return lines;
  cWaypoint* start = level.nanny->GetWaypoint();
  std::vector<std::pair<const char*, cCell*>> targets;
  for (cCell* cell : level.mainList) {
    if (auto* bed = dynamic_cast<cBed*>(cell)) {
      for (cBedCell* nest : bed->GetNests()) targets.push_back({"Nest", nest});
    } else if (auto* kitchen = dynamic_cast<cKitchWell*>(cell)) {
      targets.push_back({"KitchWell", kitchen});
      for (cTable* table : kitchen->GetKitchenTables()) targets.push_back({"Kitchen table", table});
      for (cTable* table : kitchen->GetWellTables()) targets.push_back({"Well table", table});
    } else if (!dynamic_cast<cParentCell*>(cell) && !dynamic_cast<cLeaf*>(cell)) {
      targets.push_back({nullptr, cell});
    }
  }
  for (cLeaf* leaf : level.leaves) targets.push_back({"Leaf", leaf});
  for (cParentCell* cell : level.parentCells)
    if (cell->GetKind() == kTakePoint) targets.push_back({"Take point", cell});
  const bool nests = std::any_of(targets.begin(), targets.end(),
                                 [](const auto& t) { return t.first && std::string(t.first) == "Nest"; });
  if (!nests && !level.parents.empty()) lines.push_back("no nest for the birds");
  for (const auto& [kind, cell] : targets) {
    cWaypoint* node = cell->GetWaypoint();
    if (node == start) continue;
    if (node && start && level.FindPath(start, node)) continue;
    const char* name = kind ? kind : typeid(*cell).name();
    lines.push_back(Describe(name, cell->GetRect()));
  }
  level.path.clear();
  for (size_t i = 0; i < level.bonusSpots.size(); ++i) {
    const cBonusSpot& spot = level.bonusSpots[i];
    if (spot.waypoint && start && (spot.waypoint == start || level.FindPath(start, spot.waypoint))) continue;
    lines.push_back(Describe("Bonus spot", cRect{spot.x, spot.y, spot.x, spot.y}));
  }
  level.path.clear();
  return lines;
}
