/*
 * Moving a wish hands its bubble over and nulls the source, so the sprite is deleted once.
 */
#include "characters/wish.h"

#include <utility>

#include "graphics/sprite.h"

cWish::~cWish() { DeleteBubble(); }

cWish::cWish(cWish&& other) noexcept
    : id(other.id), type(other.type), time(other.time), bubble(other.bubble), shown(other.shown) {
  other.bubble = nullptr;
}

cWish& cWish::operator=(cWish&& other) noexcept {
  // Without this test, moving a wish onto itself would delete its own bubble.
  if (this != &other) {
    DeleteBubble();
    id = other.id;
    type = other.type;
    time = other.time;
    bubble = std::exchange(other.bubble, nullptr);
    shown = other.shown;
  }
  return *this;
}

void cWish::DeleteBubble() {
  delete bubble;
  bubble = nullptr;
}
