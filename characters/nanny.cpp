#include "characters/nanny.h"

cNanny::cNanny() { slots_[2].state = kSlotBlocked; }
cNanny::~cNanny() {}
bool cNanny::Load(const std::string&) { return false; }
void cNanny::SetWaypoint(cWaypoint* waypoint) { waypoint_ = waypoint; }
void cNanny::WalkPath(std::vector<cWaypoint*>&) {}
void cNanny::SetState(int32_t state) { state_ = state; }
void cNanny::Update() {}
void cNanny::Draw() {}
void cNanny::SetParents(std::vector<cParent*>& parents) { parents_ = parents; }
void cNanny::SetColor(uint32_t) {}
void cNanny::PlaySong() {}
int16_t cNanny::TakeEvent(uint16_t) { return 0; }
int16_t cNanny::CountFreeSlots() const { return 0; }
int16_t cNanny::CountUsedSlots() const { return 0; }
bool cNanny::TakeLeaf() { return false; }
bool cNanny::TakeFood() { return false; }
bool cNanny::TakeWater() { return false; }
bool cNanny::TakeToy() { return false; }
bool cNanny::TakeBonusToy(int16_t) { return false; }
bool cNanny::GiveFood(bool) { return false; }
bool cNanny::GiveWater(bool) { return false; }
bool cNanny::GiveToy(bool) { return false; }
int16_t cNanny::GiveBonusToy(bool) { return 0; }
bool cNanny::HasLeaf(bool) { return false; }
bool cNanny::GiveLeaf(cSlotItem&, bool) { return false; }
bool cNanny::TakeUnflaggedFood(bool) { return false; }
bool cNanny::TakeUnflaggedWater(bool) { return false; }
bool cNanny::PutChild(cChild*) { return false; }
cChild* cNanny::TakeChild(bool) { return nullptr; }
bool cNanny::BackupSlots() { return false; }
void cNanny::DropAllItems(bool) {}
void cNanny::DropSlotItem(cNannySlot&) {}
void cNanny::AwardScore(int32_t) {}
void cNanny::AwardChildScore(int16_t, const cPoint&) {}
void cNanny::AwardParentScore(int16_t, const cPoint&) {}
void cNanny::AwardChildUpset(int16_t, const cPoint&) {}
void cNanny::AwardBedCellScore(int16_t, const cPoint&) {}
void cNanny::AwardPoints(int16_t) {}
void cNanny::AddFloatingText(const std::string&) {}
void cNanny::AwardLullaby(std::vector<cPoint>&) {}
void cNanny::MoveFloatingTexts(std::vector<cFloatingText>&) {}
void cNanny::AddBonus(const cBonusEffect&, const std::string&, const cPoint&) {}
void cNanny::CheerParents(int16_t) {}
void cNanny::RecomputeEffects() {}
const std::vector<cBonusEffect>& cNanny::TakeEffects() {
  effectsChanged_ = false;
  return effects_;
}
