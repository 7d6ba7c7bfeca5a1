#pragma once
// The facing of an object's waypoint from the optional WP child of its file.
#include "level/graph/waypoint.h"

class TiXmlElement;

// "left", "right", "up" or "down" from the "Dir" of the first WP child of element; no WP child
// is Down, any other text is Down with a warning naming the file.
eDirection ReadWaypointDir(const TiXmlElement* element, const char* file);

// The same for objects whose WP needs its Dir: a WP child without one answers false, as a
// missing required attribute does. An unknown text is Down with `warning` as the log line
// (null: the warning above).
bool ReadRequiredWaypointDir(const TiXmlElement* element, const char* file, const char* warning, eDirection& out);
