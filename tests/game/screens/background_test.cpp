// The menu background: its clouds in three bands, the turning and pulsing sun glow, the
// fade-in and the eyes' blinks, on the game's own layout and art.
#include "game/screens/background.h"

#include <gtest/gtest.h>

#include <memory>

#include "gui/widgets/image.h"
#include "platform/runtime.h"
#include "../shell_fixture.h"

namespace {

class Background : public test::ShellTest {
 protected:
  // A background of its own on the application's GUI, from a fixed seed.
  cBackground& Make(uint32_t seed = 7) {
    // The application has to be at its menus first, as the background is built on its running GUI.
    AtMenus();
    // Seeding comes before the constructor, so the clouds and the first blink wait are the same on
    // each run.
    platform::SeedRand(seed);
    // The sun's angle and phase are static, so they outlive a background and would carry over from
    // an earlier test.
    cBackground::ResetSun();
    background_ = std::make_unique<cBackground>("GUI\\Background.xml");
    return *background_;
  }
  // Updates only this background, not the whole GUI, and then sets the frame time back to 0 so
  // that later updates don't count the same time twice.
  void Frame(int ms) {
    SetFrame(ms);
    background_->Update();
    SetFrame(0);
  }
  // Reads the top byte of the first corner's colour as 0 to 1. One step of that byte is 1/255,
  // about 0.004, hence the 0.005 allowed in the comparisons.
  static float Alpha(cImage* image) {
    return static_cast<float>(image->GetSprite().vertices[0].color >> 24) / 255.0f;
  }
  // The width on screen: an image 100 wide at scale 0.5 covers 50.
  static float Width(const cBackground::cCloud& cloud) {
    return cloud.image->GetSize().x * cloud.image->GetSprite().GetScale().x;
  }

