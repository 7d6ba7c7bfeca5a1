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

}  // namespace
