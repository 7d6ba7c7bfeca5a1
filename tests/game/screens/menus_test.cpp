// The menus run in the real application: the first player made after the logos, the player
// selection with its new, taken-name and delete screens, the level selection's map, arrow and
// difficulties, and the menus without a current player or without levels.
#include <gtest/gtest.h>

#include <string>

#include "game/gameapp.h"
#include "game/profile/profiles.h"
#include "game/screens/changeplayer.h"
#include "game/screens/deleteplayer.h"
#include "game/screens/help.h"
#include "game/screens/highscores.h"
#include "game/screens/mainmenu.h"
#include "game/screens/newplayer.h"
#include "game/screens/newplayer2.h"
#include "game/screens/options.h"
#include "game/screens/quit.h"
#include "game/screens/startgame.h"
#include "gui/widgets/button.h"
#include "gui/widgets/checkbox.h"
#include "gui/widgets/editbox.h"
#include "gui/widgets/image.h"
#include "gui/widgets/label.h"
#include "gui/widgets/list.h"
#include "gui/widgets/spin.h"
#include "game/shell_fixture.h"

namespace {

using test::Click;
using test::ReadFile;
using test::WriteFile;

// Types, clicks and steps frames through the menus of a running application, then checks the
// current screen, its widgets and the bytes of profiles.dat. The screens share the application's
// current profile, difficulty and level set, so a change made on one is looked for on the others.
// A profiles file has to be written before AtMenus starts the application, and a click after a
// screen change needs Settle first. A level set or profile altered directly shows in the selection
// only after a refresh such as SetMode or SelectProfile.
class Menus : public test::ShellTest {
 protected:
  void Type(const std::string& text) {
    // The cast keeps bytes above 127 from turning into negative character codes.
    for (char c : text) g_GuiManager->OnChar(static_cast<unsigned char>(c));
  }
  // Key code 8 is backspace. It is sent as a key press, while letters arrive as characters.
  void Backspace() { g_GuiManager->OnKeyDown(8); }

  cChangePlayer& Players() { return *App().changePlayer; }
  cNewPlayer& NewPlayer() { return *Players().GetNewPlayer(); }
  cStartGame& Selection() { return *App().startGame; }

  // The shipped campaign's levels: one rank byte each per difficulty.
  static constexpr size_t kLevels = 50;

  // A player's record in profiles.dat, new but for difficulty and furthest levels.
  static std::string Record(const std::string& name, int32_t difficulty, int32_t easy, int32_t medium, int32_t hard) {
    // The name ends with a zero byte and is followed by four 32-bit numbers in the machine's byte
    // order. For "Ann" that makes 4 + 16 + 150 + 4 + 6 = 180 bytes.
    std::string bytes = name + '\0';
    for (int32_t v : {difficulty, easy, medium, hard}) bytes.append(reinterpret_cast<const char*>(&v), 4);
    bytes.append(3 * kLevels, '\0');  // ranks
    bytes.append(4, '\0');  // money
    bytes.append(6, '\0');  // three empty item categories
    return bytes;
  }

