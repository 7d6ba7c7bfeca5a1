#pragma once
// Colours: four floats a, r, g, b in 0..1, and the packed 0xAARRGGBB form of vertices.
#include <cstdint>

// Channels nominally 0..1, in the order a, r, g, b.
struct cColor {
  float a = 0.0f;
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
};

// Packs to 0xAARRGGBB.
uint32_t ColorToArgb(const cColor& color);
cColor ArgbToColor(uint32_t argb);
