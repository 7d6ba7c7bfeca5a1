/*
 * Moves and shows the icon of one hand slot, with a glow sprite behind it. StartFlight sets a
 * straight course and a matching glow rate, Update carries both forward each frame until the icon
 * sits exactly on the slot, and afterwards fades the glow once the slot no longer holds a leaf,
 * item or bonus toy. MakeSprites must come first, since without an icon the flight calls do
 * nothing.
 */
#include "characters/nannyslot.h"

#include <cmath>

#include "graphics/sprite.h"

cNannySlot::cNannySlot() = default;

cNannySlot::~cNannySlot() {
  delete icon;
  delete glow;
}

void cNannySlot::MakeSprites(const cPoint& at, const cPoint& origin, cResourceRef* animation) {
  position = at;
  if (!icon) icon = new cSprite;
  if (!glow) glow = new cSprite;
  for (cSprite* sprite : {icon, glow}) {
    sprite->SetAnimation(animation);
    sprite->SetOrigin(origin);
    sprite->SetPosition(at);
    sprite->layerId = 4;
  }
  SetGlowAlpha(0.0f);
}

void cNannySlot::StartFlight(const cPoint& from, cResourceRef* animation, float speed) {
  if (!icon) return;
  icon->SetAnimation(animation);
  icon->SetPosition(from);
  const float dx = position.x - from.x;
  const float dy = position.y - from.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  // Written as a negated comparison so that a NaN distance also lands here instead of reaching the
  // divisions below.
  if (!(distance > 0.0f)) {
    // Already there: no direction to fly in.
    iconVelocity = cPoint{};
    glowSpeed = 0.0f;
    icon->SetPosition(position);
    SetGlowAlpha(1.0f);
    return;
  }
  iconVelocity = cPoint{dx * speed / distance, dy * speed / distance};
  // The glow reaches 1 just as the icon arrives: from (0,0) to (30,40) at speed 50, the velocity
  // is (30,40) and a dark glow gains 1.0 per second.
  glowSpeed = (1.0f - glowAlpha) * speed / distance;
}

bool cNannySlot::IsIconAtSlot() const {
  if (!icon) return true;
  const cPoint& at = icon->GetPosition();
  // Exact comparison works because Update ends a flight by copying the slot position.
  return at.x == position.x && at.y == position.y;
}

void cNannySlot::Update(float t, int32_t ms) {
  const bool holdsItem = state == kSlotLeaf || state == kSlotItem || state == kSlotBonusToy;
  if (holdsItem && !IsIconAtSlot()) {
    const cPoint at = icon->GetPosition();
    const float restX = position.x - at.x;
    const float restY = position.y - at.y;
    const float stepX = iconVelocity.x * t;
    const float stepY = iconVelocity.y * t;
    // A zero product is a missing component or a turned direction: either way, there.
    if (std::fabs(restX) < std::fabs(stepX) || restX * iconVelocity.x <= 0.0f ||
        restY * iconVelocity.y <= 0.0f) {
      icon->SetPosition(position);
      SetGlowAlpha(1.0f);
    } else {
      icon->SetPositionXY(at.x + stepX, at.y + stepY);
      SetGlowAlpha(glowAlpha + glowSpeed * t);
    }
  } else if (!holdsItem && glowAlpha > 0.0f) {
    // Two units per second, so a full glow is gone in half a second.
    SetGlowAlpha(glowAlpha > 2.0f * t ? glowAlpha - 2.0f * t : 0.0f);
  }
  if (icon) icon->animator.Advance(ms);
}

void cNannySlot::ShowOnSlot(cResourceRef* animation) {
  if (!icon) return;
  icon->SetAnimation(animation);
  icon->SetPosition(position);
}

void cNannySlot::SetGlowAlpha(float alpha) {
  glowAlpha = alpha > 1.0f ? 1.0f : alpha;
  if (glow) glow->SetAlpha(glowAlpha);
}

void cNannySlot::Draw(bool withIcon) {
  if (glow) glow->Draw();
  if (withIcon && icon) icon->Draw();
}

void cNannySlot::Clear() {
  state = kSlotEmpty;
  item = cSlotItem();
  ready = false;
  child = nullptr;
}
