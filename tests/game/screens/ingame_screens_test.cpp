// The in-game screens on the game's own layouts: what they show from the level, the level set
// and the player, and where their buttons lead.
#include <cmath>

#include "engine/audio.h"
#include "game/format.h"
#include "game/screens/layout.h"
#include "graphics/particles.h"
#include "gui/widgets/button.h"
#include "gui/widgets/image.h"
#include "gui/widgets/label.h"
#include "platform/runtime.h"
#include "game/screens/screens_fixture.h"

namespace {

// Drives the game's screens through a real application and GUI manager: a test sets up a level, a
// level set and perhaps a player, shows a screen, then reads its widgets back by name with the
// helpers below. Screens share the application's state and remember the screen they were opened
// over, which decides where closing leads. Presses after a screen change need Settle first. A
// layout or picture list written by a test has to be in place before the screen that reads it is
// constructed.
const char kLevels[] =
    "<LEVEL Name=\"Morning\" Path=\"Data\\Levels\\Level-01.xml\" ImgInfo=\"a.png\" Upgrade=\"u\""
    " Hint=\"Serve every bird\" Info=\"The first day.\"/>\n"
    "<LEVEL Name=\"Noon\" Path=\"Data\\Levels\\Level-02.xml\" ImgInfo=\"b.png\" Upgrade=\"u\"/>\n"
    "<LEVEL Name=\"Night\" Path=\"Data\\Levels\\Level-03.xml\" ImgInfo=\"c.png\" Upgrade=\"u\"/>\n";

// A null parent or a widget of another type gives null, so lookups can be nested and the caller
// checks only one result.
template <class T>
T* Child(const cContainer* parent, const std::string& name) {
  return parent ? dynamic_cast<T*>(parent->GetChild(name)) : nullptr;
}

// A missing label gives a text holding its name, so the failed comparison prints which widget was
// absent and the test runs on.
std::string Text(const cContainer* parent, const std::string& name) {
  const cLabel* label = Child<cLabel>(parent, name);
  return label ? label->GetText() : "(no label " + name + ")";
}

// Rank pictures hold one frame per rank, with 0 for no rank, so -1 for a missing image cannot be
// mistaken for a rank.
int32_t Frame(const cContainer* parent, const std::string& name) {
  cImage* image = Child<cImage>(parent, name);
  return image ? image->GetSprite().animator.frame : -1;
}

using Screens = test::GameScreensTest;
using test::Click;

// The filling is plain text replacement. Only the first %s or %d takes the value, %% shrinks to
// one percent sign, and other conversions or a lone percent at the end pass through unchanged. The
// value is not scanned again, so a value of "%d" comes out as "%d".
TEST(FillTemplate, ReplacesTheFirstPlaceholderAndNothingElse) {
  struct Case {
    const char* text;
    const char* value;
    const char* expected;
  } cases[] = {
      {"Goal: %s points", "1,000", "Goal: 1,000 points"},
      {"%d s", "95", "95 s"},
      {"%s and %s", "a", "a and %s"},
      {"100%% of %d", "7", "100% of 7"},
      {"%n%x%", "v", "%n%x%"},
      {"no place", "v", "no place"},
      {"", "v", ""},
      {"%s", "%d", "%d"},
  };
  for (const Case& c : cases) EXPECT_EQ(FillTemplate(c.text, c.value), c.expected) << c.text;
}

// Screens log a warning for a widget they cannot bind, so building them and searching the log
// checks the layouts without listing their widgets here. The loading screen is constructed
// separately.
TEST_F(Screens, TheGamesLayoutsHoldEveryWidgetTheScreensBind) {
  App();
  MakeGameScreens();
  Keep(new cLoadingScreen);
  EXPECT_EQ(LogText().find("has no widget"), std::string::npos) << LogText();
  EXPECT_EQ(LogText().find("has no \"Back\""), std::string::npos) << LogText();
}

TEST_F(Screens, ALayoutLackingWidgetsIsNamedAndTheScreenWorksOn) {
  // Only Next is present. The file is written before the screen is constructed, because
  // construction is when widgets are looked up and the missing ones are logged.
  test::WriteFile("GUI/LevelOver.xml", "<LevelOver><Next src=\"MenuButton\" text=\"Next\"/></LevelOver>");
  App();
  Level(1500);
  cLevelOver& over = *Keep(new cLevelOver);
  for (const char* name : {"TotalScores", "LevelScores", "Rang", "LevelTime", "TotalTime", "Restart"})
    EXPECT_NE(LogText().find("Warning! GUI\\LevelOver.xml has no widget " + std::string(name)), std::string::npos)
        << name;
  // Filling in the result touches the labels, the rank and the button that this layout lacks.
  // Becoming the current screen shows that it got through without them.
  over.ShowResult(true);
  EXPECT_EQ(g_GuiManager->GetCurrent(), &over);
}

TEST_F(Screens, LevelStartShowsTheGoalOfTheDifficultyAndTheLevelsInfo) {
  cGameApp& app = App();
  MakeGameScreens();
  LevelSet(kLevels);
  Level(0, 1);
  app.levelIndex = 0;
  app.levelStart->ShowForLevel();
  EXPECT_EQ(Text(app.levelStart, "Condition"), "Goal: more than 1,500 points");
  EXPECT_EQ(Text(app.levelStart, "Info"), "The first day.");
  // The screen is already current while its fade is still running, so being current does not yet
  // mean that it takes clicks.
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.levelStart);
  EXPECT_TRUE(g_GuiManager->IsFading());
}

