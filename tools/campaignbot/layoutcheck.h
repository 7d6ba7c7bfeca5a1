#pragma once
// Faults of a loaded level's layout that no player can play around: birds without nests, and
// objects that the walking graph does not join to the nanny's start.
#include <string>
#include <vector>

class cLevel;

// One line per fault ("the nanny cannot reach the Leaf at 200,570"); empty when there is none.
std::vector<std::string> LayoutFaults(cLevel& level);
