#pragma once
// Small pieces that the characters and the level objects load alike: required integers,
// optional sounds with their warning, and the highlight copy of a main image.
#include <cstdint>
#include <string>

class TiXmlElement;
class cSoundEffect;
class cSprite;

// False when the element or the attribute is missing or the text does not begin with a number.
bool ReadRequiredInt(const TiXmlElement* element, const char* attribute, int& out);

template <class T>
bool ReadRequiredInt(const TiXmlElement* element, const char* attribute, T& out) {
  int value = 0;
  if (!ReadRequiredInt(element, attribute, value)) return false;
  out = static_cast<T>(value);
  return true;
}

// A sound of 32 voices; a missing attribute gives null and the warning, formatted with `file`.
cSoundEffect* LoadSoundOrWarn(const TiXmlElement* element, const char* attribute,
                              const char* warning, const std::string& file);

// Null-safe.
void PlaySound(cSoundEffect* sound);

// The highlight: the main image's copy drawn white at 40 % in the shape of its alpha.
void MakeHighlight(cSprite& copy);

// 600 minus the truncated y, as a 16-bit key: nearer the bottom draws in front.
uint16_t OrderKeyForY(float y);
