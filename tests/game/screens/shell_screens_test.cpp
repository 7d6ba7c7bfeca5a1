// The help, quit and save screens in the running game: help's pages and tabs, its close over
// the game menu, "Yes" that quits, the save message after a game, and layouts that lack a
// widget the screens bind.
#include <gtest/gtest.h>

#include "game/screens/background.h"
#include "game/screens/help.h"
#include "game/screens/quit.h"
#include "game/screens/save.h"
#include "gui/widgets/spin.h"
#include "../shell_fixture.h"

namespace {

class ShellScreens : public test::ShellTest {
 protected:
  // The HUD's level name, which the game menu hides while help is open.
  cWidget* LevelName() {
    auto* controls = dynamic_cast<cContainer*>(app_->hud->GetChild("GameControls"));
    return controls ? controls->GetChild("LevelName") : nullptr;
  }
  // A click on the spin's next arrow, as the player makes it.
  static void NextTab(cSpin& tabs) { cSpin::OnNextButton(tabs.GetNextButton(), kEventClick); }
};

TEST_F(ShellScreens, HelpHasSevenPagesAndOpensOnTheFirstAgain) {
  cGameApp& app = AtMenus();
  cHelp& help = *app.helpScreen;
  ASSERT_NE(help.GetTabs(), nullptr);
  ASSERT_EQ(help.GetPages().size(), 7u);
  for (cWidget* page : help.GetPages()) EXPECT_NE(page, nullptr);
  EXPECT_EQ(help.GetTabs()->GetCount(), 7);
  help.Show(false);
  EXPECT_EQ(help.GetPageShown(), 0);
  NextTab(*help.GetTabs());
  NextTab(*help.GetTabs());
  EXPECT_EQ(help.GetTabs()->GetIndex(), 2);
  EXPECT_EQ(help.GetPageShown(), 2);
  for (int i = 0; i < 4; ++i) NextTab(*help.GetTabs());
  EXPECT_EQ(help.GetPageShown(), 6);  // the credits
  help.Close();
  Settle();
  help.Show(true);
  EXPECT_EQ(help.GetTabs()->GetIndex(), 0);
  EXPECT_EQ(help.GetPageShown(), 0);
  for (size_t i = 1; i < help.GetPages().size(); ++i) EXPECT_FALSE(help.GetPages()[i]->IsVisible());
}

TEST_F(ShellScreens, ATabPastTheLastPageShowsNoPage) {
  std::string layout = test::ReadFile(std::string(PELLORY_GAME_DIR) + "/GUI/Help.xml");
  const std::string tabs = "<I text=\"Credits\"/>";
  ASSERT_NE(layout.find(tabs), std::string::npos);
  layout.insert(layout.find(tabs) + tabs.size(), "<I text=\"More\"/>");
  test::WriteFile("GUI/Help.xml", layout);
  cHelp& help = *AtMenus().helpScreen;
  help.Show(true);
  ASSERT_EQ(help.GetTabs()->GetCount(), 8);
  for (int i = 0; i < 7; ++i) NextTab(*help.GetTabs());
  EXPECT_EQ(help.GetTabs()->GetIndex(), 7);
  EXPECT_EQ(help.GetPageShown(), -1);
  NextTab(*help.GetTabs());  // the last item: the arrow does nothing more
  EXPECT_EQ(help.GetPageShown(), -1);
}

TEST_F(ShellScreens, HelpFromTheGameMenuReturnsToItWithTheLevelName) {
  cGameApp& app = AtMenus();
  app.CreateGameScreens();
  app.SetState(kStateScreen);
  app.gameMenu->Show(true);
  ASSERT_NE(LevelName(), nullptr);
  app.gameMenu->OnWidgetEvent(app.gameMenu->GetChild("Help"), kEventClick);
  EXPECT_FALSE(LevelName()->IsVisible());
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.helpScreen);
  Settle();
  // Escape closes only the game menu, never the help over it.
  app.OnKeyDown(27);
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.helpScreen);
  OnBackButton(app.helpScreen->GetChild("Back"), kEventClick);
  EXPECT_TRUE(LevelName()->IsVisible());
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.gameMenu);
  // Back with the screens' half-second fade.
  EXPECT_TRUE(g_GuiManager->IsFading());
  Step(400);
  EXPECT_TRUE(g_GuiManager->IsFading());
  Step(200);
  EXPECT_FALSE(g_GuiManager->IsFading());
  EXPECT_EQ(app.state, kStateScreen);
}

