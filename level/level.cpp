#include "level/level.h"

#include <unordered_set>

#include "characters/nanny.h"
#include "characters/parent.h"
#include "engine/log.h"
#include "graphics/font.h"
#include "graphics/particles.h"
#include "graphics/render.h"
#include "graphics/resource.h"
#include "graphics/sprite.h"
#include "level/graph/waypoint.h"
#include "level/objects/bonus.h"
#include "level/objects/cell.h"
#include "level/objects/leaf.h"
#include "level/rain.h"
#include "level/objects/parentcell.h"
#include "level/rangpanel.h"
#include "level/timeindicator.h"

namespace {
// Higher ids are drawn first: 15 and 6 hold the decorations below and above the objects,
// 8 the depth-sorted objects, 12 and 10 sprites of the objects, 5 the rain, 4 texts and marks.
constexpr uint32_t kLevelLayers[] = {15, 12, 10, 8, 4, 6, 5};

void DeleteSprites(std::vector<cUpgradeEntry>& entries) {
  for (cUpgradeEntry& entry : entries) delete entry.sprite;
  entries.clear();
}
}  // namespace

cLevel::cLevel() {
  if (!g_Render) return;
  for (uint32_t id : kLevelLayers) g_Render->GetLayer(id, true, true);
}

cLevel::~cLevel() { Clear(); }

void cLevel::ReleaseWaypoints(std::vector<cWaypoint*>& nodes) {
  // The path points into the graph: it must not outlive the nodes.
  path.clear();
  for (cWaypoint* node : nodes) delete node;
  nodes.clear();
}

void cLevel::AdoptObjectNodes() {
  std::unordered_set<const cWaypoint*> listed(waypoints.begin(), waypoints.end());
  auto adopt = [&](cWaypoint* node) {
    if (node && listed.insert(node).second) waypoints.push_back(node);
  };
  std::vector<cCell*> objects;
  for (cCell* cell : mainList) {
    adopt(cell->GetWaypoint());
    objects.clear();
    cell->CollectObjects(objects);
    for (cCell* part : objects) {
      adopt(part->GetWaypoint());
      // Stand-ins made for the graph (the kitchen-well's area) are the caller's to delete.
      if (part != cell && part->IsAreaCell()) delete part;
    }
  }
  for (cCell* cell : toBuy) adopt(cell->GetWaypoint());
  for (cLeaf* leaf : leaves) adopt(leaf->GetWaypoint());
  for (cLeaf* leaf : leavesForSale) adopt(leaf->GetWaypoint());
  for (cParentCell* cell : parentCells) adopt(cell->GetWaypoint());
  for (cBonusSpot& spot : bonusSpots) adopt(spot.waypoint);
}

void cLevel::SetObjectsAside(cLevelObjects& set) {
  AdoptObjectNodes();
  set.mainList.swap(mainList);
  set.parentCells.swap(parentCells);
  set.waypoints.swap(waypoints);
  set.leaves.swap(leaves);
  set.parents.swap(parents);
  set.graphs.swap(graphs);
  set.bonuses.swap(bonuses);
  set.nanny = nanny;
  nanny = nullptr;
}

void cLevel::ReleaseObjects(cLevelObjects& set) {
  // A seated cell is in the main list too and goes with it.
  for (cParentCell* cell : set.parentCells) {
    if (!cell->IsReserved()) delete cell;
  }
  set.parentCells.clear();
  ReleaseWaypoints(set.waypoints);
  // Leaves and bonuses on the field are in the main list and go with it.
  for (cLeaf* leaf : set.leaves) {
    if (!leaf->IsShown()) delete leaf;
  }
  set.leaves.clear();
  for (cParent* parent : set.parents) delete parent;
  set.parents.clear();
  for (cGraphEntry& entry : set.graphs) delete entry.sprite;
  set.graphs.clear();
  for (cBonus* bonus : set.bonuses) {
    if (!bonus->IsShown()) delete bonus;
  }
  set.bonuses.clear();
  for (cCell* cell : set.mainList) delete cell;
  set.mainList.clear();
  delete set.nanny;
  set.nanny = nullptr;
}

void cLevel::ResetTransientState() {
  actionQueue.clear();
  for (cFloatingText& text : floatingTexts) delete text.emitter;
  floatingTexts.clear();
  draggedChild = nullptr;
  lastBed = nullptr;
  // Nothing of one level's tutorial may reach the next one.
  tutorialTimer = 0;
  pendingTutorialCode = -1;
  tutorialCounter = 0;
  tutorialStep = 0;
  DeleteDetails(details);
  tutorialOn = 0;
}

void cLevel::Clear() {
  loaded = false;
  cLevelObjects current;
  SetObjectsAside(current);
  ReleaseObjects(current);
  for (cCell* cell : toBuy) delete cell;
  toBuy.clear();
  for (cLeaf* leaf : leavesForSale) delete leaf;
  leavesForSale.clear();
  DeleteSprites(zoneUpgrades);
  DeleteSprites(backUpgrades);
  DeleteSprites(labelUpgrades);
  shownUpgrades.clear();
  lastBought = nullptr;
  bonusSpots.clear();
  kitchWell = nullptr;
  ResetTransientState();

  delete bigText;
  bigText = nullptr;
  delete smallText;
  smallText = nullptr;
  for (cQueueMark& mark : queueMarks) {
    delete mark.sprite;
    mark = cQueueMark{};
  }
  delete queueMarkAnimation;
  queueMarkAnimation = nullptr;
  delete timeIndicator;
  timeIndicator = nullptr;
  delete panel;
  panel = nullptr;
  delete rain;
  rain = nullptr;

  goals.clear();
  rankThresholds.clear();
  prize = cPrizeObjective{};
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