TEST_F(Screens, ThePrizePanelShowsOnlyAPrizeThePlayerCanStillWin) {
  cGameApp& app = App();
  MakeGameScreens();
  LevelSet(kLevels);
  app.prizeText = "A bag of coins";
  struct Case {
    const char* what;
    // With typeOpen 0 the prize is money and typeValue the amount. From 1 up, typeOpen is the item
    // category and typeValue the item's id; a type of -1 means the level has no prize.
    int32_t type, typeOpen, typeValue;
    bool player;
    int16_t status;  // of category 1, id 7; 0 not stored
    bool shown;
  } cases[] = {
      {"no objective", -1, 0, 0, true, 0, false},
      {"money", 0, 0, 500, true, 0, true},
      {"money without a player", 0, 0, 500, false, 0, true},
      {"item not unlocked", 2, 1, 7, true, 0, true},
      {"item for sale", 2, 1, 7, true, 1, false},
      {"item owned", 2, 1, 7, true, 2, false},
      {"item without a player", 2, 1, 7, false, 0, false},
      {"no such category", 2, 4, 7, true, 0, false},
  };
  for (const Case& c : cases) {
    // The same screen is shown again for each case, so the panel must also disappear after a case
    // that showed it, as when the item for sale follows the item not yet unlocked.
    cLevel& level = Level();
    level.prize = cPrizeObjective{c.type, 1, c.typeOpen, c.typeValue};
    if (c.player) {
      cProfile& ann = Player();
      // Status 0 stands for an item the profile has no entry for, so nothing is written for it.
      if (c.status) ann.SetItemStatus(1, 7, c.status);
    } else {
      app.currentProfile = nullptr;
    }
    app.levelStart->ShowForLevel();
    EXPECT_EQ(app.levelStart->PrizeShown(), c.shown) << c.what;
    const auto* prize = Child<cContainer>(app.levelStart, "Prize");
    ASSERT_NE(prize, nullptr);
    // A hidden panel has no promised content, so its texts and picture are left unchecked.
    if (!c.shown) continue;
    EXPECT_EQ(Text(prize, "HintText"), "Serve every bird") << c.what;
    cImage* image = Child<cImage>(prize, "Image");
    ASSERT_NE(image, nullptr);
    if (c.typeOpen < 1) {
      EXPECT_EQ(Text(prize, "Text"), "A bag of coins") << c.what;
      EXPECT_TRUE(image->IsVisible());
      // Addresses are compared: the start screen's sprite refers to the icon held by the prize
      // screen, which therefore has to exist while the icon is shown.
      EXPECT_EQ(image->GetSprite().GetTextureRef(), &app.prizeScreen->MoneyIcon());
      EXPECT_FALSE(app.prizeScreen->MoneyIcon().fallback) << "the money icon is built";
    } else {
      // The shop names and pictures items; until then the hint stands alone.
      EXPECT_EQ(Text(prize, "Text"), "") << c.what;
      EXPECT_FALSE(image->IsVisible());
    }
  }
}

