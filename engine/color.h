#pragma once
// Small value types shared by the whole game: point, rectangle, float colour, and the
// conversions and hit tests between them.
#include <cstdint>

struct cPoint {
  float x = 0.0f;
  float y = 0.0f;
};

struct cRect {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

// Channels nominally 0..1, in the order a, r, g, b.
struct cColor {
  float a = 0.0f;
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
};

// A box given by its centre and half size.
struct cBox {
  float cx = 0.0f, cy = 0.0f, halfWidth = 0.0f, halfHeight = 0.0f;
};

struct cCircle {
  float x = 0.0f, y = 0.0f, radius = 0.0f;
};

// Packs to 0xAARRGGBB.
uint32_t ColorToArgb(const cColor& color);
cColor ArgbToColor(uint32_t argb);

// All four edges belong to the rectangle.
bool RectContains(const cRect& rect, const cPoint& point);
// Touching counts.
bool CircleIntersectsRect(const cBox& box, const cCircle& circle);
// The boundary counts.
bool PointInCircle(const cCircle& circle, const cPoint& point);
