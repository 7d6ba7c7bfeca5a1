#pragma once
// A heart that rises, sways and fades from a bird whose mood went up.
#include <cstdint>
#include <vector>

#include "engine/geometry.h"

class cResourceRef;
class cSprite;

class cMoodHeart {
 public:
  static constexpr float kLife = 2.0f;  // seconds

  cMoodHeart() = default;
  // A heart on the last frame of `mood`, leaving (x, y) upward within 25 degrees of straight up.
  cMoodHeart(cResourceRef* mood, float x, float y);
  ~cMoodHeart();
  cMoodHeart(const cMoodHeart&) = delete;
  cMoodHeart& operator=(const cMoodHeart&) = delete;
  cMoodHeart(cMoodHeart&& other) noexcept;
  cMoodHeart& operator=(cMoodHeart&& other) noexcept;

  // Fades, sways and moves; false once its life is over.
  bool Update(float seconds);
  void SetColor(uint32_t argb);
  void Draw();

  float life = kLife;
  cSprite* sprite = nullptr;  // owned
  cPoint velocity;            // px/s
};

// Flies every heart and deletes those whose life ended.
void UpdateHearts(std::vector<cMoodHeart>& hearts, float seconds);
