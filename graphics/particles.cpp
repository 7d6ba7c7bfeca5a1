/*
 * Spawns, moves and draws sprites with a limited life, gathered into one render item. Each Step
 * pays out new particles for the elapsed time, then moves and ages the particles and deletes the
 * expired ones; Draw writes quads for the rest and queues the item. A particle takes its start
 * values from the emitter as it is built, so later changes to lifetime, position or speed affect
 * new particles only.
 */
#include "graphics/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/timer.h"
#include "graphics/animation.h"
#include "platform/runtime.h"

namespace {

// A new draw in 0..1 from the runtime's 15-bit generator.
float Random() { return static_cast<float>(platform::Rand()) / 32767.0f; }

// All particles of an emitter are one render item: its vertices must fit a 16-bit count.
constexpr uint16_t kMaxEmitterParticles = 16383;

}  // namespace

// A particle.

cParticle::cParticle(cParticleEmitter* owner) : emitter(owner) {
  lifetime = emitter->lifetime;
  velocity = emitter->RandomVelocity();
  quad.SetPosition(emitter->RandomPosition());
  const cAnimation* animation = emitter->GetAnimation();
  cFrameSource* frames = animation ? animation->frames : nullptr;
  if (frames) {
    animator.Init(frames->GetFrameCount(), frames->GetSpeed());
  } else {
    animator.Init(0, 0);
  }
  cPoint size;
  if (animation) animation->GetFrameSize(size, 0);
  quad.SetSize(size);
  // The origin is the centre, so a particle's position means the middle of its sprite.
  quad.SetOrigin(cPoint{size.x * 0.5f, size.y * 0.5f});
}

void cParticle::Update(float s, int32_t ms, const cPoint& acceleration) {
  age += s;
  // Velocity changes before the position, so the new speed applies to the whole step: 10 with
  // acceleration 20 over 0.5 s becomes 20 and moves the particle by 10.
  velocity.x += acceleration.x * s;
  velocity.y += acceleration.y * s;
  const cPoint& p = quad.GetPosition();
  quad.SetPosition(cPoint{p.x + velocity.x * s, p.y + velocity.y * s});
  animator.Advance(ms);
}

// The emitter.

cParticleEmitter::cParticleEmitter(const std::string& animationFile, uint16_t maxParticles)
    : maxParticles_(std::min(maxParticles, kMaxEmitterParticles)) {
  animation.AcquireAnimation(animationFile);
  const size_t n = maxParticles_;
  vertices_.reset(new cVertex[n * 4]());
  indices_.reset(new uint16_t[n * 6]);
  for (size_t i = 0; i < n * 4; ++i) vertices_[i].z = 0.5f;
  for (size_t i = 0; i < n; ++i)
    for (size_t k = 0; k < 6; ++k) indices_[i * 6 + k] = static_cast<uint16_t>(QuadIndices[k] + 4 * i);
  item.SetVertices(vertices_.get(), 0);
  item.SetIndices(indices_.get(), 0);
  item.vertexFormat = &SpriteFormat;
  item.primitive = platform::D3DPT_TRIANGLELIST;
  item.orderKey = 0;
}

cParticleEmitter::~cParticleEmitter() {
  Clear();
  animation.ReleaseAnimation();
}

cAnimation* cParticleEmitter::GetAnimation() const { return animation.GetAnimation(); }

void cParticleEmitter::Clear() {
  for (cParticle* p : particles) delete p;
  particles.clear();
}

bool cParticleEmitter::IsFinished() const { return !endless && state == kStopped && particles.empty(); }

// On a segment the four numbers are two end points, and one draw for both axes keeps the point on
// the line. In a rectangle the last two are width and height, each with its own draw.
cPoint cParticleEmitter::RandomPosition() const {
  switch (spawnMode) {
    case kOnSegment: {
      const float r = Random();
      return cPoint{spawnA + (spawnC - spawnA) * r + position.x, spawnB + (spawnD - spawnB) * r + position.y};
    }
    case kInRectangle: {
      const float r1 = Random();
      const float r2 = Random();
      return cPoint{spawnA + spawnC * r1 + position.x, spawnB + spawnD * r2 + position.y};
    }
    default:
      return position;
  }
}

