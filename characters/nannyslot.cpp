#include "characters/nannyslot.h"

#include "graphics/sprite.h"

cNannySlot::cNannySlot() {}
cNannySlot::~cNannySlot() {
  delete icon;
  delete glow;
}
void cNannySlot::MakeSprites(const cPoint&, const cPoint&, cResourceRef*) {}
void cNannySlot::StartFlight(const cPoint&, cResourceRef*, float) {}
bool cNannySlot::IsIconAtSlot() const { return true; }
void cNannySlot::Update(float) {}
void cNannySlot::ShowOnSlot(cResourceRef*) {}
void cNannySlot::SetGlowAlpha(float alpha) { glowAlpha = alpha; }
void cNannySlot::Draw(bool) {}
void cNannySlot::Clear() {
  state = kSlotEmpty;
  item = cSlotItem();
  ready = false;
}
