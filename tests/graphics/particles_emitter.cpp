// Particle emitters: where particles appear and how they fly, how many are drawn, their
// colour, and when an emitter counts as stopped.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/color.h"
#include "graphics/particles.h"
#include "platform/runtime.h"

namespace {

// The draws the emitter will take after SeedRand(seed).
std::vector<float> Draws(uint32_t seed, int n) {
  platform::SeedRand(seed);
  std::vector<float> r;
  for (int i = 0; i < n; ++i) r.push_back(static_cast<float>(platform::Rand()) / 32767.0f);
  // Seeding again rewinds the generator, so the code under test meets the same values that were
  // just collected. Nothing else may draw in between.
  platform::SeedRand(seed);
  return r;
}

// One particle per step of one second, lifetime long enough to keep them all.
void EmitOnePerStep(cParticleEmitter& e) {
  // A rate of 1 over a one-second step makes exactly one particle due. The time left is renewed on
  // each call, so repeated calls keep emitting, and the state must be set because a new emitter is
  // stopped.
  e.rate = 1;
  e.lifetime = 1000.0f;
  e.remaining = 1000.0f;
  e.state = 0;
  e.Step(1.0f, 1000);
}

TEST(ParticlesEmitter, Defaults) {
  cParticleEmitter e("Data/none.ani", 8);
  EXPECT_EQ(e.state, cParticleEmitter::kStopped);
  EXPECT_EQ(e.rate, 10);
  EXPECT_EQ(e.fixedColor, 0x0FFFFFFFu);
  EXPECT_EQ(e.speedMin, -1.0f);
  EXPECT_EQ(e.lifetime, 0.0f);
  EXPECT_EQ(e.layer, 0u);
  EXPECT_EQ(e.item.vertexFormat, &SpriteFormat);
  EXPECT_TRUE(e.IsFinished());
  // The eighth quad starts at index 7 x 6 = 42 and at vertex 7 x 4 = 28, so its indices are 0, 1,
  // 2, 2, 3, 0 with 28 added.
  const uint16_t* idx = static_cast<const uint16_t*>(e.item.indices);
  const uint16_t last[6] = {28, 29, 30, 30, 31, 28};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(idx[42 + k], last[k]);
}

TEST(ParticlesEmitter, SpawnInsideTheRectangle) {
  cParticleEmitter e("Data/none.ani", 8);
  e.spawnMode = cParticleEmitter::kInRectangle;
  e.spawnA = -20;
  e.spawnB = -10;
  e.spawnC = 40;
  e.spawnD = 20;
  e.position = {300, 200};
  const std::vector<float> r = Draws(1234, 2);
  const cPoint first = e.RandomPosition();
  EXPECT_FLOAT_EQ(first.x, 300 - 20 + 40 * r[0]);  // x takes the first draw
  EXPECT_FLOAT_EQ(first.y, 200 - 10 + 20 * r[1]);
  // The offsets are relative to the position: x runs from 300 - 20 = 280 to 280 + 40 = 320, y from
  // 190 to 210. Both ends are allowed, as a draw can be exactly 0 or 1.
  for (int i = 0; i < 500; ++i) {
    const cPoint p = e.RandomPosition();
    ASSERT_GE(p.x, 280.0f);
    ASSERT_LE(p.x, 320.0f);
    ASSERT_GE(p.y, 190.0f);
    ASSERT_LE(p.y, 210.0f);
  }
}

TEST(ParticlesEmitter, SpawnOnTheSegmentAndAtThePosition) {
  cParticleEmitter e("Data/none.ani", 8);
  e.position = {10, 20};
  EXPECT_FLOAT_EQ(e.RandomPosition().x, 10.0f);
  e.spawnMode = 7;  // unknown modes spawn at the position
  EXPECT_FLOAT_EQ(e.RandomPosition().y, 20.0f);
  e.spawnMode = cParticleEmitter::kOnSegment;
  e.position = {0, 0};
  e.spawnC = 800;
  const std::vector<float> r = Draws(99, 2);
  const cPoint p = e.RandomPosition();
  EXPECT_FLOAT_EQ(p.x, 800 * r[0]);
  EXPECT_FLOAT_EQ(p.y, 0.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(platform::Rand()) / 32767.0f, r[1]);  // one draw for both coordinates
}

TEST(ParticlesEmitter, VelocityIsDrawnBeforePosition) {
  cParticleEmitter e("Data/none.ani", 8);
  e.speedMin = 240;
  e.speedMax = 800;
  e.angle = 90;
  e.spread = 0;
  e.spawnMode = cParticleEmitter::kInRectangle;
  e.spawnC = 100;
  e.spawnD = 100;
  e.lifetime = 10;
  e.remaining = 10;
  e.state = 0;
  // The order of the draws is part of the contract: r[0] sets the speed and r[2] and r[3] the
  // position. r[1] is used up between them even though the spread is 0, so skipping it would shift
  // the position.
  const std::vector<float> r = Draws(7, 4);
  e.rate = 1;
  e.Step(1.0f, 1000);
  ASSERT_EQ(e.particles.size(), 1u);
  const cParticle& p = *e.particles.front();
  EXPECT_NEAR(p.velocity.x, 0.0f, 1e-3f);  // straight down the screen
  EXPECT_FLOAT_EQ(p.velocity.y, 240 + 560 * r[0]);
  // Spawned at (r[2] x 100, r[3] x 100), then moved for the step's second at the new velocity.
  EXPECT_NEAR(p.quad.GetPosition().x, 100 * r[2] + p.velocity.x, 1e-3f);
  EXPECT_FLOAT_EQ(p.quad.GetPosition().y, 100 * r[3] + p.velocity.y);
  EXPECT_FLOAT_EQ(p.age, 1.0f);
}

TEST(ParticlesEmitter, FixedVelocityAndAcceleration) {
  cParticleEmitter e("Data/none.ani", 8);
  e.fixedVelocity = {10, 0};
  e.acceleration = {0, 100};
  e.position = {50, 50};
  e.lifetime = 10;
  e.remaining = 10;
  e.state = 0;
  e.rate = 2;
  // Two per second for half a second gives one particle. Its velocity becomes 100 x 0.5 = 50
  // first, so y moves from 50 to 50 + 50 x 0.5 = 75; moving before accelerating would leave it at
  // 50.
  e.Step(0.5f, 500);
  ASSERT_EQ(e.particles.size(), 1u);
  const cParticle& p = *e.particles.front();
  EXPECT_FLOAT_EQ(p.velocity.y, 50.0f);
  EXPECT_FLOAT_EQ(p.quad.GetPosition().x, 55.0f);
  EXPECT_FLOAT_EQ(p.quad.GetPosition().y, 75.0f);  // the new velocity moves it
}

TEST(ParticlesEmitter, OnlyTheOldestMaxParticlesAreDrawn) {
  cParticleEmitter e("Data/none.ani", 10);
  for (int i = 0; i < 15; ++i) {
    // The x coordinate marks the order of birth, so the vertices show which particles were drawn.
    e.position = {static_cast<float>(i), 0};
    EmitOnePerStep(e);
  }
  ASSERT_EQ(e.particles.size(), 15u);
  e.Draw();
  // Fifteen particles live but ten fit: 10 x 4 vertices and 10 x 6 indices. The limit applies to
  // drawing, not to the list.
  EXPECT_EQ(e.item.vertexCount, 40);
  EXPECT_EQ(e.item.indexCount, 60u);
  const cVertex* v = e.GetVertices();
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(v[i * 4].x, static_cast<float>(i)) << "slot " << i;
    EXPECT_EQ(v[i * 4].color, 0x0FFFFFFFu);
    EXPECT_EQ(v[i * 4].z, 0.5f);
  }
}

