/*
 * Loading helpers for attributes and sounds, plus the highlight look and the draw-order key, each
 * working without state kept between calls.
 */
#include "characters/loadhelpers.h"

#include <tinyxml.h>

#include "engine/audio.h"
#include "engine/log.h"
#include "graphics/render.h"
#include "graphics/sprite.h"
#include "platform/runtime.h"

namespace {
constexpr uint32_t kHighlightColor = 0x66FFFFFFu;
constexpr uint32_t kSoundVoices = 32;
}  // namespace

// A plain int argument prefers this overload to the header's template, so the template's inner
// call ends here instead of recursing.
bool ReadRequiredInt(const TiXmlElement* element, const char* attribute, int& out) {
  return element && platform::ParseInt(element->Attribute(attribute), out);
}

cSoundEffect* LoadSoundOrWarn(const TiXmlElement* element, const char* attribute,
                              const char* warning, const std::string& file) {
  const char* name = element ? element->Attribute(attribute) : nullptr;
  if (!name) {
    LOG_WARNING(warning, file.c_str());
    return nullptr;
  }
  return new cSoundEffect(name, kSoundVoices);
}

void PlaySound(cSoundEffect* sound) {
  if (sound) sound->Play();
}

// Changes colour and vertex format in place, so pass the copy, not the main image.
void MakeHighlight(cSprite& copy) {
  copy.SetColor(kHighlightColor);
  // Without the game's start-up (tools, some tests) the plain format stands in.
  copy.item.vertexFormat = SilhouetteFormat ? SilhouetteFormat : &SpriteFormat;
}

// y 250.7 gives 350. The negated range test also catches NaN, which then counts as 0 and gives
// 600.
uint16_t OrderKeyForY(float y) {
  // Files may place things anywhere; keep the cast defined.
  if (!(y > -1e9f && y < 1e9f)) y = 0.0f;
  return static_cast<uint16_t>(600 - static_cast<int64_t>(y));
}
