// Sprites: colour, loading by extension, sizes, and what they queue into a layer.
#include <gtest/gtest.h>

#include "graphics/sprite.h"
#include "sprite_fixture.h"

namespace {

// Loads sprites from small files, draws them into a layer and checks the recorded quads. A sprite
// shows either a texture or an animation, and loading one kind drops the other. Draw works out the
// four corners from position and size, takes the texture coordinates of the current frame and
// queues the sprite's item; Frame then flushes it and returns the draws. The renderer has to be
// started before a sprite loads, while colour, UVs and origin work without it.
class SpriteDraw : public GraphicsTest {};

// Alpha is clamped to 0..1, scaled by 255 and cut off: 0.5 gives 127.5 and so 0x7F, 0.999 gives
// 254.7 and so 0xFE. The cases run on one sprite, so 1.0 after 0.5 also shows that the old alpha
// is replaced, not multiplied.
TEST(SpriteColour, AlphaOnlyTouchesTheAlphaByte) {
  cSprite s;
  for (const cVertex& v : s.vertices) {
    EXPECT_EQ(v.color, 0xFFFFFFFFu);
    EXPECT_EQ(v.z, 0.5f);
  }
  s.SetColor(0x80123456);
  const struct {
    float alpha;
    uint32_t color;
  } cases[] = {{0.5f, 0x7F123456}, {1.0f, 0xFF123456}, {0.0f, 0x00123456},
               {2.0f, 0xFF123456}, {-1.0f, 0x00123456}, {0.999f, 0xFE123456}};
  for (const auto& c : cases) {
    s.SetAlpha(c.alpha);
    for (const cVertex& v : s.vertices) EXPECT_EQ(v.color, c.color) << c.alpha;
  }
}

TEST(SpriteColour, UVsAndCentre) {
  cSprite s;
  s.SetUV(MirrorUVSetV);
  EXPECT_EQ(s.vertices[0].v, 1.0f);
  EXPECT_EQ(s.vertices[2].v, 0.0f);
  s.SetSize({20, 10});
  // Takes half the size at the time of the call, so SetSize has to come first.
  s.CenterOrigin();
  EXPECT_EQ(s.GetOrigin().x, 10.0f);
  EXPECT_EQ(s.GetOrigin().y, 5.0f);
}

TEST_F(SpriteDraw, TextureSpriteQueuesItsQuad) {
  StartRenderer();
  WriteTga("Gfx/box.tga", 40, 20);
  cSprite s;
  s.Load("Gfx/box.tga");
  ASSERT_NE(s.GetTextureRef(), nullptr);
  EXPECT_EQ(s.GetAnimationRef(), nullptr);
  EXPECT_EQ(s.GetSize().x, 40.0f);
  EXPECT_EQ(s.GetSize().y, 20.0f);
  EXPECT_NE(s.item.texture, nullptr);
  s.SetPosition({100, 200});
  s.layerId = 5;
  s.Draw();
  const auto draws = Frame();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->indices.size(), 6u);
  // Vertex 2 is the bottom-right corner, position plus size: 100 + 40 and 200 + 20.
  const cVertex br = RecordedVertex(*draws[0], 2);
  EXPECT_EQ(br.x, 140.0f);
  EXPECT_EQ(br.y, 220.0f);
  EXPECT_EQ(br.u, 1.0f);
  EXPECT_EQ(br.color, 0xFFFFFFFFu);
}

TEST_F(SpriteDraw, LoadPicksTheKindByExtension) {
  StartRenderer();
  WriteTga("a.png", 4, 4);  // decoded by content
  WriteText("b.ANI", "type=grid\ncols=1\nrows=1\nwidth=4\nheight=4\n[t]\na.png\n");
  cSprite s;
  // The extension is matched without regard to case, so .ANI is read as an animation.
  s.Load("b.ANI");
  EXPECT_NE(s.GetAnimationRef(), nullptr);
  EXPECT_EQ(s.GetTextureRef(), nullptr);
  s.Load("a.png");
  EXPECT_NE(s.GetTextureRef(), nullptr);
  EXPECT_EQ(s.GetAnimationRef(), nullptr);
  EXPECT_TRUE(g_Render->animationManager.resources.empty());  // the owned animation went
  s.Load("noextension");
  EXPECT_NE(s.GetTextureRef(), nullptr);  // nothing changed
}

// A sprite with nothing loaded, an id without a layer and a null layer each end the draw quietly.
TEST_F(SpriteDraw, NothingToShowOrNoLayerQueuesNothing) {
  StartRenderer();
  cSprite empty;
  empty.Draw(5);
  WriteTga("t.tga", 4, 4);
  cSprite lost;
  lost.LoadTexture("t.tga");
  lost.Draw(77);
  lost.DrawInto(nullptr);
  EXPECT_TRUE(Frame().empty());
  EXPECT_TRUE(g_Render->FindLayer(5)->items.empty());
}