  std::unique_ptr<cBackground> background_;
};

TEST_F(Background, EighteenCloudsInThreeBandsWithTheirSpeedsAndLooks) {
  const cBackground& background = Make();
  const auto& clouds = background.GetClouds();
  ASSERT_EQ(clouds.size(), 18u);
  // The list is ordered by band: clouds 0 to 9 are band 5, 10 to 14 band 4 and 15 to 17 band 3. A
  // higher band number means slower, smaller and fainter.
  const struct {
    uint8_t band;
    size_t first, count;
    float minSpeed, maxSpeed, scale, alpha;
  } bands[] = {{5, 0, 10, 5.0f, 15.0f, 0.5f, 0.7f}, {4, 10, 5, 20.0f, 25.0f, 0.8f, 0.85f}, {3, 15, 3, 25.0f, 30.0f, 1.0f, 1.0f}};
  for (const auto& band : bands) {
    for (size_t i = band.first; i < band.first + band.count; ++i) {
      SCOPED_TRACE(i);
      const cBackground::cCloud& cloud = *clouds[i];
      EXPECT_EQ(cloud.band, band.band);
      // The band doubles as the sprite's order key, so changing one without the other would break
      // the layering.
      EXPECT_EQ(cloud.image->GetSprite().item.orderKey, band.band);
      EXPECT_FALSE(cloud.image->IsFree());
      EXPECT_EQ(cloud.image->GetParent(), nullptr);
      EXPECT_GE(cloud.speed, band.minSpeed);
      EXPECT_LE(cloud.speed, band.maxSpeed);
      EXPECT_FLOAT_EQ(cloud.image->GetSprite().GetScale().x, band.scale);
      EXPECT_NEAR(Alpha(cloud.image), band.alpha, 0.005f);
      EXPECT_GT(cloud.image->GetSize().x, 0.0f) << "a cloud template is missing";
      // A cloud may start wholly hidden at the left, and at the latest with its right side on the
      // 800 edge.
      EXPECT_GE(cloud.x, -Width(cloud));
      EXPECT_LE(cloud.x, 800.0f - Width(cloud));
      EXPECT_FLOAT_EQ(cloud.image->GetPosition().x, cloud.x);
      EXPECT_GE(cloud.image->GetPosition().y, -20.0f);
      EXPECT_LE(cloud.image->GetPosition().y, 100.0f);
    }
  }
}

TEST_F(Background, ACloudPastTheRightEdgeStartsAgainAtTheLeft) {
  cBackground& background = Make();
  cBackground::cCloud& far = *background.GetClouds()[0];
  const float width = Width(far);
  const float y = far.image->GetPosition().y;
  // The far band moves at 15 a second at most, so one second ends at 715 or less and can't wrap.
  far.x = 700.0f;
  Frame(1000);
  EXPECT_FLOAT_EQ(far.x, 700.0f + far.speed);
  EXPECT_FLOAT_EQ(far.image->GetPosition().y, y);  // level while it drifts
  // Even at the slowest speed, 5, a tenth of a second adds 0.5 and passes 800.
  far.x = 799.9f;
  Frame(100);
  // The cloud restarts exactly one width left of the picture. The distance it ran past the edge is
  // dropped.
  EXPECT_FLOAT_EQ(far.x, -width);
  EXPECT_FLOAT_EQ(far.image->GetPosition().x, -width);
  EXPECT_GE(far.image->GetPosition().y, -20.0f);
  EXPECT_LE(far.image->GetPosition().y, 100.0f);
}

TEST_F(Background, TheGlowTurnsOnceInSeventyTwoSecondsAndPulses) {
  cBackground& background = Make();
  cImage* sun = background.GetSun();
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->GetSprite().item.vertexFormat, &AdditiveFormat);
  EXPECT_FLOAT_EQ(sun->GetSprite().GetOrigin().x, sun->GetSprite().GetSize().x / 2);
  // Both extremes start outside the pulse's range, so the first frame replaces them.
  float lowest = 2.0f, highest = 0.0f, before = 0.0f;
  int turns = 0;
  for (int frame = 0; frame < 72 * 60; ++frame) {
    SetFrame(0);
    // A sixtieth of a second is no whole number of milliseconds, so it is set directly, after
    // SetFrame, which would otherwise overwrite it.
    FrameTimer.frameSeconds = 1.0 / 60.0;
    background.Update();
    const float angle = cBackground::GetSunAngle();
    EXPECT_LE(angle, 360.0f);
    // The angle only grows, by 360 / 4320 or about 0.083 degrees a frame, so a drop means it
    // wrapped.
    if (angle < before) ++turns;
    before = angle;
    lowest = std::min(lowest, sun->GetSprite().GetScale().x);
    highest = std::max(highest, sun->GetSprite().GetScale().x);
  }
  SetFrame(0);
  // 72 s turn it once: the wrap comes at the last frame or just after it.
  EXPECT_LE(turns, 1);
  // Rounding over 4320 additions can leave the angle just short of the full turn, so either
  // outcome passes.
  EXPECT_TRUE(turns == 1 || cBackground::GetSunAngle() > 359.9f) << cBackground::GetSunAngle();
  EXPECT_NEAR(lowest, 1.0f, 0.001f);
  EXPECT_NEAR(highest, 1.2f, 0.001f);
  // A frame far too long still leaves the angle in range.
  Frame(200000);
  // 200 seconds at 5 degrees a second are 1000 degrees. Taking off 360 once would leave 640, so
  // the wrap has to cover several turns.
  EXPECT_LE(cBackground::GetSunAngle(), 360.0f);
  EXPECT_LE(cBackground::GetSunPhase(), 6.2832f);
}

