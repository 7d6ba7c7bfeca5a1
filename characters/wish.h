#pragma once
// One wish of a baby bird: what it wants, how long it waits before it starts, and its bubble.
#include <cstdint>

class cSprite;

enum eWishType : int32_t {
  kWishNone = 0,
  kWishEat = 1,
  kWishDrink = 2,
  kWishSleep = 3,
  kWishParent = 4,
  kWishPlay = 5,
};

class cWish {
 public:
  cWish() = default;
  cWish(int32_t type, int32_t time) : type(type), time(time) {}
  // The bubble is the wish's own.
  ~cWish();
  cWish(const cWish&) = delete;
  cWish& operator=(const cWish&) = delete;
  cWish(cWish&& other) noexcept;
  cWish& operator=(cWish&& other) noexcept;

  void DeleteBubble();

  int16_t id = -1;  // bird index * 10 + place in the queue
  int32_t type = kWishNone;
  int32_t time = 5000;  // ms in the nest before the wish starts
  cSprite* bubble = nullptr;
  bool shown = false;
};
