/*
 * Builds the walking graph in stages that share the level's waypoint list. Objects' nodes and
 * their doors are placed first, the grid is laid and tied to the doors, and duplicates are joined.
 * Shortest paths between the objects then mark nodes and links, and whatever is unmarked is
 * dropped, apart from the objects' own nodes. The stages depend on their order: the grid looks
 * doors up, and merging needs the spare links gone before a corridor node has just two.
 */
#include "level/graph/waypoint_builder.h"

#include <cstdint>

#include "engine/log.h"
#include "level/graph/waypoint.h"
#include "level/level.h"
#include "level/objects/cell.h"

namespace {

constexpr int kFieldWidth = 800;
constexpr int kFieldHeight = 600;
constexpr int kGridStep = 30;

// Drops the fraction and keeps the low 16 bits, so 40000.7 becomes -25536. The negated comparison
// also catches NaN, which fails every ordinary one.
int16_t Trunc16(float v) {
  // Out-of-range floats have no int value; clamp before the 16-bit wrap.
  if (!(v > -2147483648.0f)) v = -2147483648.0f;
  // The largest float below 2^31; the next one up would no longer fit an int32.
  if (v > 2147483520.0f) v = 2147483520.0f;
  return static_cast<int16_t>(static_cast<int32_t>(v));
}

void LinkBoth(cWaypoint* a, cWaypoint* b, int length) {
  a->AddLink(b, static_cast<uint16_t>(length));
  b->AddLink(a, static_cast<uint16_t>(length));
}

void LinkGrid(cWaypoint* a, cWaypoint* b, int length) {
  if (length <= 0) LOG_ERROR("Distance <= 0!");
  LinkBoth(a, b, length);
}

// The nearest grid line at or after v, and at or before it.
int GridUp(int v, int c) {
  // Grid lines lie at c + 1 + 30k. With c = 10 they are 11, 41, 71 and so on, so v = 50 has offset
  // 39 and goes up to 71, while GridDown takes it to 41.
  int offset = v - c - 1;
  return offset % kGridStep == 0 ? v : c + 1 + kGridStep + kGridStep * (offset / kGridStep);
}

int GridDown(int v, int c) {
  int offset = v - c - 1;
  return offset % kGridStep == 0 ? v : c + 1 + kGridStep * (offset / kGridStep);
}

// The side tried when one is blocked: down, right, up, left and round again.
eDirection NextDirection(eDirection d) {
  switch (d) {
    case eDirection::Down: return eDirection::Right;
    case eDirection::Right: return eDirection::Up;
    case eDirection::Up: return eDirection::Left;
    default: return eDirection::Down;
  }
}

// An object's node just outside one side of its grown rectangle, the door on the first grid
// line out from there, and the length between them.
struct cDoorway {
  cPoint node;
  cPoint door;
  int length = 0;
};

// A door above or below the object lies on a grid row at any x, and one beside it lies on a grid
// column at any y, which is why the grid looks for doors along both. With c = 10 and a grown
// bottom of 110, the node is at y = 111, the door at 131 and the length is 20. A bottom of 100
// puts both at 101, with length 0.
cDoorway Doorway(const cRect& g, eDirection side, int c) {
  cDoorway way;
  cPoint& n = way.node;
  cPoint& gp = way.door;
  switch (side) {
    case eDirection::Down:
      n = {g.left + Trunc16((g.right - g.left) * 0.5f), g.bottom + 1.0f};
      gp = {n.x, static_cast<float>(GridUp(Trunc16(g.bottom) + 1, c))};
      way.length = Trunc16(gp.y - n.y);
      break;
    case eDirection::Right:
      n = {g.right + 1.0f, g.top + Trunc16((g.bottom - g.top) * 0.5f)};
      gp = {static_cast<float>(GridUp(Trunc16(g.right) + 1, c)), n.y};
      way.length = Trunc16(gp.x - n.x);
      break;
    case eDirection::Up:
      n = {g.left + Trunc16((g.right - g.left) * 0.5f), g.top - 1.0f};
      gp = {n.x, static_cast<float>(GridDown(Trunc16(g.top) - 1, c))};
      way.length = Trunc16(n.y - gp.y);
      break;
    case eDirection::Left:
    default:
      n = {g.left - 1.0f, g.top + Trunc16((g.bottom - g.top) * 0.5f)};
      gp = {static_cast<float>(GridDown(Trunc16(g.left) - 1, c)), n.y};
      way.length = Trunc16(n.x - gp.x);
      break;
  }
  return way;
}

// Strictly inside the field less the clearance on every side.
bool InsideField(const cPoint& p, float fc) {
  return fc < p.x && p.x < kFieldWidth - fc && fc < p.y && p.y < kFieldHeight - fc;
}

// `from` loses every link; `to` takes over those it does not have yet, both ways.
void HandOverLinks(cWaypoint* from, cWaypoint* to) {
  std::vector<cWaypointLink> links;
  // Copied first, because UnlinkAll empties the list that is being handed over.
  for (uint32_t k = 0; k < from->GetLinkCount(); ++k) links.push_back(from->GetLink(k));
  from->UnlinkAll();
  for (const cWaypointLink& link : links) {
    // Skipping known neighbours keeps every pair of nodes down to one link each way, which
    // DropUnusedLinks counts on.
    if (link.node == to || to->HasLink(link.node)) continue;
    LinkBoth(to, link.node, link.length);
  }
}

}  // namespace

