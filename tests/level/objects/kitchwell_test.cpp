/*
 * Tests the combined well and kitchen: leaves handed in become water orders that drip into dishes
 * on the well tables, and visits without a leaf become food orders that cook in one pot for the
 * kitchen tables. Most tests load kWell or an edited copy, let the nanny Interact to place orders,
 * and advance time with Run. Orders, pot and tables depend on each other through the free places,
 * so tests fill or empty tables to steer them. The well's waypoints are left to the caller, and
 * DeleteNodes frees them.
 */
#include "level/objects/kitchwell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "graphics/particles.h"
#include "level/graph/waypoint.h"
#include "level/objects/kitchen_fixture.h"
#include "level/objects/table.h"

namespace {

// At the level's (200, 100): the pick area is (200, 100)-(376, 228); a well table at
// (200, 232), kitchen tables at (292, 232) and (384, 232); one table of each part for sale.
const char kWell[] =
    "<KITCHWELL X=\"0\" Y=\"56\" Width=\"176\" Height=\"72\" MainSprite=\"Main.ani\" SpriteHint=\"Hint.ani\""
    " XHint=\"88\" YHint=\"-12\" SoundFoodReady=\"FoodReady.wav\" SoundWaterReady=\"WaterReady.wav\""
    " SoundNoMoreOrders=\"NoMore.wav\">"
    "<RECT X=\"0\" Y=\"0\" CX=\"176\" CY=\"128\"/>"
    "<WELLPART DropTime=\"1000\" XOrders=\"10\" YOrders=\"-24\" XList=\"26\" YList=\"42\" XDrop=\"52\" YDrop=\"42\""
    " SpriteDrop=\"Drop.ani\" SpriteOrders=\"Orders.ani\" SpriteLeaf=\"Leaf.ani\" Water=\"Water.ani\">"
    "<TABLE File=\"Table.xml\" XDim=\"0\" YDim=\"132\"/><TABLE File=\"Table.xml\" XDim=\"-92\" YDim=\"80\" Id=\"31\"/>"
    "</WELLPART>"
    "<KITCHENPART CookTime=\"2000\" XCook=\"100\" YCook=\"14\" XOrders=\"108\" YOrders=\"-24\" SpriteCook=\"Cook.ani\""
    " SpriteOrders=\"Orders.ani\" Food=\"Food.ani\">"
    "<TABLE File=\"Table.xml\" XDim=\"92\" YDim=\"132\"/><TABLE File=\"Table.xml\" XDim=\"184\" YDim=\"132\"/>"
    "<TABLE File=\"Table.xml\" XDim=\"184\" YDim=\"200\" Id=\"32\"/>"
    "</KITCHENPART><WP Dir=\"left\"/></KITCHWELL>";

// The text of kWell with one piece cut out or replaced.
std::string Edited(const std::string& piece, const std::string& by = "") {
  // Changes the first match only, so the piece must be long enough to single out its element:
  // YDim="132" alone would hit the well's table, while adding the start of the next TABLE with
  // XDim="184" reaches the first kitchen table. A piece that is not found fails the test and gives
  // the text back unchanged.
  std::string text = kWell;
  const size_t at = text.find(piece);
  EXPECT_NE(at, std::string::npos) << piece;
  return at == std::string::npos ? text : text.replace(at, piece.size(), by);
}

// Nodes of the well and its tables: the level's to delete in the game.
void DeleteNodes(cKitchWell& well) {
  // CollectObjects makes a new area cell on each call and leaves it to the caller, while the
  // tables stay with the well. So the tables lose only their waypoints here, and the area cell
  // goes as a whole. Its waypoint is the well's own and must be read before the cell is deleted.
  std::vector<cCell*> cells;
  well.CollectObjects(cells);
  for (cCell* cell : cells) {
    if (!cell->IsAreaCell()) delete cell->GetWaypoint();
  }
  for (cCell* cell : cells) {
    if (cell->IsAreaCell()) {
      delete cell->GetWaypoint();
      delete cell;
    }
  }
}

// An effect that changes cooking speed alone; its other fields keep their defaults.
cBonusEffect Cook(float factor) {
  cBonusEffect effect;
  effect.cook = factor;
  return effect;
}

class KitchWellTest : public KitchenTest {
 protected:
  // The nodes are reached through the well's tables, so they are freed while the well is still
  // intact.
  void TearDown() override {
    DeleteNodes(well);
    KitchenTest::TearDown();
  }
  void LoadWell(const std::string& text = kWell) {
    WriteText("KitchWell.xml", text);
    ASSERT_TRUE(well.Load("KitchWell.xml", 200, 100));
  }
  // Timers move in whole frames: Run(1300) is 13 updates of 100 ms, so a check can be no finer
  // than one frame.
  void Run(int total, int ms = 100) {
    SetFrame(ms);
    for (int t = 0; t < total; t += ms) well.Update();
  }
  cTable* WellTable() const { return well.GetWellTables()[0]; }
  cTable* KitchenTable(size_t i) const { return well.GetKitchenTables()[i]; }
  // Counts dishes over a whole group of tables, since most tests care how many arrived and not
  // where.
  int Dishes(const std::vector<cTable*>& tables) const {
    int n = 0;
    for (const cTable* table : tables) n += table->CountOccupied();
    return n;
  }
  // The third hand lets her carry up to three leaves in one visit.
  void TakeLeaves(int n) {
    GiveThirdHand();
    for (int i = 0; i < n; ++i) ASSERT_TRUE(nanny.TakeLeaf());
  }

