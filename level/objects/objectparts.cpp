/*
 * Holds small helpers for level objects; the caller owns the hint sprite it gets.
 */
#include "level/objects/objectparts.h"

#include "characters/loadhelpers.h"
#include "graphics/sprite.h"

namespace {
constexpr uint32_t kHintLayer = 4;
}  // namespace

cSprite* MakeHintSprite(const char* file, float x, float y) {
  if (!file) return nullptr;
  auto* hint = new cSprite;
  hint->Load(file);
  hint->CenterOrigin();
  hint->SetPositionXY(x, y);
  hint->layerId = kHintLayer;
  hint->item.orderKey = OrderKeyForY(y);
  return hint;
}

void AnimateIfAnimated(cSprite* sprite) {
  if (sprite && sprite->GetAnimation()) sprite->animator.Update();
}

bool InActionRange(uint16_t action) {
  // 0xFFFF turns into -1 here and falls outside, so callers that accept any action test for it
  // themselves.
  const int16_t signedAction = static_cast<int16_t>(action);
  return signedAction >= 100 && signedAction <= 199;
}
