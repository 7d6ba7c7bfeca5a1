// The in-game screens drawn on OpenGL from the built game data, each over a plain backdrop:
// the panel, its title and the rank or prize pictures land where the layouts put them. The
// frames are kept as build/ingame_<screen>.ppm for a look. Needs a display (Xvfb).
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game/format.h"
#include "game/shop/shop.h"
#include "graphics/render.h"
#include "game/screens/screens_gl_fixture.h"

namespace {

using test::ScreensOnOpenGL;
using test::kClear;

TEST_F(ScreensOnOpenGL, EachScreenShowsItsPanelTitleAndPictures) {
  cGameApp& app = App();
  ASSERT_NE(g_Render->device, nullptr);
  MakeGameScreens();
  LevelSet("<LEVEL Name=\"Morning\" Path=\"x\" ImgInfo=\"a.png\" Upgrade=\"u\" Hint=\"Serve every bird\""
           " Info=\"The first day in the nursery.&#10;Three little ones are coming.\"/>");
  cLevel& level = Level(1500);
  level.prize = cPrizeObjective{0, 1, 0, 2500};
  level.elapsed = 95.0f;
  Player().ranks[0] = {3, 3, 2};
  app.prizeText = "Money for the shop";
  app.winText = "The savings jar is yours";
  app.totalScore = 1500;
  app.totalSeconds = 95;

  app.gameMenu->Show(true);
  std::vector<uint32_t> menu = Shoot("gamemenu");
  // Dimmed corners, a cream panel, the title in ink.
  EXPECT_LT(Green(At(menu, 10, 10)), Green(kClear)) << std::hex << At(menu, 10, 10);
  EXPECT_TRUE(Cream(At(menu, 300, 495))) << std::hex << At(menu, 300, 495);
  EXPECT_GT(Ink(menu, 320, 120, 160, 25), 0.05);

  app.levelStart->ShowForLevel();
  std::vector<uint32_t> start = Shoot("levelstart");
  EXPECT_GT(Ink(start, 300, 168, 200, 16), 0.03);  // the goal
  // The money icon's gold in the prize field.
  const uint32_t coin = At(start, 216, 388);
  EXPECT_GT(Red(coin), 0xD0) << std::hex << coin;
  EXPECT_LT(Blue(coin), 0x90) << std::hex << coin;

  app.levelOver->ShowResult(true);
  std::vector<uint32_t> over = Shoot("levelover");
  EXPECT_GT(Ink(over, 320, 176, 200, 16), 0.03);  // the level score
  // Rank 2: the silver medal.
  const uint32_t medal = At(over, 224, 200);
  EXPECT_GT(Blue(medal), 0xC0) << std::hex << medal;
  EXPECT_LT(std::abs(Red(medal) - Blue(medal)), 0x30) << std::hex << medal;

  app.prizeScreen->ShowPrize(0, 2500);
  std::vector<uint32_t> prize = Shoot("prize");
  const uint32_t icon = At(prize, 404, 276);
  EXPECT_GT(Red(icon), 0xD0) << std::hex << icon;
  EXPECT_GT(Ink(prize, 300, 292, 200, 36), 0.03);

  app.winScreen->ShowGameWon();
  std::vector<uint32_t> win = Shoot("win");
  // Rank (3 + 3 + 2) / 3 = 2, silver again.
  const uint32_t average = At(win, 400, 272);
  EXPECT_GT(Blue(average), 0xC0) << std::hex << average;

  cLoadingScreen& loading = *Keep(new cLoadingScreen);
  loading.Show(true);
  std::vector<uint32_t> picture = Shoot("loading");
  EXPECT_NE(At(picture, 400, 300), kClear & 0xFFFFFFu);
  loading.ReleasePicture();
}

TEST_F(ScreensOnOpenGL, TheShopShowsItsTabsCardsAndMoney) {
  cGameApp& app = App();
  ASSERT_NE(g_Render->device, nullptr);
  MakeGameScreens();
  LevelSet("<LEVEL Name=\"Morning\" Path=\"x\" ImgInfo=\"a.png\" Upgrade=\"Data\\Upgrades\\Level-01.xml\"/>"
           "<LEVEL Name=\"Noon\" Path=\"x\" ImgInfo=\"a.png\" Upgrade=\"Data\\Upgrades\\Level-02.xml\"/>");
  Level();
  cProfile& player = Player();
  player.money = 1234;
  player.SetItemStatus(1, 1, 3);
  const cMoneyTexts texts = ReadMoneyTexts("GUI\\Money.xml");
  app.soldText = texts.sold;
  app.closedText = texts.closed;
  cShop& shop = *Keep(new cShop);
  app.shop = &shop;
  app.levelIndex = 1;
  shop.Refresh();
  shop.Open();
  std::vector<uint32_t> objects = Shoot("shop");
  // The open tab in sun yellow, the money icon's gold, the cards' cream, the title in ink.
  const uint32_t tab = At(objects, 137, 118);
  EXPECT_GT(Red(tab), 0xE0) << std::hex << tab;
  EXPECT_LT(Blue(tab), 0xA0) << std::hex << tab;
  const uint32_t coin = At(objects, 620, 60);
  EXPECT_GT(Red(coin), 0xD0) << std::hex << coin;
  EXPECT_LT(Blue(coin), 0x90) << std::hex << coin;
  EXPECT_TRUE(Cream(At(objects, 70, 330))) << std::hex << At(objects, 70, 330);
  EXPECT_GT(Ink(objects, 340, 44, 120, 28), 0.05);
  // Each card's picture sits in its round place.
  for (int x : {160, 400, 640}) EXPECT_FALSE(Cream(At(objects, x, 248))) << x;

  // Owned and applied, for sale, closed: the check box ticked, a price, the closed text.
  shop.SelectTab(1);
  std::vector<uint32_t> zone = Shoot("shop_zone");
  EXPECT_GT(Ink(zone, 155, 425, 40, 16), 0.05);
  EXPECT_GT(Ink(zone, 130, 380, 60, 18), 0.05);
  EXPECT_GT(Ink(zone, 580, 380, 120, 18), 0.05);

  shop.SelectTab(2);
  std::vector<uint32_t> backs = Shoot("shop_backs");
  EXPECT_NE(At(backs, 137, 118), tab);
  const uint32_t open = At(backs, 477, 118);
  EXPECT_GT(Red(open), 0xE0) << std::hex << open;
}

}  // namespace
