// The options screen on the game's own layout: what Show takes from the settings, when Apply
// is offered, what Apply writes and changes, the volumes, the effects click and the tips box.
#include "game/screens/options.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/audio.h"
#include "game/screens/gamemenu.h"
#include "gui/widgets/button.h"
#include "gui/widgets/checkbox.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/spin.h"
#include "game/shell_fixture.h"

namespace {

using test::Click;

// Leaves the button held, so a test can look at what happens during a press; Release ends it. The
// move comes first because the manager is told the position before the button goes down there. A
// null widget ends only this helper, and the calling test runs on.
void Press(cWidget* widget) {
  ASSERT_NE(widget, nullptr);
  const cPoint at = widget->GetCentre();
  g_GuiManager->OnMouseMove(at);
  g_GuiManager->OnMouseDown(at, 0);
}

// The move delivers the end of a drag before the button goes up, so a slider has its final value
// when the release arrives.
void Release(const cPoint& at) {
  g_GuiManager->OnMouseMove(at);
  g_GuiManager->OnMouseUp(at, 0);
}

class Options : public test::ShellTest {
 protected:
  // The options shown over the menus for that video setting.
  cOptions& ShownWith(int16_t width, bool fullScreen, uint32_t format) {
    // The video settings go in before Show, because Show fills the widgets from them. The height
    // is kept at 4:3, so 800 gives 600 and 1024 gives 768. Settle runs the fade out, so that the
    // clicks that follow meet a settled screen.
    cGameApp& app = AtMenus();
    app.windowWidth = width;
    app.windowHeight = static_cast<int16_t>(width * 3 / 4);
    app.fullScreen = fullScreen;
    app.fullScreenFormat = format;
    EXPECT_NE(app.options, nullptr);
    app.options->Show(true);
    Settle();
    return *app.options;
  }