TEST_F(Background, AfterTheLogosItFadesInOverTwoSeconds) {
  cGameApp& app = App();
  cBackground& background = *app.background;
  // Starts from fully shown, so the 0 seen after the logos must come from the application
  // restarting the fade.
  background.fade = 1.0f;
  while (app.logo && !app.logo->IsDone()) app.logo->NextLogo();
  Step(0);
  ASSERT_EQ(background.fade, 0.0f);
  Step(1000);
  EXPECT_NEAR(background.fade, 0.5f, 0.001f);
  EXPECT_NEAR(Alpha(background.GetSun()), 0.5f, 0.005f);
  EXPECT_NEAR(Alpha(background.GetEyes()), 0.5f, 0.005f);
  // Another second completes the two. The fade has to stop at exactly 1, as the next check allows
  // no tolerance.
  Steps(10, 100);
  EXPECT_EQ(background.fade, 1.0f);
  for (const cBackground::cCloud* cloud : background.GetClouds()) {
    // Clouds end at their own band's alpha, not at 1 like the sun and the eyes.
    const float full = cloud->band == 5 ? 0.7f : cloud->band == 4 ? 0.85f : 1.0f;
    EXPECT_NEAR(Alpha(cloud->image), full, 0.005f);
  }
  EXPECT_EQ(Alpha(background.GetSun()), 1.0f);
  // Once faded in, the alphas are left alone.
  background.GetSun()->GetSprite().SetAlpha(0.25f);
  Step(100);
  EXPECT_NEAR(Alpha(background.GetSun()), 0.25f, 0.005f);
}

TEST_F(Background, BlinksComeFromIdleAndTheNextWaitAfterTheBlink) {
  cBackground& background = Make();
  cSprite& eyes = background.GetEyes()->GetSprite();
  // Animations are told apart by the address of their reference, so this must point into the
  // background itself and not to a copy.
  const cResourceRef* idle = &background.GetIdleAnimation();
  ASSERT_NE(eyes.GetAnimation(), nullptr);
  EXPECT_EQ(eyes.GetAnimationRef(), idle);
  const float wait = background.GetBlinkWait();
  EXPECT_GE(wait, 3.0f);
  EXPECT_LE(wait, 20.0f);
  // Idle until the wait has run out, then one blink played once.
  int frames = 0;
  // The limit of 2000 frames is 100 seconds, far above the longest wait of 20, and only keeps a
  // missing blink from looping forever.
  while (!background.IsBlinking() && frames < 2000) {
    EXPECT_EQ(eyes.GetAnimationRef(), idle);
    Frame(50);
    ++frames;
  }
  // The blink begins on the first frame that reaches the wait, so the count may run over by one 50
  // ms frame.
  EXPECT_NEAR(frames * 0.05f, wait, 0.051f);
  ASSERT_TRUE(background.IsBlinking());
  EXPECT_NE(eyes.GetAnimationRef(), idle);
  const int32_t count = eyes.animator.frameCount;
  ASSERT_GT(count, 1);
  EXPECT_EQ(eyes.animator.frame, 0);
  // As many steps as frames play the blink through once. Back at idle the value is -1.
  EXPECT_EQ(eyes.animator.steps, count);
  // Frame count times this is the blink's length. The last check allows one 10 ms frame less.
  const int32_t ms = eyes.animator.msPerFrame;
  // While it plays no new wait is drawn and it ends on its last frame.
  int blinkFrames = 0;
  while (background.IsBlinking() && blinkFrames < 1000) {
    const int32_t frameBefore = eyes.animator.frame;
    Frame(10);
    ++blinkFrames;
    // On the frame that ends the blink the eyes are already back on idle, whose frame number can't
    // be compared with the blink's.
    if (background.IsBlinking()) {
      EXPECT_GE(eyes.animator.frame, frameBefore);
    }
  }
  ASSERT_FALSE(background.IsBlinking());
  EXPECT_EQ(eyes.GetAnimationRef(), idle);
  EXPECT_EQ(eyes.animator.steps, -1);
  EXPECT_GE(background.GetBlinkWait(), 3.0f);
  EXPECT_LE(background.GetBlinkWait(), 20.0f);
  // It took its whole length.
  EXPECT_GE(blinkFrames * 10, count * ms - 10);
}

}  // namespace