  size_t VisiblePoints() {
    size_t n = 0;
    for (const cCheckBox* point : Selection().GetPoints()) n += point->IsVisible();
    return n;
  }
  // Gives -1 when no point is checked. The loop runs through to the end, so a second checked point
  // is reported as a failure and not overlooked.
  int CheckedPoint() {
    int found = -1;
    const auto& points = Selection().GetPoints();
    for (size_t i = 0; i < points.size(); ++i)
      if (points[i]->IsChecked()) {
        EXPECT_EQ(found, -1) << "two points checked";
        found = static_cast<int>(i);
      }
    return found;
  }
  // The arrow rests at a fixed offset from the point's centre. The index must name an existing
  // point, so the -1 from CheckedPoint must not be passed in.
  cPoint ArrowGoal(int point) {
    const cPoint centre = Selection().GetPoints()[static_cast<size_t>(point)]->GetCentre();
    const cPoint offset = Selection().GetArrowOffset();
    return cPoint{centre.x + offset.x, centre.y + offset.y};
  }
  // Seconds of 1 ms frames until the arrow rests.
  double ArrowSeconds() {
    int frames = 0;
    // The arrow's time reaches 1 when it rests. The limit of 10000 frames, or 10 s, ends the loop
    // if it never gets there.
    while (Selection().GetArrowTime() < 1.0f && frames < 10000) {
      Step(1);
      ++frames;
    }
    return frames / 1000.0;
  }
};

TEST_F(Menus, TheFirstStartAsksForAPlayerAndCannotGoBackWithoutOne) {
  cGameApp& app = AtMenus();
  EXPECT_EQ(app.state, kStateMenus);
  ASSERT_EQ(g_GuiManager->GetCurrent(), &NewPlayer());
  Settle();
  // With no player yet there is nobody to go back to, so a name is the only way on.
  EXPECT_FALSE(NewPlayer().GetBackButton()->IsEnabled());
  EXPECT_FALSE(NewPlayer().GetOkButton()->IsEnabled());
  Type("A");
  EXPECT_TRUE(NewPlayer().GetOkButton()->IsEnabled());
  Backspace();
  EXPECT_FALSE(NewPlayer().GetOkButton()->IsEnabled());
  // A disabled Ok makes nobody.
  Click(NewPlayer().GetOkButton());
  // The click above fell on an Ok button that the empty name had disabled again.
  EXPECT_EQ(app.ProfileCount(), 0u);
  Type("Ann");
  Click(NewPlayer().GetOkButton());
  ASSERT_NE(app.currentProfile, nullptr);
  EXPECT_EQ(app.currentProfile->name, "Ann");
  // The file starts with the current player's name, followed by the records. The explicit length 4
  // keeps the zero byte that a plain literal would lose. A new player has furthest level 0 on Easy
  // but 1 on Medium and Hard.
  EXPECT_EQ(ReadFile(sandbox.UserFile("profiles.dat")), std::string("Ann\0", 4) + Record("Ann", 0, 0, 1, 1));
  Settle();
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.mainMenu);
  EXPECT_EQ(app.mainMenu->GetPlayerNameLabel()->GetText(), "Welcome, Ann!");
  EXPECT_EQ(Players().GetList()->GetSelectedItem(), "Ann");
}

TEST_F(Menus, WithPlayersTheLogosEndInTheMainMenu) {
  // Bob is named as current although his record comes second, so the test can tell the stored
  // choice from simply taking the first player. His difficulty 1 must reach the application too.
  WriteFile(sandbox.UserFile("profiles.dat"), std::string("Bob\0", 4) + Record("Ann", 0, 0, 1, 1) + Record("Bob", 1, 0, 1, 1));
  cGameApp& app = AtMenus();
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.mainMenu);
  EXPECT_EQ(app.mainMenu->GetPlayerNameLabel()->GetText(), "Welcome, Bob!");
  EXPECT_EQ(app.difficulty, 1);
  EXPECT_EQ(Players().GetList()->GetItems(), (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(Players().GetList()->GetSelectedItem(), "Bob");
  EXPECT_TRUE(Players().GetDeleteButton()->IsEnabled());
}

TEST_F(Menus, TheMainMenusButtonsOpenTheirScreensAndBackReturnsToIt) {
  cGameApp& app = AtMenus();
  Ann();
  // The screen pointers are copied here, so the table can only be built after AtMenus has made the
  // screens.
  const struct {
    const char* button;
    cScreen* screen;
  } cases[] = {{"StartGame", app.startGame}, {"ChangePlayer", app.changePlayer}, {"Options", app.options},
               {"HighScores", app.highScores}, {"Help", app.helpScreen}, {"Exit", app.quitScreen}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_NE(c.screen, nullptr);
    // Each round puts the main menu up directly, so it does not depend on how the round before
    // ended.
    g_GuiManager->SetForm(app.mainMenu, 0.0f);
    Settle();
    Click(app.mainMenu->GetChild(c.button));
    EXPECT_EQ(g_GuiManager->GetCurrent(), c.screen);
    Settle();
    Click(c.screen->GetChild("Back"));
    Settle();
    EXPECT_EQ(g_GuiManager->GetCurrent(), app.mainMenu);
  }
}

TEST_F(Menus, ATakenNameShowsItsScreenAndANewPlayerPlaysOnceTheSelectionCloses) {
  cGameApp& app = AtMenus();
  Ann();
  Players().GetList()->Select(0);
  g_GuiManager->SetForm(app.mainMenu, 0.0f);
  Settle();
  Click(app.mainMenu->GetChild("ChangePlayer"));
  Settle();
  ASSERT_EQ(g_GuiManager->GetCurrent(), &Players());
  // Ann is the only player, and the last one cannot be deleted.
  EXPECT_FALSE(Players().GetDeleteButton()->IsEnabled());
  Click(Players().GetChild("New"));
  Settle();
  ASSERT_EQ(g_GuiManager->GetCurrent(), &NewPlayer());
  EXPECT_TRUE(NewPlayer().GetBackButton()->IsEnabled());
  Type("Ann");
  Click(NewPlayer().GetOkButton());
  EXPECT_EQ(g_GuiManager->GetCurrent(), Players().GetNameTaken());
  EXPECT_EQ(app.ProfileCount(), 1u);
  Settle();
  Click(Players().GetNameTaken()->GetChild("Back"));
  Settle();
  ASSERT_EQ(g_GuiManager->GetCurrent(), &NewPlayer());
  // The refused name stays in the box, so it can be corrected without typing it again.
  EXPECT_EQ(NewPlayer().GetNameBox()->GetText(), "Ann");
  // Names compare exactly.
  Backspace();
  // "Ann" loses its last letter and becomes "AnN", which differs from the existing player only in
  // case and is accepted.
  Type("N");
  Click(NewPlayer().GetOkButton());
  EXPECT_EQ(app.ProfileCount(), 2u);
  // The new player is only selected in the list so far. Ann remains the current one until Back
  // closes the selection and makes the choice count.
  EXPECT_EQ(app.currentProfile->name, "Ann");
  Settle();
  ASSERT_EQ(g_GuiManager->GetCurrent(), &Players());
  EXPECT_TRUE(Players().GetDeleteButton()->IsEnabled());
  EXPECT_EQ(Players().GetList()->GetSelectedItem(), "AnN");
  Click(Players().GetChild("Back"));
  ASSERT_NE(app.currentProfile, nullptr);
  EXPECT_EQ(app.currentProfile->name, "AnN");
  Settle();
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.mainMenu);
  EXPECT_EQ(app.mainMenu->GetPlayerNameLabel()->GetText(), "Welcome, AnN!");
  // Stored by the names' bytes: "AnN" before "Ann".
  EXPECT_EQ(ReadFile(sandbox.UserFile("profiles.dat")), std::string("AnN\0", 4) + Record("AnN", 0, 0, 1, 1) + Record("Ann", 0, 0, 1, 1));
}

