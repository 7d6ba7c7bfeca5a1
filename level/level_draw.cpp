// Queues everything the level shows into the render layers; each sprite and text goes to
// the layer and order key it was made with.
#include <vector>

#include "characters/nanny.h"
#include "engine/color.h"
#include "graphics/font.h"
#include "graphics/particles.h"
#include "graphics/sprite.h"
#include "level/level.h"
#include "level/objects/bonus.h"
#include "level/objects/cell.h"
#include "level/rain.h"
#include "level/rangpanel.h"
#include "level/timeindicator.h"

namespace {
// Age in milliseconds up to which a floating text keeps full opacity.
constexpr int32_t kTextFadeStartMs = 700;

void DrawShown(const std::vector<cUpgradeEntry>& entries) {
  for (const cUpgradeEntry& entry : entries) {
    if (entry.shown && entry.sprite) entry.sprite->Draw();
  }
}

// Alpha stays 1 up to age 700 and then drops by 0.001 per millisecond, so a text aged 1200 is
// drawn at 0.5 and one aged 1700 at 0. The `positive` flag picks green, otherwise red.
uint32_t TextColor(const cFloatingText& text) {
  float alpha = 1.0f;
  if (text.age > kTextFadeStartMs) alpha = 1.0f - static_cast<float>(text.age - kTextFadeStartMs) * 0.001f;
  cColor color;
  color.a = alpha;
  color.r = text.positive ? 0.1f : 1.0f;
  color.g = text.positive ? 1.0f : 0.1f;
  color.b = 0.1f;
  return ColorToArgb(color);
}

// One cText serves as a batch for all floating texts. It is emptied and refilled on each call, so
// a text that left `floatingTexts` is gone from the next frame.
void DrawFloatingTexts(cLevel& level) {
  if (!level.bigText) return;
  level.bigText->Clear();
  for (const cFloatingText& text : level.floatingTexts) {
    level.bigText->PrintScaled(cPoint{text.x, text.y}, TextColor(text), text.scale, text.text);
    if (text.emitter) text.emitter->Draw();
  }
  level.bigText->Draw();
}

void DrawTutorialTexts(cLevel& level) {
  if (!level.smallText) return;
  level.smallText->Clear();
  // With step 0 or below nothing is printed, but the Clear before and the Draw after still run,
  // which wipes the text of an earlier step.
  if (level.tutorialStep > 0) {
    for (const cDetail& detail : level.details) {
      // Several details may carry the same number, and all of them are shown together at that
      // step.
      if (detail.number != level.tutorialStep) continue;
      level.smallText->Print(cPoint{detail.x, detail.y}, 0xFFFFFFFFu, detail.text);
      for (cSprite* sprite : detail.sprites) sprite->Draw();
    }
  }
  level.smallText->Draw();
}

void DrawRain(cLevel& level) {
  if (level.rain) level.rain->Draw();
}

// The stars of bonuses that have gone go on falling where they were.
void DrawBonusEmitters(cLevel& level) {
  for (cBonus* bonus : level.bonuses) {
    if (cParticleEmitter* stars = bonus->GetEmitter()) stars->Draw();
  }
}
}  // namespace

void cLevel::Draw() {
  if (!loaded) return;
  for (cCell* cell : mainList) cell->Draw();
  for (cGraphEntry& entry : graphs) {
    if (!entry.sprite) continue;
    // Decorations animate even while the level only blinks.
    if (entry.sprite->GetAnimation()) entry.sprite->animator.Update();
    entry.sprite->Draw();
  }
  DrawShown(zoneUpgrades);
  DrawShown(backUpgrades);
  DrawShown(labelUpgrades);
  if (nanny) nanny->Draw();
  DrawFloatingTexts(*this);
  for (cQueueMark& mark : queueMarks) {
    // Shown marks are taken to fill the array from the front, so the first hidden one ends the
    // loop.
    if (!mark.shown) break;
    if (mark.sprite) mark.sprite->Draw();
  }
  // A tutorial has no time indicator, and of the panel only the combo is drawn.
  if (tutorialOn) {
    DrawTutorialTexts(*this);
    if (panel) panel->DrawCombo();
  } else {
    if (timeIndicator) timeIndicator->Draw();
    if (panel) panel->Draw();
  }
  DrawRain(*this);
  DrawBonusEmitters(*this);
}
