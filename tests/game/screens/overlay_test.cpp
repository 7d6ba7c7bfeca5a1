// The HUD on its own layout: the score's blink and the tip panel's slides.
#include "game/screens/overlay.h"

#include <gtest/gtest.h>

#include "gui/widgets/checkbox.h"
#include "gui/widgets/label.h"
#include "gui/widgets/multicursor.h"
#include "../shell_fixture.h"

namespace {

class Hud : public test::ShellTest {
 protected:
  // Tips are switched on and the state set to playing, since a tip is taken only with tips on and
  // its panel moves only during play.
  cOverlay& Playing() {
    cGameApp& app = AtMenus();
    app.showTips = true;
    app.SetState(kStatePlaying);
    return *app.hud;
  }
  // The panel's top edge.
  float PanelY() { return app_->hud->GetTipPanel()->GetPosition().y; }
};

TEST_F(Hud, AChangedScoreBlinksHiddenShownHiddenAndEndsOpaque) {
  cOverlay& hud = *AtMenus().hud;
  hud.SetScore(0);
  // A score of 0 on a new HUD already counts as a change and starts the blink.
  EXPECT_FLOAT_EQ(hud.GetBlinkTime(), 0.9424779f);
  EXPECT_EQ(hud.GetScoreLabel()->GetText(), "0");
  std::string seen;
  while (hud.GetBlinkTime() > 0.0f) {
    Step(10);
    // The top byte of the colour is its alpha, and zero means hidden. A letter is added only when
    // the look changes, so the string holds the phases and not the number of frames.
    const char look = (hud.GetScoreLabel()->GetColor() >> 24) == 0 ? 'h' : 's';
    if (seen.empty() || seen.back() != look) seen += look;
  }
  EXPECT_EQ(seen, "hshs");
  EXPECT_EQ(hud.GetScoreLabel()->GetColor() >> 24, 0xFFu);

  // The same score again neither restarts the blink nor rewrites the text.
  hud.SetScore(0);
  EXPECT_LE(hud.GetBlinkTime(), 0.0f);
  hud.SetScore(1234567);
  EXPECT_EQ(hud.GetScoreLabel()->GetText(), "1,234,567");
}

TEST_F(Hud, ATipAskedForEveryFrameStaysAndRestartsItsTime) {
  cOverlay& hud = Playing();
  hud.ShowTip("Feed the bird.", 5.0f);
  EXPECT_EQ(hud.GetTipState(), cOverlay::kTipSlidingIn);
  EXPECT_TRUE(hud.GetTipPanel()->IsVisible());
  // The panel starts exactly its own height above the screen's top edge and slides down to 0.
  EXPECT_FLOAT_EQ(PanelY(), -hud.GetTipHeight());
  int frames = 0;
  // The limit of 100 frames makes a slide that never ends fail the test instead of hanging it.
  while (hud.GetTipState() == cOverlay::kTipSlidingIn && frames < 100) {
    Step(50);
    ++frames;
  }
  EXPECT_EQ(hud.GetTipState(), cOverlay::kTipResting);
  EXPECT_FLOAT_EQ(PanelY(), 0.0f);
  // 200 frames of 50 ms are 10 s, twice the tip's time, so the panel stays only because each call
  // restarts the count. The last call sets 5 s and the frame after it takes 0.05, leaving 4.95.
  for (int i = 0; i < 200; ++i) {
    hud.ShowTip("Feed the bird.", 5.0f);
    Step(50);
  }
  EXPECT_EQ(hud.GetTipState(), cOverlay::kTipResting);
  EXPECT_NEAR(hud.GetTipTime(), 4.95f, 1e-4);
  // Left alone it rests its 5 s, then slides out and is off.
  Steps(98, 50);
  // 98 frames take 4.9 s of the 4.95, so about one frame is left. The two that follow pass the end
  // even with rounding in the sum.
  EXPECT_EQ(hud.GetTipState(), cOverlay::kTipResting);
  Steps(2, 50);
  EXPECT_EQ(hud.GetTipState(), cOverlay::kTipSlidingOut);
  Steps(20, 50);
  EXPECT_EQ(hud.GetTipState(), cOverlay::kTipOff);
  EXPECT_FALSE(hud.GetTipPanel()->IsVisible());
}

TEST_F(Hud, ASecondTipWaitsForTheFirstToSlideOut) {
  cOverlay& hud = Playing();
  hud.ShowTip("First", 5.0f);
  Steps(20, 50);
  ASSERT_EQ(hud.GetTipState(), cOverlay::kTipResting);
  hud.ShowTip("Second", 3.0f);
  // A different text ends the rest of the first at once. The new tip is already the current one,
  // but the label keeps the old text until the panel is out of sight.
  EXPECT_EQ(hud.GetTipState(), cOverlay::kTipSlidingOut);
  EXPECT_EQ(hud.GetCurrentTip(), "Second");
  const auto* msg = dynamic_cast<cLabel*>(hud.GetTipPanel()->GetChild("Msg"));
  ASSERT_NE(msg, nullptr);
  EXPECT_EQ(msg->GetText(), "First");
  // Out in 0.375 s and in again in 0.375 s; then its own 3 s count.
  Steps(16, 50);
  EXPECT_EQ(hud.GetTipState(), cOverlay::kTipResting);
  EXPECT_EQ(msg->GetText(), "Second");
  // Each 0.375 s slide needs 8 frames of 50 ms, so the 16th frame just ends the slide in and none
  // of the 3 s has been used.
  EXPECT_FLOAT_EQ(hud.GetTipTime(), 3.0f);
}

TEST_F(Hud, OutsidePlayThePanelStandsStillAndWithTipsOffNothingShows) {
  cOverlay& hud = Playing();
  app_->SetState(kStateScreen);
  hud.ShowTip("Wait", 5.0f);
  EXPECT_EQ(hud.GetTipState(), cOverlay::kTipSlidingIn);
  Steps(10, 50);
  // Ten frames would be enough for the whole slide during play, so an unmoved panel shows that the
  // state holds it back.
  EXPECT_FLOAT_EQ(PanelY(), -hud.GetTipHeight());
  EXPECT_FALSE(hud.GetTipPanel()->IsEnabled());
  app_->SetState(kStatePlaying);
  Step(50);
  EXPECT_GT(PanelY(), -hud.GetTipHeight());

  // Clears the waiting tip first, so the next check sees only what ShowTip does with tips off.
  hud.SetTipState(cOverlay::kTipOff);
  app_->SetShowTips(false);
  hud.ShowTip("Hidden", 5.0f);
  EXPECT_EQ(hud.GetTipState(), cOverlay::kTipOff);
}

TEST_F(Hud, TheTipsBoxSetsTheOptionAndTheCursorFollowsTheMouse) {
  cOverlay& hud = Playing();
  hud.ShowTip("Tip", 5.0f);
  Steps(20, 50);
  cCheckBox* box = hud.GetTipsCheck();
  ASSERT_NE(box, nullptr);
  // Checked beforehand, so the click is certain to uncheck it.
  box->SetChecked(true);
  const cPoint at = box->GetCentre();
  g_GuiManager->OnMouseMove(at);
  g_GuiManager->OnMouseDown(at, 0);
  g_GuiManager->OnMouseUp(at, 0);
  EXPECT_FALSE(app_->showTips);
  EXPECT_FALSE(app_->settings.GetBool("tips", "GAME"));

  // The cursor takes the mouse position at the next frame, hence the step. Leaving and entering
  // the window change its alpha at once, without one.
  app_->logicalMouse = cPoint{123.0f, 45.0f};
  Step(16);
  EXPECT_FLOAT_EQ(hud.GetCursor()->GetPosition().x, 123.0f);
  EXPECT_FLOAT_EQ(hud.GetCursor()->GetPosition().y, 45.0f);
  app_->OnMouseLeave();
  EXPECT_EQ(hud.GetCursor()->GetSprite().vertices[0].color >> 24, 0u);
  app_->OnMouseEnter();
  EXPECT_EQ(hud.GetCursor()->GetSprite().vertices[0].color >> 24, 0xFFu);
}

}  // namespace

