#pragma once
// Small pieces that several level objects build and run alike: the hint over an object, the
// animation tick of a sprite that may have none, and the range of actions that wake them.
#include <cstdint>

class cSprite;

// The hint drawn over an object: `file` centred at (x, y) on the hint layer, ordered by y;
// null when `file` is null (the caller says whether that is worth a warning).
cSprite* MakeHintSprite(const char* file, float x, float y);

// Advances the sprite's animation when it has one; a null sprite or a still image stays as is.
void AnimateIfAnimated(cSprite* sprite);

// True for the actions 100 to 199 read as signed 16-bit numbers.
bool InActionRange(uint16_t action);
