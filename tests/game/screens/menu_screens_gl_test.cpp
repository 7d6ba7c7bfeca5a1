// The options, the high scores and the clear question drawn on OpenGL from the built game
// data: panels, titles, the rows and the tab shown land where the layouts put them. The
// frames are kept as build/menus_<screen>.ppm for a look. Needs a display (Xvfb).
#include "game/profile/profile.h"
#include "game/screens/clearscoresmessage.h"
#include "game/screens/highscores.h"
#include "game/screens/options.h"
#include "game/screens/screens_gl_fixture.h"

namespace {

class MenuScreensOnOpenGL : public test::ScreensOnOpenGL {
 protected:
  MenuScreensOnOpenGL() { prefix_ = "menus_"; }
  // Berry red: the checked tab.
  static bool Berry(uint32_t p) { return Red(p) > 0xB0 && Green(p) < 0x80 && Blue(p) < 0x90; }
};

TEST_F(MenuScreensOnOpenGL, OptionsScoresAndTheClearQuestionShowTheirPanelsTextsAndTabs) {
  cGameApp& app = App();
  ASSERT_NE(g_Render->device, nullptr);
  ASSERT_NE(app.options, nullptr);
  ASSERT_NE(app.highScores, nullptr);

  app.options->Show(true);
  std::vector<uint32_t> options = Shoot("options");
  EXPECT_LT(Green(At(options, 10, 10)), Green(test::kClear)) << "dimmed";
  EXPECT_TRUE(Cream(At(options, 400, 420))) << std::hex << At(options, 400, 420);
  EXPECT_GT(Ink(options, 340, 105, 120, 25), 0.05);  // the title
  EXPECT_GT(Ink(options, 210, 165, 100, 20), 0.03);  // "Music"

  Player();
  app.highScores->TryAddScore(1234567, 1);
  app.highScores->Show(true);
  std::vector<uint32_t> scores = Shoot("highscores");
  EXPECT_GT(Ink(scores, 320, 100, 160, 25), 0.05);  // the title
  EXPECT_GT(Ink(scores, 195, 215, 100, 26), 0.05);  // the first name
  EXPECT_TRUE(Berry(At(scores, 400, 150))) << std::hex << At(scores, 400, 150);  // Medium shown
  EXPECT_FALSE(Berry(At(scores, 260, 150))) << std::hex << At(scores, 260, 150);

  app.highScores->GetClearMessage()->Show(true);
  std::vector<uint32_t> clear = Shoot("clearscores");
  EXPECT_TRUE(Cream(At(clear, 400, 305))) << std::hex << At(clear, 400, 305);
  EXPECT_GT(Ink(clear, 300, 210, 200, 25), 0.05);
}

}  // namespace
