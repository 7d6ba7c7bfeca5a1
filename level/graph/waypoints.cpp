// The walking graph of a level: the shortest-path search, the waypoint file and the
// automatic builder.
#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_set>
#include <utility>

#include <tinyxml.h>

#include "engine/log.h"
#include "engine/xml.h"
#include "engine/xml_attributes.h"
#include "level/objects/cell.h"
#include "level/level.h"
#include "level/graph/waypoint.h"

namespace {

constexpr int kFieldWidth = 800;
constexpr int kFieldHeight = 600;
constexpr int kGridStep = 30;
// An OBJ point belongs to an object only when its centre is nearer than this.
constexpr float kObjReach = 800.0f;

int16_t Trunc16(float v) {
  // Out-of-range floats have no int value; clamp before the 16-bit wrap.
  if (!(v > -2147483648.0f)) v = -2147483648.0f;
  if (v > 2147483520.0f) v = 2147483520.0f;
  return static_cast<int16_t>(static_cast<int32_t>(v));
}

int16_t Signed(uint16_t v) { return static_cast<int16_t>(v); }

void LinkBoth(cWaypoint* a, cWaypoint* b, int length) {
  a->AddLink(b, static_cast<uint16_t>(length));
  b->AddLink(a, static_cast<uint16_t>(length));
}

// ---- waypoint file ----

// GetXmlInt answers its fallback for an attribute that is missing or no number, while a
// number reads the same under any fallback: two readings tell the two apart.
bool ReadInt(const TiXmlElement* element, const char* name, int& out) {
  const int value = GetXmlInt(element, name, 0);
  if (value != GetXmlInt(element, name, 1)) return false;
  out = value;
  return true;
}

struct cWpRecord {
  float x = 0.0f;
  float y = 0.0f;
  bool hasObj = false;
  float objX = 0.0f;
  float objY = 0.0f;
  uint16_t id = 0;
  std::vector<uint16_t> neighbours;
};

// ---- builder ----

// The nearest grid line at or after v, and at or before it.
int GridUp(int v, int c) {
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

struct cLinkKey {
  const cWaypoint* a;
  const cWaypoint* b;
  bool operator<(const cLinkKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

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

bool cLevel::LoadWaypoints(const std::string& file) {
  const char* name = file.c_str();
  TiXmlDocument document;
  if (!LoadXml(&document, file)) {
    LOG_ERROR("Can't load wp file %s", name);
    return false;
  }
  const TiXmlElement* root = document.FirstChildElement("WAYPOINTS");
  if (!root) {
    LOG_ERROR("Can't find wp tag from file %s", name);
    return false;
  }

  std::vector<cWpRecord> records;
  uint16_t objRecords = 0;
  for (const TiXmlElement* wp = root->FirstChildElement("WP"); wp;
       wp = wp->NextSiblingElement("WP")) {
    cWpRecord record;
    int x = 0, y = 0, id = 0;
    if (!ReadInt(wp, "X", x) || !ReadInt(wp, "Y", y) || !ReadInt(wp, "WPID", id)) {
      LOG_ERROR("Attribute wrong name. File %s", name);
      return false;
    }
    record.x = static_cast<float>(x);
    record.y = static_cast<float>(y);
    record.id = static_cast<uint16_t>(id);
    const TiXmlElement* neighbour = wp->FirstChildElement("NEIGHBOUR");
    if (!neighbour) {
      LOG_ERROR("Neighbours wasn't present. File %s", name);
      return false;
    }
    for (; neighbour; neighbour = neighbour->NextSiblingElement("NEIGHBOUR")) {
      int neighbourId = 0;
      if (!ReadInt(neighbour, "WPID", neighbourId)) {
        LOG_ERROR("Attribute wrong name. File %s", name);
        return false;
      }
      record.neighbours.push_back(static_cast<uint16_t>(neighbourId));
    }
    if (const TiXmlElement* obj = wp->FirstChildElement("OBJ")) {
      int objX = 0, objY = 0;
      if (!ReadInt(obj, "X", objX) || !ReadInt(obj, "Y", objY)) {
        LOG_ERROR("Attribute wrong name. File %s", name);
        return false;
      }
      record.hasObj = true;
      record.objX = static_cast<float>(objX);
      record.objY = static_cast<float>(objY);
      ++objRecords;
    }
    records.push_back(std::move(record));
  }
  if (records.empty()) {
    LOG_ERROR("Waypoints are missing. File %s", name);
    return false;
  }

  waypoints.clear();
  uint16_t objects = 0;
  for (cCell* cell : mainList) {
    if (!cell->IsBlock()) ++objects;
  }
  if (objects != objRecords) LOG_WARNING("Number of objects and OBJ waypoints is not Equal!");

  for (const cWpRecord& record : records) {
    cWaypoint* node = nullptr;
    if (!record.hasObj) {
      node = new cWaypoint();
    } else {
      cCell* nearest = nullptr;
      float best = kObjReach;
      float nearestCentreX = 0.0f;
      for (cCell* cell : mainList) {
        if (cell->IsBlock()) continue;
        cRect r = cell->GetRect();
        float cx = r.left + (r.right - r.left) * 0.5f;
        float cy = r.top + (r.bottom - r.top) * 0.5f;
        float dx = cx - record.objX;
        float dy = cy - record.objY;
        float distance = std::sqrt(dx * dx + dy * dy);
        if (distance < best) {
          best = distance;
          nearest = cell;
          nearestCentreX = cx;
        }
      }
      node = nearest ? nearest->GetWaypoint() : nullptr;
      if (!node) {
        LOG_ERROR("Can't find object for OBJ waypoint. File %s", name);
        return false;
      }
      // The list owns each node once; a second record for the same object would be
      // deleted twice.
      for (const cWaypoint* known : waypoints) {
        if (known == node) {
          LOG_ERROR("Two OBJ waypoints for one object. File %s", name);
          return false;
        }
      }
      if (nearestCentreX < record.x) node->SetDirection(eDirection::Right);
    }
    node->SetPosition(record.x, record.y);
    node->SetId(record.id);
    waypoints.push_back(node);
  }

  for (size_t i = 0; i < records.size(); ++i) {
    cWaypoint* a = waypoints[i];
    cPoint pa = a->GetPosition();
    for (uint16_t neighbourId : records[i].neighbours) {
      for (cWaypoint* b : waypoints) {
        if (b->GetId() != neighbourId) continue;
        cPoint pb = b->GetPosition();
        double difference;
        if (pa.x == pb.x) {
          difference = std::fabs(static_cast<double>(pa.y) - pb.y);
        } else if (pa.y == pb.y) {
          difference = std::fabs(static_cast<double>(pa.x) - pb.x);
        } else {
          LOG_ERROR("Neigbour Wp's points wasn't at line. File %s", name);
          return false;
        }
        uint16_t length = static_cast<uint16_t>(static_cast<int64_t>(difference));
        if (length == 0) {
          LOG_ERROR("Neigbour Wp's points are equal. File %s", name);
          return false;
        }
        a->AddLink(b, length);
      }
    }
  }
  return true;
}

void cLevel::BuildWaypoints() {
  const int c = clearance;
  const float fc = static_cast<float>(c);

  std::vector<cRect> grown;
  grown.reserve(mainList.size());
  std::unordered_set<const cWaypoint*> ownNodes;
  for (cCell* cell : mainList) {
    grown.push_back(cell->GetRect().Grown(fc));
    if (cWaypoint* node = cell->GetWaypoint()) ownNodes.insert(node);
  }
  auto blocked = [&](float x, float y, size_t except) {
    for (size_t i = 0; i < grown.size(); ++i) {
      if (i != except && grown[i].Contains(x, y)) return true;
    }
    return false;
  };

  // 1. Each object's node beside it, joined to the grid by its door.
  std::vector<cWaypoint*> doors;
  std::unordered_set<const cWaypoint*> placed;
  for (size_t i = 0; i < mainList.size(); ++i) {
    cCell* cell = mainList[i];
    if (cell->IsBlock()) continue;
    cWaypoint* node = cell->GetWaypoint();
    // An object without a node, or one sharing a node already placed, adds nothing.
    if (!node || placed.count(node)) continue;
    const cRect& g = grown[i];
    eDirection d = node->GetDirection();
    // A number that names no side starts from below.
    if (d > eDirection::Down) d = eDirection::Down;
    bool done = false;
    for (int attempt = 0; attempt < 4 && !done; ++attempt, d = NextDirection(d)) {
      cPoint n, gp;
      int length = 0;
      switch (d) {
        case eDirection::Down:
          n = {g.left + Trunc16((g.right - g.left) * 0.5f), g.bottom + 1.0f};
          gp = {n.x, static_cast<float>(GridUp(Trunc16(g.bottom) + 1, c))};
          length = Trunc16(gp.y - n.y);
          break;
        case eDirection::Right:
          n = {g.right + 1.0f, g.top + Trunc16((g.bottom - g.top) * 0.5f)};
          gp = {static_cast<float>(GridUp(Trunc16(g.right) + 1, c)), n.y};
          length = Trunc16(gp.x - n.x);
          break;
        case eDirection::Up:
          n = {g.left + Trunc16((g.right - g.left) * 0.5f), g.top - 1.0f};
          gp = {n.x, static_cast<float>(GridDown(Trunc16(g.top) - 1, c))};
          length = Trunc16(n.y - gp.y);
          break;
        case eDirection::Left:
        default:
          n = {g.left - 1.0f, g.top + Trunc16((g.bottom - g.top) * 0.5f)};
          gp = {static_cast<float>(GridDown(Trunc16(g.left) - 1, c)), n.y};
          length = Trunc16(n.x - gp.x);
          break;
      }
      if (!(fc < gp.x && gp.x < kFieldWidth - fc && fc < gp.y && gp.y < kFieldHeight - fc)) continue;
      if (blocked(gp.x, gp.y, i)) continue;
      // Near the top or left edge the first grid line can lie behind the object's side.
      if (length < 0) continue;
      node->SetPosition(n.x, n.y);
      node->SetDirection(d);
      waypoints.push_back(node);
      placed.insert(node);
      cWaypoint* door = node;
      if (n.x != gp.x || n.y != gp.y) {
        door = new cWaypoint();
        door->SetPosition(gp.x, gp.y);
        waypoints.push_back(door);
        LinkBoth(node, door, length);
      }
      doors.push_back(door);
      done = true;
    }
    if (!done) LOG_WARNING("Can't Place WP for object");
  }

  // 2. The grid over the free field, column by column, with the doors let into it.
  auto gridLink = [](cWaypoint* a, cWaypoint* b, int length) {
    if (length <= 0) LOG_ERROR("Distance <= 0!");
    LinkBoth(a, b, length);
  };
  std::vector<cWaypoint*> rowLast;
  for (int y = c + 1; y < kFieldHeight - c; y += kGridStep) rowLast.push_back(nullptr);
  for (int x = c + 1; x < kFieldWidth - c; x += kGridStep) {
    const float fx = static_cast<float>(x);
    cWaypoint* columnLast = nullptr;
    size_t row = 0;
    for (int y = c + 1; y < kFieldHeight - c; y += kGridStep, ++row) {
      const float fy = static_cast<float>(y);
      if (blocked(fx, fy, grown.size())) {
        rowLast[row] = nullptr;
        columnLast = nullptr;
        continue;
      }
      cWaypoint* vertical = nullptr;
      for (cWaypoint* door : doors) {
        cPoint p = door->GetPosition();
        if (p.x == fx && (p.y == fy || (fy - kGridStep < p.y && p.y < fy))) {
          vertical = door;
          break;
        }
      }
      cWaypoint* node = nullptr;
      cWaypoint* upward = nullptr;
      if (vertical && vertical->GetPosition().y == fy) {
        node = vertical;
        upward = vertical;
      } else {
        node = new cWaypoint();
        node->SetPosition(fx, fy);
        waypoints.push_back(node);
        upward = node;
        if (vertical) {
          gridLink(node, vertical, Trunc16(fy - vertical->GetPosition().y));
          upward = vertical;
        }
      }
      if (columnLast) {
        gridLink(upward, columnLast, Trunc16(upward->GetPosition().y - columnLast->GetPosition().y));
      }
      cWaypoint* leftward = node;
      for (cWaypoint* door : doors) {
        cPoint p = door->GetPosition();
        if (p.y != fy) continue;
        if (p.x == fx) break;
        if (fx - kGridStep < p.x && p.x < fx) {
          gridLink(node, door, Trunc16(fx - p.x));
          leftward = door;
          break;
        }
      }
      if (cWaypoint* left = rowLast[row]) {
        gridLink(leftward, left, Trunc16(leftward->GetPosition().x - left->GetPosition().x));
      }
      rowLast[row] = node;
      columnLast = node;
    }
  }

  // 3. One node per position. A node that goes hands its links to the one that stays,
  // so nothing points at it and the object behind it stays reachable.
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
      if (ownNodes.count(other)) {
        LOG_WARNING("Found non-unique objects Waypoints");
        ++j;
        continue;
      }
      std::vector<cWaypointLink> links;
      for (uint32_t k = 0; k < other->GetLinkCount(); ++k) links.push_back(other->GetLink(k));
      other->UnlinkAll();
      for (const cWaypointLink& link : links) {
        if (link.node == keep || keep->HasLink(link.node)) continue;
        LinkBoth(keep, link.node, link.length);
      }
      delete other;
      waypoints.erase(waypoints.begin() + static_cast<std::ptrdiff_t>(j));
    }
  }

  // 4. Mark what the shortest paths between objects use.
  std::vector<cCell*> objects;
  for (cCell* cell : mainList) {
    if (!cell->IsBlock()) objects.push_back(cell);
  }
  std::unordered_set<const cWaypoint*> usedNodes;
  std::set<cLinkKey> usedLinks;
  for (size_t i = 0; i < objects.size(); ++i) {
    for (size_t j = i + 1; j < objects.size(); ++j) {
      if (!FindPath(objects[i]->GetWaypoint(), objects[j]->GetWaypoint())) {
        LOG_WARNING("Can't Build way");
        continue;
      }
      for (size_t k = 0; k < path.size(); ++k) {
        usedNodes.insert(path[k]);
        if (k + 1 < path.size()) {
          usedLinks.insert({path[k], path[k + 1]});
          usedLinks.insert({path[k + 1], path[k]});
        }
      }
    }
  }
  // The nodes of the last path may be merged away below.
  path.clear();

  // 5. Drop every link no path used (marks are symmetric, so both ends go).
  for (cWaypoint* node : waypoints) {
    for (uint32_t k = node->GetLinkCount(); k-- > 0;) {
      cWaypoint* m = node->GetLink(k).node;
      if (!usedLinks.count({node, m})) {
        // RemoveLink takes the first link to m; identical pairs are never made twice.
        node->RemoveLink(m);
      }
    }
  }

  // 6. Drop the nodes no path used. An object's own node stays: the object points at it.
  for (size_t k = waypoints.size(); k-- > 0;) {
    cWaypoint* node = waypoints[k];
    if (usedNodes.count(node) || ownNodes.count(node)) continue;
    node->UnlinkAll();
    delete node;
    waypoints.erase(waypoints.begin() + static_cast<std::ptrdiff_t>(k));
  }

  // 7. Merge away the middles of straight corridors.
  for (size_t k = waypoints.size(); k-- > 0;) {
    cWaypoint* node = waypoints[k];
    if (!node->IsStraightPass() || ownNodes.count(node)) continue;
    node->MergeStraightPass();
    delete node;
    waypoints.erase(waypoints.begin() + static_cast<std::ptrdiff_t>(k));
  }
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
