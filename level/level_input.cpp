// The level's mouse: dragging a baby bird from a give point, clicks that queue objects for
// the nanny, and the right button that trims her queue.
#include <cstdint>

#include "characters/child.h"
#include "characters/nanny.h"
#include "characters/parent.h"
#include "level/level.h"
#include "level/levelhost.h"
#include "level/objects/bed.h"
#include "level/objects/cell.h"
#include "level/objects/parentcell.h"

namespace {
constexpr uint8_t kLeftButton = 0;
constexpr uint8_t kRightButton = 1;
// Codes that Pick leaves in its last argument. 1 ends the search and queues the picked object,
// 0xFFFF ends it with nothing queued, and any other value lets the click go on to the next object.
constexpr uint16_t kPickQueue = 1;
constexpr uint16_t kPickStop = 0xFFFF;

// The tutorial lets the player drag birds only at some of its steps.
bool TutorialAllowsDrag(const cLevel& level) {
  if (!level.tutorialOn) return true;
  const int16_t step = level.tutorialStep;
  const int16_t kind = level.tutorialKind;
  return step == 1 || step == 17 || (step == 101 && kind == 3) || kind == 4 || kind == 5;
}

// The first seated give point with a baby bird under (x, y).
cChild* FindChildAt(const cLevel& level, int16_t x, int16_t y) {
  if (!TutorialAllowsDrag(level)) return nullptr;
  for (cParentCell* cell : level.parentCells) {
    // A give point is searched only while it is reserved, and take points are skipped because
    // birds are not dragged from there.
    if (!cell->IsReserved() || cell->GetKind() == kTakePoint) continue;
    if (cChild* child = cell->ChildAt(static_cast<float>(x), static_cast<float>(y))) return child;
  }
  return nullptr;
}

// True when an object took the bird.
bool OfferDraggedChild(cLevel& level, cChild* child, cParent* parent, float x, float y) {
  const uint16_t difficulty = static_cast<uint16_t>(level.difficulty);
  if (level.mainList.empty()) return false;
  // At step 2 only `lastBed`, the last BED read from the level file, may take the bird. Other
  // objects are not even asked.
  if (level.tutorialOn && level.tutorialStep == 2) {
    cCell* bed = level.lastBed;
    if (!bed || !bed->DropChild(child, x, y, level.nanny, difficulty)) return false;
    level.tutorialStep = 3;
    return true;
  }
  if (level.tutorialOn && level.tutorialStep == 17) {
    for (cCell* cell : level.mainList) {
      if (!cell->DropChild(child, x, y, level.nanny, difficulty)) continue;
      // The step moves on to 18 only when the parent has no child left waiting. With two birds
      // waiting, the first drop returns true and the step stays 17.
      if (!parent || parent->CountChildrenWaiting() == 0) {
        level.tutorialStep = 18;
        for (cCell* object : level.mainList) object->SetActiveFor(18);
      }
      return true;
    }
    return false;
  }
  for (cCell* cell : level.mainList) {
    // A parent whose mood has reached 0 gives no bird away. The test stands before each offer, and
    // false sends the bird back to its place.
    if (parent && parent->GetMood() == 0) return false;
    if (cell->DropChild(child, x, y, level.nanny, difficulty)) return true;
  }
  return false;
}

// Offers the dragged bird to the objects; a bird nobody takes goes back to its parent.
void DropDraggedChild(cLevel& level, int16_t x, int16_t y) {
  cChild* child = level.draggedChild;
  cParent* parent = child->GetParent();
  if (!OfferDraggedChild(level, child, parent, static_cast<float>(x), static_cast<float>(y))) {
    if (parent) parent->LayoutChildren();
    // Back to step 1, which is the step OnMouseDown needs to move the tutorial to 2 when the bird
    // is picked up again.
    if (level.tutorialOn && level.tutorialStep == 2) level.tutorialStep = 1;
  }
  child->ShowSexIcon(false);
  level.draggedChild = nullptr;
}
}  // namespace

void cLevel::SetMousePos(float x, float y) {
  mousePos = cPoint{x, y};
  if (draggedChild) draggedChild->SetPosition(x, y, false);
}

void cLevel::OnMouseDown(uint8_t button, int16_t x, int16_t y) {
  // A second press during a drag is ignored, so the bird already held can't be replaced and lost
  // from its place.
  if (!loaded || frozen || button != kLeftButton || draggedChild) return;
  cChild* child = FindChildAt(*this, x, y);
  if (!child) return;
  draggedChild = child;
  child->SetPosition(static_cast<float>(x), static_cast<float>(y), false);
  child->ShowSexIcon(true);
  child->SetHighlight(false);
  if (cLevelHost* host = GetLevelHost()) host->SetHover(true);
  if (tutorialOn && tutorialStep == 1) tutorialStep = 2;
}

void cLevel::OnMouseUp(uint8_t button, int16_t x, int16_t y) {
  if (!loaded || frozen) return;
  if (button == kRightButton) {
    // The right button drops what waits behind the front target: a queue of A, B, C becomes A. If
    // the nanny is already in her action state, the same click goes on to remove A as well.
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

// Objects are asked in `mainList` order and the first one that answers with a stop code wins, so
// that order decides between overlapping objects.
void cLevel::OnClick(float x, float y) {
  for (cCell* cell : mainList) {
    uint16_t code = 0;
    cCell* picked = cell->Pick(x, y, &code);
    if (code == kPickQueue) {
      // The queue code without an object still ends the search, so nothing behind that object
      // reacts to the click.
      if (picked) {
        actionQueue.push_back(picked);
        queueMarksDirty = 1;
      }
      return;
    }
    if (code == kPickStop) return;
  }
}
