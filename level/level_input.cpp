// The level's mouse: dragging a baby bird from a give point, clicks that queue objects for
// the nanny, and the right button that trims her queue.
#include <cstdint>

#include "characters/nanny.h"
#include "level/level.h"
#include "level/objects/cell.h"

namespace {
constexpr uint8_t kLeftButton = 0;
constexpr uint8_t kRightButton = 1;
constexpr uint16_t kPickQueue = 1;
constexpr uint16_t kPickStop = 0xFFFF;

// The first seated give point with a baby bird under (x, y) starts a drag. Give points are
// seated by parents, which come with their own class; until then none is reserved.
cChild* FindChildAt(const cLevel&, int16_t, int16_t) { return nullptr; }

// Offers the dragged bird to the objects; a bird nobody takes goes back to its parent.
// Birds are dragged only from give points, so this waits for the parents too.
void DropDraggedChild(cLevel& level, int16_t, int16_t) { level.draggedChild = nullptr; }
}  // namespace

void cLevel::SetMousePos(float x, float y) {
  mousePos = cPoint{x, y};
  // A dragged bird follows the mouse here once birds can be dragged.
}

void cLevel::OnMouseDown(uint8_t button, int16_t x, int16_t y) {
  if (!loaded || frozen || button != kLeftButton || draggedChild) return;
  if (cChild* child = FindChildAt(*this, x, y)) draggedChild = child;
}

void cLevel::OnMouseUp(uint8_t button, int16_t x, int16_t y) {
  if (!loaded || frozen) return;
  if (button == kRightButton) {
    if (actionQueue.size() > 1) {
      actionQueue.resize(1);
      queueMarksDirty = 1;
    }
    if (actionQueue.size() == 1 && nanny && nanny->GetState() == kNannyAction) {
      actionQueue.clear();
      queueMarksDirty = 1;
    }
    return;
  }
  if (button != kLeftButton) return;
  if (draggedChild) {
    DropDraggedChild(*this, x, y);
    return;
  }
  OnClick(static_cast<float>(x), static_cast<float>(y));
}

void cLevel::OnClick(float x, float y) {
  for (cCell* cell : mainList) {
    uint16_t code = 0;
    cCell* picked = cell->Pick(x, y, &code);
    if (code == kPickQueue) {
      if (picked) {
        actionQueue.push_back(picked);
        queueMarksDirty = 1;
      }
      return;
    }
    if (code == kPickStop) return;
  }
}
