// Emitters with a real animation: the particles' size, frames and texture, and the one item.
#include <gtest/gtest.h>

#include "graphics/particles.h"
#include "sprite_fixture.h"

namespace {

class ParticlesDraw : public GraphicsTest {};

TEST_F(ParticlesDraw, ParticlesShowTheirOwnFrameOfOneTexture) {
  StartRenderer();
  WriteTga("star.tga", 64, 16);
  WriteText("star.ani", "type=grid\ncols=4\nrows=1\nwidth=16\nheight=16\nspeed=100\n[t]\nstar.tga\n");
  cParticleEmitter e("star.ani", 4);
  e.layer = 5;
  e.item.vertexFormat = &AdditiveFormat;
  e.item.orderKey = 9;
  e.position = {100, 100};
  e.lifetime = 10;
  e.remaining = 10;
  e.state = 0;
  e.rate = 1;
  e.Step(0.2f, 200);  // no particle yet
  e.Step(0.8f, 800);  // the first, born this step: frame 8 mod 4 = 0
  e.rate = 0;
  e.Step(0.25f, 250);  // 1050 ms: frame 2
  ASSERT_EQ(e.particles.size(), 1u);
  const cParticle& p = *e.particles.front();
  EXPECT_EQ(p.quad.GetSize().x, 16.0f);
  EXPECT_EQ(p.quad.GetOrigin().x, 8.0f);
  EXPECT_EQ(p.animator.frame, 2);
  e.Draw();
  const auto draws = Frame();
  ASSERT_EQ(draws.size(), 1u);
  const cVertex tl = RecordedVertex(*draws[0], 0), br = RecordedVertex(*draws[0], 2);
  EXPECT_EQ(tl.x, 92.0f);  // centred on its position
  EXPECT_EQ(br.y, 108.0f);
  EXPECT_FLOAT_EQ(tl.u, 0.5f);
  EXPECT_FLOAT_EQ(br.u, 0.75f);
  EXPECT_EQ(e.item.texture, e.GetAnimation()->frames->GetTexture(0)->D3DTexture());
  EXPECT_NE(e.item.texture, nullptr);
}

TEST_F(ParticlesDraw, NoLayerNoDraw) {
  StartRenderer();
  cParticleEmitter e("missing.ani", 4);
  EXPECT_EQ(e.GetAnimation(), &DefaultAnimation);
  e.layer = 42;
  e.lifetime = 10;
  e.remaining = 10;
  e.state = 0;
  e.Step(1.0f, 1000);
  ASSERT_FALSE(e.particles.empty());
  e.Draw();
  EXPECT_TRUE(Frame().empty());
}

}  // namespace
