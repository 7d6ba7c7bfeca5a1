/*
 * Shows one sprite as a widget. LoadSource fills the sprite from a template, as a picture or a
 * sized rectangle, and the other methods pass position, order, fade and drawing on to it. The
 * colour's own alpha is kept beside the sprite so that a fade can multiply it.
 */
#include "gui/widgets/image.h"

#include <tinyxml.h>

#include "graphics/texture.h"
#include "gui/guimanager.h"
#include "gui/widgets/look.h"
#include "platform/runtime.h"

cImage::cImage(const std::string& name) : cWidget(name) { free_ = 1; }

cImage::~cImage() = default;

// With the colour 0x80FFFFFF, colorAlpha_ is 128 / 255, about 0.5: a fade of 0.5 sets about 0.25,
// and a fade of 1 brings back the template's own alpha.
void cImage::SetAlpha(float alpha) { sprite_.SetAlpha(alpha * colorAlpha_); }

void cImage::SetOrder(uint16_t order) { sprite_.item.orderKey = order; }

void cImage::LoadSource(const std::string& templateName) {
  const TiXmlElement* source = FindTemplate(templateName);
  if (!source) return;
  if (const char* spr = source->Attribute("spr")) {
    sprite_.Load(spr);
  } else {
    // A plain rectangle in the sprite's colour.
    sprite_.SetTexture(&NullTextureRef);
    sprite_.SetSize(cPoint{static_cast<float>(GetXmlDouble(source, "width")),
                           static_cast<float>(GetXmlDouble(source, "height"))});
  }
  if (HasXmlAttribute(source, "color")) {
    const uint32_t color = GetXmlColor(source, "color");
    sprite_.SetColor(color);
    colorAlpha_ = static_cast<float>(color >> 24) / 255.0f;
  } else {
    colorAlpha_ = 1.0f;
  }
  // A "layer" that is not a number counts as missing.
  int layer = 0;
  if (platform::ParseInt(source->Attribute("layer"), layer)) {
    ownLayer_ = 1;
    sprite_.layerId = static_cast<uint32_t>(layer);
  }
  // Read last, since both branches above can change the sprite's size.
  size_ = sprite_.GetSize();
}

void cImage::UpdateAbsPos() {
  cWidget::UpdateAbsPos();
  sprite_.SetPosition(absPosition_);
}

void cImage::Draw(uint32_t layer) {
  if (ownLayer_) sprite_.Draw();
  else sprite_.Draw(layer);
}

void cImage::Update() { StepAnimation(sprite_); }

bool cImage::LoadInstance(const TiXmlElement* layout) {
  LoadCommon(FindInstanceElement(layout));
  return true;
}
