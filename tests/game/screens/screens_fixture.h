#pragma once
// The real game application on the scripted window and the recording device, working in a
// sandbox that holds the built game's data (GUI files copied, so a test may replace one),
// with a level, a level set and a player for the screens to read.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/timer.h"
#include "game/gameapp.h"
#include "game/levelset.h"
#include "game/profile/profile.h"
#include "graphics/font.h"
#include "gui/guimanager.h"
#include "characters/nanny.h"
#include "game/screens/gamemenu.h"
#include "game/screens/levelover.h"
#include "game/screens/levelstart.h"
#include "game/screens/loadingscreen.h"
#include "game/screens/prize.h"
#include "game/screens/win.h"
#include "game/shop/shop.h"
#include "gui/screen.h"
#include "level/level.h"
#include "support/app_fixture.h"

namespace test {

// A click as the GUI manager delivers it: onto the widget's centre, pressed and released.
inline void Click(cWidget* widget) {
  ASSERT_NE(widget, nullptr);
  const cPoint at = widget->GetCentre();
  g_GuiManager->OnMouseMove(at);
  g_GuiManager->OnMouseDown(at, 0);
  g_GuiManager->OnMouseUp(at, 0);
}

class GameScreensTest : public ScriptedAppTest {
 protected:
  void SetUp() override {
    ScriptedAppTest::SetUp();
    namespace fs = std::filesystem;
    const fs::path game = PELLORY_GAME_DIR;
    ASSERT_TRUE(fs::exists(game / "GUI" / "Sources.xml")) << "build the game data first";
    fs::create_directory_symlink(game / "Data", "Data");
    fs::create_directories("GUI");
    for (const auto& entry : fs::directory_iterator(game / "GUI"))
      fs::copy_file(entry.path(), fs::path("GUI") / entry.path().filename());
    SetFrame(0);
  }

  void TearDown() override {
    if (app_) {
      // The manager forgets the test's forms before they go; the application never owned them.
      g_GuiManager->SetForm(nullptr, 1.0f);
      g_GuiManager->SetForm(nullptr, 1.0f);
      g_GuiManager->SetOverlay(nullptr);
      app_->gameMenu = nullptr;
      app_->levelOver = nullptr;
      app_->levelStart = nullptr;
      app_->winScreen = nullptr;
      app_->prizeScreen = nullptr;
      // A shop the test made is the test's; one a level start made is the application's.
      for (const auto& screen : screens_)
        if (app_->shop == screen.get()) app_->shop = nullptr;
      screens_.clear();
      app_->level = appLevel_;
      app_->levelSet = appLevelSet_;
      app_->currentProfile = appProfile_;
      level_.reset();
      levelSet_.reset();
      app_->Shutdown();
      app_.reset();
    }
    SetFrame(0);
    ScriptedAppTest::TearDown();
  }

  // Starts the application and leaves the logos for the menus with no screen current; the
  // level, level set and player it made are kept aside while a test puts its own in.
  cGameApp& App() {
    if (app_) return *app_;
    app_ = std::make_unique<cGameApp>();
    EXPECT_TRUE(app_->Init(nullptr));
    app_->SetState(kStateMenus);
    app_->Update();
    g_GuiManager->SetForm(nullptr, 0.0f);
    appLevel_ = app_->level;
    appLevelSet_ = app_->levelSet;
    appProfile_ = app_->currentProfile;
    return *app_;
  }

  // The in-game screens, made as the first level start makes them, owned by the test.
  void MakeGameScreens() {
    cGameApp& app = App();
    app.gameMenu = Keep(new cGameMenu);
    app.levelOver = Keep(new cLevelOver);
    app.levelStart = Keep(new cLevelStart);
    app.winScreen = Keep(new cWin);
    app.prizeScreen = Keep(new cPrize);
  }

  template <class T>
  T* Keep(T* screen) {
    screens_.emplace_back(screen);
    return screen;
  }

  // A level with goals 1000, 1500 and 2000 and master points 2000, at that difficulty, whose
  // nanny has scored `score`.
  cLevel& Level(int32_t score = 0, int16_t difficulty = 0) {
    cGameApp& app = App();
    level_ = std::make_unique<cLevel>();
    level_->goals = {1000, 1500, 2000};
    level_->masterPoints = 2000;
    level_->nanny = new cNanny;
    if (score) level_->nanny->AwardPoints(static_cast<int16_t>(score));
    level_->SetDifficulty(difficulty);
    app.level = level_.get();
    return *level_;
  }

  // The level set of that file text (written as Data/TestLevels.xml next to the real data).
  cLevelSet& LevelSet(const std::string& xml) {
    cGameApp& app = App();
    WriteFile("TestLevels.xml", xml);
    levelSet_ = std::make_unique<cLevelSet>("TestLevels.xml");
    app.levelSet = levelSet_.get();
    return *levelSet_;
  }

  // A player "Ann" for a level set of that many levels, made current.
  cProfile& Player(size_t levels = 3) {
    profile_ = std::make_unique<cProfile>("Ann", levels);
    App().currentProfile = profile_.get();
    return *profile_;
  }

  static void SetFrame(int ms) {
    FrameTimer.frameMs = ms;
    FrameTimer.frameSeconds = ms / 1000.0;
  }

  // Frames of the GUI manager until no fade is left.
  static void Settle() {
    for (int i = 0; i < 100 && g_GuiManager->IsFading(); ++i) {
      SetFrame(100);
      g_GuiManager->Update();
    }
    SetFrame(0);
  }

  std::string LogText() const { return ReadFile(sandbox.UserFile("LogFile.txt")); }

  std::unique_ptr<cGameApp> app_;
  std::vector<std::unique_ptr<cScreen>> screens_;
  cLevel* appLevel_ = nullptr;
  cLevelSet* appLevelSet_ = nullptr;
  cProfile* appProfile_ = nullptr;
  std::unique_ptr<cLevel> level_;
  std::unique_ptr<cLevelSet> levelSet_;
  std::unique_ptr<cProfile> profile_;
};

}  // namespace test
