#pragma once
// One rising text of a payment: made by the nanny, owned by the level once moved there.
#include <cstdint>
#include <string>

class cParticleEmitter;

struct cFloatingText {
  float x = 0.0f;
  float y = 0.0f;
  std::string text;  // a line break starts a second line
  int32_t age = 0;   // ms, advanced by the level
  bool positive = true;
  float scale = 1.0f;  // 0 for award texts, which the level grows by age
  int16_t kind = 0;    // 0 plain, 1 Good, 2 Great, 3 Super
  cParticleEmitter* emitter = nullptr;  // the star burst of a Super text, owned by the text
};