cPoint cParticleEmitter::RandomVelocity() const {
  if (speedMin <= 0.0f) return fixedVelocity;
  const float r1 = Random();
  const float r2 = Random();
  const float speed = speedMin + (speedMax - speedMin) * r1;
  // The spread is centred on the angle: 90 with spread 40 gives 70 to 110 degrees.
  const float degrees = angle + (r2 - 0.5f) * spread;
  const float radians = degrees * 3.14159265f / 180.0f;
  return cPoint{std::cos(radians) * speed, std::sin(radians) * speed};
}

void cParticleEmitter::Update() {
  Step(static_cast<float>(FrameTimer.FrameSeconds()), FrameTimer.FrameMs());
}

void cParticleEmitter::Step(float s, int32_t ms) {
  remaining -= s;
  if ((remaining > 0.0f || endless) && state != kStopped) {
    // The fraction carries over, so the rate holds at different frame rates: rate 30 over 0.05 s
    // gives 1.5, one particle now and 0.5 kept.
    accumulator += static_cast<float>(rate) * s;
    while (accumulator >= 1.0f) {
      particles.push_back(new cParticle(this));
      accumulator -= 1.0f;
    }
  } else if (particles.empty() && remaining <= 0.0f && !endless) {
    // Waits for the last particle to go, so a timed emitter stops on the step after that one
    // expires.
    state = kStopped;
  }
  for (auto it = particles.begin(); it != particles.end();) {
    cParticle* p = *it;
    p->Update(s, ms, acceleration);
    if (p->age >= p->lifetime) {
      delete p;
      it = particles.erase(it);
    } else {
      ++it;
    }
  }
}

void cParticleEmitter::Draw() {
  if (particles.empty() || maxParticles_ == 0) return;
  // The list may outgrow the arrays; the oldest particles, at its front, are the ones drawn.
  const size_t n = std::min(particles.size(), static_cast<size_t>(maxParticles_));
  cAnimation* anim = GetAnimation();
  cFrameSource* frames = anim ? anim->frames : nullptr;
  // One item has one texture, so a particle's own frame can change only its UVs.
  item.texture = frames ? frames->GetTexture(0)->D3DTexture() : NullTextureRef.D3DTexture();
  size_t i = 0;
  for (auto it = particles.begin(); i < n; ++it, ++i) {
    const cParticle* p = *it;
    const cPoint& pos = p->quad.GetPosition();
    const cPoint& origin = p->quad.GetOrigin();
    const cPoint& size = p->quad.GetSize();
    // The track is read by share of life: age 0.5 of 2 s gives 0.25. A lifetime of 0 counts as the
    // end.
    const uint32_t color = colorTrack.times.empty()
                               ? fixedColor
                               : ColorToArgb(colorTrack.Evaluate(p->lifetime > 0.0f ? p->age / p->lifetime : 1.0f));
    const cUVSet* uv = frames ? frames->GetUV(p->animator.frame) : &DefaultUVSet;
    WriteQuadVertices(&vertices_[i * 4], pos.x - origin.x, pos.y - origin.y, size.x, size.y, *uv, color);
  }
  item.SetVertices(vertices_.get(), static_cast<uint16_t>(n * 4));
  item.SetIndices(indices_.get(), static_cast<uint32_t>(n * 6));
  if (g_Render) g_Render->AddToLayer(&item, layer);
}

// Times are shares of the lifetime, as Draw evaluates them. The first component is 0 at birth, 1
// from 0.1 to 0.3 and 0 again at the end; the other three stay 1.
void SetSparkleColors(cColorTrack& track) {
  track.SetMode(1);
  track.AddKey(0.0f, cColor{0.0f, 1.0f, 1.0f, 1.0f});
  track.AddKey(0.1f, cColor{1.0f, 1.0f, 1.0f, 1.0f});
  track.AddKey(0.3f, cColor{1.0f, 1.0f, 1.0f, 1.0f});
  track.AddKey(1.0f, cColor{0.0f, 1.0f, 1.0f, 1.0f});
}
