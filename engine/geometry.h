#pragma once
// The play field's geometry: points, rectangles and circles in logical pixels (y grows
// downwards), and the hit tests between them.

struct cPoint {
  float x = 0.0f;
  float y = 0.0f;
};

struct cRect {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;

  // All four edges belong to the rectangle.
  bool Contains(float x, float y) const { return left <= x && x <= right && top <= y && y <= bottom; }
  bool Contains(const cPoint& p) const { return Contains(p.x, p.y); }
  cPoint Centre() const { return cPoint{(left + right) * 0.5f, (top + bottom) * 0.5f}; }
  // Moved out by `by` on every side (in when negative).
  cRect Grown(float by) const { return cRect{left - by, top - by, right + by, bottom + by}; }
};

// A box given by its centre and half size.
struct cBox {
  float cx = 0.0f, cy = 0.0f, halfWidth = 0.0f, halfHeight = 0.0f;
};

struct cCircle {
  float x = 0.0f, y = 0.0f, radius = 0.0f;
};

// All four edges belong to the rectangle.
inline bool RectContains(const cRect& rect, const cPoint& point) { return rect.Contains(point); }
// Touching counts.
bool CircleIntersectsRect(const cBox& box, const cCircle& circle);
// The boundary counts.
bool PointInCircle(const cCircle& circle, const cPoint& point);