void cLevel::BuildWaypoints() {
  cWaypointBuilder builder(*this);
  builder.PlaceObjectNodes();
  builder.LayGrid();
  builder.KeepOneNodePerPosition();
  builder.MarkShortestPaths();
  builder.DropUnusedLinks();
  builder.DropUnusedNodes();
  builder.MergeStraightCorridors();
}

cWaypointBuilder::cWaypointBuilder(cLevel& level) : level_(level), clearance_(level.clearance) {
  const float fc = static_cast<float>(clearance_);
  grown_.reserve(level_.mainList.size());
  // Blocks are included: they obstruct the grid like any other cell, and their nodes, if they have
  // any, are protected from deletion too.
  for (cCell* cell : level_.mainList) {
    grown_.push_back(cell->GetRect().Grown(fc));
    if (cWaypoint* node = cell->GetWaypoint()) ownNodes_.insert(node);
  }
}

bool cWaypointBuilder::Blocked(float x, float y, size_t except) const {
  for (size_t i = 0; i < grown_.size(); ++i) {
    if (i != except && grown_[i].Contains(x, y)) return true;
  }
  return false;
}

void cWaypointBuilder::PlaceObjectNodes() {
  std::unordered_set<const cWaypoint*> placed;
  for (size_t i = 0; i < level_.mainList.size(); ++i) {
    cCell* cell = level_.mainList[i];
    if (cell->IsBlock()) continue;
    cWaypoint* node = cell->GetWaypoint();
    // An object without a node, or one sharing a node already placed, adds nothing.
    if (!node || placed.count(node)) continue;
    // Marked as placed on success alone, so another object sharing the node can still try its own
    // sides.
    if (PlaceBeside(node, i)) {
      placed.insert(node);
    } else {
      LOG_WARNING("Can't Place WP for object");
    }
  }
}

bool cWaypointBuilder::PlaceBeside(cWaypoint* node, size_t entry) {
  const float fc = static_cast<float>(clearance_);
  eDirection side = node->GetDirection();
  // A number that names no side starts from below.
  if (side > eDirection::Down) side = eDirection::Down;
  // Four turns try each side once, whatever the start: from Up the order is Up, Left, Down, Right.
  for (int attempt = 0; attempt < 4; ++attempt, side = NextDirection(side)) {
    const cDoorway way = Doorway(grown_[entry], side, clearance_);
    if (!InsideField(way.door, fc)) continue;
    if (Blocked(way.door.x, way.door.y, entry)) continue;
    // Near the top or left edge the first grid line can lie behind the object's side.
    if (way.length < 0) continue;
    node->SetPosition(way.node.x, way.node.y);
    node->SetDirection(side);
    level_.waypoints.push_back(node);
    // Where node and door coincide the node is its own door, which avoids a zero-length link and a
    // second node on the spot.
    cWaypoint* door = node;
    if (way.node.x != way.door.x || way.node.y != way.door.y) {
      door = new cWaypoint();
      door->SetPosition(way.door.x, way.door.y);
      level_.waypoints.push_back(door);
      LinkBoth(node, door, way.length);
    }
    doors_.push_back(door);
    return true;
  }
  return false;
}