  cKitchWell well;
};

// Each sprite sits at the level's (200, 100) plus its offset from the file: the cook sprite at 200
// + 100 and 100 + 14. Order keys are 600 less y, so the main picture has 500. The ghost gets one
// less than the main picture and the drop one less than the leaf, which keeps two sprites at the
// same height in a fixed order.
TEST_F(KitchWellTest, LoadPlacesEveryPartAndItsTables) {
  LoadWell();
  struct Case {
    const char* name;
    const cSprite* sprite;
    float x, y;
    uint32_t layer;
    uint16_t key;
  } const cases[] = {
      {"main", well.GetMainSprite(), 200, 100, 12, 500},      {"ghost", well.GetGhost(), 200, 100, 12, 499},
      {"hint", well.GetHint(), 288, 88, 4, 512},              {"well orders", well.GetWellOrdersSprite(), 210, 76, 10, 524},
      {"drop", well.GetDropSprite(), 252, 142, 10, 457},     {"leaf", well.GetLeafSprite(), 226, 142, 10, 458},
      {"cook", well.GetCookSprite(), 300, 114, 10, 486},     {"kitchen orders", well.GetKitchenOrdersSprite(), 308, 76, 8, 524},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.sprite, nullptr) << c.name;
    EXPECT_FLOAT_EQ(c.sprite->GetPosition().x, c.x) << c.name;
    EXPECT_FLOAT_EQ(c.sprite->GetPosition().y, c.y) << c.name;
    EXPECT_EQ(c.sprite->layerId, c.layer) << c.name;
    EXPECT_EQ(c.sprite->item.orderKey, c.key) << c.name;
  }
  EXPECT_FLOAT_EQ(well.GetHint()->GetOrigin().x, 16.0f);
  EXPECT_EQ(well.GetGhost()->vertices[0].color, 0x66FFFFFFu);
  const cRect rect = well.GetRect();
  // Two different areas: the rect comes from the root's Y and Height and starts at 100 + 56, while
  // the pick area comes from the RECT tag and covers the full 128 px of height.
  EXPECT_EQ((std::vector<float>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<float>{200, 156, 376, 228}));
  const cRect pick = well.GetPickArea();
  EXPECT_EQ((std::vector<float>{pick.left, pick.top, pick.right, pick.bottom}), (std::vector<float>{200, 100, 376, 228}));
  EXPECT_EQ(well.GetWellTables().size(), 1u);
  EXPECT_EQ(well.GetKitchenTables().size(), 2u);
  // An Id on a TABLE puts it on the for-sale list; tables without one are in service from the
  // start.
  ASSERT_EQ(well.GetWellTablesForSale().size(), 1u);
  EXPECT_EQ(well.GetWellTablesForSale()[0]->GetId(), 31);
  EXPECT_EQ(well.GetKitchenTablesForSale()[0]->GetId(), 32);
  EXPECT_FLOAT_EQ(KitchenTable(1)->GetSprite()->GetPosition().x, 384.0f);
  EXPECT_EQ(well.GetWaypoint()->GetDirection(), eDirection::Left);
  const cParticleEmitter* stars = well.GetStars();
  EXPECT_EQ(stars->state, cParticleEmitter::kStopped);
  EXPECT_FLOAT_EQ(stars->position.x, 200.0f);
  EXPECT_FLOAT_EQ(stars->spawnC, 176.0f);
  EXPECT_FLOAT_EQ(stars->spawnD, 128.0f);
  EXPECT_EQ(stars->layer, 1u);
  EXPECT_EQ(stars->item.orderKey, 30);
}

