/*
 * Hit tests that compare squared distances with the squared radius, which spares the square root.
 */
#include "engine/geometry.h"

// An axis on which the centre lies within the box adds nothing; gaps of 3 and 4 add up to 25,
// which just touches radius 5.
bool CircleIntersectsRect(const cBox& box, const cCircle& circle) {
  float d = 0.0f;
  auto axis = [&d](float centre, float half, float value) {
    float nearEdge = centre - half;
    float farEdge = centre + half;
    if (value < nearEdge) d += (nearEdge - value) * (nearEdge - value);
    else if (value > farEdge) d += (value - farEdge) * (value - farEdge);
  };
  axis(box.cx, box.halfWidth, circle.x);
  axis(box.cy, box.halfHeight, circle.y);
  return d <= circle.radius * circle.radius;
}

bool PointInCircle(const cCircle& circle, const cPoint& p) {
  float dx = p.x - circle.x;
  float dy = p.y - circle.y;
  return dx * dx + dy * dy <= circle.radius * circle.radius;
}
