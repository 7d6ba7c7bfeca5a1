#pragma once
// A hand-made waypoint file as it is written: root WAYPOINTS, a WP record per node with the
// ids of its NEIGHBOURs and, for an object's node, an OBJ point near that object.
#include <cstdint>
#include <string>
#include <vector>

struct cWaypointRecord {
  float x = 0.0f;
  float y = 0.0f;
  bool hasObj = false;
  float objX = 0.0f;
  float objY = 0.0f;
  uint16_t id = 0;
  std::vector<uint16_t> neighbours;
};

class cWaypointFile {
 public:
  // False, with its error line, when the file is none or a record lacks a part.
  bool Read(const std::string& file);

  const std::vector<cWaypointRecord>& Records() const { return records_; }
  // How many records carry an OBJ point.
  uint16_t ObjRecords() const { return objRecords_; }

 private:
  std::vector<cWaypointRecord> records_;
  uint16_t objRecords_ = 0;
};
