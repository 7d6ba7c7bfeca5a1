/*
 * Turns a rectangle test into a pick answer; `code` may be null.
 */
#include "level/objects/rectpick.h"

cCell* PickRect(cCell* cell, const cRect& rect, float x, float y, uint16_t* code) {
  const bool inside = rect.Contains(x, y);
  if (code) *code = inside ? 1 : 0;
  return inside ? cell : nullptr;
}
