/*
 * Flies the hearts of a mood rise: the constructor picks a random upward velocity, then
 * UpdateHearts advances each heart by the frame's seconds and drops the expired ones. A heart owns
 * its sprite and can be moved but not copied, which lets a vector hold it by value.
 */
#include "characters/moodheart.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "characters/loadhelpers.h"
#include "graphics/animation.h"
#include "graphics/sprite.h"
#include "platform/runtime.h"

namespace {
constexpr float kSpeed = 50.0f;        // px/s
constexpr float kSpreadDegrees = 25.0f;
constexpr float kSwayRate = 18.849556f;  // three swings a second
// An acceleration in px/s²; it swings the sideways speed by about 53 px/s (1000 / 18.85).
constexpr float kSwayStrength = 1000.0f;
constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
}  // namespace

// Angles run from 65 to 115 degrees, and the sine is negated because screen y grows downward: 115
// degrees gives about (-21, -45) px/s.
cMoodHeart::cMoodHeart(cResourceRef* mood, float x, float y) {
  const bool left = platform::Rand() < platform::kRandMax / 2;
  const float spread = static_cast<float>(platform::Rand()) * kSpreadDegrees / platform::kRandMax;
  const float degrees = 90.0f + (left ? spread : -spread);
  velocity = cPoint{std::cos(degrees * kDegreesToRadians) * kSpeed,
                    -std::sin(degrees * kDegreesToRadians) * kSpeed};
  sprite = new cSprite;
  sprite->SetAnimation(mood);
  sprite->animator.frame = std::max(0, sprite->animator.frameCount - 1);
  sprite->ResetSize();
  sprite->CenterOrigin();
  sprite->SetPositionXY(x, y);
  sprite->layerId = 8;
  // Taken from the starting y and not refreshed as the heart rises.
  sprite->item.orderKey = OrderKeyForY(y);
}

cMoodHeart::~cMoodHeart() { delete sprite; }

cMoodHeart::cMoodHeart(cMoodHeart&& other) noexcept
    : life(other.life), sprite(std::exchange(other.sprite, nullptr)), velocity(other.velocity) {}

// Without the self test, the heart would keep a pointer to the sprite it just deleted.
cMoodHeart& cMoodHeart::operator=(cMoodHeart&& other) noexcept {
  if (this != &other) {
    delete sprite;
    life = other.life;
    sprite = std::exchange(other.sprite, nullptr);
    velocity = other.velocity;
  }
  return *this;
}

// Alpha follows remaining life: 2 s gives 1.0, 1 s gives 0.5. Life runs down even without a
// sprite.
bool cMoodHeart::Update(float seconds) {
  if (life > 0.0f) {
    velocity.x += std::cos(life * kSwayRate) * kSwayStrength * seconds;
    if (sprite) {
      sprite->SetAlpha(life * 0.5f);
      const cPoint& at = sprite->GetPosition();
      sprite->SetPositionXY(at.x + velocity.x * seconds, at.y + velocity.y * seconds);
    }
    life -= seconds;
  }
  return life > 0.0f;
}

void cMoodHeart::SetColor(uint32_t argb) {
  if (sprite) sprite->SetColor(argb);
}

void cMoodHeart::Draw() {
  if (sprite) sprite->Draw();
}

// remove_if shifts survivors by move assignment, keeping their order.
void UpdateHearts(std::vector<cMoodHeart>& hearts, float seconds) {
  for (cMoodHeart& heart : hearts) heart.Update(seconds);
  hearts.erase(std::remove_if(hearts.begin(), hearts.end(),
                              [](const cMoodHeart& heart) { return heart.life <= 0.0f; }),
               hearts.end());
}
