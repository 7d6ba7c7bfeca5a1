// The waypoint file: its records read, then made into the level's nodes and links.
#include "level/graph/waypoint_file.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include <tinyxml.h>

#include "engine/log.h"
#include "engine/xml.h"
#include "engine/xml_attributes.h"
#include "level/graph/waypoint.h"
#include "level/level.h"
#include "level/objects/cell.h"

namespace {

// An OBJ point belongs to an object only when its centre is nearer than this.
constexpr float kObjReach = 800.0f;

// GetXmlInt answers its fallback for an attribute that is missing or no number, while a
// number reads the same under any fallback: two readings tell the two apart.
bool ReadInt(const TiXmlElement* element, const char* name, int& out) {
  const int value = GetXmlInt(element, name, 0);
  if (value != GetXmlInt(element, name, 1)) return false;
  out = value;
  return true;
}

bool ReadRecord(const TiXmlElement* wp, cWaypointRecord& record, const char* name) {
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
  }
  return true;
}

void WarnOnObjCount(const std::vector<cCell*>& mainList, uint16_t objRecords) {
  uint16_t objects = 0;
  for (cCell* cell : mainList) {
    if (!cell->IsBlock()) ++objects;
  }
  if (objects != objRecords) LOG_WARNING("Number of objects and OBJ waypoints is not Equal!");
}

// The node of the object whose centre is nearest the record's OBJ point, turned right when
// the record lies right of that centre; null, with its error line, when there is none to take.
cWaypoint* ObjectNode(const cWaypointRecord& record, const std::vector<cCell*>& mainList,
                      const std::vector<cWaypoint*>& made, const char* name) {
  cCell* nearest = nullptr;
  float best = kObjReach;
  float nearestCentreX = 0.0f;
  for (cCell* cell : mainList) {
    if (cell->IsBlock()) continue;
    cRect r = cell->GetRect();
    // Left plus half the width, not cRect::Centre: the two can round apart, and ties turn on it.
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
  cWaypoint* node = nearest ? nearest->GetWaypoint() : nullptr;
  if (!node) {
    LOG_ERROR("Can't find object for OBJ waypoint. File %s", name);
    return nullptr;
  }
  // The list owns each node once; a second record for the same object would be
  // deleted twice.
  for (const cWaypoint* known : made) {
    if (known == node) {
      LOG_ERROR("Two OBJ waypoints for one object. File %s", name);
      return nullptr;
    }
  }
  if (nearestCentreX < record.x) node->SetDirection(eDirection::Right);
  return node;
}

// One-way links from each node to every node of each id it lists.
bool LinkNeighbours(const std::vector<cWaypointRecord>& records, const std::vector<cWaypoint*>& nodes,
                    const char* name) {
  for (size_t i = 0; i < records.size(); ++i) {
    cWaypoint* a = nodes[i];
    cPoint pa = a->GetPosition();
    for (uint16_t neighbourId : records[i].neighbours) {
      for (cWaypoint* b : nodes) {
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

}  // namespace

bool cWaypointFile::Read(const std::string& file) {
  const char* name = file.c_str();
  records_.clear();
  objRecords_ = 0;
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
  for (const TiXmlElement* wp = root->FirstChildElement("WP"); wp; wp = wp->NextSiblingElement("WP")) {
    cWaypointRecord record;
    if (!ReadRecord(wp, record, name)) return false;
    if (record.hasObj) ++objRecords_;
    records_.push_back(std::move(record));
  }
  if (records_.empty()) {
    LOG_ERROR("Waypoints are missing. File %s", name);
    return false;
  }
  return true;
}

bool cLevel::LoadWaypoints(const std::string& file) {
  cWaypointFile wpFile;
  if (!wpFile.Read(file)) return false;
  const char* name = file.c_str();
  waypoints.clear();
  WarnOnObjCount(mainList, wpFile.ObjRecords());
  for (const cWaypointRecord& record : wpFile.Records()) {
    cWaypoint* node = record.hasObj ? ObjectNode(record, mainList, waypoints, name) : new cWaypoint();
    if (!node) return false;
    node->SetPosition(record.x, record.y);
    node->SetId(record.id);
    waypoints.push_back(node);
  }
  return LinkNeighbours(wpFile.Records(), waypoints, name);
}
