// The game application run in process on the game's data: its start, the level flow and its
// results in the player's file, the game menu on Escape and on deactivation.
#include "game/gameapp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/profile/profiles.h"
#include "game/screens/changeplayer.h"
#include "game/screens/newplayer.h"
#include "game/screens/startgame.h"
#include "level/levelhost.h"
#include "shell_fixture.h"
#include "platform/d3d8_recording.h"
#include "support/app_fixture.h"

namespace {

using Shell = test::ShellTest;
using test::FileExists;
using test::ReadFile;
using test::WriteFile;

// Needs a running renderer whose device is the recording one, so it is called only after the
// application has started.
platform::RecordingDevice& Device() { return *dynamic_cast<platform::RecordingDevice*>(g_Render->device); }

size_t Count(platform::D3DCall call) {
  size_t n = 0;
  for (const auto& c : Device().calls) n += c.call == call;
  return n;
}

// The colour of the last Clear, or 0 without one.
uint32_t LastClear() {
  // Searches from the newest call back and takes the colour from the third argument. A Clear to 0
  // cannot be told from no Clear at all.
  for (auto it = Device().calls.rbegin(); it != Device().calls.rend(); ++it)
    if (it->call == platform::D3DCall::Clear) return it->args[2];
  return 0;
}

TEST_F(Shell, StartBuildsTheMenusWorldAndShowsTheLogosOnWhite) {
  cGameApp& app = App();
  EXPECT_EQ(app.state, kStateLogos);
  EXPECT_EQ(GetLevelHost(), &app);
  ASSERT_NE(app.levelSet, nullptr);
  EXPECT_EQ(app.LevelCount(), 50);  // the shipped campaign
  EXPECT_NE(app.level, nullptr);
  EXPECT_NE(app.loadingScreen, nullptr);
  ASSERT_NE(app.hud, nullptr);
  EXPECT_EQ(g_GuiManager->GetOverlay(), app.hud);
  EXPECT_FALSE(app.hud->IsVisible());
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.logo);
  // Screens of the level come with the first level start.
  EXPECT_EQ(app.gameMenu, nullptr);
  const std::string log = LogText();
  // Positions in the log stand for order in time: the fonts are loaded before the GUI source.
  EXPECT_LT(log.find("Fonts loaded."), log.find("GUI source xml loaded."));
  // Forgets the calls made during the start, so the Clear found below belongs to this one frame.
  Device().calls.clear();
  Step(16);
  // The mask drops the alpha byte; only red, green and blue have to be full.
  EXPECT_EQ(LastClear() & 0x00FFFFFFu, 0x00FFFFFFu);
}

TEST_F(Shell, AFirstStartWithoutAFileOrAStartThatFailsEarlyWritesNoPlayers) {
  {
    cGameApp& app = App();
    Ann();
    // The application is shut down and destroyed before the second one is built, and the file is
    // compared only after that.
    app.Shutdown();
    app_.reset();
  }
  // "Ann" selected and stored; the campaign's fifty levels: 34 + 3 x 50 bytes.
  std::string expected("Ann\0Ann\0", 8);
  // Four 32-bit numbers go in as raw bytes. The whole is 8 + 16 + 150 + 4 + 6 = 184 bytes, which
  // is 34 + 3 x 50. The names above carry an explicit length because they contain 0 bytes.
  for (int32_t v : {0, 0, 1, 1}) expected.append(reinterpret_cast<const char*>(&v), 4);
  expected.append(3 * 50, '\0');
  expected.append(4, '\0');
  expected.append(6, '\0');
  EXPECT_EQ(ReadFile(sandbox.UserFile("profiles.dat")), expected);

  // Makes Init fail before any players are read. Shutdown after such a start must not replace the
  // stored file with an empty list.
  windows.failCreate = true;
  {
    cGameApp failed;
    EXPECT_FALSE(failed.Init(nullptr));
    failed.Shutdown();
  }
  EXPECT_EQ(ReadFile(sandbox.UserFile("profiles.dat")), expected);
}

