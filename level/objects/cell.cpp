/*
 * Supplies the shared data and the neutral defaults for objects on the field, so a derived class
 * overrides only what it reacts to. Most defaults do nothing or answer false; Load succeeds
 * without reading anything. The rectangle set through SetRect serves the default Hover and the
 * debug outline.
 */
#include "level/objects/cell.h"

#include "graphics/linebatch.h"

cCell::cCell() : debugOutline_(new cLineBatch(4, 1)) {}

cCell::~cCell() { delete debugOutline_; }

bool cCell::IsActive(cNanny*) { return false; }

cWaypoint* cCell::GetWaypoint() const { return waypoint_; }

void cCell::SetWaypoint(cWaypoint* waypoint) { waypoint_ = waypoint; }

void cCell::SetNannyEffects(const std::vector<cBonusEffect>&, float, float, uint16_t) {}

void cCell::OnNannyMoved(float, float, uint16_t) {}

bool cCell::Load(const std::string&, int16_t, int16_t) { return true; }

cRect cCell::GetRect() const { return rect_; }

bool cCell::IsAreaCell() const { return false; }

void cCell::CollectObjects(std::vector<cCell*>&) {}

bool cCell::IsBlock() const { return false; }

// IsActive is virtual and false by default, so an object that overrides neither method never
// reports a hover.
bool cCell::Hover(float x, float y, cNanny* nanny) {
  return IsActive(nanny) && rect_.Contains(x, y);
}

void cCell::OnNannyChanged(cNanny*) {}

bool cCell::DropChild(cChild*, float, float, cNanny*, uint16_t) { return false; }

void cCell::DrawDebugRect(uint32_t argb) {
  const cPoint topLeft{rect_.left, rect_.top};
  const cPoint topRight{rect_.right, rect_.top};
  const cPoint bottomLeft{rect_.left, rect_.bottom};
  const cPoint bottomRight{rect_.right, rect_.bottom};
  // Without the reset, lines from an earlier call could remain in the batch, which is created for
  // just these four.
  debugOutline_->Reset();
  debugOutline_->AddLine(topLeft, topRight, argb, argb);
  debugOutline_->AddLine(topLeft, bottomLeft, argb, argb);
  debugOutline_->AddLine(bottomLeft, bottomRight, argb, argb);
  debugOutline_->AddLine(topRight, bottomRight, argb, argb);
  debugOutline_->Flush();
}

bool cCell::SetActiveFor(uint16_t) { return false; }

int16_t cCell::TakeEvent(uint16_t) { return 0; }

void cCell::SetAlpha(float) {}

// An object that was never given an id still holds -1, so a search for -1 matches it.
cCell* cCell::FindById(int32_t id, uint16_t* part) {
  if (id != id_) return nullptr;
  if (part) *part = 0;
  return this;
}

void cCell::SetId(int32_t id) { id_ = id; }

int32_t cCell::GetId() const { return id_; }

void cCell::SetFadeable(bool) {}

void cCell::SetColor(uint32_t) {}

// Stores the edges as given; left above right is not swapped.
void cCell::SetRect(float left, float top, float right, float bottom) {
  rect_.left = left;
  rect_.top = top;
  rect_.right = right;
  rect_.bottom = bottom;
}