TEST(ParticlesEmitter, ColourTrackOverLife) {
  cParticleEmitter e("Data/none.ani", 4);
  e.colorTrack.AddKey(0.0f, cColor{1, 1, 0, 0});
  EmitOnePerStep(e);
  e.Draw();
  // cColor takes alpha first, so {1, 1, 0, 0} is opaque red.
  EXPECT_EQ(e.GetVertices()[3].color, 0xFFFF0000u);  // one key: that colour for the whole life

  cParticleEmitter fade("Data/none.ani", 4);
  fade.colorTrack.AddKey(0.0f, cColor{1, 1, 1, 1});
  fade.colorTrack.AddKey(1.0f, cColor{0, 1, 1, 1});
  fade.rate = 1;
  fade.lifetime = 4.0f;
  fade.remaining = 10.0f;
  fade.state = 0;
  fade.Step(1.0f, 1000);
  fade.Step(1.0f, 1000);  // age 2 of 4
  fade.Draw();
  // Halfway through life alpha is 0.5, and 0.5 x 255 = 127.5 must come out as 0x80, not 0x7F.
  EXPECT_EQ(fade.GetVertices()[0].color >> 24, 0x80u);
}

TEST(ParticlesEmitter, LifetimeZeroDiesAtOnce) {
  cParticleEmitter e("Data/none.ani", 4);
  e.rate = 100;
  e.remaining = 1;
  e.state = 0;
  // Ten particles are due in this step, yet none may survive it: age is checked against the
  // lifetime in the step of birth.
  e.Step(0.1f, 100);
  EXPECT_TRUE(e.particles.empty());
  e.Draw();
  EXPECT_EQ(e.item.vertexCount, 0);
}

