/*
 * Gives a level cell its neutral behaviour: most calls do nothing or answer false, while the id,
 * the rectangle and the waypoint pointer are really stored.
 */
#include "level/cell.h"

cCell::~cCell() = default;

bool cCell::IsActive(cNanny*) { return false; }

cWaypoint* cCell::GetWaypoint() const { return waypoint_; }

// Stores the bare pointer; the cell's destructor does not delete the node.
void cCell::SetWaypoint(cWaypoint* waypoint) { waypoint_ = waypoint; }

void cCell::SetNannyEffects(const std::vector<cBonusEffect>&, float, float, uint16_t) {}

void cCell::OnNannyMoved(float, float, uint16_t) {}

bool cCell::Load(const std::string&, int16_t, int16_t) { return true; }

cRect cCell::GetRect() const { return rect_; }

bool cCell::IsAreaCell() const { return false; }

void cCell::CollectObjects(std::vector<cCell*>&) {}

bool cCell::IsBlock() const { return false; }

// The borders count as inside: with left 10 and right 50, x = 50 still hits. The IsActive above
// answers false, and with that answer no point hits.
bool cCell::Hover(float x, float y, cNanny* nanny) {
  return IsActive(nanny) && rect_.left <= x && x <= rect_.right && rect_.top <= y &&
         y <= rect_.bottom;
}

void cCell::OnNannyChanged(cNanny*) {}

bool cCell::DropChild(cChild*, float, float, cNanny*, uint16_t) { return false; }

// Nothing to draw into while there is no outline batch.
void cCell::DrawDebugRect(uint32_t) {}

bool cCell::SetActiveFor(uint16_t) { return false; }

int16_t cCell::TakeEvent(uint16_t) { return 0; }

void cCell::SetAlpha(float) {}

// A cell is a single piece, so a match reports part 0; on a mismatch `part` is left untouched.
cCell* cCell::FindById(int32_t id, uint16_t* part) {
  if (id != id_) return nullptr;
  if (part) *part = 0;
  return this;
}

void cCell::SetId(int32_t id) { id_ = id; }

int32_t cCell::GetId() const { return id_; }

void cCell::SetFadeable(bool) {}

void cCell::SetColor(uint32_t) {}

void cCell::SetRect(float left, float top, float right, float bottom) {
  rect_.left = left;
  rect_.top = top;
  rect_.right = right;
  rect_.bottom = bottom;
}
