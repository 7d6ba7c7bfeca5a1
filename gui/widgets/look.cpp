#include "gui/widgets/look.h"

#include <tinyxml.h>

#include "gui/guimanager.h"
#include "gui/widgets/label.h"

int32_t DisabledFrame(const cSprite& sprite) {
  return sprite.animator.frameCount < 4 ? kFrameNormal : kFrameDisabled;
}

cLabel* NewCaption(cWidget* owner) {
  cLabel* caption = new cLabel("");
  caption->SetFree(false);
  caption->SetParent(owner);
  return caption;
}

void LoadLook(const std::string& templateName, cLabel* caption, cSprite& sprite, cPoint& size) {
  const TiXmlElement* source = FindTemplate(templateName);
  if (!source) return;
  if (const char* label = source->Attribute("label")) caption->LoadSource(label);
  else LogMissingAttribute(templateName, "label");
  if (const char* spr = source->Attribute("spr")) {
    sprite.Load(spr);
    size = sprite.GetSize();
  } else {
    LogMissingAttribute(templateName, "spr");
  }
}

void SetLookAlpha(cSprite& sprite, cLabel* caption, float alpha) {
  sprite.SetAlpha(alpha);
  caption->SetAlpha(alpha);
}

void SetLookOrder(cSprite& sprite, cLabel* caption, uint16_t order) {
  sprite.item.orderKey = order;
  caption->SetOrder(order);
}

void PlaceLook(const cPoint& absPosition, cSprite& sprite, cLabel* caption) {
  caption->UpdateAbsPos();
  sprite.SetPosition(absPosition);
}

void StepAnimation(cSprite& sprite) {
  if (sprite.GetAnimation()) sprite.animator.Update();
}