TEST_F(Menus, DeleteNeedsTwoPlayersAndAsksFirst) {
  cGameApp& app = AtMenus();
  Ann();
  app.AddProfile("Bob");
  EXPECT_TRUE(Players().GetDeleteButton()->IsEnabled());
  // The selection decides who is deleted, so Bob is looked up by name and not by a fixed row.
  Players().GetList()->Select(Players().GetList()->FindItem("Bob"));
  Players().Show(true);
  Settle();
  Click(Players().GetDeleteButton());
  ASSERT_EQ(g_GuiManager->GetCurrent(), Players().GetDeletePlayer());
  EXPECT_EQ(Players().GetDeletePlayer()->GetMessage()->GetText(), "Delete the player Bob?");
  Settle();
  Click(Players().GetDeletePlayer()->GetChild("Yes"));
  EXPECT_FALSE(app.HasProfile("Bob"));
  EXPECT_FALSE(Players().GetDeleteButton()->IsEnabled());
  EXPECT_EQ(Players().GetList()->GetItems(), std::vector<std::string>{"Ann"});
  // The file is written as soon as the deletion is confirmed, with Bob's record gone and Ann as
  // the current player.
  EXPECT_EQ(ReadFile(sandbox.UserFile("profiles.dat")), std::string("Ann\0", 4) + Record("Ann", 0, 0, 1, 1));
  Settle();
  EXPECT_EQ(g_GuiManager->GetCurrent(), &Players());
  // The last player cannot go.
  Click(Players().GetDeleteButton());
  // The button is disabled again with one player left, so the click opens no question.
  EXPECT_EQ(g_GuiManager->GetCurrent(), &Players());
}

