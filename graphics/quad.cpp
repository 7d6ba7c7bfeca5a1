/*
 * Writes a rectangle's four corners into vertices owned by the caller and steps an animation's
 * frame index by elapsed milliseconds. The quad setters store a value and raise a dirty flag if it
 * differs; the vertices stay stale until Update turns origin, size, scale and angle into corner
 * positions.
 */
#include "graphics/quad.h"

#include <cmath>
#include <limits>

#include "engine/timer.h"

const uint16_t QuadIndices[6] = {0, 1, 2, 2, 3, 0};

cQuad::cQuad() = default;

cQuad::cQuad(void* vertices, uint32_t stride, bool setZ) { SetVertices(vertices, stride, setZ); }

void cQuad::SetVertices(void* vertices, uint32_t stride, bool setZ) {
  if (!vertices) return;
  auto* base = static_cast<unsigned char*>(vertices);
  for (int i = 0; i < 4; ++i) {
    corner_[i] = reinterpret_cast<float*>(base + static_cast<size_t>(i) * stride);
    if (setZ) corner_[i][2] = 0.5f;
  }
  dirty_ = true;
}

namespace {
bool Same(const cPoint& a, const cPoint& b) { return a.x == b.x && a.y == b.y; }
}  // namespace

void cQuad::SetOrigin(const cPoint& origin) {
  if (Same(origin, origin_)) return;
  origin_ = origin;
  dirty_ = true;
}

void cQuad::SetSize(const cPoint& size) {
  if (Same(size, size_)) return;
  size_ = size;
  dirty_ = true;
}

void cQuad::SetPosition(const cPoint& position) {
  if (Same(position, position_)) return;
  position_ = position;
  dirty_ = true;
}

void cQuad::SetScale(const cPoint& scale) {
  if (Same(scale, scale_)) return;
  scale_ = scale;
  dirty_ = true;
}

void cQuad::SetAngle(float degrees) {
  if (degrees == angle_) return;
  angle_ = degrees;
  dirty_ = true;
}

void cQuad::SetPositionXY(float x, float y) { SetPosition(cPoint{x, y}); }
void cQuad::SetOriginXY(float x, float y) { SetOrigin(cPoint{x, y}); }

bool cQuad::Update() {
  if (!dirty_) return false;
  dirty_ = false;
  // With no vertices attached the flag is still cleared; SetVertices raises it again, so nothing
  // is lost.
  if (!corner_[0]) return true;
  const float left = -origin_.x, top = -origin_.y;
  // Corners relative to the pivot, so scaling and turning leave the pivot in place: origin (8, 8)
  // and size (16, 16) give -8 to 8 on both axes.
  const cPoint local[4] = {{left, top}, {left + size_.x, top}, {left + size_.x, top + size_.y}, {left, top + size_.y}};
  if (angle_ == 0.0f && scale_.x == 1.0f && scale_.y == 1.0f) {
    for (int i = 0; i < 4; ++i) {
      corner_[i][0] = local[i].x + position_.x;
      corner_[i][1] = local[i].y + position_.y;
    }
    return true;
  }
  // Degrees to radians. With y pointing down, 90 degrees takes (1, 0) to (0, 1), a clockwise turn.
  const float a = angle_ * 0.0174533f;
  const float s = std::sin(a), c = std::cos(a);
  for (int i = 0; i < 4; ++i) {
    const float x = local[i].x * scale_.x, y = local[i].y * scale_.y;
    corner_[i][0] = c * x - s * y + position_.x;
    corner_[i][1] = s * x + c * y + position_.y;
  }
  return true;
}

void cFrameAnimator::Init(int32_t count, int32_t ms) {
  frame = 0;
  frameCount = count;
  msPerFrame = ms;
  accumulatedMs = 0;
  steps = -1;
}

void cFrameAnimator::Update() { Advance(FrameTimer.FrameMs()); }

void cFrameAnimator::Advance(int32_t ms) {
  if (msPerFrame == 0) return;
  // Summed in 64 bits and capped, since a huge frame time could overflow the 32-bit accumulator.
  const int64_t sum = static_cast<int64_t>(accumulatedMs) + ms;
  accumulatedMs = static_cast<int32_t>(sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : sum);
  // An animation without frames stays on frame 0.
  const int32_t last = frameCount > 0 ? frameCount - 1 : 0;
  if (msPerFrame > 0) {
    // A long frame may take several steps: at 40 ms per frame, 30 stored plus 60 new gives two
    // steps and leaves 10.
    while (accumulatedMs >= msPerFrame) {
      accumulatedMs -= msPerFrame;
      if (steps > 0) --steps;
      // At zero steps the time is still used up but the frame holds.
      if (steps != 0 && ++frame >= frameCount) frame = 0;
    }
  } else {
    // Compared as a difference so that the most negative speed cannot overflow.
    while (accumulatedMs + msPerFrame >= 0) {
      accumulatedMs += msPerFrame;
      if (steps > 0) --steps;
      if (steps != 0 && --frame < 0) frame = last;
    }
  }
}
