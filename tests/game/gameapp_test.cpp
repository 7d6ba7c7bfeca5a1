// The game application as the level's host, on a scripted window and the recording device.
#include "game/gameapp.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/timer.h"
#include "graphics/render.h"
#include "level/level.h"
#include "level/levelhost.h"
#include "support/app_fixture.h"

namespace {

class GameAppTest : public test::ScriptedAppTest {
 protected:
  std::string LogText() const { return test::ReadFile(sandbox.docs + "/Pellory/LogFile.txt"); }
};

TEST_F(GameAppTest, InitInstallsTheHostAndTheSilhouetteFormatAndShutdownRemovesThem) {
  cGameApp app;
  ASSERT_TRUE(app.Init(nullptr));
  EXPECT_EQ(GetLevelHost(), &app);
  ASSERT_NE(SilhouetteFormat, nullptr);
  const cVertexFormat expected = MakeSilhouetteFormat();
  EXPECT_EQ(SilhouetteFormat->colorArg1, expected.colorArg1);
  EXPECT_EQ(SilhouetteFormat->colorArg2, expected.colorArg2);
  EXPECT_EQ(SilhouetteFormat->colorOp, SpriteFormat.colorOp);
  EXPECT_EQ(SilhouetteFormat->destinationBlend, SpriteFormat.destinationBlend);
  app.Shutdown();
  EXPECT_EQ(GetLevelHost(), nullptr);
  EXPECT_EQ(SilhouetteFormat, nullptr);
}

TEST_F(GameAppTest, TheLevelsCallsAreKeptForTheScreensToCome) {
  cGameApp app;
  ASSERT_TRUE(app.Init(nullptr));
  app.tips = true;
  EXPECT_TRUE(app.TipsOn());
  app.ShowTip("Nanny has nothing to throw out.", 5.0f);
  EXPECT_EQ(app.tipCount, 1);
  EXPECT_EQ(app.lastTip, "Nanny has nothing to throw out.");
  EXPECT_FLOAT_EQ(app.lastTipSeconds, 5.0f);
  app.tips = false;
  EXPECT_FALSE(app.TipsOn());

  {
    cLevel level;
    // A level without new objects starts at once.
    level.SetPaused(true);
    EXPECT_EQ(app.levelStartCount, 1);
    level.PauseWithPurchase(2);
    FrameTimer.frameMs = 2100;
    FrameTimer.frameSeconds = 2.1;
    level.loaded = true;  // nothing to load: the blink and the end need no objects
    level.Update();
    EXPECT_EQ(app.shopCount, 1);

    level.goals = {10, 20, 30};
    level.allParentsGone = 1;
    FrameTimer.frameMs = 100;
    FrameTimer.frameSeconds = 0.1;
    level.Update();
    EXPECT_EQ(app.finishedCount, 1);
    EXPECT_FALSE(app.lastWon);  // score 0 is not above the goal
    EXPECT_FALSE(app.levelHover);
    FrameTimer.frameMs = 0;
    FrameTimer.frameSeconds = 0.0;
  }
  app.SetHover(true);
  EXPECT_TRUE(app.levelHover);
  app.Shutdown();
  EXPECT_NE(LogText().find("  Level finished: lost"), std::string::npos);
}

}  // namespace
