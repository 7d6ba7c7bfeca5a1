#pragma once
// The look of the state widgets: an animation with one frame per state under a caption, both
// faded, sorted and placed together.
#include <cstdint>
#include <string>

#include "engine/geometry.h"
#include "graphics/sprite.h"

class cLabel;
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

cLabel* NewCaption(cWidget* owner);

// The caption template and the state animation of a button or check box template.
void LoadLook(const std::string& templateName, cLabel* caption, cSprite& sprite, cPoint& size);

// The state sprite and the caption fade, sort and move together.
void SetLookAlpha(cSprite& sprite, cLabel* caption, float alpha);
void SetLookOrder(cSprite& sprite, cLabel* caption, uint16_t order);
void PlaceLook(const cPoint& absPosition, cSprite& sprite, cLabel* caption);

// The sprite's animation advances by the frame time.
void StepAnimation(cSprite& sprite);
