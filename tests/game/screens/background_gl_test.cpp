// The menu background drawn on OpenGL from the built game data: sky, grass, the sun with its
// added glow, a cloud, the tree in front of another and the eyes in its hollow land where the
// layout puts them; then the help, quit and save screens over it. The frames are kept as
// build/menu_<name>.ppm for a look. Needs a display (Xvfb).
#include <memory>
#include <string>
#include <vector>

#include "game/screens/background.h"
#include "game/screens/help.h"
#include "game/screens/quit.h"
#include "game/screens/save.h"
#include "gui/widgets/spin.h"
#include "gui/widgets/image.h"
#include "platform/runtime.h"
#include "game/screens/screens_gl_fixture.h"

namespace {

class BackgroundOnOpenGL : public test::ScreensOnOpenGL {
 protected:
  void SetUp() override {
    test::ScreensOnOpenGL::SetUp();
    prefix_ = "menu_";
  }
  void TearDown() override {
    if (g_GuiManager) g_GuiManager->SetBackground(nullptr);
    background_.reset();
    test::ScreensOnOpenGL::TearDown();
  }

  static bool White(uint32_t p) { return Red(p) > 0xE8 && Green(p) > 0xE8 && Blue(p) > 0xE8; }

  std::unique_ptr<cBackground> background_;
};

TEST_F(BackgroundOnOpenGL, SceneSunGlowCloudAndEyes) {
  App();
  ASSERT_NE(g_Render->device, nullptr);
  platform::SeedRand(3);
  cBackground::ResetSun();
  background_ = std::make_unique<cBackground>("GUI\\Background.xml");
  g_GuiManager->SetBackground(background_.get());
  // Faded in, well before the first blink.
  for (int i = 0; i < 21; ++i) {
    SetFrame(100);
    g_GuiManager->Update();
  }
  SetFrame(0);
  ASSERT_EQ(background_->fade, 1.0f);
  ASSERT_FALSE(background_->IsBlinking());
  // One near cloud in the open sky, the others out of the picture.
  const auto& clouds = background_->GetClouds();
  for (cBackground::cCloud* cloud : clouds) {
    cloud->image->SetPosition(cPoint{-1000.0f, 0.0f});
    cloud->image->UpdateAbsPos();
  }
  cImage* near = clouds.back()->image;
  near->SetPosition(cPoint{320.0f, 20.0f});
  near->UpdateAbsPos();
  // Another one passing behind the tree's crown.
  cImage* behind = clouds[clouds.size() - 2]->image;
  behind->SetPosition(cPoint{60.0f, 150.0f});
  behind->UpdateAbsPos();
  std::vector<uint32_t> frame = Shoot("background");

  const uint32_t sky = At(frame, 400, 200);
  EXPECT_GT(Blue(sky), Red(sky)) << std::hex << sky;
  EXPECT_GT(Blue(sky), 0xD0) << std::hex << sky;
  const uint32_t grass = At(frame, 350, 520);
  EXPECT_GT(Green(grass), Red(grass)) << std::hex << grass;
  EXPECT_GT(Green(grass), Blue(grass) + 0x20) << std::hex << grass;
  // The sun's disc, and the glow warming the sky around it.
  const uint32_t sun = At(frame, 700, 100);
  EXPECT_GT(Red(sun), 0xE0) << std::hex << sun;
  EXPECT_LT(Blue(sun), 0xA0) << std::hex << sun;
  const uint32_t glow = At(frame, 690, 150);
  const uint32_t plain = At(frame, 400, 150);
  EXPECT_GT(Red(glow), Red(plain) + 0x10) << std::hex << glow << " " << plain;
  // The cloud is white.
  int white = 0;
  const int w = static_cast<int>(near->GetSize().x), h = static_cast<int>(near->GetSize().y);
  for (int y = 20; y < 20 + h; ++y)
    for (int x = 320; x < 320 + w; ++x) white += White(At(frame, x, y)) ? 1 : 0;
  EXPECT_GT(white, w * h / 3) << w << "x" << h;
  const uint32_t crown = At(frame, 110, 200);
  EXPECT_GT(Green(crown), Red(crown) + 0x20) << std::hex << crown;
  // The eyes in the hollow: white beside a dark pupil.
  EXPECT_TRUE(White(At(frame, 108, 392))) << std::hex << At(frame, 108, 392);
  const uint32_t pupil = At(frame, 100, 394);
  EXPECT_LT(Red(pupil), 0x70) << std::hex << pupil;
}

TEST_F(BackgroundOnOpenGL, HelpQuitAndSaveOverTheBackground) {
  cGameApp& app = App();
  ASSERT_NE(g_Render->device, nullptr);
  g_GuiManager->SetBackground(app.background);
  // Faded in.
  app.background->fade = 0.0f;
  for (int i = 0; i < 21; ++i) {
    SetFrame(100);
    g_GuiManager->Update();
  }
  SetFrame(0);
  const struct {
    cScreen* screen;
    int tab;  // help only
    int titleY;
    const char* name;
  } shots[] = {{app.helpScreen, 0, 104, "help1"}, {app.helpScreen, 2, 104, "help3"}, {app.helpScreen, 6, 104, "credits"},
               {app.quitScreen, 0, 180, "quit"}, {app.saveScreen, 0, 180, "save"}};
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot.name);
    shot.screen->Show(true);
    for (int i = 0; i < shot.tab; ++i) cSpin::OnNextButton(app.helpScreen->GetTabs()->GetNextButton(), kEventClick);
    Settle();
    g_GuiManager->Update();
    std::vector<uint32_t> frame = Shoot(shot.name);
    // The title in ink on its panel, some text below it.
    EXPECT_GT(Ink(frame, 300, shot.titleY, 200, 25), 0.04);
    EXPECT_GT(Ink(frame, 200, shot.titleY + 50, 400, 150), 0.01);
    shot.screen->Close();
    Settle();
  }
}

}  // namespace