TEST_F(Shell, TheLogosEndOnTheFirstFrameWhenThereAreNone) {
  // Written before App(), which starts the application and reads the logos.
  WriteFile("GUI/Logos.xml", "<LOGOS/>");
  cGameApp& app = App();
  // Nothing handed over inside the start, where the menus were not made yet.
  EXPECT_EQ(app.state, kStateLogos);
  Step(16);
  EXPECT_EQ(app.state, kStateMenus);
  EXPECT_EQ(app.logo, nullptr);
  EXPECT_TRUE(app.hud->IsVisible());
  // Without players the first start asks for one.
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.changePlayer->GetNewPlayer());
}

TEST_F(Shell, EscapeFadesTheGameMenuInAndClosesItOnlyWhileItIsCurrent) {
  cGameApp& app = AtMenus();
  // Creates the game menu and the level screens, which are still null after the start.
  app.CreateGameScreens();
  NoScreen();
  app.SetState(kStatePlaying);
  app.OnKeyDown(27);
  EXPECT_EQ(app.state, kStateScreen);
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.gameMenu);
  EXPECT_TRUE(g_GuiManager->IsFading());
  // The fade still runs after 400 and is over by 600, so the test does not depend on its exact
  // end.
  Steps(4, 100);
  EXPECT_TRUE(g_GuiManager->IsFading());
  Steps(2, 100);
  EXPECT_FALSE(g_GuiManager->IsFading());

  // A screen opened over the menu keeps it open.
  app.gameMenu->ShowOver(app.levelStart);
  Settle();
  // With the level-start screen in front, Escape changes neither the state nor the current form.
  app.OnKeyDown(27);
  EXPECT_EQ(app.state, kStateScreen);
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.levelStart);

  // Makes the menu current again without a fade; the same key now closes it and play goes on.
  g_GuiManager->SetForm(app.gameMenu, 0.0f);
  app.OnKeyDown(27);
  EXPECT_EQ(app.state, kStatePlaying);
}

TEST_F(Shell, DeactivationDuringPlayShowsTheGameMenuAtOnceAndElsewhereChangesNothing) {
  cGameApp& app = AtMenus();
  app.CreateGameScreens();
  // In the menus there is no play to interrupt, so the state and the open form stay as they are.
  app.Pause();
  EXPECT_EQ(app.state, kStateMenus);
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.changePlayer->GetNewPlayer());
  app.Resume();

  NoScreen();
  app.SetState(kStatePlaying);
  // Remembered because Pause is expected to present exactly one frame by itself: no Step runs
  // between here and the check, yet the menu has to reach the screen.
  const size_t presents = Count(platform::D3DCall::Present);
  app.Pause();
  EXPECT_EQ(app.state, kStateScreen);
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.gameMenu);
  EXPECT_FALSE(g_GuiManager->IsFading());
  EXPECT_EQ(Count(platform::D3DCall::Present), presents + 1);
  // Coming back does not resume play; the menu stays until the player closes it.
  app.Resume();
  EXPECT_EQ(app.state, kStateScreen);
}