TEST_F(KitchWellTest, LoadFailures) {
  // A table without its attributes cannot load. The case that uses it breaks a table that is only
  // for sale, which still fails the whole well.
  WriteText("Broken.xml", "<TABLE/>");
  struct Case {
    const char* name;
    std::string text;  // empty: no file
    const char* line;  // null: no line naming a file
  } const cases[] = {
      {"no file", "", "Can't open XML file with well KitchWell.xml"},
      {"other root", "<WELL/>", "Can't find XML KITCHWELL tag in KitchWell.xml"},
      {"no Width", Edited(" Width=\"176\""), nullptr},
      {"YHint not a number", Edited("YHint=\"-12\"", "YHint=\"up\""), nullptr},
      {"no RECT", Edited("<RECT X=\"0\" Y=\"0\" CX=\"176\" CY=\"128\"/>"), nullptr},
      {"RECT without CY", Edited(" CY=\"128\""), nullptr},
      {"well without DropTime", Edited(" DropTime=\"1000\""), nullptr},
      {"well without Water", Edited(" Water=\"Water.ani\""), nullptr},
      {"kitchen without CookTime", Edited(" CookTime=\"2000\""), nullptr},
      {"kitchen without Food", Edited(" Food=\"Food.ani\""), nullptr},
      {"TABLE without File", Edited("File=\"Table.xml\" XDim=\"92\"", "XDim=\"92\""), nullptr},
      {"TABLE without YDim", Edited(" YDim=\"132\"/><TABLE File=\"Table.xml\" XDim=\"184\"", "/><TABLE File=\"Table.xml\" XDim=\"184\""),
       nullptr},
      {"a table that fails", Edited("File=\"Table.xml\" XDim=\"184\" YDim=\"200\"", "File=\"Broken.xml\" XDim=\"184\" YDim=\"200\""),
       "Can't load table from Broken.xml file"},
      {"WP without Dir", Edited(" Dir=\"left\""), nullptr},
  };
  for (const Case& c : cases) {
    // Clears the file of the case before, so that an empty text really leaves nothing to open.
    std::filesystem::remove("KitchWell.xml");
    if (!c.text.empty()) WriteText("KitchWell.xml", c.text);
    const size_t before = LogText().size();
    cKitchWell local;
    EXPECT_FALSE(local.Load("KitchWell.xml", 0, 0)) << c.name;
    // After a failed load the well must not offer a waypoint, whichever part was at fault.
    EXPECT_EQ(local.GetWaypoint(), nullptr) << c.name;
    const std::string added = LogText().substr(before);
    if (c.line) EXPECT_NE(added.find(c.line), std::string::npos) << c.name << ": " << added;
    else EXPECT_EQ(added.find(".xml"), std::string::npos) << c.name << ": " << added;
    // Tables that loaded before the failure may already have waypoints, so a failed well is
    // cleaned up as well.
    DeleteNodes(local);
  }
}

