// The options, the high scores and the clear question drawn on OpenGL from the built game
// data: panels, titles, the rows and the tab shown land where the layouts put them. The
// frames are kept as build/menus_<screen>.ppm for a look. Needs a display (Xvfb).
#include "game/profile/profile.h"
#include "game/screens/clearscoresmessage.h"
#include "game/screens/highscores.h"
#include "game/screens/options.h"
#include "gui/widgets/button.h"
#include "gui/widgets/spin.h"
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

TEST_F(MenuScreensOnOpenGL, AppliedAt640x480TheWindowShrinksAndTheScreenIsDrawnScaled) {
  cGameApp& app = App();
  ASSERT_NE(g_Render->device, nullptr);
  app.options->Show(true);
  Settle();
  for (cWidget* button : {static_cast<cWidget*>(app.options->GetModeSpin()->GetPrevButton()),
                          static_cast<cWidget*>(app.options->GetApplyButton())}) {
    const cPoint at = button->GetCentre();
    g_GuiManager->OnMouseMove(at);
    g_GuiManager->OnMouseDown(at, 0);
    g_GuiManager->OnMouseUp(at, 0);
  }
  ASSERT_TRUE(app.videoModeChanged);
  app.ApplyVideoMode();

  g_GuiManager->Update();
  g_Render->Clear(test::kClear);
  g_Render->BeginScene();
  g_GuiManager->Draw();
  g_Render->Flush();
  g_Render->EndScene();
  std::vector<uint32_t> frame(800 * 600);
  EXPECT_NE(g_Render->device->ReadBackBuffer(0, 0, 800, 600, frame.data()), platform::D3D_OK) << "no longer 800x600";
  ASSERT_EQ(g_Render->device->ReadBackBuffer(0, 0, 640, 480, frame.data()), platform::D3D_OK);
  g_Render->Flip();
  std::ofstream out(std::string(PELLORY_GAME_DIR) + "/../menus_options_640.ppm", std::ios::binary);
  out << "P6\n640 480\n255\n";
  for (size_t i = 0; i < 640 * 480; ++i) {
    const char rgb[3] = {static_cast<char>(frame[i] >> 16), static_cast<char>(frame[i] >> 8), static_cast<char>(frame[i])};
    out.write(rgb, 3);
  }
  // The panel's cream where 800x600 has it at (400, 420), scaled by 0.8; the dim beyond.
  EXPECT_TRUE(Cream(frame[336 * 640 + 320] & 0xFFFFFFu)) << std::hex << frame[336 * 640 + 320];
  EXPECT_FALSE(Cream(frame[470 * 640 + 630] & 0xFFFFFFu)) << std::hex << frame[470 * 640 + 630];
}

}  // namespace