TEST_F(Shell, AFinishedLevelRanksPaysUnlocksAndSavesOnlyWhenItWasTheFurthest) {
  cGameApp& app = AtMenus();
  cProfile& ann = Ann();
  app.CreateGameScreens();
  const std::string file = sandbox.UserFile("profiles.dat");

  // Not above the goal: lost, the rank kept in memory, nothing written.
  ScoredLevel(1000);
  // A lost level still earns a rank and adds its score to the total, but brings no money and does
  // not move the furthest level.
  app.LevelFinished(false);
  EXPECT_EQ(app.state, kStateScreen);
  EXPECT_EQ(ann.ranks[0][0], 1);
  EXPECT_EQ(ann.furthest[0], 0);
  EXPECT_EQ(ann.money, 0);
  EXPECT_FALSE(FileExists(file));
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.levelOver);

  ScoredLevel(1500);
  app.LevelFinished(true);
  EXPECT_EQ(ann.ranks[0][0], 2);
  EXPECT_EQ(ann.furthest[0], 1);
  EXPECT_EQ(ann.money, 1500);
  // The total holds the lost run too: 1000 + 1500 = 2500. Money counts only the won one.
  EXPECT_EQ(app.totalScore, 2500);
  ASSERT_TRUE(FileExists(file));

  // A replay below the furthest level: rank and money wait for the next save.
  const std::string saved = ReadFile(file);
  // The money grows from 1500 to 3300 in memory while the file keeps the bytes saved before.
  ScoredLevel(1800);
  app.LevelFinished(true);
  EXPECT_EQ(ann.ranks[0][0], 3);
  EXPECT_EQ(ann.money, 3300);
  EXPECT_EQ(ReadFile(file), saved);
}

TEST_F(Shell, APrizeIsMoneyOrAShopItemTheWinnerDidNotHave) {
  cGameApp& app = AtMenus();
  cProfile& ann = Ann();
  app.CreateGameScreens();
  // With typeOpen 0 the value is an amount, so 1500 for the score and 250 for the prize make 1750.
  // With 2 it names item 7 of that category, which goes from 0 to 1 but stays at 2 if owned.
  // Category 4 does not exist, so nothing is given and the level-over screen comes directly.
  const struct {
    const char* what;
    int32_t typeOpen, typeValue;
    int16_t statusBefore, statusAfter;
    int32_t money;
    bool prizeScreen;
  } cases[] = {
      {"money", 0, 250, 0, 0, 1500 + 250, true},
      {"a closed item opens", 2, 7, 0, 1, 1500, true},
      {"an owned item gives nothing", 2, 7, 2, 2, 1500, false},
      {"no such category", 4, 7, 0, 0, 1500, false},
  };
  for (const auto& c : cases) {
    // The cases share one application and one player, so money and items start afresh in each.
    ann.money = 0;
    ann.items = {};
    if (c.statusBefore) ann.SetItemStatus(2, 7, c.statusBefore);
    cLevel& level = ScoredLevel(1500);
    level.prize = cPrizeObjective{1, 1, c.typeOpen, c.typeValue};
    // Clears the form of the case before, which could otherwise pass for the one this case should
    // open.
    g_GuiManager->SetForm(nullptr, 0.0f);
    app.LevelFinished(true);
    EXPECT_EQ(ann.money, c.money) << c.what;
    EXPECT_EQ(ann.GetItemStatus(2, 7), c.statusAfter) << c.what;
    // The two screens have different classes, and the conditional needs a common type, hence the
    // cast to cForm.
    EXPECT_EQ(g_GuiManager->GetCurrent(), c.prizeScreen ? static_cast<cForm*>(app.prizeScreen) : app.levelOver)
        << c.what;
  }
}

TEST_F(Shell, WithoutAPlayerAFinishedLevelChangesNoProfile) {
  cGameApp& app = AtMenus();
  app.CreateGameScreens();
  ASSERT_EQ(app.currentProfile, nullptr);
  // A prize is set so that the test also shows it is passed over without a player: the level-over
  // screen comes up, not the prize screen. The score still enters the total.
  ScoredLevel(1500).prize = cPrizeObjective{1, 1, 1, 3};
  app.LevelFinished(true);
  EXPECT_EQ(app.totalScore, 1500);
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.levelOver);
  EXPECT_FALSE(FileExists(sandbox.UserFile("profiles.dat")));
}

