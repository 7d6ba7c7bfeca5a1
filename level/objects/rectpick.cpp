#include "level/objects/rectpick.h"

#include "level/objects/cell.h"

cCell* PickRect(cCell* cell, float x, float y, uint16_t* code) {
  const bool inside = cell && cell->GetRect().Contains(x, y);
  if (code) *code = inside ? 1 : 0;
  return inside ? cell : nullptr;
}
