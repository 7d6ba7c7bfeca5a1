#pragma once
// Small pieces that the birds and their parents build alike: order keys by screen y, required
// integers, sounds that warn when missing, and the highlight copy of a figure.
#include <cstdint>

class TiXmlElement;
class cResourceRef;
class cSoundEffect;
class cSprite;

// 600 minus the truncated y; far off the field (or NaN) the key saturates.
uint16_t OrderKeyAt(float y);
// False when the attribute is missing or does not begin with a number.
bool ReadRequiredInt(const TiXmlElement* element, const char* attribute, int32_t& out);
bool ReadRequiredInt(const TiXmlElement* element, const char* attribute, int16_t& out);
// A 32-voice sound from the attribute's file; null and the warning (with `file`) when missing.
cSoundEffect* LoadWarnedSound(const TiXmlElement* element, const char* attribute,
                              const char* warning, const char* file);
// A silhouette copy of `figure`'s animation in 0x66FFFFFF, on the same layer, origin and frame.
cSprite* MakeHighlightSprite(cResourceRef* animation, const cSprite& figure);
void PlaySound(cSoundEffect* sound);
// 0 or below, or not finite, counts as 1.0.
float SaneFactor(float factor);