// Back depends on what lies beneath. The game menu was opened over the level start screen and
// returns there, while the level start screen has nothing under it and gives way to play.
TEST_F(Screens, LevelStartBackGoesIntoPlayAndMenuOpensTheGameMenuOverIt) {
  cGameApp& app = App();
  MakeGameScreens();
  LevelSet(kLevels);
  Level();
  app.SetState(kStateScreen);
  app.levelStart->ShowForLevel();
  Settle();
  Click(app.levelStart->GetChild("Menu"));
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.gameMenu);
  EXPECT_EQ(app.gameMenu->GetPreviousScreen(), app.levelStart);
  Settle();
  Click(app.gameMenu->GetChild("Back"));
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.levelStart);
  // Closing the menu over another screen must not resume the level, so the state is checked before
  // the second Back as well.
  EXPECT_EQ(app.state, kStateScreen);
  Settle();
  Click(app.levelStart->GetChild("Back"));
  EXPECT_EQ(g_GuiManager->GetCurrent(), nullptr);
  EXPECT_TRUE(g_GuiManager->IsFading());
  EXPECT_EQ(app.state, kStatePlaying);
}

// The counterpart of the test above: with no screen beneath it, the menu has no previous screen,
// and closing it resumes play itself.
TEST_F(Screens, GameMenuOpenedFromPlayResumesPlayWhenClosed) {
  cGameApp& app = App();
  MakeGameScreens();
  app.SetState(kStateScreen);
  app.gameMenu->Show(false);
  EXPECT_EQ(app.gameMenu->GetPreviousScreen(), nullptr);
  Settle();
  app.gameMenu->Close();
  EXPECT_EQ(app.state, kStatePlaying);
  EXPECT_EQ(g_GuiManager->GetCurrent(), nullptr);
}

TEST_F(Screens, GameMenuHidesTheHudsLevelNameUnderTheScreenItOpens) {
  cGameApp& app = App();
  MakeGameScreens();
  test::WriteFile("GUI/TestHud.xml",
                  "<Hud><GameControls src=\"Container\"><LevelName src=\"LabelDef14\" text=\"Morning\"/>"
                  "</GameControls></Hud>");
  test::WriteFile("GUI/TestHelp.xml", "<Help><Back src=\"MenuButton\" text=\"Back\"/></Help>");
  cScreen* hud = Keep(new cScreen("TestHud", false));
  cScreen* help = Keep(new cScreen("TestHelp", true));
  // SetLevelNameVisible takes no screen as an argument. Installing this hud as the overlay is what
  // makes its label reachable.
  g_GuiManager->SetOverlay(hud);
  const cWidget* name = Child<cContainer>(hud, "GameControls")->GetChild("LevelName");
  app.gameMenu->Show(true);
  app.gameMenu->ShowOver(help);
  EXPECT_FALSE(name->IsVisible());
  EXPECT_EQ(g_GuiManager->GetCurrent(), help);
  EXPECT_EQ(help->GetPreviousScreen(), app.gameMenu);
  // The label stays hidden until it is switched on again, which is done by hand here.
  SetLevelNameVisible(true);
  EXPECT_TRUE(name->IsVisible());
}

TEST_F(Screens, LevelOverShowsTheResult) {
  cGameApp& app = App();
  MakeGameScreens();
  // A score equal to a mark already earns its rank: 900 gives 0, 1000 gives 1, 1500 lies between
  // 1333 and 1666 and gives 2, and 12000 gives 3. Next follows the won flag and not the rank, so
  // the lost level with rank 1 keeps it disabled.
  struct Case {
    bool won;
    int32_t score;
    int32_t rank;  // marks at 1000, 1333 and 1666
  } cases[] = {{false, 900, 0}, {false, 1000, 1}, {true, 1500, 2}, {true, 12000, 3}};
  for (const Case& c : cases) {
    cLevel& level = Level(c.score);
    // The label shows whole seconds with the fraction cut off, so 95.7 reads 95 and not 96.
    level.elapsed = 95.7f;
    app.totalScore = 1234567;
    app.totalSeconds = 301;
    app.levelOver->ShowResult(c.won);
    const auto* next = Child<cButton>(app.levelOver, "Next");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->IsEnabled(), c.won) << c.score;
    EXPECT_EQ(Frame(app.levelOver, "Rang"), c.rank) << c.score;
    EXPECT_EQ(Text(app.levelOver, "LevelScores"), "Level score: " + FormatThousands(c.score));
    EXPECT_EQ(Text(app.levelOver, "TotalScores"), "Total score: 1,234,567");
    EXPECT_EQ(Text(app.levelOver, "LevelTime"), "Level time: 95 s");
    EXPECT_EQ(Text(app.levelOver, "TotalTime"), "Total time: 301 s");
    EXPECT_EQ(g_GuiManager->GetCurrent(), app.levelOver);
  }
  // The rank never animates between shows.
  SetFrame(5000);
  app.levelOver->Update();
  // Still 3, the rank of the last case, although the clock has moved on by seconds.
  EXPECT_EQ(Frame(app.levelOver, "Rang"), 3);
}