void cWaypointBuilder::LayGrid() {
  const int c = clearance_;
  std::vector<cWaypoint*> rowLast;
  // Runs the same loop as the rows below, so `row` stays a valid index. A clearance of 10 gives 20
  // rows, from y = 11 to 581.
  for (int y = c + 1; y < kFieldHeight - c; y += kGridStep) rowLast.push_back(nullptr);
  for (int x = c + 1; x < kFieldWidth - c; x += kGridStep) {
    const float fx = static_cast<float>(x);
    cWaypoint* columnLast = nullptr;
    size_t row = 0;
    for (int y = c + 1; y < kFieldHeight - c; y += kGridStep, ++row) {
      const float fy = static_cast<float>(y);
      if (Blocked(fx, fy)) {
        // Forgetting both neighbours breaks the chain, so no link is laid across a blocked point.
        rowLast[row] = nullptr;
        columnLast = nullptr;
        continue;
      }
      cWaypoint* node = JoinGridPoint(fx, fy, columnLast, rowLast[row]);
      rowLast[row] = node;
      columnLast = node;
    }
  }
}

// A door between two grid points splits the link between them. With c = 10, the point (41, 71) and
// a door at (41, 60) get a link of 11, and the door gets one of 19 to the point above at (41, 41).
// Rows work the same way.
cWaypoint* cWaypointBuilder::JoinGridPoint(float x, float y, cWaypoint* above, cWaypoint* left) {
  cWaypoint* vertical = DoorInColumn(x, y);
  cWaypoint* node = nullptr;
  cWaypoint* upward = nullptr;
  // The door already is a node in the level's list, so it takes the grid point's place and no new
  // one is made.
  if (vertical && vertical->GetPosition().y == y) {
    node = vertical;
    upward = vertical;
  } else {
    node = new cWaypoint();
    node->SetPosition(x, y);
    level_.waypoints.push_back(node);
    upward = node;
    if (vertical) {
      LinkGrid(node, vertical, Trunc16(y - vertical->GetPosition().y));
      upward = vertical;
    }
  }
  if (above) LinkGrid(upward, above, Trunc16(upward->GetPosition().y - above->GetPosition().y));
  cWaypoint* leftward = node;
  if (cWaypoint* door = DoorInRow(x, y)) {
    LinkGrid(node, door, Trunc16(x - door->GetPosition().x));
    leftward = door;
  }
  if (left) LinkGrid(leftward, left, Trunc16(leftward->GetPosition().x - left->GetPosition().x));
  return node;
}

cWaypoint* cWaypointBuilder::DoorInColumn(float x, float y) const {
  // The first match wins. A second door on the same position gets no grid links here and gains
  // them when KeepOneNodePerPosition joins the two.
  for (cWaypoint* door : doors_) {
    cPoint p = door->GetPosition();
    if (p.x == x && (p.y == y || (y - kGridStep < p.y && p.y < y))) return door;
  }
  return nullptr;
}

cWaypoint* cWaypointBuilder::DoorInRow(float x, float y) const {
  for (cWaypoint* door : doors_) {
    cPoint p = door->GetPosition();
    if (p.y != y) continue;
    if (p.x == x) return nullptr;
    if (x - kGridStep < p.x && p.x < x) return door;
  }
  return nullptr;
}

