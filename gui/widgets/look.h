#pragma once
// The look of the compound widgets: a sprite under a part widget (a caption, or a slider's
// thumb) that fade, sort, move and draw together. For the state widgets the sprite is an
// animation with one frame per state.
#include <cstdint>
#include <string>

#include "engine/geometry.h"
#include "graphics/sprite.h"

class TiXmlElement;
class cWidget;

// Frames of a button's animation.
constexpr int32_t kFrameNormal = 0;
constexpr int32_t kFrameHover = 1;
constexpr int32_t kFramePressed = 2;
constexpr int32_t kFrameDisabled = 3;
// Frames of a check box's animation.
constexpr int32_t kFrameUnchecked = 0;
constexpr int32_t kFrameChecked = 2;

// The disabled frame, or the first one when the animation has no disabled frame.
int32_t DisabledFrame(const cSprite& sprite);

// Loads the part from the template partAttribute names and the sprite from the file
// spriteAttribute names, and takes the size from the sprite; a missing attribute is logged.
// The template, for the widget's own attributes; null when there is no such template.
const TiXmlElement* LoadLook(const std::string& templateName, const char* partAttribute, cWidget* part,
                             const char* spriteAttribute, cSprite& sprite, cPoint& size);

void SetLookAlpha(cSprite& sprite, cWidget* part, float alpha);
void SetLookOrder(cSprite& sprite, cWidget* part, uint16_t order);
void PlaceLook(const cPoint& absPosition, cSprite& sprite, cWidget* part);
// The sprite first: the part shows over it.
void DrawLook(cSprite& sprite, cWidget* part, uint32_t layer);

// The sprite's animation advances by the frame time.
void StepAnimation(cSprite& sprite);