TEST_F(Menus, ANewPlayerSeesOnePointOnEasyAndTwoOnMediumWithTheSpinOnTheFirstLevel) {
  cGameApp& app = AtMenus();
  cProfile& ann = Ann();
  struct Case {
    int32_t difficulty;
    // The levels open are the furthest one plus one: furthest 0 on Easy gives one point, furthest
    // 1 on Medium and Hard gives two. The final return to Easy checks that the second point is
    // hidden again.
    size_t points;
    // The map marks the furthest open level while the spin starts at the first, so on Medium point
    // 1 is checked although level 0 is chosen.
    int checked;
  } cases[] = {{0, 1, 0}, {1, 2, 1}, {2, 2, 1}, {0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    app.SetMode(c.difficulty);
    EXPECT_EQ(ann.difficulty, c.difficulty);
    EXPECT_EQ(VisiblePoints(), c.points);
    EXPECT_EQ(Selection().GetLevels()->GetCount(), static_cast<int32_t>(c.points));
    EXPECT_EQ(Selection().GetLevels()->GetIndex(), 0);
    EXPECT_EQ(Selection().GetChosenLevel(), 0);
    EXPECT_EQ(CheckedPoint(), c.checked);
    for (int32_t d = 0; d < 3; ++d) EXPECT_EQ(Selection().GetDifficultyBox(d)->IsChecked(), d == c.difficulty);
    EXPECT_FALSE(Selection().GetRankImage()->IsVisible());
    EXPECT_TRUE(Selection().GetPreview()->IsVisible());
    EXPECT_TRUE(Selection().GetStartButton()->IsEnabled());
  }
}

TEST_F(Menus, TheArrowGlidesToThePointInAboutSixHundredThirtyMilliseconds) {
  cGameApp& app = AtMenus();
  Ann();
  Settle();
  Selection().Show(true);
  app.SetMode(1);
  // Changing the difficulty moved the mark to point 1, so the arrow is already under way before
  // any frame has passed.
  EXPECT_LT(Selection().GetArrowTime(), 1.0f);
  EXPECT_NEAR(ArrowSeconds(), 0.633, 0.005);
  EXPECT_NEAR(Selection().GetArrow()->GetPosition().x, ArrowGoal(1).x, 0.01f);
  EXPECT_NEAR(Selection().GetArrow()->GetPosition().y, ArrowGoal(1).y, 0.01f);

  // A click on a point while the arrow moves turns it there at its speed: it arrives sooner
  // than from rest would take.
  Click(Selection().GetPoints()[0]);
  EXPECT_EQ(CheckedPoint(), 0);
  // A click on a point also moves the spin, so both name the same level.
  EXPECT_EQ(Selection().GetLevels()->GetIndex(), 0);
  // 200 ms is well short of the 633 ms a full glide takes, so the next click catches the arrow on
  // its way to point 0.
  Steps(200, 1);
  Click(Selection().GetPoints()[1]);
  EXPECT_EQ(CheckedPoint(), 1);
  EXPECT_EQ(Selection().GetLevels()->GetIndex(), 1);
  EXPECT_LT(ArrowSeconds(), 0.6);
  EXPECT_NEAR(Selection().GetArrow()->GetPosition().x, ArrowGoal(1).x, 0.01f);

  // The checked point stays checked when clicked again; the spin moves the point back.
  Click(Selection().GetPoints()[1]);
  EXPECT_EQ(CheckedPoint(), 1);
  Click(Selection().GetLevels()->GetPrevButton());
  EXPECT_EQ(Selection().GetLevels()->GetIndex(), 0);
  // The link works in the other direction too: stepping the spin back from 1 to 0 takes the check
  // mark along.
  EXPECT_EQ(CheckedPoint(), 0);
}

TEST_F(Menus, ADifficultyBoxMovesTheSelectionAndAWonLevelOpensTheNextPoint) {
  cGameApp& app = AtMenus();
  cProfile& ann = Ann();
  Selection().Show(true);
  Settle();
  Click(Selection().GetDifficultyBox(1));
  EXPECT_EQ(app.difficulty, 1);
  EXPECT_EQ(VisiblePoints(), 2u);
  Click(Selection().GetDifficultyBox(0));
  EXPECT_EQ(app.difficulty, 0);
  // The choice is stored in the player's profile as well as in the application.
  EXPECT_EQ(ann.difficulty, 0);

  // Level 0 won with rank 2: point 1 opens and is chosen, the spin names it, no rank yet there.
  app.CreateGameScreens();
  app.levelIndex = 0;
  ScoredLevel(1500);
  app.LevelFinished(true);
  // Winning level 0 raises the furthest Easy level from 0 to 1, which opens the second point.
  EXPECT_EQ(ann.furthest[0], 1);
  EXPECT_EQ(VisiblePoints(), 2u);
  EXPECT_EQ(CheckedPoint(), 1);
  EXPECT_EQ(Selection().GetChosenLevel(), 0);
  // The rank of level 0 shows with its picture when the spin names it.
  Selection().ShowLevelPreview();
  ASSERT_TRUE(Selection().GetRankImage()->IsVisible());
  // The picture's frame number is the rank itself.
  EXPECT_EQ(Selection().GetRankImage()->GetSprite().animator.frame, 2);
}

TEST_F(Menus, WithoutACurrentPlayerNoRankShowsAndStartDoesNothing) {
  std::string file = std::string("\0", 1) + Record("Ann", 0, 2, 1, 1);
  // Skips the one byte of the empty current name, the four of "Ann" with its zero and the sixteen
  // of the four numbers, which leads to offset 21, the first rank byte.
  file[1 + 4 + 16] = 3;  // Ann's Easy rank of level 0
  WriteFile(sandbox.UserFile("profiles.dat"), file);
  cGameApp& app = AtMenus();
  EXPECT_EQ(app.currentProfile, nullptr);
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.mainMenu);
  EXPECT_EQ(app.mainMenu->GetPlayerNameLabel()->GetText(), "");
  // Ann's record has Easy open up to level 2, but without a current player only the first point
  // shows.
  EXPECT_EQ(VisiblePoints(), 1u);
  Selection().Show(true);
  Settle();
  Selection().ShowLevelPreview();
  // Asks for level 0 on Easy directly, where Ann has rank 3 stored. It must stay hidden because
  // she is not the current player.
  Selection().ShowRank(0, 0);
  EXPECT_FALSE(Selection().GetRankImage()->IsVisible());
  // The difficulty boxes change nothing but their marks.
  Click(Selection().GetDifficultyBox(2));
  EXPECT_EQ(app.difficulty, 0);
  // The mark moves to Hard while the application stays on Easy, so the boxes alone do not tell
  // which difficulty is in force.
  EXPECT_TRUE(Selection().GetDifficultyBox(2)->IsChecked());
  EXPECT_FALSE(Selection().GetDifficultyBox(0)->IsChecked());
  Click(Selection().GetStartButton());
  EXPECT_EQ(app.state, kStateMenus);
  EXPECT_EQ(g_GuiManager->GetCurrent(), &Selection());
  // A level finished without a player ranks nobody.
  app.CreateGameScreens();
  ScoredLevel(1500);
  app.LevelFinished(true);
  EXPECT_FALSE(Selection().GetRankImage()->IsVisible());
}

