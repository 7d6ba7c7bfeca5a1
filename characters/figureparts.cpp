/*
 * Shared building steps for figures: draw-order keys, integer attributes, sounds and a highlight
 * silhouette. The loaders report missing data by false or null, and PlaySound accepts that null,
 * so an absent sound needs no check by the caller.
 */
#include "characters/figureparts.h"

#include <tinyxml.h>

#include <cmath>

#include "engine/audio.h"
#include "engine/log.h"
#include "graphics/render.h"
#include "graphics/sprite.h"
#include "platform/runtime.h"

namespace {
constexpr uint32_t kHighlightColor = 0x66FFFFFFu;
}

// Truncates toward zero: y 250.7 gives 350. NaN fails both comparisons and lands on -30000, giving
// 30600.
uint16_t OrderKeyAt(float y) {
  const float clamped = y > 30000.0f ? 30000.0f : (y > -30000.0f ? y : -30000.0f);
  return static_cast<uint16_t>(600 - static_cast<int32_t>(clamped));
}

// `out` is written on success alone, so a caller's default survives a failed read.
bool ReadRequiredInt(const TiXmlElement* element, const char* attribute, int32_t& out) {
  int value = 0;
  if (!element || !platform::ParseInt(element->Attribute(attribute), value)) return false;
  out = value;
  return true;
}

// Reads at full width, then keeps the low 16 bits; there is no range check.
bool ReadRequiredInt(const TiXmlElement* element, const char* attribute, int16_t& out) {
  int32_t value = 0;
  if (!ReadRequiredInt(element, attribute, value)) return false;
  out = static_cast<int16_t>(value);
  return true;
}

cSoundEffect* LoadWarnedSound(const TiXmlElement* element, const char* attribute,
                              const char* warning, const char* file) {
  const char* name = element ? element->Attribute(attribute) : nullptr;
  if (!name) {
    LOG_WARNING(warning, file);
    return nullptr;
  }
  return new cSoundEffect(name, 32);
}

// Position is not copied, and the frame is copied once, so the caller keeps both in step.
cSprite* MakeHighlightSprite(cResourceRef* animation, const cSprite& figure) {
  auto* highlight = new cSprite;
  highlight->SetAnimation(animation);
  highlight->SetOrigin(figure.GetOrigin());
  highlight->animator.frame = figure.animator.frame;
  highlight->layerId = figure.layerId;
  highlight->item.vertexFormat = SilhouetteFormat ? SilhouetteFormat : &SpriteFormat;
  highlight->SetColor(kHighlightColor);
  return highlight;
}

void PlaySound(cSoundEffect* sound) {
  if (sound) sound->Play();
}

// Infinity is above 0, so isfinite has to reject it.
float SaneFactor(float factor) { return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f; }