TEST_F(Shell, OnlyTheLevelOverRestartTakesTheScoreBackAndAnyTotalEndsWithTheRun) {
  cGameApp& app = AtMenus();
  Ann();
  app.CreateGameScreens();
  ScoredLevel(1200);
  app.LevelFinished(true);
  EXPECT_EQ(app.totalScore, 1200);
  app.SubtractLevelScore();
  EXPECT_EQ(app.totalScore, 0);
  // A second call takes the same 1200 off again. The total is not held at 0 and falls to -1200.
  app.SubtractLevelScore();
  EXPECT_EQ(app.totalScore, -1200);
  app.totalSeconds = 40;
  // Both totals are set to 0 whatever they were, the negative score included.
  app.BackToMenu(false);
  EXPECT_EQ(app.totalScore, 0);
  EXPECT_EQ(app.totalSeconds, 0);
  EXPECT_EQ(app.state, kStateMenus);
}

TEST_F(Shell, ALevelThatDoesNotLoadIsNotPlayed) {
  cGameApp& app = AtMenus();
  // levelSet is a plain pointer, so the shipped set is deleted by hand before another takes its
  // place.
  delete app.levelSet;
  WriteFile("Levels.xml", "<LEVEL Name=\"Gone\" Path=\"Data\\Levels\\Missing.xml\" ImgInfo=\"x.png\" Upgrade=\"u\"/>");
  app.levelSet = new cLevelSet("Levels.xml");
  Ann();
  app.StartChosenLevel();
  EXPECT_NE(LogText().find("Can't start level Data\\Levels\\Missing.xml"), std::string::npos);
  EXPECT_EQ(app.state, kStateMenus);
  // Nothing of the failed level stays behind.
  EXPECT_TRUE(app.level->goals.empty());
  // Back where the level was chosen.
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.startGame);
  // Past the end of the set, too.
  app.levelIndex = 5;
  app.RestartLevel();
  EXPECT_EQ(app.state, kStateMenus);
}

TEST_F(Shell, ALevelWhoseTutorialDoesNotLoadIsNotPlayed) {
  cGameApp& app = AtMenus();
  delete app.levelSet;
  WriteFile("Taught.xml",
            "<LEVEL><DUSTBIN File=\"Data\\Objects\\Dustbin\\Dustbin.xml\" XDim=\"300\" YDim=\"300\"/>"
            "<NANNY File=\"Data\\Objects\\Nanny\\Nanny.xml\"/><DETAILS File=\"Pages.xml\"/></LEVEL>");
  // The level itself has its dustbin and nanny; only this page file is unusable, its single DETAIL
  // having nothing but a number. That alone is enough to refuse the level.
  WriteFile("Pages.xml", "<DETAILS><DETAIL Number=\"1\"/></DETAILS>");
  WriteFile("Levels.xml", "<LEVEL Name=\"Taught\" Path=\"Taught.xml\" ImgInfo=\"x.png\" Upgrade=\"u\"/>");
  app.levelSet = new cLevelSet("Levels.xml");
  Ann();
  app.StartChosenLevel();
  // Two lines are expected: the cause first named by its own file, then the level that could not
  // start because of it.
  EXPECT_NE(LogText().find("Can't load details from file Pages.xml"), std::string::npos);
  EXPECT_NE(LogText().find("Can't start level Taught.xml"), std::string::npos);
  EXPECT_EQ(app.state, kStateMenus);
  // The tutorial must not stay half set up, so it is off and its pages are gone.
  EXPECT_FALSE(app.level->tutorialOn);
  EXPECT_TRUE(app.level->details.empty());
  // Back where the level was chosen.
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.startGame);
}

