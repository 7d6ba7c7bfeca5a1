#include "characters/moodheart.h"

#include <utility>

#include "graphics/sprite.h"

cMoodHeart::cMoodHeart(cResourceRef*, float, float) {}

cMoodHeart::~cMoodHeart() { delete sprite; }

cMoodHeart::cMoodHeart(cMoodHeart&& other) noexcept
    : life(other.life), sprite(std::exchange(other.sprite, nullptr)), velocity(other.velocity) {}

cMoodHeart& cMoodHeart::operator=(cMoodHeart&& other) noexcept {
  if (this != &other) {
    delete sprite;
    life = other.life;
    sprite = std::exchange(other.sprite, nullptr);
    velocity = other.velocity;
  }
  return *this;
}

bool cMoodHeart::Update(float) { return false; }
void cMoodHeart::SetColor(uint32_t) {}
void cMoodHeart::Draw() {}
void UpdateHearts(std::vector<cMoodHeart>&, float) {}
