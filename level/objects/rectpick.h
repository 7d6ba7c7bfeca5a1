#pragma once
// The pick answers of the objects: one rectangle, or the first of an object's parts to answer.
#include <cstdint>
#include <vector>

#include "engine/geometry.h"

class cCell;

// Inside `rect`, edges included: code 1 and `cell`; outside: code 0 and null.
cCell* PickRect(cCell* cell, const cRect& rect, float x, float y, uint16_t* code);

// Asks `parts` in order. True when one answered: a hit (code 1, `*picked` that part's answer)
// or "stop searching" (code 0xFFFF, `*picked` null); false when none did.
template <class Part>
bool PickAmong(const std::vector<Part*>& parts, float x, float y, uint16_t* code, cCell** picked) {
  for (Part* part : parts) {
    uint16_t answer = 0;
    cCell* hit = part->Pick(x, y, &answer);
    if (answer != 1 && answer != 0xFFFF) continue;
    if (code) *code = answer;
    *picked = answer == 1 ? hit : nullptr;
    return true;
  }
  return false;
}