TEST_F(Screens, OnlyTheLevelOversOwnRestartSubtractsTheLevelsScore) {
  cGameApp& app = App();
  MakeGameScreens();
  LevelSet(kLevels);
  app.levelIndex = 0;
  app.totalScore = 5000;
  struct Case {
    bool throughGameMenu;
    // The total carries over between the cases. The first restart takes 1500 from 5000 and leaves
    // 3500; the second goes through the game menu, takes nothing, and so expects 3500 again.
    int32_t total;
  } cases[] = {{false, 3500}, {true, 3500}};
  for (const Case& c : cases) {
    Level(1500);
    app.SetState(kStateScreen);
    app.levelOver->ShowResult(true);
    Settle();
    if (c.throughGameMenu) {
      Click(app.levelOver->GetChild("Menu"));
      EXPECT_EQ(app.gameMenu->GetPreviousScreen(), app.levelOver);
      Settle();
      Click(app.gameMenu->GetChild("Restart"));
    } else {
      Click(app.levelOver->GetChild("Restart"));
    }
    EXPECT_EQ(app.totalScore, c.total) << c.throughGameMenu;
    EXPECT_EQ(g_GuiManager->GetCurrent(), app.levelStart) << c.throughGameMenu;
    // Restart leads to another screen and not straight into the level, so play has not begun yet.
    EXPECT_EQ(app.state, kStateScreen);
  }
}

TEST_F(Screens, ExitLeavesForTheMenus) {
  cGameApp& app = App();
  MakeGameScreens();
  for (cScreen* screen : std::vector<cScreen*>{app.levelOver, app.gameMenu, app.winScreen}) {
    Level(1500);
    app.SetState(kStateScreen);
    screen->Show(true);
    // The save message of the last exit has faded in; clicks wait for fades.
    Settle();
    Click(screen->GetChild("Exit"));
    EXPECT_EQ(app.state, kStateMenus) << screen->GetName();
    EXPECT_EQ(app.totalSeconds, 0);
  }
  // The win screen is last in the list, so this reads its state just after its own Exit.
  EXPECT_FALSE(app.winScreen->IsRunning());
}

TEST_F(Screens, LayoutTextsAreNeverTakenAsFormats) {
  test::WriteFile("GUI/LevelOver.xml",
                  "<LevelOver><LevelScores src=\"LabelDef14\" text=\"%s%s%n%x points\"/>"
                  "<LevelTime src=\"LabelDef14\" text=\"%d%% %s\"/></LevelOver>");
  App();
  Level(1500);
  cLevelOver& over = *Keep(new cLevelOver);
  over.ShowResult(true);
  // Handed to a printf-style function, this text would make it read and write through arguments
  // that do not exist. Only the first %s is filled and the rest stays as literal text.
  EXPECT_EQ(Text(&over, "LevelScores"), "1,500%s%n%x points");
  // The %% after the placeholder shrinks too, and the later %s stays because the one value is
  // already spent.
  EXPECT_EQ(Text(&over, "LevelTime"), "0% %s");
}

TEST_F(Screens, LevelOverNextOnTheLastLevelShowsTheWinScreen) {
  cGameApp& app = App();
  MakeGameScreens();
  LevelSet(kLevels);
  cProfile& ann = Player();
  ann.ranks[0] = {3, 2, 0};
  Level(1500);
  // The set holds three levels, so index 2 has no successor and Next has to end the game.
  app.levelIndex = 2;
  app.levelOver->ShowResult(true);
  Settle();
  Click(app.levelOver->GetChild("Next"));
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.winScreen);
  EXPECT_TRUE(app.winScreen->IsRunning());
  // The average is a whole-number division: 5 / 3 gives 1, with the remainder dropped.
  EXPECT_EQ(Frame(app.winScreen, "Rang"), 1);  // (3 + 2 + 0) / 3
}

