/*
 * Gathers the things the nanny may have to walk to into one list of label and cell, then runs the
 * level's own path search from her current node to each of them. The nest count and the reach test
 * both read that list, so it is complete before either starts. The searches run on the live level
 * that is played afterwards, so its path is emptied once they are done.
 */
#include "layoutcheck.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "characters/nanny.h"
#include "characters/parent.h"
#include "level/level.h"
#include "level/objects/bed.h"
#include "level/objects/bedcell.h"
#include "level/objects/bonus.h"
#include "level/objects/cell.h"
#include "level/objects/dustbin.h"
#include "level/objects/kitchwell.h"
#include "level/objects/leaf.h"
#include "level/objects/musinstr.h"
#include "level/objects/parentcell.h"
#include "level/objects/table.h"
#include "level/objects/toyplace.h"

namespace {

// `fault` brings its own joint, such as ": " or "'s ", so it follows the position without a space.
// A text over 159 characters is cut by snprintf.
std::string Describe(const char* kind, const cRect& rect, const char* fault) {
  char text[160];
  std::snprintf(text, sizeof text, "the %s at %.0f,%.0f%s", kind, rect.left, rect.top, fault);
  return text;
}

const char* Name(const cCell* cell) {
  if (dynamic_cast<const cToyPlace*>(cell)) return "toy place";
  if (dynamic_cast<const cMusInstr*>(cell)) return "instrument";
  if (dynamic_cast<const cDustbin*>(cell)) return "dustbin";
  if (dynamic_cast<const cBonus*>(cell)) return "bonus";
  return "object";
}

}  // namespace

std::vector<std::string> LayoutFaults(cLevel& level) {
  std::vector<std::string> lines;
  if (!level.nanny) return lines;
  cWaypoint* start = level.nanny->GetWaypoint();
  std::vector<std::pair<const char*, cCell*>> targets;
  // A bed stands for its nests and is not a target itself, while a kitchen-well is one along with
  // its tables. Parent cells and leaves are passed over here because they are taken from their own
  // lists below.
  for (cCell* cell : level.mainList) {
    if (auto* bed = dynamic_cast<cBed*>(cell)) {
      for (cBedCell* nest : bed->GetNests()) targets.push_back({"nest", nest});
    } else if (auto* kitchen = dynamic_cast<cKitchWell*>(cell)) {
      targets.push_back({"kitchen-well", kitchen});
      for (cTable* table : kitchen->GetKitchenTables()) targets.push_back({"kitchen table", table});
      for (cTable* table : kitchen->GetWellTables()) targets.push_back({"well table", table});
    } else if (!dynamic_cast<cParentCell*>(cell) && !dynamic_cast<cLeaf*>(cell)) {
      targets.push_back({nullptr, cell});
    }
  }
  for (cLeaf* leaf : level.leaves) targets.push_back({"leaf", leaf});
  for (cParentCell* cell : level.parentCells)
    if (cell->GetKind() == kTakePoint) targets.push_back({"take point", cell});
  // The null test has to come first: unlabelled targets carry a null pointer, and building a
  // std::string from null is undefined. The string makes the comparison one of text, not of
  // addresses.
  const bool nests = std::any_of(targets.begin(), targets.end(),
                                 [](const auto& t) { return t.first && std::string(t.first) == "nest"; });
  if (!nests && !level.parents.empty()) lines.push_back("no nest for the birds");
  // The instrument's tutorial waits for a sleep wish of each bird the first four parents bring,
  // and only parents that leave make room: every one of those birds needs a nest at once.
  if (level.tutorialOn && level.tutorialKind == 3) {
    size_t birds = 0;
    for (size_t i = 0; i < level.parents.size() && i < 4; ++i)
      birds += static_cast<size_t>(level.parents[i]->GetChildCount());
    const size_t nestCount = static_cast<size_t>(std::count_if(
        targets.begin(), targets.end(), [](const auto& t) { return t.first && std::string(t.first) == "nest"; }));
    // Parents bringing 2, 3, 2 and 2 birds add up to 9, so 8 nests give a line and 9 do not.
    if (birds > nestCount) {
      char text[128];
      std::snprintf(text, sizeof text, "the tutorial's first four parents bring %zu birds for %zu nests", birds,
                    nestCount);
      lines.push_back(text);
    }
  }
  auto inGraph = [&](const cWaypoint* node) {
    return std::find(level.waypoints.begin(), level.waypoints.end(), node) != level.waypoints.end();
  };
  for (const auto& [kind, cell] : targets) {
    cWaypoint* node = cell->GetWaypoint();
    const char* name = kind ? kind : Name(cell);
    // A node the search does not reset keeps the marks of an earlier search.
    if (node && !inGraph(node)) lines.push_back(Describe(name, cell->GetRect(), "'s node is not in the walking graph"));
    if (node == start) continue;
    if (node && start && level.FindPath(start, node)) continue;
    lines.push_back(Describe(name, cell->GetRect(), ": the nanny cannot reach it"));
  }
  level.path.clear();
  // A bonus spot is a bare position and not a cell, so it gets a rect without size just to carry
  // its coordinates into the text. A spot without a waypoint is reported too.
  for (size_t i = 0; i < level.bonusSpots.size(); ++i) {
    const cBonusSpot& spot = level.bonusSpots[i];
    if (spot.waypoint && start && (spot.waypoint == start || level.FindPath(start, spot.waypoint))) continue;
    lines.push_back(Describe("bonus spot", cRect{spot.x, spot.y, spot.x, spot.y}, ": the nanny cannot reach it"));
  }
  level.path.clear();
  return lines;
}
