#pragma once
// The pick answer of every object whose clickable area is one rectangle.
#include <cstdint>

#include "engine/geometry.h"

class cCell;

// Inside `rect`, edges included: code 1 and `cell`; outside: code 0 and null.
cCell* PickRect(cCell* cell, const cRect& rect, float x, float y, uint16_t* code);