TEST_F(Shell, TheFirstLevelRunsFromTheLevelStartToTheMenus) {
  cGameApp& app = AtMenus();
  Ann();
  ChooseLevel(0);
  app.StartChosenLevel();
  // ASSERT, because closing the level-start screen below makes sense only if the level really
  // started.
  ASSERT_EQ(app.state, kStateScreen);
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.levelStart);
  EXPECT_TRUE(app.hud->IsVisible());
  EXPECT_TRUE(app.hud->GetGameControls()->IsVisible());
  EXPECT_FALSE(app.prizeText.empty());
  EXPECT_FALSE(app.closedText.empty());
  // The first level starts without the shop.
  app.levelStart->Close();
  EXPECT_EQ(app.state, kStatePlaying);
  Steps(5, 16);
  // Leaves through the game menu as a player would: Escape opens it, Settle lets the fade finish,
  // then the way back to the menus hides the game controls.
  app.OnKeyDown(27);
  Settle();
  app.BackToMenu(false);
  EXPECT_EQ(app.state, kStateMenus);
  EXPECT_FALSE(app.hud->GetGameControls()->IsVisible());
}

TEST_F(Shell, TheTipsOptionGoesToTheSettings) {
  cGameApp& app = App();
  // The option is stored in the settings held in memory as well as answered by TipsOn.
  app.SetShowTips(true);
  EXPECT_TRUE(app.TipsOn());
  EXPECT_TRUE(app.settings.GetBool("tips", "GAME"));
  app.SetShowTips(false);
  EXPECT_FALSE(app.settings.GetBool("tips", "GAME"));
}

}  // namespace

namespace {

TEST_F(Shell, MoneyTextsWithGapsAreEmptyAndNamed) {
  App();
  // WIN stands before PRIZE and OTHER is unknown, so texts are found by element name, not by
  // position. PRIZE lacks its attribute, CLOSED is missing altogether, and SOLD has an empty
  // value.
  WriteFile("GUI/Gaps.xml", "<M><WIN Value=\"Won!\"/><PRIZE/><SOLD Value=\"\"/><OTHER Value=\"x\"/></M>");
  const cMoneyTexts texts = ReadMoneyTexts("GUI\\Gaps.xml");
  EXPECT_EQ(texts.prize, "");
  EXPECT_EQ(texts.win, "Won!");
  EXPECT_EQ(texts.sold, "");
  EXPECT_EQ(texts.closed, "");
  const std::string log = LogText();
  EXPECT_NE(log.find("GUI\\Gaps.xml: PRIZE has no \"Value\"."), std::string::npos);
  // A missing element is reported in the same words as a missing attribute.
  EXPECT_NE(log.find("GUI\\Gaps.xml: CLOSED has no \"Value\"."), std::string::npos);
  // An empty value that is present counts as given and is not reported.
  EXPECT_EQ(log.find("SOLD has no"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(Shell, NextLevelPlaysOnAndPastTheLastReturnsToTheMenusOneDifficultyHarder) {
  cGameApp& app = AtMenus();
  cProfile& ann = Ann();
  ChooseLevel(0);
  app.StartChosenLevel();
  ASSERT_EQ(app.state, kStateScreen);
  // Called with the level-start screen open; it moves from level 0 to level 1 and loads it.
  app.NextLevel();
  EXPECT_EQ(app.levelIndex, 1);
  EXPECT_FALSE(app.level->goals.empty());
  // The level blinks its new objects first, then asks for the level-start screen.
  for (int i = 0; i < 200 && app.state == kStatePlaying; ++i) Step(50);
  // The loop above gives up after 200 steps of 50, so a screen that never comes fails here and
  // does not hang the test.
  EXPECT_EQ(app.state, kStateScreen);
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.levelStart);

  // On the last index there is no next level, so the run ends: menus, total 0, and difficulty 1 in
  // both the application and the player's profile.
  app.levelIndex = app.LevelCount() - 1;
  app.totalScore = 900;
  app.NextLevel();
  EXPECT_EQ(app.state, kStateMenus);
  EXPECT_EQ(app.totalScore, 0);
  EXPECT_EQ(app.difficulty, 1);
  EXPECT_EQ(ann.difficulty, 1);
  // At difficulty 2 a further NextLevel leaves the value alone, so it does not climb to 3.
  app.difficulty = 2;
  ann.difficulty = 2;
  app.NextLevel();
  EXPECT_EQ(app.difficulty, 2);
}

}  // namespace