namespace {

TEST_F(Hud, TheShippedLayoutsBindEveryWidgetAndAnEmptyOneStillWorks) {
  AtMenus();
  EXPECT_EQ(LogText().find("has no widget"), std::string::npos) << LogText();
  // The running HUD has already read the shipped layout, so only the overlay built below gets the
  // empty one.
  test::WriteFile("GUI/Overlay.xml", "<Overlay/>");
  {
    cOverlay bare;
    const std::string log = LogText();
    for (const char* name : {"FPS", "GameControls", "Scores", "LevelName", "Menu", "GameTip", "TipsCheck", "Cursor"})
      EXPECT_NE(log.find(std::string("GUI\\Overlay.xml has no widget ") + name), std::string::npos) << name;
    app_->showTips = true;
    app_->SetState(kStatePlaying);
    bare.SetScore(10);
    bare.ShowTip("Tip", 5.0f);
    bare.ShowGameControls(true);
    bare.HideCursor();
    // This overlay is updated directly. 30 frames of 100 ms are 3 s, long enough to slide in but
    // short of the tip's 5 s, so it must be resting even without a panel.
    for (int i = 0; i < 30; ++i) {
      SetFrame(100);
      bare.Update();
    }
    SetFrame(0);
    EXPECT_EQ(bare.GetTipState(), cOverlay::kTipResting);
  }
}

}  // namespace