TEST_F(Screens, PrizeShowsMoneyAndLeadsToTheLevelOverScreenAsWon) {
  cGameApp& app = App();
  MakeGameScreens();
  Level(1500);
  app.winText = "You found the savings jar";
  // Gives the screen a sound list to pick from, so that a one-shot sound is playing while the
  // prize is shown. Back has to stop it.
  g_Audio->lists["Prize"] = {18};
  app.prizeScreen->ShowPrize(0, 2500);
  EXPECT_TRUE(g_Audio->oneShot);
  // The level set's win text comes first, then the amount on a line of its own with its thousands
  // grouped.
  EXPECT_EQ(Text(app.prizeScreen, "Text01"), "You found the savings jar\n$ 2,500");
  cImage* image = Child<cImage>(app.prizeScreen, "Image");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetSprite().GetTextureRef(), &app.prizeScreen->MoneyIcon());
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.prizeScreen);
  Settle();
  Click(app.prizeScreen->GetChild("Back"));
  EXPECT_FALSE(g_Audio->oneShot);
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.levelOver);
  // An enabled Next shows that the result was opened as a won level, since a lost one disables it.
  EXPECT_TRUE(Child<cButton>(app.levelOver, "Next")->IsEnabled());
}

TEST_F(Screens, AnItemPrizeWithoutItsShopShowsNoPicture) {
  cGameApp& app = App();
  MakeGameScreens();
  // Type 2 with id 7 names a shop item, and no shop is attached here to give its text or picture.
  // The image is hidden so that it cannot show something left from before.
  app.prizeScreen->ShowPrize(2, 7);
  EXPECT_FALSE(Child<cImage>(app.prizeScreen, "Image")->IsVisible());
  EXPECT_EQ(Text(app.prizeScreen, "Text01"), "");
}

TEST_F(Screens, WinScreenWithoutAPlayerShowsNoRank) {
  cGameApp& app = App();
  MakeGameScreens();
  app.currentProfile = nullptr;
  app.winScreen->ShowGameWon();
  // With no ranks to average the picture falls back to frame 0, yet the bursts still run.
  EXPECT_EQ(Frame(app.winScreen, "Rang"), 0);
  EXPECT_TRUE(app.winScreen->IsRunning());
}

TEST_F(Screens, WinScreenFiresBurstsOnFreeEmittersOnly) {
  cGameApp& app = App();
  MakeGameScreens();
  cWin& win = *app.winScreen;
  const std::vector<cParticleEmitter*>& stars = win.GetEmitters();
  ASSERT_EQ(stars.size(), 3u);
  for (const cParticleEmitter* s : stars) {
    EXPECT_EQ(s->rate, 240);
    EXPECT_FALSE(s->endless);
    EXPECT_EQ(s->GetMaxParticles(), 120);
    EXPECT_EQ(s->item.vertexFormat, &AdditiveFormat);
  }
  // A fixed seed makes the waits and positions repeat from run to run, which the comparison of two
  // waits further down relies on.
  platform::SeedRand(7);
  win.ShowGameWon();
  SetFrame(0);
  win.Update();  // the first wait is 0: a burst at once, on the first emitter
  const cParticleEmitter* first = stars[0];
  EXPECT_EQ(first->state, 1);
  EXPECT_FLOAT_EQ(first->remaining, 0.25f);
  // One burst uses one emitter, so the second stays stopped.
  EXPECT_EQ(stars[1]->state, cParticleEmitter::kStopped);
  EXPECT_GE(first->position.x, 0.0f);
  EXPECT_LE(first->position.x, 800.0f);
  EXPECT_GE(first->position.y, 0.0f);
  EXPECT_LE(first->position.y, 600.0f);
  // The palette's colour over the kept alpha envelope.
  ASSERT_EQ(first->colorTrack.values.size(), 4u);
  EXPECT_FLOAT_EQ(first->colorTrack.values[0].a, 0.0f);
  EXPECT_FLOAT_EQ(first->colorTrack.values[1].a, 0.5f);
  EXPECT_FLOAT_EQ(first->colorTrack.values[1].g, first->colorTrack.values[3].g);

  // Spends the wait in one frame.
  auto nextBurst = [&] {
    // The timer holds the random wait left until the next burst, between 0 and 1 second. The frame
    // is made 1 ms longer than that, so a single Update is sure to run it out despite rounding.
    const float wait = win.GetBurstTimer();
    EXPECT_GE(wait, 0.0f);
    EXPECT_LE(wait, 1.0f);
    FrameTimer.frameMs = 0;
    FrameTimer.frameSeconds = wait + 0.001;
    win.Update();
  };
  // All three busy: no burst, and a new wait all the same.
  for (cParticleEmitter* s : stars) {
    s->state = 1;
    // Far more than a frame can use up: the longest frame here is 1.001 s, so about 9 s remain. A
    // burst would have set the time to 0.25, which the check against 5 would catch.
    s->remaining = 10.0f;
  }
  const float before = win.GetBurstTimer();
  nextBurst();
  for (const cParticleEmitter* s : stars) EXPECT_GT(s->remaining, 5.0f);
  // A changed timer shows that a new wait was drawn although nothing fired. Otherwise the expired
  // timer would try again on every frame.
  EXPECT_NE(win.GetBurstTimer(), before);
  // The first free one fires, here the last.
  stars[2]->state = cParticleEmitter::kStopped;
  stars[2]->remaining = 0.0f;
  // Stopped, without time left and cleared, this emitter counts as free. The other two still have
  // seconds to run and must be passed over.
  stars[2]->Clear();
  nextBurst();
  EXPECT_FLOAT_EQ(stars[2]->remaining, 0.25f);
  EXPECT_EQ(stars[2]->state, 1);
  win.Close();
  EXPECT_FALSE(win.IsRunning());
  // Back at 0, the timer lets the next showing begin with a burst at once, as the first one did.
  EXPECT_FLOAT_EQ(win.GetBurstTimer(), 0.0f);
}