TEST_F(Menus, AnEmptyLevelSetShowsNoPictureAndStartIsOff) {
  cGameApp& app = AtMenus();
  Ann();
  // The application holds the level set by a plain pointer, so the old set is deleted here and the
  // pointer replaced before anything uses it again. SelectProfile then makes the selection read
  // the new set.
  delete app.levelSet;
  WriteFile("Empty.xml", "<LEVELS/>");
  app.levelSet = new cLevelSet("Empty.xml");
  app.SelectProfile("Ann");
  EXPECT_EQ(VisiblePoints(), 0u);
  EXPECT_EQ(CheckedPoint(), -1);
  EXPECT_EQ(Selection().GetLevels()->GetCount(), 0);
  // With no level to choose the index is -1, which must not be used to look one up.
  EXPECT_EQ(Selection().GetChosenLevel(), -1);
  EXPECT_FALSE(Selection().GetPreview()->IsVisible());
  EXPECT_FALSE(Selection().GetStartButton()->IsEnabled());
  // Called directly, past the disabled button, so the function itself has to refuse when no level
  // is chosen.
  app.StartChosenLevel();
  EXPECT_EQ(app.state, kStateMenus);
  Selection().ShowLevelPreview();
  EXPECT_FALSE(Selection().GetPreview()->IsVisible());
}

TEST_F(Menus, LevelsPastTheMapsPointsStayInTheSpinWithNoPointChecked) {
  cGameApp& app = AtMenus();
  cProfile& ann = Ann();
  std::string xml;
  for (int i = 0; i < 60; ++i)
    xml += "<LEVEL Name=\"L" + std::to_string(i) + "\" Path=\"p\" ImgInfo=\"i.png\" Upgrade=\"u\"/>";
  delete app.levelSet;
  WriteFile("Many.xml", xml);
  app.levelSet = new cLevelSet("Many.xml");
  // Furthest 55 opens levels 0 to 55, which makes 56 entries in the spin. The map has points only
  // for 0 to 49, so all 50 are visible and none stands for level 55.
  ann.furthest[0] = 55;
  // The profile was changed directly, so setting the difficulty again is what makes the selection
  // count the open levels anew.
  app.SetMode(0);
  EXPECT_EQ(Selection().GetLevels()->GetCount(), 56);
  EXPECT_EQ(Selection().GetChosenLevel(), 55);
  EXPECT_EQ(VisiblePoints(), Selection().GetPoints().size());
  EXPECT_EQ(CheckedPoint(), -1);
  ASSERT_EQ(Selection().GetPoints().size(), 50u);
}

}  // namespace