TEST_F(KitchWellTest, MissingSoundsAndAnUnknownDirectionOnlyWarn) {
  std::string text = Edited(" SoundFoodReady=\"FoodReady.wav\" SoundWaterReady=\"WaterReady.wav\""
                            " SoundNoMoreOrders=\"NoMore.wav\"");
  // The 10 is the length of Dir="left". An unknown value only warns and falls back to down,
  // whereas a WP with no Dir at all fails the load.
  text.replace(text.find("Dir=\"left\""), 10, "Dir=\"west\"");
  LoadWell(text);
  const std::string log = LogText();
  for (const char* line : {"Warning! Sound FoodReady from KitchWell Not Loaded KitchWell.xml",
                           "Warning! Sound WaterReady from KitchWell Not Loaded KitchWell.xml",
                           "Warning! Sound NoMoreOrders from KitchWell Not Loaded KitchWell.xml",
                           "Warning! WP direction in well is unknown. Set to WD_DOWN"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  EXPECT_EQ(well.GetWaypoint()->GetDirection(), eDirection::Down);
}

TEST_F(KitchWellTest, ThreeLeavesInOneVisitAreThreeWaterOrdersWorkedOffOnePerDrip) {
  LoadWell();
  TakeLeaves(3);
  nanny.SetState(kNannyArrived);
  EXPECT_TRUE(well.Interact(&nanny));
  EXPECT_EQ(nanny.GetState(), kNannyIdle);
  EXPECT_FALSE(nanny.HasLeaf(false));
  // An order leaves the queue when the well takes it up, so the two are added: the sum is 3
  // whether or not the first one has already started.
  EXPECT_EQ(well.GetWellOrders() + (well.IsWellBusy() ? 1 : 0), 3);
  EXPECT_EQ(well.GetKitchenOrders(), 0);
  EXPECT_FALSE(well.IsCooking());
  EXPECT_EQ(well.TakeEvent(5), 304);

  // A drip every 1000 ms, 400 ms long: the well table's two places fill, the third order waits.
  Run(1300);
  EXPECT_EQ(Dishes(well.GetWellTables()), 1);
  Run(3000);
  EXPECT_EQ(Dishes(well.GetWellTables()), 2);
  // With both places of the only well table full, the third order stays in the queue and the well
  // is not busy, so no water is produced that has nowhere to go.
  EXPECT_EQ(well.GetWellOrders(), 1);
  EXPECT_FALSE(well.IsWellBusy());
  EXPECT_EQ(PlaysOf("WaterReady.wav"), 2);
  EXPECT_EQ(WellTable()->GetPlaces()[0].kind, kDishWater);

  // Her hands are emptied so that she can take a dish from the table. The place this frees is
  // enough for the waiting order to be filled within the next 1000 ms.
  nanny.DropAllItems(false);
  ASSERT_TRUE(WellTable()->Interact(&nanny));
  Run(1000);
  EXPECT_EQ(Dishes(well.GetWellTables()), 2);
  EXPECT_EQ(well.GetWellOrders(), 0);
}

TEST_F(KitchWellTest, RoomIsFreePlacesLessOrdersLessThePot) {
  WriteText("Data/Tips.xml", "<TIPS><MAXORDERS Value=\"No more!\"/></TIPS>");
  LoadWell();
  // Two kitchen tables have four places, and this dish leaves three. The first visit goes straight
  // into the pot, the second waits, and the third takes the last place. The fourth finds 3 - 2 - 1
  // = 0 and is refused.
  KitchenTable(1)->PutItem(Dish(), kDishFood);
  EXPECT_TRUE(well.Interact(&nanny));  // cooks at once
  EXPECT_TRUE(well.Interact(&nanny));  // waits
  EXPECT_TRUE(well.IsCooking());
  EXPECT_EQ(well.GetKitchenOrders(), 1);
  EXPECT_EQ(well.TakeEvent(2), 17);
  // 3 free places - 1 order - 1 in the pot = 1
  EXPECT_TRUE(well.Interact(&nanny));
  EXPECT_EQ(well.GetKitchenOrders(), 2);
  EXPECT_TRUE(host.tips.empty());
  EXPECT_FALSE(well.Interact(&nanny));
  EXPECT_EQ(well.GetKitchenOrders(), 2);
  ASSERT_EQ(host.tips.size(), 1u);
  EXPECT_EQ(host.tips[0].first, "No more!");
  EXPECT_FLOAT_EQ(host.tips[0].second, 5.0f);
  // Switching tips off silences only the text; the refusal sound still plays, which makes two
  // plays in all.
  host.tipsOn = false;
  EXPECT_FALSE(well.Interact(&nanny));
  EXPECT_EQ(host.tips.size(), 1u);
  EXPECT_EQ(PlaysOf("NoMore.wav"), 2);
}

TEST_F(KitchWellTest, TheBuiltInMaxOrdersTipKeepsItsLineBreak) {
  // Both kitchen tables in service are cut out and only the one for sale is left. Its places do
  // not count as room, so the very first order is refused.
  LoadWell(Edited("<TABLE File=\"Table.xml\" XDim=\"92\" YDim=\"132\"/><TABLE File=\"Table.xml\" XDim=\"184\" YDim=\"132\"/>"));
  EXPECT_FALSE(well.Interact(&nanny));
  ASSERT_EQ(host.tips.size(), 1u);
  EXPECT_EQ(host.tips[0].first, "You've already made the maximum\n number of orders.");
}

TEST_F(KitchWellTest, ADishDoneOnFullTablesIsNotLost) {
  LoadWell();
  ASSERT_TRUE(well.Interact(&nanny));
  // The tables are filled while the pot is already cooking, a state that ordering alone cannot
  // reach, since Interact keeps a place for the dish in the pot.
  for (int i = 0; i < 4; ++i) KitchenTable(i / 2)->PutItem(Dish(), kDishFood);
  Run(2000);
  EXPECT_TRUE(well.IsCooking());
  // Finding no free place, the pot starts its time over at 0 and keeps the dish, without a sound.
  // The place freed below is therefore used only after another full 2000 ms: not at 1900, but at
  // the next 100.
  EXPECT_EQ(well.GetCookTimer(), 0);
  EXPECT_EQ(PlaysOf("FoodReady.wav"), 0);
  ASSERT_TRUE(KitchenTable(1)->Interact(&nanny));
  Run(1900);
  EXPECT_TRUE(well.IsCooking());
  Run(100);
  EXPECT_FALSE(well.IsCooking());
  EXPECT_EQ(Dishes(well.GetKitchenTables()), 4);
  EXPECT_EQ(PlaysOf("FoodReady.wav"), 1);
  EXPECT_EQ(KitchenTable(1)->TakeEvent(1), 7);
}

// Factors of 2 and 1 combine to 2, and every time is divided by it: the cook animation goes from
// 200 to 100 ms a frame, the drop time from 1000 to 500 and the cook time from 2000 to 1000. The
// bonus also speeds up a pot that was started before it. An empty list brings all of it back to
// normal.
TEST_F(KitchWellTest, TheCookBonusSpeedsTimersAndThePotAndShowsTheStars) {
  LoadWell();
  ASSERT_TRUE(well.Interact(&nanny));
  well.SetNannyEffects({Cook(2.0f), Cook(1.0f)}, 0, 0, 0);
  EXPECT_FLOAT_EQ(well.GetSpeedFactor(), 2.0f);
  EXPECT_EQ(well.GetCookSprite()->animator.msPerFrame, 100);
  EXPECT_NE(well.GetStars()->state, cParticleEmitter::kStopped);
  Run(500);
  EXPECT_TRUE(well.IsDropPlaying());  // half of the 1000 ms drop time
  Run(500);
  EXPECT_FALSE(well.IsCooking());      // half of the 2000 ms cook time
  EXPECT_EQ(Dishes(well.GetKitchenTables()), 1);

  well.SetNannyEffects({}, 0, 0, 0);
  EXPECT_FLOAT_EQ(well.GetSpeedFactor(), 1.0f);
  EXPECT_EQ(well.GetCookSprite()->animator.msPerFrame, 200);
  EXPECT_EQ(well.GetStars()->state, cParticleEmitter::kStopped);
}

// The stars and the cook animation change only when the factor rises from exactly 1 or returns to
// exactly 1. So 1.5 gives 200 / 1.5 = 133 ms, and going on to 2.0 leaves it at 133. Rising from
// 0.5 to 2.0 changes nothing either, as it does not start from 1. From 1 to 4 gives 50 ms and the
// stars again.
TEST_F(KitchWellTest, StarsComeOnlyFromExactlyOneUpAndGoOnlyBackToExactlyOne) {
  LoadWell();
  struct Step {
    float factor;
    bool stars;
    int32_t cookMs;
  } const steps[] = {{1.5f, true, 133}, {2.0f, true, 133}, {1.0f, false, 200}, {0.5f, false, 200},
                     {2.0f, false, 200}, {1.0f, false, 200}, {4.0f, true, 50}};
  for (const Step& s : steps) {
    well.SetNannyEffects({Cook(s.factor)}, 0, 0, 0);
    EXPECT_EQ(well.GetStars()->state != cParticleEmitter::kStopped, s.stars) << s.factor;
    EXPECT_EQ(well.GetCookSprite()->animator.msPerFrame, s.cookMs) << s.factor;
  }
}

// Zero, negative, not-a-number and infinite factors would stop, reverse or break the timers, so
// each counts as 1.
TEST_F(KitchWellTest, ACookFactorThatIsNoSpeedCountsAsOne) {
  LoadWell();
  for (float factor : {0.0f, -1.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
    well.SetNannyEffects({Cook(factor)}, 0, 0, 0);
    EXPECT_FLOAT_EQ(well.GetSpeedFactor(), 1.0f) << factor;
    EXPECT_EQ(well.GetStars()->state, cParticleEmitter::kStopped) << factor;
  }
  // Huge factors together stay a finite speed.
  well.SetNannyEffects({Cook(1e30f), Cook(1e30f)}, 0, 0, 0);
  EXPECT_TRUE(std::isfinite(well.GetSpeedFactor()));
  EXPECT_EQ(well.GetCookSprite()->animator.msPerFrame, 1);
  ASSERT_TRUE(well.Interact(&nanny));
  Run(100);
  EXPECT_EQ(Dishes(well.GetKitchenTables()), 1);
}

// The tables in service are asked as well as the pick area, which ends at y = 228, above their
// rects. Kitchen table 0 stands at (292, 232) and its rect starts 8 px lower, so (300, 240) lies
// on its top edge. The point (120, 200) is inside the rect of the table for sale, but such a table
// cannot be picked.
TEST_F(KitchWellTest, PickFindsATableBeforeThePickArea) {
  LoadWell();
  struct Case {
    float x, y;
    uint16_t code;
    const cCell* picked;
  } const cases[] = {
      {300, 240, 1, KitchenTable(0)}, {210, 250, 1, WellTable()}, {200, 100, 1, &well}, {376, 228, 1, &well},
      {377, 150, 0, nullptr},         {120, 200, 0, nullptr},  // the well table for sale
  };
  for (const Case& c : cases) {
    uint16_t code = 7;
    EXPECT_EQ(well.Pick(c.x, c.y, &code), c.picked) << c.x << "," << c.y;
    EXPECT_EQ(code, c.code) << c.x << "," << c.y;
  }
}

// At most one thing is lit at a time. Each Hover must also put out the light of the place the
// mouse has left, including when it ends up outside everything.
TEST_F(KitchWellTest, HoverHighlightsOneTableOrTheWell) {
  LoadWell();
  EXPECT_TRUE(well.Hover(250, 150, &nanny));
  EXPECT_TRUE(well.IsHighlighted());
  EXPECT_TRUE(well.Hover(210, 250, &nanny));
  EXPECT_FALSE(well.IsHighlighted());
  EXPECT_TRUE(WellTable()->IsHighlighted());
  EXPECT_TRUE(well.Hover(300, 250, &nanny));
  EXPECT_FALSE(WellTable()->IsHighlighted());
  EXPECT_TRUE(KitchenTable(0)->IsHighlighted());
  EXPECT_FALSE(well.Hover(500, 500, &nanny));
  EXPECT_FALSE(KitchenTable(0)->IsHighlighted());
  EXPECT_FALSE(well.IsHighlighted());
}

TEST_F(KitchWellTest, DrawShowsWhatIsGoingOn) {
  LoadWell();
  well.Draw();
  EXPECT_TRUE(Queued(12, well.GetMainSprite()));
  EXPECT_TRUE(Queued(8, WellTable()->GetSprite()));
  EXPECT_FALSE(Queued(8, well.GetWellTablesForSale()[0]->GetSprite()));
  for (const cSprite* idle : {well.GetWellOrdersSprite(), well.GetLeafSprite(), well.GetDropSprite(),
                              well.GetCookSprite(), well.GetHint(), well.GetGhost()})
    EXPECT_FALSE(Queued(idle->layerId, idle));
  // The layers keep what the first Draw queued, so they are emptied before the busy state is
  // checked.
  ClearLayers();

  ASSERT_TRUE(well.AddWaterOrders(6));
  ASSERT_TRUE(well.Interact(&nanny));
  ASSERT_TRUE(well.Interact(&nanny));
  // The leaf comes after the two food orders; held earlier, it would have been handed in as a
  // water order instead.
  TakeLeaves(1);
  well.OnNannyChanged(&nanny);
  well.Hover(250, 150, &nanny);
  Run(100);
  well.Draw();
  // One of the six orders is taken up in the first frame. The orders picture has four frames for
  // one to four orders, so five show the last one, frame 3, and a single kitchen order shows frame
  // 0.
  EXPECT_EQ(well.GetWellOrders(), 5);
  EXPECT_EQ(well.GetWellOrdersSprite()->animator.frame, 3);
  EXPECT_EQ(well.GetKitchenOrders(), 1);
  EXPECT_EQ(well.GetKitchenOrdersSprite()->animator.frame, 0);
  for (const cSprite* busy : {well.GetWellOrdersSprite(), well.GetKitchenOrdersSprite(), well.GetLeafSprite(),
                              well.GetCookSprite(), well.GetHint(), well.GetGhost()})
    EXPECT_TRUE(Queued(busy->layerId, busy));
}

// The hint is worked out anew in OnNannyChanged, so it has to be called after the leaf is taken
// and again after it is handed in.
TEST_F(KitchWellTest, TheHintMeansALeafToHandIn) {
  LoadWell();
  well.OnNannyChanged(&nanny);
  EXPECT_FALSE(well.IsHintShown());
  ASSERT_TRUE(nanny.TakeLeaf());
  well.OnNannyChanged(&nanny);
  EXPECT_TRUE(well.IsHintShown());
  ASSERT_TRUE(well.Interact(&nanny));
  well.OnNannyChanged(&nanny);
  EXPECT_FALSE(well.IsHintShown());
}

// SetActiveFor answers true when the well or a table takes the action. For 7 and 19 only the
// tables do, so the answer is true although the well itself is inactive. Each call replaces the
// setting before it, which lets one well run through all the cases.
TEST_F(KitchWellTest, ActiveForItsActionsOrWhenATableIs) {
  LoadWell();
  struct Case {
    uint16_t action;
    bool result;
    bool active;
  } const cases[] = {{5, true, true},   {16, true, true},     {303, true, true},     {100, true, true},
                     {7, true, false},  {19, true, false},    {6, false, false},     {0, false, false},
                     {304, false, false}, {0xFFFF, true, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(well.SetActiveFor(c.action), c.result) << c.action;
    EXPECT_EQ(well.IsActive(&nanny), c.active) << c.action;
    EXPECT_EQ(KitchenTable(1)->IsActive(&nanny), c.result && (c.action == 7 || c.action == 19 || c.action == 100 ||
                                                              c.action == 0xFFFF))
        << c.action;
  }
}

TEST_F(KitchWellTest, TakeEventReportsItsOwnCodeThenTheTables) {
  LoadWell();
  EXPECT_EQ(well.TakeEvent(1), 0);
  ASSERT_TRUE(well.Interact(&nanny));  // food ordered: 6
  // Asking for a kind that does not fit leaves the stored code in place: the 6 is still there for
  // kind 1, which then takes it, and a second call finds nothing.
  EXPECT_EQ(well.TakeEvent(5), 0);     // kind 5 only reports leaves; no table has news
  EXPECT_EQ(well.TakeEvent(1), 6);
  EXPECT_EQ(well.TakeEvent(1), 0);
  ASSERT_TRUE(nanny.TakeLeaf());
  ASSERT_TRUE(well.Interact(&nanny));  // 304
  // Likewise the 304 for a leaf is not given out for kind 2 and waits for kind 5.
  EXPECT_EQ(well.TakeEvent(2), 0);
  EXPECT_EQ(well.TakeEvent(5), 304);
  Run(2000);  // the pot's dish lands on the first kitchen table, the drop's on the well table
  // One call gives one event, so both dishes are reported one after the other, the kitchen's 7
  // before the well's 305.
  EXPECT_EQ(well.TakeEvent(1), 7);    // kitchen tables first
  EXPECT_EQ(well.TakeEvent(1), 305);
  EXPECT_EQ(well.TakeEvent(1), 0);
}

// FindById searches the tables for sale and writes part only on a match, so the 9 survives two
// failed searches. BuyTable moves a table from the for-sale list to the end of the tables in
// service, after which its id is no longer found and cannot be bought twice.
TEST_F(KitchWellTest, BuyingATableBringsItIntoServiceOnce) {
  LoadWell();
  uint16_t part = 9;
  EXPECT_EQ(well.FindById(-1, &part), nullptr);  // its own id is not compared
  EXPECT_EQ(well.FindById(7, &part), nullptr);
  EXPECT_EQ(part, 9);
  const cTable* forSale = well.GetKitchenTablesForSale()[0];
  EXPECT_EQ(well.FindById(32, &part), forSale);
  EXPECT_EQ(part, 1);
  EXPECT_FALSE(well.BuyTable(7));
  EXPECT_TRUE(well.BuyTable(32));
  EXPECT_EQ(well.GetKitchenTables().size(), 3u);
  EXPECT_TRUE(well.GetKitchenTablesForSale().empty());
  EXPECT_EQ(well.FindById(32, &part), nullptr);
  EXPECT_FALSE(well.BuyTable(32));
  EXPECT_TRUE(well.BuyTable(31));
  EXPECT_EQ(well.GetWellTables().size(), 2u);
  // Only the bought tables blink.
  well.SetAlpha(0.0f);
  EXPECT_EQ(well.GetKitchenTables()[2]->GetSprite()->vertices[0].color >> 24, 0u);
  EXPECT_EQ(KitchenTable(0)->GetSprite()->vertices[0].color >> 24, 0xFFu);
  // and take dishes from then on
  EXPECT_TRUE(well.AddFood(6));
  EXPECT_EQ(well.GetKitchenTables()[2]->CountFree(), 0);
}

TEST_F(KitchWellTest, CollectObjectsGivesTheAreaThenEveryTable) {
  LoadWell();
  std::vector<cCell*> cells;
  well.CollectObjects(cells);
  // The area, one well table, one for sale, two kitchen tables and one for sale make six. Tables
  // for sale are included, so the level knows of them before they are bought.
  ASSERT_EQ(cells.size(), 6u);
  ASSERT_TRUE(cells[0]->IsAreaCell());
  EXPECT_EQ(cells[0]->GetWaypoint(), well.GetWaypoint());
  // The area cell has the pick area's top of 100, not the 156 of the well's rect.
  EXPECT_FLOAT_EQ(cells[0]->GetRect().top, 100.0f);
  EXPECT_EQ(cells[1], WellTable());
  EXPECT_EQ(cells[2], well.GetWellTablesForSale()[0]);
  EXPECT_EQ(cells[3], KitchenTable(0));
  EXPECT_EQ(cells[5], well.GetKitchenTablesForSale()[0]);
  // Only the area cell itself is deleted. Its waypoint still belongs to the well and is freed by
  // TearDown, which collects a new area cell.
  delete cells[0];
}

TEST_F(KitchWellTest, AddFoodFillsKitchenPlacesInOrderAndEmptiesThePot) {
  LoadWell();
  EXPECT_FALSE(well.AddFood(0));
  EXPECT_FALSE(well.AddFood(-3));
  ASSERT_TRUE(well.Interact(&nanny));
  Run(500);
  ASSERT_TRUE(well.IsCooking());
  // Three dishes fill table 0 and one place of table 1. The dish in the pot is dropped, but the
  // timer keeps its 500.
  EXPECT_TRUE(well.AddFood(3));
  EXPECT_FALSE(well.IsCooking());
  EXPECT_EQ(well.GetCookTimer(), 500);
  EXPECT_EQ(KitchenTable(0)->CountFree(), 0);
  EXPECT_EQ(KitchenTable(1)->CountFree(), 1);
  // False means that not every dish found a place; the one that fitted is still put down, which
  // brings the count to 4.
  EXPECT_FALSE(well.AddFood(2));
  EXPECT_EQ(Dishes(well.GetKitchenTables()), 4);
  // One reference for each dish on the tables and none left over, so the dish that had no place
  // must have released its own.
  EXPECT_EQ(References("Food.ani"), 4u);
  EXPECT_EQ(Dishes(well.GetWellTables()), 0);
}

TEST_F(KitchWellTest, AddWaterOrdersCountsUpAndHolds) {
  LoadWell();
  EXPECT_TRUE(well.AddWaterOrders(3));
  EXPECT_EQ(well.GetWellOrders(), 3);
  // 3 + 32767 is past the 16-bit maximum, so the count is held at 32767 instead of wrapping to a
  // negative number. A large negative amount stops at 0 in the same way.
  EXPECT_TRUE(well.AddWaterOrders(32767));
  EXPECT_EQ(well.GetWellOrders(), 32767);
  EXPECT_TRUE(well.AddWaterOrders(-32768));
  EXPECT_EQ(well.GetWellOrders(), 0);
}

TEST_F(KitchWellTest, WithoutAWellPartLeavesAreStillTakenAndNothingDrips) {
  const std::string text = kWell;
  const size_t from = text.find("<WELLPART");
  // 11 is the length of the closing tag, so the cut takes the whole element.
  const size_t to = text.find("</WELLPART>") + 11;
  LoadWell(text.substr(0, from) + text.substr(to));
  EXPECT_NE(LogText().find("Warning! Well part isn't found in kitchwell"), std::string::npos);
  EXPECT_EQ(well.GetDropSprite(), nullptr);
  TakeLeaves(2);
  EXPECT_TRUE(well.Interact(&nanny));
  EXPECT_EQ(well.GetWellOrders(), 2);
  // Five drop times pass, yet the drop timer stays at 0 and both orders wait. SetColor and Draw
  // must also cope with the sprites that were never made.
  Run(5000);
  EXPECT_FALSE(well.IsDropPlaying());
  EXPECT_EQ(well.GetDropTimer(), 0);
  EXPECT_EQ(well.GetWellOrders(), 2);
  well.SetColor(0xFF808080u);
  well.Draw();
  EXPECT_EQ(PlaysOf("WaterReady.wav"), 0);
}

// Without the part there are no kitchen tables, hence no room: an order is refused with the sound
// and AddFood places nothing. The cook bonus, Update and Draw must all run without a cook sprite.
TEST_F(KitchWellTest, WithoutAKitchenPartNoFoodOrderFindsRoom) {
  const std::string text = kWell;
  const size_t from = text.find("<KITCHENPART");
  const size_t to = text.find("</KITCHENPART>") + 14;
  LoadWell(text.substr(0, from) + text.substr(to));
  EXPECT_NE(LogText().find("Warning! Kitchen part isn't found in kitchwell"), std::string::npos);
  EXPECT_EQ(well.GetCookSprite(), nullptr);
  EXPECT_FALSE(well.Interact(&nanny));
  EXPECT_EQ(PlaysOf("NoMore.wav"), 1);
  EXPECT_FALSE(well.AddFood(1));
  well.SetNannyEffects({Cook(2.0f)}, 0, 0, 0);
  Run(5000);
  well.Draw();
  EXPECT_FALSE(well.IsCooking());
}

TEST_F(KitchWellTest, TheGamesKitchenWellLoads) {
  // The game's data is linked into the working folder because the files name each other by paths
  // that start at Data.
  std::filesystem::create_directory_symlink(std::string(PELLORY_GAME_DIR) + "/Data/Objects", "Data/Objects");
  std::filesystem::create_directory_symlink(std::string(PELLORY_GAME_DIR) + "/Data/Gfx", "Data/Gfx");
  std::filesystem::create_directory_symlink(std::string(PELLORY_GAME_DIR) + "/Data/Sfx/KitchWell", "Data/Sfx/KitchWell");
  const size_t before = LogText().size();
  ASSERT_TRUE(well.Load("Data\\Objects\\KitchWell\\KitchWell.xml", 300, 200));
  EXPECT_EQ(LogText().find("Warning", before), std::string::npos) << LogText().substr(before);
  EXPECT_EQ(well.GetWellTables().size(), 1u);
  EXPECT_EQ(well.GetWellTablesForSale().size(), 1u);
  EXPECT_EQ(well.GetKitchenTables().size(), 2u);
  EXPECT_EQ(well.GetKitchenTablesForSale().size(), 1u);
  EXPECT_EQ(well.GetWellOrdersSprite()->animator.frameCount, 4);
  EXPECT_GE(well.GetDropSprite()->animator.frameCount, 4);
  EXPECT_FLOAT_EQ(well.GetMainSprite()->GetSize().x, 176.0f);
  // A whole order, leaf to water dish, with the shipped timings.
  ASSERT_TRUE(nanny.TakeLeaf());
  ASSERT_TRUE(well.Interact(&nanny));
  // Steps of 20 ms, 150 in all, instead of the usual 100, so the shipped animations run at a finer
  // frame rate.
  Run(3000, 20);
  EXPECT_EQ(Dishes(well.GetWellTables()), 1);
}

}  // namespace