  // Counts every recorded play of that sample, finished or not, so a test can tell that no second
  // play was started.
  int ClickPlays(uint32_t sample) const {
    int n = 0;
    for (const auto& play : audio.plays) n += play.sample == sample;
    return n;
  }
};

TEST_F(Options, ShowFollowsTheSettingsAndApplyIsOfferedOnlyForARealChange) {
  using Act = std::function<void(cOptions&)>;
  // The acts work through real clicks, so a disabled box ignores them as it would for a player.
  const Act none = [](cOptions&) {};
  const Act clickFs = [](cOptions& o) { Click(o.GetFullScreenCheck()); };
  const Act clickBpp = [](cOptions& o) { Click(o.GetBppCheck()); };
  // The first four values are the starting settings and the act, the rest what the widgets must
  // show afterwards. Mode is the spin's index: 0 for 640x480, 1 for 800x600. Format 22 goes with a
  // checked colour box and 23 with an unchecked one. The colour box is enabled only with full
  // screen checked, and a colour change made there does not count once the box is back to
  // windowed.
  const struct Case {
    const char* what;
    int16_t width;
    bool fullScreen;
    uint32_t format;
    Act act;
    int32_t mode;
    bool bppChecked, bppEnabled, fsChecked, applyEnabled;
  } cases[] = {
      {"windowed 800x600, 32-bit", 800, false, 22, none, 1, true, false, false, false},
      {"a disabled colour box takes no click", 800, false, 22, clickBpp, 1, true, false, false, false},
      {"full screen checked", 800, false, 22, clickFs, 1, true, true, true, true},
      {"full screen checked and unchecked", 800, false, 22, [&](cOptions& o) { clickFs(o); clickFs(o); }, 1, true, false,
       false, false},
      {"full screen, 32-bit, colour unchecked", 800, true, 22, clickBpp, 1, false, true, true, true},
      {"full screen, colour unchecked and checked", 800, true, 22, [&](cOptions& o) { clickBpp(o); clickBpp(o); }, 1,
       true, true, true, false},
      {"windowed, colour changed", 800, false, 23, [&](cOptions& o) { clickFs(o); clickBpp(o); clickFs(o); }, 1, true,
       false, false, false},
      {"a width of 1024 shows as 640x480", 1024, false, 23, none, 0, false, false, false, false},
      {"a mode changed and left with Back", 800, false, 23,
       [](cOptions& o) {
         // The click moves the spin from index 1 to 0, but Back applies nothing and the width
         // stays 800. Showing the screen again therefore brings back index 1, while this row
         // expects Apply to stay enabled.
         Click(o.GetModeSpin()->GetPrevButton());
         Click(o.GetChild("Back"));
         Settle();
         o.Show(true);
         Settle();
       },
       1, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cOptions& options = ShownWith(c.width, c.fullScreen, c.format);
    c.act(options);
    EXPECT_EQ(options.GetModeSpin()->GetIndex(), c.mode);
    EXPECT_EQ(options.GetBppCheck()->IsChecked(), c.bppChecked);
    EXPECT_EQ(options.GetBppCheck()->IsEnabled(), c.bppEnabled);
    EXPECT_EQ(options.GetFullScreenCheck()->IsChecked(), c.fsChecked);
    EXPECT_EQ(options.GetApplyButton()->IsEnabled(), c.applyEnabled);
    EXPECT_EQ(app_->windowWidth, c.width) << "nothing is applied before Apply";
    // Each row gets a new application, so no setting or widget state passes from one row to the
    // next. The options reference must not be used after this.
    app_->Shutdown();
    app_.reset();
  }
}

TEST_F(Options, ApplyChangesTheWindowAndWritesTheConfiguration) {
  cOptions& options = ShownWith(800, false, 22);
  // One step back from index 1, 800x600, selects 640x480, which is the size expected after Apply.
  Click(options.GetModeSpin()->GetPrevButton());
  EXPECT_TRUE(options.GetApplyButton()->IsEnabled());
  Click(options.GetTipsCheck());
  // Read after the click instead of assumed, so the check of the file below holds whichever way
  // the box started.
  const bool tips = options.GetTipsCheck()->IsChecked();
  // Set on the audio engine and not through the slider, so the file shows that Apply writes the
  // volume in force. A quarter is exact in binary and prints as 0.250000.
  g_Audio->SetMusicVolume(0.25f);
  Click(options.GetApplyButton());
  EXPECT_FALSE(options.GetApplyButton()->IsEnabled());
  EXPECT_EQ(app_->windowWidth, 640);
  EXPECT_EQ(app_->windowHeight, 480);
  EXPECT_EQ(app_->fullScreenFormat, 22u) << "the colour box stays checked";
  EXPECT_FALSE(app_->fullScreen);
  // Apply only records the new mode and raises this flag. The device and the window change later,
  // in ApplyVideoMode.
  EXPECT_TRUE(app_->videoModeChanged);

  const std::string config = test::ReadFile(sandbox.UserFile("config.xml"));
  // Each attribute is looked for on its own, so their order in the file does not matter.
  for (const std::string& part : {std::string("width=\"640\""), std::string("height=\"480\""),
                                  std::string("fullscreen=\"false\""), std::string("format=\"22\""),
                                  std::string("music=\"0.250000\""),
                                  std::string(tips ? "tips=\"true\"" : "tips=\"false\"")})
    EXPECT_NE(config.find(part), std::string::npos) << part << "\n" << config;

  // The main loop's turn after the frame: the device is reset to the new size, the window follows.
  app_->ApplyVideoMode();
  EXPECT_FALSE(app_->videoModeChanged);
  EXPECT_EQ(g_Render->settings.windowWidth, 640u);
  EXPECT_EQ(g_Render->settings.windowHeight, 480u);
  // The expected outer size comes from the same border calculation for the same style, so the test
  // needs no border widths. Only sizes are compared, not the window's place.
  platform::WindowRect outer{0, 0, 640, 480};
  windows.AdjustWindowRect(outer, app_->windowStyle);
  EXPECT_EQ(windows.createdRect.right - windows.createdRect.left, outer.right - outer.left);
  EXPECT_EQ(windows.createdRect.bottom - windows.createdRect.top, outer.bottom - outer.top);
  // The mouse is scaled from window pixels to the 800 wide logical screen, here by 1.25.
  EXPECT_FLOAT_EQ(app_->mouseScaleX, 800.0f / 640.0f);
}

// A width of 1024 matches no mode and shows as index 0, so Apply stores 640x480 although the spin
// was never touched. Full screen has to be clicked before the colour box, which is disabled while
// windowed; its click then turns format 23 into 22.
TEST_F(Options, FullScreenApplyTakesTheColourDepthAndAnOddWidthBecomes640) {
  cOptions& options = ShownWith(1024, false, 23);
  Click(options.GetFullScreenCheck());
  Click(options.GetBppCheck());
  Click(options.GetApplyButton());
  EXPECT_TRUE(app_->fullScreen);
  EXPECT_EQ(app_->fullScreenFormat, 22u);
  EXPECT_EQ(app_->windowWidth, 640);
  EXPECT_EQ(app_->windowHeight, 480);
  const std::string config = test::ReadFile(sandbox.UserFile("config.xml"));
  EXPECT_NE(config.find("fullscreen=\"true\""), std::string::npos) << config;
  EXPECT_NE(config.find("format=\"22\""), std::string::npos) << config;
}

TEST_F(Options, TheVolumesFollowTheSlidersAndTheEffectsThumbLoopsTheClickUntilReleased) {
  cOptions& options = ShownWith(800, false, 23);
  // The volumes change after the screen was first shown, so it is shown again to make the sliders
  // read them.
  g_Audio->SetSampleVolume(0.5f);
  g_Audio->SetMusicVolume(0.5f);
  options.Show(true);
  Settle();
  cSlider* sfx = options.GetSfxSlider();
  EXPECT_FLOAT_EQ(sfx->GetValue(), 0.5f);
  EXPECT_EQ(sfx->GetEventMask(), kEventPress | kEventRelease | kEventChanged);
  const uint32_t click = options.GetClickSound()->sample;
  ASSERT_NE(click, 0u);
  // Finds the record of how the click was loaded, since the loop flag is given at load time and
  // not with each play.
  const auto load = std::find_if(audio.sampleLoads.begin(), audio.sampleLoads.end(),
                                 [click](const auto& l) { return l.handle == click; });
  ASSERT_NE(load, audio.sampleLoads.end());
  EXPECT_EQ(load->flags & platform::kSampleLoop, platform::kSampleLoop) << "it loops while held";

  Press(sfx->GetThumb());
  ASSERT_EQ(ClickPlays(click), 1);
  // The channel is taken only if the latest play is the click; otherwise 0 makes the next check
  // stop the test.
  const platform::AudioHandle channel = audio.plays.back().sample == click ? audio.plays.back().channel : 0;
  ASSERT_NE(channel, 0u);
  EXPECT_TRUE(audio.ChannelIsPlaying(channel));
  // Dragged to the bar's end and released far below the slider.
  const cPoint end{sfx->GetAbsPosition().x + sfx->GetSize().x + 50.0f, sfx->GetThumb()->GetCentre().y};
  // The point lies 50 past the slider's right edge, so the volume must stop at 1.0 and the click
  // must go on although the mouse has left the bar.
  g_GuiManager->OnMouseMove(end);
  EXPECT_FLOAT_EQ(g_Audio->sampleVolume, 1.0f);
  EXPECT_TRUE(audio.ChannelIsPlaying(channel)) << "still held";
  // The release happens well off the slider and must still reach it, or the looping click would
  // never stop.
  Release(cPoint{end.x, 590.0f});
  EXPECT_FALSE(audio.ChannelIsPlaying(channel));

  cSlider* music = options.GetMusicSlider();
  Press(music->GetThumb());
  Release(cPoint{music->GetAbsPosition().x, music->GetThumb()->GetCentre().y});
  EXPECT_FLOAT_EQ(g_Audio->musicVolume, 0.0f);
  // The one play counted is still that of the effects thumb.
  EXPECT_EQ(ClickPlays(click), 1) << "the music slider makes no effects click";
}

TEST_F(Options, TheTipsBoxesOfTheOptionsAndTheHudStayAlike) {
  cOptions& options = ShownWith(800, false, 23);
  app_->SetShowTips(true);
  options.Show(true);
  Settle();
  EXPECT_TRUE(options.GetTipsCheck()->IsChecked());
  Click(options.GetTipsCheck());
  // One click has to reach three places: the running flag, the stored setting and the HUD's own
  // box.
  EXPECT_FALSE(app_->showTips);
  EXPECT_FALSE(app_->settings.GetBool("tips", "GAME"));
  EXPECT_FALSE(app_->hud->GetTipsCheck()->IsChecked());

  app_->hud->GetTipsCheck()->SetChecked(false);
  // The event is fired by hand after setting the box, to run the handler that carries the HUD's
  // state over to the options.
  app_->hud->GetTipsCheck()->FireEvent(kEventChanged);
  EXPECT_FALSE(options.GetTipsCheck()->IsChecked());
  app_->hud->GetTipsCheck()->SetChecked(true);
  app_->hud->GetTipsCheck()->FireEvent(kEventChanged);
  EXPECT_TRUE(app_->showTips);
  EXPECT_TRUE(options.GetTipsCheck()->IsChecked());
}

TEST_F(Options, OpenedFromTheGameMenuItHidesTheLevelNameAndBackReturnsToTheMenu) {
  cGameApp& app = AtMenus();
  Ann();
  ChooseLevel(0);
  app.StartChosenLevel();
  // The start screen has to be closed and faded out before Escape can bring up the game menu.
  app.levelStart->Close();
  Settle();
  app.OnKeyDown(27);
  Settle();
  ASSERT_EQ(g_GuiManager->GetCurrent(), app.gameMenu);
  cWidget* levelName = app.hud->GetGameControls()->GetChild("LevelName");
  ASSERT_NE(levelName, nullptr);
  Click(app.gameMenu->GetChild("Options"));
  Settle();
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.options);
  EXPECT_FALSE(levelName->IsVisible());
  // Escape closes nothing under the options.
  app.OnKeyDown(27);
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.options);
  Click(app.options->GetChild("Back"));
  Settle();
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.gameMenu);
  EXPECT_TRUE(levelName->IsVisible());
  // Back leads to the game menu only; play has not resumed.
  EXPECT_EQ(app.state, kStateScreen);
}

}  // namespace