TEST_F(SpriteDraw, AnimatedSpriteShowsTheAnimatorsFrame) {
  StartRenderer();
  WriteTga("sheet.tga", 256, 64);
  WriteText("w.ani", "type=grid\ncols=4\nrows=2\nwidth=64\nheight=32\nspeed=100\n[t]\nsheet.tga\n");
  cSprite s;
  s.LoadAnimation("w.ani");
  EXPECT_EQ(s.animator.frameCount, 8);
  EXPECT_EQ(s.animator.msPerFrame, 100);
  EXPECT_EQ(s.GetSize().x, 64.0f);
  s.animator.Advance(520);  // frame 5, 20 ms kept
  EXPECT_EQ(s.animator.frame, 5);
  s.SetPosition({10, 10});
  s.Draw(5);
  const auto draws = Frame();
  ASSERT_EQ(draws.size(), 1u);
  const cVertex tl = RecordedVertex(*draws[0], 0), br = RecordedVertex(*draws[0], 2);
  // Frame 5 of 4 columns is row 1, column 1. On the 256 by 64 sheet its 64 by 32 cell spans u from
  // 64/256 to 128/256 and v from 32/64 to 64/64.
  EXPECT_FLOAT_EQ(tl.u, 0.25f);
  EXPECT_FLOAT_EQ(tl.v, 0.5f);
  EXPECT_FLOAT_EQ(br.u, 0.5f);
  EXPECT_FLOAT_EQ(br.v, 1.0f);
  EXPECT_EQ(br.x, 74.0f);
  EXPECT_EQ(s.item.texture, s.GetAnimation()->frames->GetTexture(5)->D3DTexture());
}

TEST_F(SpriteDraw, SharedAnimationKeepsTheFrameInRange) {
  StartRenderer();
  WriteTga("sheet.tga", 64, 16);
  WriteText("two.ani", "type=grid\ncols=2\nrows=1\nwidth=32\nheight=16\nspeed=10\n[t]\nsheet.tga\n");
  cResourceRef shared;
  shared.AcquireAnimation("two.ani");
  cSprite s;
  s.animator.frame = 6;
  s.animator.accumulatedMs = 3;
  s.SetAnimation(&shared);
  // Frame 6 is clamped to the last of the two frames, not wrapped, which would give 0.
  EXPECT_EQ(s.animator.frame, 1);
  EXPECT_EQ(s.animator.accumulatedMs, 3);  // kept
  EXPECT_EQ(s.GetSize().x, 32.0f);
  s.SetAnimation(nullptr);
  EXPECT_EQ(shared.resource->refCount, 1u);  // shared handles are never released by the sprite
}

// Having an animation is enough to queue a quad, even one of zero size without a texture. A sprite
// with nothing loaded queues none.
TEST_F(SpriteDraw, AnimationWithoutFramesDrawsAnEmptyQuad) {
  StartRenderer();
  WriteText("none.ani", "type=other\n");
  cSprite s;
  s.animator.frame = 3;
  s.LoadAnimation("none.ani");
  EXPECT_EQ(s.animator.frame, 0);
  EXPECT_EQ(s.animator.frameCount, 0);
  s.animator.msPerFrame = -10;  // even stepped backwards the frame stays 0
  s.animator.Advance(100);
  EXPECT_EQ(s.animator.frame, 0);
  s.Draw(5);
  const auto draws = Frame();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(s.GetSize().x, 0.0f);
  EXPECT_EQ(s.item.texture, nullptr);

  cSprite missing;
  missing.LoadAnimation("nowhere.ani");
  EXPECT_EQ(missing.GetAnimation(), &DefaultAnimation);
  missing.Draw(5);
  EXPECT_EQ(Frame().size(), 1u);
}

// Draw computes the corners from the stored size and then takes over the size of the shown frame.
// Going from the 10-pixel to the 20-pixel frame therefore lags by one draw.
TEST_F(SpriteDraw, ResizeShowsFromTheNextDraw) {
  StartRenderer();
  WriteTga("a.tga", 10, 10);
  WriteTga("b.tga", 20, 20);
  WriteText("ab.ani", "type=frames\n[f]\na.tga\nb.tga\n");
  cSprite s;
  s.LoadAnimation("ab.ani");
  s.animator.frame = 1;
  s.Draw(5);
  EXPECT_EQ(RecordedVertex(*Frame()[0], 2).x, 10.0f);  // corners computed before the new size
  s.Draw(5);
  EXPECT_EQ(RecordedVertex(*Frame()[0], 2).x, 20.0f);
}

}  // namespace
