/*
 * Turns the Dir text of a WP element into a direction, with Down as the fallback. Both readers
 * match through KnownDir and differ in how they treat a missing Dir.
 */
#include "level/objects/wpdir.h"

#include <cstring>

#include <tinyxml.h>

#include "engine/log.h"

namespace {
// Exact, case-sensitive match; out is written only on success, so callers keep their default.
bool KnownDir(const char* dir, eDirection& out) {
  if (!dir) return false;
  if (std::strcmp(dir, "left") == 0) out = eDirection::Left;
  else if (std::strcmp(dir, "right") == 0) out = eDirection::Right;
  else if (std::strcmp(dir, "up") == 0) out = eDirection::Up;
  else if (std::strcmp(dir, "down") == 0) out = eDirection::Down;
  else return false;
  return true;
}
}  // namespace

eDirection ReadWaypointDir(const TiXmlElement* element, const char* file) {
  const TiXmlElement* wp = element ? element->FirstChildElement("WP") : nullptr;
  if (!wp) return eDirection::Down;
  const char* dir = wp->Attribute("Dir");
  eDirection direction = eDirection::Down;
  if (KnownDir(dir, direction)) return direction;
  LOG_WARNING("Unknown WP Dir \"%s\" in %s, the waypoint faces down", dir ? dir : "", file ? file : "");
  return eDirection::Down;
}

bool ReadRequiredWaypointDir(const TiXmlElement* element, const char* file, const char* warning, eDirection& out) {
  const TiXmlElement* wp = element ? element->FirstChildElement("WP") : nullptr;
  // Set before any return, so the caller has a defined direction even on false.
  out = eDirection::Down;
  if (!wp) return true;
  const char* dir = wp->Attribute("Dir");
  if (!dir) return false;
  if (KnownDir(dir, out)) return true;
  // Without a text from the caller, ReadWaypointDir reads the same WP again to log its own
  // warning.
  if (warning) LOG_WARNING("%s", warning);
  else out = ReadWaypointDir(element, file);
  return true;
}
