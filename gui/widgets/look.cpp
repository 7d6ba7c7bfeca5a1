/*
 * Applies loading, fading, sorting, placing and drawing to a sprite and its part widget as a pair,
 * so that compound widgets can forward these calls in one line.
 */
#include "gui/widgets/look.h"

#include <tinyxml.h>

#include "gui/guimanager.h"
#include "gui/widget.h"

int32_t DisabledFrame(const cSprite& sprite) {
  // An animation of 3 frames has no frame 3, so the normal frame stands in.
  return sprite.animator.frameCount < 4 ? kFrameNormal : kFrameDisabled;
}

const TiXmlElement* LoadLook(const std::string& templateName, const char* partAttribute, cWidget* part,
                             const char* spriteAttribute, cSprite& sprite, cPoint& size) {
  const TiXmlElement* source = FindTemplate(templateName);
  if (!source) return nullptr;
  if (const char* partName = source->Attribute(partAttribute)) part->LoadSource(partName);
  else LogMissingAttribute(templateName, partAttribute);
  if (const char* file = source->Attribute(spriteAttribute)) {
    sprite.Load(file);
    // Without a sprite file the caller's size stays as it was.
    size = sprite.GetSize();
  } else {
    LogMissingAttribute(templateName, spriteAttribute);
  }
  return source;
}

void SetLookAlpha(cSprite& sprite, cWidget* part, float alpha) {
  sprite.SetAlpha(alpha);
  part->SetAlpha(alpha);
}

void SetLookOrder(cSprite& sprite, cWidget* part, uint16_t order) {
  sprite.item.orderKey = order;
  part->SetOrder(order);
}

void PlaceLook(const cPoint& absPosition, cSprite& sprite, cWidget* part) {
  // The part works out its own position, so the owner must have updated its position before
  // calling.
  part->UpdateAbsPos();
  sprite.SetPosition(absPosition);
}

void DrawLook(cSprite& sprite, cWidget* part, uint32_t layer) {
  sprite.Draw(layer);
  part->Draw(layer);
}

void StepAnimation(cSprite& sprite) {
  // A sprite without an animation has nothing to step.
  if (sprite.GetAnimation()) sprite.animator.Update();
}