TEST(ParticlesEmitter, RateCarriesTheFraction) {
  cParticleEmitter e("Data/none.ani", 64);
  e.rate = 25;
  e.lifetime = 100;
  e.remaining = 100;
  e.state = 0;
  size_t before = 0;
  // Each frame is due 25 / 60, about 0.42 of a particle. Dropping that fraction would emit nothing
  // at all, and rounding it up would emit 60.
  for (int frame = 0; frame < 60; ++frame) {
    e.Step(1.0f / 60.0f, 16);
    const size_t now = e.particles.size();
    ASSERT_LE(now - before, 1u) << "frame " << frame;
    before = now;
  }
  // Rounding in the summed fractions may leave the 25th particle just short of due, so 24 is
  // accepted too.
  EXPECT_GE(e.particles.size(), 24u);
  EXPECT_LE(e.particles.size(), 25u);

  cParticleEmitter none("Data/none.ani", 4);
  none.rate = 0;
  none.remaining = 10;
  none.state = 0;
  for (int i = 0; i < 100; ++i) none.Step(0.1f, 100);
  EXPECT_TRUE(none.particles.empty());
}

TEST(ParticlesEmitter, StoppedOnlyOnTheFrameAfterTheListEmpties) {
  cParticleEmitter e("Data/none.ani", 8);
  e.rate = 4;
  e.lifetime = 1.0f;
  e.remaining = 0.5f;
  e.state = 1;
  e.Step(0.25f, 250);  // one particle
  e.Step(0.25f, 250);  // time out: no new ones
  ASSERT_EQ(e.particles.size(), 1u);
  EXPECT_EQ(e.state, 1);
  e.Step(0.25f, 250);
  e.Step(0.25f, 250);  // the particle reaches its lifetime and goes
  EXPECT_TRUE(e.particles.empty());
  // The step that removes the last particle leaves the state alone; the next step finds the list
  // empty and stops. An owner polling IsFinished() therefore sees it one frame late.
  EXPECT_EQ(e.state, 1);
  EXPECT_FALSE(e.IsFinished());
  e.Step(0.25f, 250);
  EXPECT_EQ(e.state, cParticleEmitter::kStopped);
  EXPECT_TRUE(e.IsFinished());
}

TEST(ParticlesEmitter, EndlessNeverStops) {
  cParticleEmitter e("Data/none.ani", 8);
  e.endless = true;
  e.state = 0;
  e.rate = 0;
  for (int i = 0; i < 50; ++i) e.Step(1.0f, 1000);
  EXPECT_EQ(e.state, 0);
  EXPECT_FALSE(e.IsFinished());
  // The endless flag outranks the state: even a stopped emitter with no particles does not count
  // as finished.
  e.state = cParticleEmitter::kStopped;
  EXPECT_FALSE(e.IsFinished());
}

TEST(ParticlesEmitter, StoppedByTheOwnerLetsParticlesFinish) {
  cParticleEmitter e("Data/none.ani", 8);
  EmitOnePerStep(e);
  e.state = cParticleEmitter::kStopped;
  // No new particle appears although one would be due, and the old one lives on because its
  // lifetime is 1000. Being finished takes both the stopped state and an empty list, which Clear()
  // supplies.
  e.Step(1.0f, 1000);
  EXPECT_EQ(e.particles.size(), 1u);
  EXPECT_FALSE(e.IsFinished());
  e.Clear();
  EXPECT_TRUE(e.IsFinished());
}

TEST(ParticlesEmitter, CapacityFitsOneRenderItem) {
  cParticleEmitter e("Data/none.ani", 65535);
  // At four vertices per particle, 65535 / 4 gives 16383, so the vertex count still fits sixteen
  // bits.
  EXPECT_EQ(e.GetMaxParticles(), 16383);
}

}  // namespace
