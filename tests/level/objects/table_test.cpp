/*
 * Checks a kitchen table that receives dishes and hands them to the nanny. PutItem sets a dish on
 * the first free place, Interact gives her the first dish or refuses with a tip and a sound, and
 * TakeEvent reports the last delivery or pickup as a code. Each test loads the table from
 * Table.xml, or a file like it, and a test that needs a different table writes that file before
 * loading. Outcomes are read from the sprites, the reference counts of the pictures, the sounds,
 * the tips and the log.
 */
#include "level/objects/table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "level/graph/waypoint.h"
#include "level/objects/kitchen_fixture.h"

namespace {

class TableTest : public KitchenTest {
 protected:
  void TearDown() override {
    delete table.GetWaypoint();  // the level's to delete in the game
    KitchenTest::TearDown();
  }
  // The default position (100, 200) is what the expected coordinates in these tests build on.
  void LoadTable(int16_t x = 100, int16_t y = 200) { ASSERT_TRUE(table.Load("Table.xml", x, y)); }

  cTable table;
};

TEST_F(TableTest, LoadPlacesTheTableItsGhostPlacesAndWaypoint) {
  LoadTable();
  // The rect is 80 by 40 and starts 8 below the sprite's position; the second place lies at (60,
  // 10) from that position.
  const cRect rect = table.GetRect();
  EXPECT_EQ((std::vector<float>{rect.left, rect.top, rect.right, rect.bottom}),
            (std::vector<float>{100, 208, 180, 248}));
  EXPECT_FLOAT_EQ(table.GetSprite()->GetPosition().x, 100.0f);
  EXPECT_FLOAT_EQ(table.GetSprite()->GetPosition().y, 200.0f);
  EXPECT_EQ(table.GetSprite()->layerId, 8u);
  EXPECT_EQ(table.GetGhost()->item.orderKey, table.GetSprite()->item.orderKey - 1);
  EXPECT_EQ(table.GetGhost()->vertices[0].color, 0x66FFFFFFu);
  ASSERT_EQ(table.GetPlaces().size(), 2u);
  EXPECT_FLOAT_EQ(table.GetPlaces()[1].x, 160.0f);
  EXPECT_FLOAT_EQ(table.GetPlaces()[1].y, 210.0f);
  EXPECT_EQ(table.CountFree(), 2);
  EXPECT_EQ(table.GetWaypoint()->GetDirection(), eDirection::Up);
}

// The expected keys equal 600 - y - h / 5 in whole numbers: 600 - 200 - 9 = 391 for a picture 48
// high, and 600 + 3 - 9 = 594 for y -3. The last case gives 600 - 590 - 20 = -10, which 16
// unsigned bits hold as 65526.
TEST_F(TableTest, OrderKeyStandsTallTablesInFront) {
  struct Case {
    int16_t y;
    int h;
    uint16_t key;
  } const cases[] = {{200, 48, 391}, {0, 4, 600}, {-3, 49, 594}, {590, 100, 65526}};
  for (const Case& c : cases) {
    WriteAni("Tall", 1, 10, c.h);
    WriteText("Tall.xml", std::string(kTableXml).replace(std::string(kTableXml).find("Table.ani"), 9, "Tall.ani"));
    g_Render->animationManager.ReleaseAll();  // the new picture, not the cached one
    cTable local;
    ASSERT_TRUE(local.Load("Tall.xml", 0, c.y));
    EXPECT_EQ(local.GetSprite()->item.orderKey, c.key) << c.y << " " << c.h;
    // TearDown deletes the waypoint of the member table alone, so each local table's waypoint is
    // deleted here.
    delete local.GetWaypoint();
  }
}

TEST_F(TableTest, LoadFailures) {
  const std::string good = kTableXml;
  // The part has to stand in kTableXml letter for letter: if find misses it, erase throws
  // std::out_of_range. The replace calls below depend on the exact text in the same way.
  auto without = [&](const std::string& part) {
    std::string text = good;
    return text.erase(text.find(part), part.size());
  };
  // The text "40" is also the value of XHint, and find takes the first match, so the Height case
  // needs Height to come before XHint in kTableXml.
  ExpectLoadFailures<cTable>("Table.xml", {
      {"no file", "", "Can't open XML file with table Table.xml"},
      {"other root", "<TABLES/>", "Can't find XML TABLE tag in Table.xml"},
      {"no Width", without(" Width=\"80\""), nullptr},
      {"Height not a number", std::string(good).replace(good.find("\"40\""), 4, "\"h\""), nullptr},
      {"no XHint", without(" XHint=\"40\""), nullptr},
      {"no YHint", without(" YHint=\"-10\""), nullptr},
      {"no Sprite", without(" Sprite=\"Table.ani\""), nullptr},
      {"a place without YDim", std::string(good).replace(good.find(" YDim=\"10\""), 10, ""), nullptr},
      {"WP without Dir", std::string(good).replace(good.find(" Dir=\"up\""), 9, ""), nullptr},
  });
}

TEST_F(TableTest, MissingSoundsWarnAndTheTableStillWorks) {
  WriteText("Table.xml", "<TABLE Width=\"80\" Height=\"40\" Sprite=\"Table.ani\" XHint=\"0\" YHint=\"0\">"
                         "<PLACE XDim=\"20\" YDim=\"10\"/><WP Dir=\"unknown\"/></TABLE>");
  LoadTable();
  const std::string log = LogText();
  for (const char* line : {"Warning! Sound Get from Table Not Loaded Table.xml",
                           "Warning! Sound NoGet from Table Not Loaded Table.xml",
                           "Warning! Sound Appear from Table Not Loaded Table.xml", "Warning! Unknown WP Dir"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  // An unknown direction is no failure: it logs a warning and falls back to down.
  EXPECT_EQ(table.GetWaypoint()->GetDirection(), eDirection::Down);
  table.PutItem(Dish(), kDishFood);
  // Taking and refusing both work without sounds; the second call finds the single dish already
  // gone.
  EXPECT_TRUE(table.Interact(&nanny));
  EXPECT_FALSE(table.Interact(&nanny));
}

TEST_F(TableTest, ADishSitsCentredOnTheFirstFreePlaceWithTheTint) {
  LoadTable();
  // The tint is set while the table is still empty, so the check below shows that PutItem passes
  // it on to new dishes.
  table.SetColor(0xFF808080u);
  table.PutItem(Dish(), kDishFood);
  table.PutItem(Dish("Water.ani"), kDishWater);
  const cTablePlace& second = table.GetPlaces()[1];
  ASSERT_NE(second.dish, nullptr);
  EXPECT_FLOAT_EQ(second.dish->GetPosition().x, 160.0f);
  EXPECT_FLOAT_EQ(second.dish->GetOrigin().x, 14.0f);
  // The key comes from the place at y 210, not from the table's own position at 200.
  EXPECT_EQ(second.dish->item.orderKey, 600 - 210);
  EXPECT_EQ(second.dish->layerId, 8u);
  EXPECT_EQ(second.dish->vertices[0].color, 0xFF808080u);
  EXPECT_EQ(second.silhouette->vertices[0].color, 0x00FFFFFFu);
  EXPECT_EQ(second.kind, kDishWater);
  EXPECT_EQ(table.CountFree(), 0);
  EXPECT_EQ(table.CountOccupied(), 2);
  EXPECT_EQ(PlaysOf("Appear.wav"), 2);
  // The water came last, so its code 305 has replaced the one for the food.
  EXPECT_EQ(table.TakeEvent(1), 305);
}

TEST_F(TableTest, ADishOfferedToAFullTableIsReleased) {
  LoadTable();
  table.PutItem(Dish(), kDishFood);
  table.PutItem(Dish(), kDishFood);
  ASSERT_EQ(References("Food.ani"), 2u);
  // PutItem takes over the dish even when both places are full: the count stays at 2 and no sound
  // plays, so the caller has nothing to release.
  table.PutItem(Dish(), kDishFood);
  EXPECT_EQ(References("Food.ani"), 2u);
  EXPECT_EQ(PlaysOf("Appear.wav"), 2);
}

TEST_F(TableTest, TheNannyTakesTheFirstDishWhateverSheWasSentFor) {
  LoadTable();
  // Water goes on the first place and food on the second, so what she holds afterwards shows which
  // place was served.
  table.PutItem(Dish("Water.ani"), kDishWater);
  table.PutItem(Dish(), kDishFood);
  nanny.SetState(kNannyArrived);
  EXPECT_TRUE(table.Interact(&nanny));
  EXPECT_EQ(nanny.GetState(), kNannyIdle);
  EXPECT_TRUE(nanny.GiveWater(false));
  EXPECT_FALSE(nanny.GiveFood(false));
  EXPECT_EQ(table.GetPlaces()[0].dish, nullptr);
  // The table gives up its reference to the picture as soon as the dish is taken.
  EXPECT_EQ(References("Water.ani"), 0u);
  EXPECT_EQ(table.TakeEvent(1), 306);
  EXPECT_EQ(PlaysOf("Get.wav"), 1);
  // The freed place takes the next delivery.
  table.PutItem(Dish(), kDishFood);
  EXPECT_NE(table.GetPlaces()[0].dish, nullptr);
}

TEST_F(TableTest, RefusalsShowTheirTipAndPlayTheRefusal) {
  // The file replaces the OCCUPIED text alone; the other two refusals show their built-in texts.
  WriteText("Data/Tips.xml", "<TIPS><OCCUPIED Value=\"Hands full\"/></TIPS>");
  LoadTable();
  // The extra hand lets her hold food, leaf and water together, which the second refusal needs.
  GiveThirdHand();
  EXPECT_FALSE(table.Interact(&nanny));  // empty
  table.PutItem(Dish(), kDishFood);
  ASSERT_TRUE(nanny.TakeFood());
  ASSERT_TRUE(nanny.TakeLeaf());
  ASSERT_TRUE(nanny.TakeWater());
  EXPECT_FALSE(table.Interact(&nanny));  // every hand holds something
  // Frees her hands for the next refusal without touching the table, whose dish is still there at
  // the end.
  nanny.DropAllItems(false);
  ASSERT_TRUE(nanny.TakeFood());
  ASSERT_TRUE(nanny.PutChild(bird));
  EXPECT_FALSE(table.Interact(&nanny));  // a bird in her arms
  host.tipsOn = false;
  EXPECT_FALSE(table.Interact(&nanny));
  // Four refusals give three tips, since the last came with tips off, but four sounds: the sound
  // does not depend on that switch.
  ASSERT_EQ(host.tips.size(), 3u);
  EXPECT_EQ(host.tips[0].first, "The table is empty.");
  EXPECT_EQ(host.tips[1].first, "Hands full");
  EXPECT_EQ(host.tips[2].first, "Take this baby bird to the parent.");
  EXPECT_FLOAT_EQ(host.tips[2].second, 5.0f);
  EXPECT_EQ(PlaysOf("NoGet.wav"), 4);
  EXPECT_EQ(table.CountOccupied(), 1);
}

// With no place to put it, the dish is released at once, and the nanny meets the same refusal as
// at an empty table.
TEST_F(TableTest, ATableWithoutPlacesNeverTakesADish) {
  WriteText("Table.xml", "<TABLE Width=\"80\" Height=\"40\" Sprite=\"Table.ani\" XHint=\"0\" YHint=\"0\""
                         " SoundNoGet=\"NoGet.wav\"/>");
  LoadTable();
  table.PutItem(Dish(), kDishFood);
  EXPECT_EQ(References("Food.ani"), 0u);
  EXPECT_FALSE(table.Interact(&nanny));
  EXPECT_EQ(host.tips.size(), 1u);
  EXPECT_EQ(PlaysOf("NoGet.wav"), 1);
}

TEST_F(TableTest, SilhouettesPulseAndHideWhileHovered) {
  LoadTable();
  table.PutItem(Dish(), kDishFood);
  const cSprite* silhouette = table.GetPlaces()[0].silhouette;
  auto alpha = [&] { return silhouette->vertices[0].color >> 24; };
  SetFrame(500);
  struct Step {
    uint32_t alphaAfter;  // set from the phase before the step
    // Every update sets the alpha from the current phase and then adds the frame time, here 0.5.
    // The alpha climbs to 153 at phase 1 and falls back to 0 at phase 2: 0.5 gives 76.5, cut to
    // 76, and 1.5 gives the same. The step after 2.0 starts again at 0.
    float phaseAfter;
  } const steps[] = {{0, 0.5f}, {76, 1.0f}, {153, 1.5f}, {76, 2.0f}, {0, 0.0f}};
  for (const Step& s : steps) {
    table.Update();
    EXPECT_EQ(alpha(), s.alphaAfter);
    EXPECT_FLOAT_EQ(table.GetPulsePhase(), s.phaseAfter);
  }
  // Two more updates bring the phase to 1.0 with a visible alpha, so the silhouette is queued
  // before the hover begins.
  table.Update();
  table.Update();
  table.Draw();
  EXPECT_TRUE(Queued(8, silhouette));
  ClearLayers();

  // The upper left corner of the rect counts as inside and x 99 does not. Hovering holds the phase
  // and draws the ghost in place of the silhouette; leaving sets the phase back to 0.
  EXPECT_TRUE(table.Hover(100, 208, nullptr));
  table.Update();
  EXPECT_FLOAT_EQ(table.GetPulsePhase(), 1.0f);  // stands still
  table.Draw();
  EXPECT_FALSE(Queued(8, silhouette));
  EXPECT_TRUE(Queued(8, table.GetGhost()));
  EXPECT_FALSE(table.Hover(99, 208, nullptr));
  EXPECT_FLOAT_EQ(table.GetPulsePhase(), 0.0f);
}

// Besides 7, 19 and 0xFFFF, the whole range from 100 to 199 fits, with 99 and 200 just outside it.
// 0xFF9C would be -100 as a signed number and must not fit.
TEST_F(TableTest, ActiveForItsActionsAndAny) {
  LoadTable();
  struct Case {
    uint16_t action;
    bool active;
  } const cases[] = {{7, true},  {19, true},  {100, true},    {199, true},  {150, true},    {0, false},
                     {6, false}, {99, false}, {200, false},   {8, false},   {0xFFFF, true}, {0xFF9C, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(table.SetActiveFor(c.action), c.active) << c.action;
    EXPECT_EQ(table.IsActive(&nanny), c.active) << c.action;
  }
}

TEST_F(TableTest, TakeEventReportsByKind) {
  LoadTable();
  struct Case {
    bool water;
    bool taken;
    uint16_t kind;
    int16_t result;
    int16_t left;  // what kind 1 reports afterwards
  } const cases[] = {
      {false, false, 2, 0, 0},   {false, true, 2, 20, 0},   {false, false, 5, 7, 0}, {true, false, 2, 0, 305},
      {true, true, 2, 0, 306},   {false, true, 3, 0, 8},    {true, true, 1, 306, 0},
  };
  // A pass starts by emptying her hands, since she may still hold the dish of the last case, and
  // ends by taking dishes until the table refuses. The event this leaves behind is replaced by the
  // next PutItem.
  for (const Case& c : cases) {
    nanny.DropAllItems(false);
    table.PutItem(Dish(c.water ? "Water.ani" : "Food.ani"), c.water ? kDishWater : kDishFood);
    if (c.taken) {
      ASSERT_TRUE(table.Interact(&nanny));
    }
    // Kind 2 answers 20 for food taken and kind 5 answers 7 for food delivered. Water codes are
    // not meant for kind 2: it gets 0 and leaves 305 or 306 for kind 1 to read.
    EXPECT_EQ(table.TakeEvent(c.kind), c.result) << c.kind << (c.water ? " water" : " food");
    EXPECT_EQ(table.TakeEvent(1), c.left) << c.kind << (c.water ? " water" : " food");
    while (table.Interact(&nanny)) nanny.DropAllItems(false);
  }
}

TEST_F(TableTest, AlphaOnlyWhileFadeableTheTintOnTableAndDishes) {
  LoadTable();
  table.PutItem(Dish(), kDishFood);
  // Until SetFadeable(true) the call changes nothing; the same call afterwards makes the table
  // fully transparent.
  table.SetAlpha(0.0f);
  EXPECT_EQ(table.GetSprite()->vertices[0].color >> 24, 0xFFu);
  table.SetFadeable(true);
  table.SetAlpha(0.0f);
  EXPECT_EQ(table.GetSprite()->vertices[0].color >> 24, 0u);
  // The colour carries its own alpha and reaches the dish already on the table, while the ghost
  // keeps its pale white.
  table.SetColor(0xFF404040u);
  EXPECT_EQ(table.GetPlaces()[0].dish->vertices[0].color, 0xFF404040u);
  EXPECT_EQ(table.GetGhost()->vertices[0].color, 0x66FFFFFFu);
}

TEST_F(TableTest, TheGamesTableLoads) {
  std::filesystem::create_directory_symlink(std::string(PELLORY_GAME_DIR) + "/Data/Objects", "Data/Objects");
  std::filesystem::create_directory_symlink(std::string(PELLORY_GAME_DIR) + "/Data/Gfx", "Data/Gfx");
  // The sounds are linked as well, because a sound that can't be loaded logs a warning and would
  // fail the check below.
  std::filesystem::create_directory_symlink(std::string(PELLORY_GAME_DIR) + "/Data/Sfx/KitchWell", "Data/Sfx/KitchWell");
  const size_t before = LogText().size();
  ASSERT_TRUE(table.Load("Data\\Objects\\KitchWell\\Table.xml", 300, 400));
  EXPECT_EQ(LogText().find("Warning", before), std::string::npos) << LogText().substr(before);
  EXPECT_EQ(table.GetPlaces().size(), 2u);
  EXPECT_FLOAT_EQ(table.GetSprite()->GetSize().x, 80.0f);
}

}  // namespace
