#pragma once
// Faults of a loaded level that no player can play around: birds without nests, objects that
// the walking graph does not join to the nanny's start, and nodes the graph does not hold.
#include <string>
#include <vector>

class cLevel;

// One line per fault ("the leaf at 200,570: the nanny cannot reach it"); empty when there is none.
std::vector<std::string> LayoutFaults(cLevel& level);