TEST_F(ShellScreens, YesQuitsAndBackReturns) {
  cGameApp& app = AtMenus();
  Settle();
  cForm* before = g_GuiManager->GetCurrent();
  ASSERT_NE(before, nullptr);
  app.quitScreen->Show(true);
  OnBackButton(app.quitScreen->GetChild("Back"), kEventClick);
  EXPECT_TRUE(app.running);
  EXPECT_EQ(g_GuiManager->GetCurrent(), before);
  app.quitScreen->Show(true);
  cWidget* yes = app.quitScreen->GetChild("Yes");
  ASSERT_NE(yes, nullptr);
  yes->FireEvent(kEventClick);
  EXPECT_FALSE(app.running);
}

TEST_F(ShellScreens, LeavingAGameShowsTheSaveMessageUnlessTheGameWasWon) {
  const struct {
    bool direct;
    bool message;
  } cases[] = {{false, true}, {true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direct);
    cGameApp& app = AtMenus();
    app.CreateGameScreens();
    app.SetState(kStateScreen);
    app.gameMenu->Show(true);
    app.BackToMenu(c.direct);
    EXPECT_EQ(app.state, kStateMenus);
    EXPECT_EQ(g_GuiManager->GetBackground(), app.background);
    EXPECT_EQ(g_GuiManager->GetCurrent() == app.saveScreen, c.message);
    if (c.message) {
      // It fades in over whatever the menus show and Back returns there.
      EXPECT_TRUE(g_GuiManager->IsFading());
      Settle();
      cForm* under = app.saveScreen->GetPreviousScreen();
      OnBackButton(app.saveScreen->GetChild("Back"), kEventClick);
      EXPECT_EQ(g_GuiManager->GetCurrent(), under);
    }
    app.Shutdown();
    app_.reset();
  }
}

TEST_F(ShellScreens, TheBackgroundIsSetForTheMenusAndLoadingOnly) {
  cGameApp& app = App();
  ASSERT_NE(app.background, nullptr);
  EXPECT_EQ(g_GuiManager->GetBackground(), nullptr);  // the logos are on white
  app.background->fade = 0.7f;
  while (app.logo && !app.logo->IsDone()) app.logo->NextLogo();
  Step(0);
  EXPECT_EQ(g_GuiManager->GetBackground(), app.background);
  EXPECT_EQ(app.background->fade, 0.0f);  // the fade-in starts again
  app.SetState(kStateLoading);
  EXPECT_EQ(g_GuiManager->GetBackground(), app.background);
  app.SetState(kStatePlaying);
  EXPECT_EQ(g_GuiManager->GetBackground(), nullptr);
}

// A layout without a widget its screen binds: one warning naming both, and the screen works on.
class LayoutLacking : public test::ShellTest {};

struct Lack {
  const char* file;
  const char* text;
  const char* warning;
};

const Lack kLacks[] = {
    {"GUI/Help.xml",
     "<Help><Help1 src=\"Container\"/><Help2 src=\"Container\"/><Back src=\"SmallButton\"/></Help>",
     "GUI\\Help.xml has no widget Tabs"},
    {"GUI/Help.xml", "<Help><Help1 src=\"Container\"/><Tabs src=\"SpinH\"><I text=\"a\"/><I text=\"b\"/></Tabs>"
                     "<Back src=\"SmallButton\"/></Help>",
     "GUI\\Help.xml has no widget Help2"},
    {"GUI/Quit.xml", "<Quit><Back src=\"SmallButton\"/></Quit>", "GUI\\Quit.xml has no widget Yes"},
    {"GUI/Background.xml", "<Background/>", "GUI\\Background.xml has no widget SunShine"},
    {"GUI/Background.xml", "<Background><SunShine src=\"SunShineImg\"/></Background>",
     "GUI\\Background.xml has no widget Eyes"},
};

TEST_F(LayoutLacking, WarnsNamingLayoutAndWidgetAndWorksOn) {
  for (const Lack& lack : kLacks) {
    SCOPED_TRACE(lack.warning);
    test::WriteFile(lack.file, lack.text);
    cGameApp& app = AtMenus();
    EXPECT_NE(LogText().find(lack.warning), std::string::npos);
    // Every screen still opens, turns its pages and closes; the background still runs.
    app.helpScreen->Show(true);
    if (cSpin* tabs = app.helpScreen->GetTabs()) cSpin::OnNextButton(tabs->GetNextButton(), kEventClick);
    app.helpScreen->Close();
    app.quitScreen->Show(true);
    app.quitScreen->Close();
    EXPECT_TRUE(app.running);
    Steps(30, 100);
    EXPECT_GT(app.background->fade, 0.0f);
    app.Shutdown();
    app_.reset();
    test::WriteFile(lack.file, test::ReadFile(std::string(PELLORY_GAME_DIR) + "/" + lack.file));
  }
}

}  // namespace
