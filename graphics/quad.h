#pragma once
// Quads: texture coordinates of four corners, the two triangles that cover them, the corner
// maths of a positioned, scaled and turned rectangle, and the frame stepper of animations.
#include <cstdint>

#include "engine/geometry.h"

struct cTexCoord {
  float u = 0.0f;
  float v = 0.0f;
};

// Corners in the order top-left, top-right, bottom-right, bottom-left.
struct cUVSet {
  cTexCoord corner[4];
};

extern cUVSet DefaultUVSet;  // (0,0) (1,0) (1,1) (0,1)
extern cUVSet MirrorUVSetH;  // mirrored in u
extern cUVSet MirrorUVSetV;  // mirrored in v

// The two triangles of a quad whose corners run top-left, top-right, bottom-right, bottom-left.
extern const uint16_t QuadIndices[6];

// Four corners written straight into the x and y of an owner's vertices; recomputed only
// after something changed.
class cQuad {
 public:
  cQuad();
  // Corner i is the vertex at vertices + i * stride bytes; setZ makes the four z values 0.5.
  cQuad(void* vertices, uint32_t stride, bool setZ);

  void SetVertices(void* vertices, uint32_t stride, bool setZ);

  void SetOrigin(const cPoint& origin);
  void SetSize(const cPoint& size);
  void SetPosition(const cPoint& position);
  void SetScale(const cPoint& scale);
  void SetAngle(float degrees);
  void SetPositionXY(float x, float y);
  void SetOriginXY(float x, float y);

  const cPoint& GetPosition() const { return position_; }
  const cPoint& GetOrigin() const { return origin_; }
  const cPoint& GetSize() const { return size_; }
  const cPoint& GetScale() const { return scale_; }
  float GetAngle() const { return angle_; }
  bool IsDirty() const { return dirty_; }

  // Recomputes the corners when something changed; true when it did.
  bool Update();

 protected:
  float* corner_[4] = {nullptr, nullptr, nullptr, nullptr};  // x of each corner's vertex; y follows
  cPoint origin_;    // the pivot, from the unrotated top-left corner
  cPoint size_;
  cPoint position_;  // where the pivot stands
  cPoint scale_{1.0f, 1.0f};
  float angle_ = 0.0f;  // degrees, clockwise on screen
  bool dirty_ = false;
};

// Steps an animation's frame index by the frame time.
class cFrameAnimator {
 public:
  void Init(int32_t count, int32_t msPerFrame);
  // -1 endless; n > 0 allows n more frame changes, the last of which is consumed without one.
  void SetSteps(int32_t n) { steps = n; }
  // One step by FrameTimer's milliseconds.
  void Update();
  // One step by the given milliseconds.
  void Advance(int32_t ms);

  int32_t frame = 0;
  int32_t frameCount = 0;
  int32_t msPerFrame = 0;  // negative runs backwards, 0 is frozen
  int32_t accumulatedMs = 0;
  int32_t steps = -1;
};
