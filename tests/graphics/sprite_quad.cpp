// Quad corners, the texture-coordinate sets and the frame animator.
#include <gtest/gtest.h>

#include "graphics/quad.h"

namespace {

// Checks the quad's corner positions, the texture-coordinate tables with the index list, and the
// animator's arithmetic, all in memory with no device. A quad writes into a caller's vertex array
// through a stride, so this bare position struct is enough. Setters only mark the quad, and the
// array changes at the next Update.
struct Corner {
  float x, y, z;
};

// `expected` holds x, y pairs in corner order: top left, top right, bottom right, bottom left of
// the unturned quad.
void ExpectCorners(const Corner (&c)[4], const float (&expected)[8], float tolerance) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(c[i].x, expected[i * 2], tolerance) << "corner " << i;
    EXPECT_NEAR(c[i].y, expected[i * 2 + 1], tolerance) << "corner " << i;
  }
}

TEST(SpriteQuad, CornersAroundThePivot) {
  Corner c[4] = {};
  cQuad quad(c, sizeof(Corner), true);
  quad.SetPosition({100, 50});
  quad.SetOrigin({10, 5});
  quad.SetSize({20, 10});
  EXPECT_TRUE(quad.Update());
  // The origin is the pivot inside the quad and lands on the position: left is 100 - 10 = 90, top
  // is 50 - 5 = 45.
  ExpectCorners(c, {90, 45, 110, 45, 110, 55, 90, 55}, 0.0f);
  for (const Corner& k : c) EXPECT_EQ(k.z, 0.5f);

  // A quarter turn clockwise on a screen whose y grows downwards.
  quad.SetAngle(90);
  EXPECT_TRUE(quad.Update());
  // The turn maps an offset (x, y) from the pivot to (-y, x), so corner 0 at (-10, -5) goes to (5,
  // -10), which is (105, 40).
  ExpectCorners(c, {105, 40, 105, 60, 95, 60, 95, 40}, 1e-3f);

  // Scale acts in the quad's own axes before the turn.
  quad.SetScale({2, 1});
  quad.Update();
  // Corner 0's offset is first stretched to (-20, -5), then turned to (5, -20). Scaling after the
  // turn would widen x instead.
  ExpectCorners(c, {105, 30, 105, 70, 95, 70, 95, 30}, 1e-3f);
}

TEST(SpriteQuad, EqualValuesKeepTheQuadClean) {
  Corner c[4] = {};
  cQuad quad(c, sizeof(Corner), false);
  EXPECT_TRUE(quad.Update());  // attaching the vertices marks it
  EXPECT_FALSE(quad.Update());
  quad.SetPositionXY(3, 4);
  EXPECT_TRUE(quad.Update());
  // From here each setter repeats the current value. The last four match a new quad's defaults, so
  // none may mark it.
  quad.SetPositionXY(3, 4);
  quad.SetScale({1, 1});
  quad.SetAngle(0);
  quad.SetOriginXY(0, 0);
  quad.SetSize({0, 0});
  EXPECT_FALSE(quad.IsDirty());
  EXPECT_FALSE(quad.Update());
  EXPECT_EQ(c[0].z, 0.0f);  // z only when asked
}

TEST(SpriteQuad, QuadWithoutVerticesWritesNothing) {
  cQuad quad;
  quad.SetSize({5, 5});
  // The result reports that the quad was marked, even with no array to write to.
  EXPECT_TRUE(quad.Update());
  EXPECT_EQ(quad.GetSize().x, 5.0f);
}

TEST(SpriteQuad, TextureCoordinateSets) {
  // The horizontal mirror swaps u between left and right, the vertical one swaps v between top and
  // bottom.
  const float expected[3][8] = {{0, 0, 1, 0, 1, 1, 0, 1}, {1, 0, 0, 0, 0, 1, 1, 1}, {0, 1, 1, 1, 1, 0, 0, 0}};
  const cUVSet* sets[3] = {&DefaultUVSet, &MirrorUVSetH, &MirrorUVSetV};
  for (int s = 0; s < 3; ++s)
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(sets[s]->corner[i].u, expected[s][i * 2]) << s << " " << i;
      EXPECT_EQ(sets[s]->corner[i].v, expected[s][i * 2 + 1]) << s << " " << i;
    }
  // Two triangles share the diagonal from corner 0 to corner 2.
  const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(QuadIndices[i], indices[i]);
}

struct AnimatorCase {
  const char* name;
  int32_t count, ms, startFrame, steps;
  std::vector<int32_t> frameTimes;
  int32_t frame, accumulated, stepsLeft;
};

TEST(SpriteAnimator, Steps) {
  const AnimatorCase cases[] = {
      {"a long frame advances several frames and keeps the rest", 4, 100, 0, -1, {250}, 2, 50, -1},
      {"wraps to the first frame", 4, 100, 3, -1, {100}, 0, 0, -1},
      {"small frames carry over", 4, 100, 0, -1, {40, 40, 40}, 1, 20, -1},
      {"backwards one frame", 4, -100, 1, -1, {100}, 0, 0, -1},
      {"backwards wraps to the last frame", 4, -100, 1, -1, {200}, 3, 0, -1},
      {"steps show every frame once and stay on the last", 4, 100, 0, 4, {300}, 3, 0, 1},
      {"the last step changes nothing", 4, 100, 0, 4, {300, 100, 500}, 3, 0, 0},
      {"steps 0 holds the frame", 4, 100, 2, 0, {1000}, 2, 0, 0},
      {"frozen: nothing accumulates", 4, 0, 2, -1, {1000}, 2, 0, -1},
      {"no frames stays on frame 0 forwards", 0, 50, 0, -1, {120}, 0, 20, -1},
      {"no frames stays on frame 0 backwards", 0, -50, 0, -1, {120}, 0, 20, -1},
  };
  for (const AnimatorCase& c : cases) {
    cFrameAnimator a;
    a.Init(c.count, c.ms);
    EXPECT_EQ(a.steps, -1);
    a.frame = c.startFrame;
    // Must follow Init, which leaves steps at -1, meaning no limit.
    a.SetSteps(c.steps);
    for (int32_t t : c.frameTimes) a.Advance(t);
    EXPECT_EQ(a.frame, c.frame) << c.name;
    EXPECT_EQ(a.accumulatedMs, c.accumulated) << c.name;
    EXPECT_EQ(a.steps, c.stepsLeft) << c.name;
  }
}

TEST(SpriteAnimator, BackwardsFrameByFrame) {
  cFrameAnimator a;
  a.Init(4, -100);
  a.frame = 1;
  a.Advance(100);
  EXPECT_EQ(a.frame, 0);
  a.Advance(100);
  EXPECT_EQ(a.frame, 3);
}

}  // namespace