namespace {

TEST_F(Options, ALayoutWithoutItsWidgetsIsNamedAndTheScreenWorksOn) {
  // Written before AtMenus starts the application, so that the options are built from this layout,
  // which has nothing but Back.
  test::WriteFile("GUI/Options.xml", "<Options><Back src=\"SmallButton\" text=\"Back\"/></Options>");
  cGameApp& app = AtMenus();
  for (const char* name : {"Music", "SFX", "Mode", "TipsCheck", "BPP", "FS", "Apply"})
    EXPECT_NE(LogText().find("GUI\\Options.xml has no widget " + std::string(name)), std::string::npos) << name;
  Settle();
  cForm* before = g_GuiManager->GetCurrent();
  app.options->Show(true);
  Settle();
  // These calls reach for widgets the layout lacks: the Apply button here, and the options' tips
  // box through the HUD's event below. The test passes if they do nothing harmful and Back still
  // works.
  app.options->UpdateApply();
  app.hud->GetTipsCheck()->FireEvent(kEventChanged);
  Click(app.options->GetChild("Back"));
  Settle();
  // Back where the options were opened from.
  EXPECT_EQ(g_GuiManager->GetCurrent(), before);
  EXPECT_NE(before, nullptr);
  EXPECT_EQ(app.windowWidth, 800);
}

}  // namespace
