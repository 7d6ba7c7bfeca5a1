#pragma once
// Particle emitters: small animated quads that appear at a point, on a segment or in a
// rectangle, fly, change colour over their life and are drawn as one render item.
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/keytrack.h"
#include "graphics/quad.h"
#include "graphics/render.h"
#include "graphics/resource.h"

class cParticleEmitter;

class cParticle {
 public:
  explicit cParticle(cParticleEmitter* emitter);
  // s seconds and ms whole milliseconds of the frame.
  void Update(float s, int32_t ms, const cPoint& acceleration);

  cParticleEmitter* emitter;
  cQuad quad;  // position, size and origin; centred on its position
  cFrameAnimator animator;
  float age = 0.0f;
  float lifetime = 0.0f;
  cPoint velocity;
};

// Owners configure an emitter through its public fields, start it by setting position,
// remaining (or endless) and a state other than kStopped, and call Update every frame.
class cParticleEmitter {
 public:
  static constexpr uint8_t kStopped = 2;
  enum SpawnMode : uint8_t { kAtPosition = 0, kOnSegment = 1, kInRectangle = 2 };

  cParticleEmitter(const std::string& animationFile, uint16_t maxParticles);
  ~cParticleEmitter();
  cParticleEmitter(const cParticleEmitter&) = delete;
  cParticleEmitter& operator=(const cParticleEmitter&) = delete;

  // One frame by FrameTimer.
  void Update();
  // One frame of s seconds and ms whole milliseconds.
  void Step(float s, int32_t ms);
  void Draw();
  void Clear();
  bool IsFinished() const;

  cPoint RandomPosition() const;
  cPoint RandomVelocity() const;

  cAnimation* GetAnimation() const;
  uint16_t GetMaxParticles() const { return maxParticles_; }
  const cVertex* GetVertices() const { return vertices_.get(); }

  cResourceRef animation;
  uint32_t layer = 0;
  cRenderItem item;  // its vertex format and order key are the owner's to set
  std::list<cParticle*> particles;  // oldest first
  float lifetime = 0.0f;
  uint8_t spawnMode = kAtPosition;
  // Segment (a, b) to (c, d), or the rectangle at corner (a, b) of width c and height d,
  // both relative to the position.
  float spawnA = 0.0f, spawnB = 0.0f, spawnC = 0.0f, spawnD = 0.0f;
  cPoint acceleration;   // px/s^2
  cPoint fixedVelocity;  // px/s, used while speedMin <= 0
  float speedMin = -1.0f;
  float speedMax = 0.0f;
  float angle = 0.0f;   // degrees, 0 right, 90 down the screen
  float spread = 0.0f;  // degrees around the angle
  cColorTrack colorTrack{1};
  uint32_t fixedColor = 0x0FFFFFFFu;  // while the track is empty
  cPoint position;
  int32_t rate = 10;  // particles per second
  float accumulator = 0.0f;
  float remaining = 0.0f;  // emitting seconds left
  uint8_t state = kStopped;
  bool endless = false;

 private:
  uint16_t maxParticles_;
  std::unique_ptr<cVertex[]> vertices_;
  std::unique_ptr<uint16_t[]> indices_;
};

// The game's sparkles: white that fades in over the first tenth of a particle's life, stays,
// and fades out after 0.3 of it (linear).
void SetSparkleColors(cColorTrack& track);
