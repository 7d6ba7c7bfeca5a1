#pragma once
// The facing of an object's waypoint from the optional WP child of its file.
#include "level/graph/waypoint.h"

class TiXmlElement;

// "left", "right", "up" or "down" from the "Dir" of the first WP child of element; no WP child
// is Down, any other text is Down with a warning naming the file.
eDirection ReadWaypointDir(const TiXmlElement* element, const char* file);

// True when the first WP child of element has no "Dir": the newer objects take that for a
// missing required attribute.
bool WaypointLacksDir(const TiXmlElement* element);