// Two objects may have doors on one spot; the later door then hands its links to the earlier one
// and is deleted. From here on doors_ may hold deleted nodes, so it must not be read after this
// step.
void cWaypointBuilder::KeepOneNodePerPosition() {
  std::vector<cWaypoint*>& waypoints = level_.waypoints;
  for (size_t i = 0; i < waypoints.size(); ++i) {
    cWaypoint* keep = waypoints[i];
    cPoint pi = keep->GetPosition();
    for (size_t j = i + 1; j < waypoints.size();) {
      cWaypoint* other = waypoints[j];
      cPoint pj = other->GetPosition();
      if (pi.x != pj.x || pi.y != pj.y) {
        ++j;
        continue;
      }
      // An object points at this node, so deleting it would leave that pointer dangling. It stays,
      // and the clash is logged.
      if (ownNodes_.count(other)) {
        LOG_WARNING("Found non-unique objects Waypoints");
        ++j;
        continue;
      }
      HandOverLinks(other, keep);
      // The next node moves into place j, so j does not advance.
      RemoveNodeAt(j);
    }
  }
}

void cWaypointBuilder::MarkShortestPaths() {
  std::vector<cCell*> objects;
  for (cCell* cell : level_.mainList) {
    if (!cell->IsBlock()) objects.push_back(cell);
  }
  // A reference to the list that FindPath refills on each call, so every path has to be marked
  // before the next search.
  const std::vector<cWaypoint*>& path = level_.path;
  for (size_t i = 0; i < objects.size(); ++i) {
    // Each pair is searched once, 6 searches for 4 objects. Marking both directions of a link
    // covers the way back.
    for (size_t j = i + 1; j < objects.size(); ++j) {
      if (!level_.FindPath(objects[i]->GetWaypoint(), objects[j]->GetWaypoint())) {
        LOG_WARNING("Can't Build way");
        continue;
      }
      for (size_t k = 0; k < path.size(); ++k) {
        usedNodes_.insert(path[k]);
        if (k + 1 < path.size()) {
          usedLinks_.insert({path[k], path[k + 1]});
          usedLinks_.insert({path[k + 1], path[k]});
        }
      }
    }
  }
  // The nodes of the last path may be merged away later.
  level_.path.clear();
}

void cWaypointBuilder::DropUnusedLinks() {
  for (cWaypoint* node : level_.waypoints) {
    // Runs backwards because a removal shifts the later links down. Only this node's own links go;
    // the opposite ones go when their node has its turn.
    for (uint32_t k = node->GetLinkCount(); k-- > 0;) {
      cWaypoint* m = node->GetLink(k).node;
      if (!usedLinks_.count({node, m})) {
        // RemoveLink takes the first link to m; identical pairs are never made twice.
        node->RemoveLink(m);
      }
    }
  }
}

void cWaypointBuilder::DropUnusedNodes() {
  for (size_t k = level_.waypoints.size(); k-- > 0;) {
    cWaypoint* node = level_.waypoints[k];
    if (usedNodes_.count(node) || ownNodes_.count(node)) continue;
    // Neighbours must let go of the node before it is deleted.
    node->UnlinkAll();
    RemoveNodeAt(k);
  }
}

// Nodes at x = 11, 41 and 71 on one row end as a single link of 60 between the outer two. A corner
// stays, because its neighbours share neither x nor y.
void cWaypointBuilder::MergeStraightCorridors() {
  for (size_t k = level_.waypoints.size(); k-- > 0;) {
    cWaypoint* node = level_.waypoints[k];
    if (!node->IsStraightPass() || ownNodes_.count(node)) continue;
    node->MergeStraightPass();
    RemoveNodeAt(k);
  }
}

// The caller must have cleared every link to the node. Later entries move down one place, which is
// why the loops that remove run backwards or hold their index.
void cWaypointBuilder::RemoveNodeAt(size_t k) {
  delete level_.waypoints[k];
  level_.waypoints.erase(level_.waypoints.begin() + static_cast<std::ptrdiff_t>(k));
}