TEST_F(Screens, LoadingScreenShowsAPictureOfItsListAndReleasesIt) {
  App();
  cLoadingScreen& loading = *Keep(new cLoadingScreen);
  ASSERT_EQ(loading.GetPictures().size(), 3u);
  platform::SeedRand(11);
  const size_t expected = static_cast<size_t>(platform::Rand()) % 3;
  // Seeding again makes Show draw the same number as the line above, so expected names the chosen
  // picture in the failure message below.
  platform::SeedRand(11);
  loading.Show(true);
  EXPECT_EQ(g_GuiManager->GetCurrent(), &loading);
  // Unlike the level start screen, this one appears without a fade.
  EXPECT_FALSE(g_GuiManager->IsFading());
  ASSERT_NE(loading.GetPictureHandle(), nullptr);
  cImage* image = Child<cImage>(&loading, "Image");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetSprite().GetTextureRef(), loading.GetPictureHandle());
  EXPECT_FALSE(loading.GetPictureHandle()->fallback) << loading.GetPictures()[expected];
  EXPECT_FLOAT_EQ(image->GetSprite().GetSize().x, 800.0f);
  EXPECT_FLOAT_EQ(image->GetSprite().GetSize().y, 600.0f);
  EXPECT_TRUE(loading.GetChild("First")->IsVisible());
  loading.ReleasePicture();
  EXPECT_EQ(loading.GetPictureHandle(), nullptr);
  // The sprite must be pointed at the null texture on release, or it would go on referring to a
  // picture that is gone.
  EXPECT_EQ(image->GetSprite().GetTextureRef(), &NullTextureRef);
}

TEST_F(Screens, LoadingPicturesWithoutPathAreSkippedAndAnEmptyListStillShows) {
  test::WriteFile("GUI/LoadingPictures.xml",
                  "<PICTURES><PICTURE/><PICTURE Path=\"Data\\Gfx\\Art\\Loading\\Loading02.png\"/></PICTURES>");
  App();
  cLoadingScreen& one = *Keep(new cLoadingScreen);
  EXPECT_EQ(one.GetPictures(), std::vector<std::string>{"Data\\Gfx\\Art\\Loading\\Loading02.png"});
  EXPECT_NE(LogText().find("Warning! GUI\\LoadingPictures.xml: a PICTURE without Path is skipped"),
            std::string::npos);
  // The list is read when a screen is constructed, so rewriting the file affects only the next one
  // made.
  test::WriteFile("GUI/LoadingPictures.xml", "<PICTURES/>");
  cLoadingScreen& none = *Keep(new cLoadingScreen);
  // With no pictures there is no index to draw. The image is hidden and the backdrop alone fills
  // the screen.
  none.Show(false);
  EXPECT_EQ(g_GuiManager->GetCurrent(), &none);
  EXPECT_FALSE(none.GetChild("Image")->IsVisible());
  EXPECT_TRUE(none.GetChild("Backdrop")->IsVisible());
}

}  // namespace
