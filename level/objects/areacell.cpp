/*
 * Answers the object list's calls with fixed results; the only state kept here is a waypoint and a
 * block flag.
 */
#include "level/objects/areacell.h"

bool cAreaCell::Interact(cNanny*) { return true; }

cCell* cAreaCell::Pick(float, float, uint16_t*) { return nullptr; }

void cAreaCell::Draw() {}

void cAreaCell::Update() {}

void cAreaCell::SetWaypoint(cWaypoint* waypoint) { waypoint_ = waypoint; }

bool cAreaCell::IsAreaCell() const { return true; }

bool cAreaCell::IsBlock() const { return block_ != 0; }
