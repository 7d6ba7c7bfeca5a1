#include "level/objects/wpdir.h"

#include <cstring>

#include <tinyxml.h>

#include "engine/log.h"

eDirection ReadWaypointDir(const TiXmlElement* element, const char* file) {
  const TiXmlElement* wp = element ? element->FirstChildElement("WP") : nullptr;
  if (!wp) return eDirection::Down;
  const char* dir = wp->Attribute("Dir");
  if (dir) {
    if (std::strcmp(dir, "left") == 0) return eDirection::Left;
    if (std::strcmp(dir, "right") == 0) return eDirection::Right;
    if (std::strcmp(dir, "up") == 0) return eDirection::Up;
    if (std::strcmp(dir, "down") == 0) return eDirection::Down;
  }
  LOG_WARNING("Unknown WP Dir \"%s\" in %s, the waypoint faces down", dir ? dir : "", file ? file : "");
  return eDirection::Down;
}

bool WaypointLacksDir(const TiXmlElement* element) {
  const TiXmlElement* wp = element ? element->FirstChildElement("WP") : nullptr;
  return wp && !wp->Attribute("Dir");
}
