#pragma once
// The pick of objects that answer for their whole rectangle.
#include <cstdint>

class cCell;

// Inside the cell's rect, edges included: code 1 and the cell; else code 0 and null.
cCell* PickRect(cCell* cell, float x, float y, uint16_t* code);
