#pragma once
// The real game application on the game's data with everything it made itself: the level,
// the level set (three levels), the HUD, the logos. Frames are stepped by hand.
#include "game/screens/logo.h"
#include "game/screens/overlay.h"
#include "game/screens/startgame.h"
#include "gui/widgets/spin.h"
#include "game/screens/screens_fixture.h"

namespace test {

class ShellTest : public GameScreensTest {
 protected:
  void TearDown() override {
    // The application deletes what it owns; nothing here belongs to the test.
    if (app_) {
      app_->Shutdown();
      app_.reset();
    }
    GameScreensTest::TearDown();
  }

  // Starts the application as the game does: in the logos.
  cGameApp& App() {
    if (app_) return *app_;
    app_ = std::make_unique<cGameApp>();
    EXPECT_TRUE(app_->Init(nullptr));
    return *app_;
  }

  // One frame of that length, as the message loop runs it.
  void Step(int ms) {
    SetFrame(ms);
    app_->Update();
    app_->Render();
    SetFrame(0);
  }
  void Steps(int count, int ms) {
    for (int i = 0; i < count; ++i) Step(ms);
  }

  // Past the logos into the menus.
  cGameApp& AtMenus() {
    cGameApp& app = App();
    while (app.logo && !app.logo->IsDone()) app.logo->NextLogo();
    Step(0);
    return app;
  }

  // No screen over the level, as a level start leaves the manager.
  void NoScreen() {
    g_GuiManager->SetForm(nullptr, 0.0f);
    Settle();
  }

  // Makes a level the application plays: goals 1000 / 1500 / 2000, master 2000 (ranks at
  // 1000, 1333, 1666 on Easy), and the nanny's score.
  cLevel& ScoredLevel(int32_t score) {
    cLevel& level = *App().level;
    level.goals = {1000, 1500, 2000};
    level.masterPoints = 2000;
    level.SetDifficulty(0);
    level.MakeRankThresholds();
    delete level.nanny;
    level.nanny = new cNanny;
    // Points come in steps a 16-bit award can carry.
    for (int32_t left = score; left > 0; left -= 10000) level.nanny->AwardPoints(static_cast<int16_t>(std::min(left, 10000)));
    return level;
  }

  // The level selection's spin on that level, as a player who has come that far sees it; Start
  // then plays it.
  void ChooseLevel(int32_t index) {
    cGameApp& app = App();
    app.startGame->Select(app.difficulty, index);
    app.startGame->GetLevels()->SetIndex(index);
  }

  // A player "Ann", selected.
  cProfile& Ann() {
    cGameApp& app = App();
    app.AddProfile("Ann");
    app.SelectProfile("Ann");
    return *app.currentProfile;
  }
};

}  // namespace test
