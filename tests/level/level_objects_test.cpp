// The level with its kitchen-well, leaves, toy places, instrument, bonuses and rain: the shipped
// levels that have them, purchases, upgrade decorations and the bonus list.
#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "level_run_fixture.h"

#include <tinyxml.h>

#include "characters/child.h"
#include "characters/parent.h"
#include "characters/wish.h"
#include "graphics/particles.h"
#include "graphics/render.h"
#include "graphics/sprite.h"
#include "level/objects/bonus.h"
#include "level/objects/dustbin.h"
#include "level/objects/kitchwell.h"
#include "level/objects/leaf.h"
#include "level/objects/musinstr.h"
#include "level/objects/parentcell.h"
#include "level/objects/table.h"
#include "level/objects/toyplace.h"
#include "level/rain.h"
#include "platform/runtime.h"

namespace {

using levelrun::kGame;

// Copies of the hand-written second and third nurseries: the runs count on their layouts.
constexpr char kLevel02[] = "Fixtures\\Level-02.xml";
constexpr char kLevel03[] = "Fixtures\\Level-03.xml";

class LevelObjectsTest : public levelrun::LevelRunTest {
 protected:
  void SetUp() override {
    LevelRunTest::SetUp();
    namespace fs = std::filesystem;
    // The objects' own sounds, beside the stand-ins of the fixture.
    for (const char* entry :
         {"Bed", "Bonus", "KitchWell", "Leaf", "MusInstr", "Objects", "Parent", "ToyPlace", "Rain.wav"})
      fs::create_symlink(kGame + "/Data/Sfx/" + entry, std::string("Data/Sfx/") + entry);
    for (uint32_t layer : {4u, 5u, 6u, 8u, 10u, 12u, 15u}) g_Render->GetLayer(layer, true, true);
  }

  void Load(const char* file) {
    ASSERT_TRUE(level.Load(file)) << LogText();
    ASSERT_NE(level.nanny, nullptr);
  }

  template <class T>
  std::vector<T*> InMain() const {
    std::vector<T*> found;
    for (cCell* cell : level.mainList)
      if (T* object = dynamic_cast<T*>(cell)) found.push_back(object);
    return found;
  }

  // Error lines, but for the birds' sounds, which are not made yet.
  int Errors() const {
    std::stringstream in(LogText());
    int n = 0;
    for (std::string line; std::getline(in, line);)
      if (line.find("Error!") != std::string::npos && line.find("Sfx\\Birds\\") == std::string::npos) ++n;
    return n;
  }
  // The log lines since the test began that hold `what`.
  int LogCount(const std::string& what) const {
    const std::string log = LogText();
    int n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  }

  // Ticks of 20 ms until the nanny has nothing left to do; the texts she made meanwhile.
  std::vector<std::string> RunQueue(int limit = 3000) {
    std::vector<std::string> texts;
    for (int i = 0; i < limit; ++i) {
      Tick(1, 20);
      for (const std::string& text : FreshTexts())
        if (!text.empty()) texts.push_back(text);
      if (level.actionQueue.empty() && level.nanny->GetState() == kNannyIdle) return texts;
    }
    ADD_FAILURE() << "the nanny never finished her queue";
    return texts;
  }
  std::vector<uint32_t> HeldKinds() const {
    std::vector<uint32_t> kinds;
    for (int i = 0; i < 3; ++i) {
      const cNannySlot& slot = level.nanny->GetSlot(i);
      if (slot.state == kSlotItem || slot.state == kSlotLeaf) kinds.push_back(slot.state == kSlotLeaf ? 0u : slot.item.Kind());
    }
    std::sort(kinds.begin(), kinds.end());
    return kinds;
  }
  static bool Wishes(cChild* bird, eWishType type) {
    return bird->GetState() == kChildWish && bird->GetCurrentWish()->type == type;
  }
  static bool Queued(uint32_t layer, const cRenderItem* item) {
    const std::vector<cRenderItem*>& items = g_Render->FindLayer(layer)->items;
    return std::find(items.begin(), items.end(), item) != items.end();
  }
};

// Everything the nanny may be sent to, the sold objects too, has its node on the graph and
// can be reached from where she starts.
TEST_F(LevelObjectsTest, EveryObjectOfTheNewLevelsCanBeReached) {
  for (const char* file : {kLevel02, kLevel03}) {
    const size_t logStart = LogText().size();
    Load(file);
    const std::string log = LogText().substr(logStart);
    EXPECT_EQ(log.find("Can't Place WP"), std::string::npos) << file;
    std::vector<cCell*> targets;
    for (cCell* cell : level.mainList) cell->CollectObjects(targets);
    for (cCell* cell : level.toBuy) targets.push_back(cell);
    for (cLeaf* leaf : level.leaves) targets.push_back(leaf);
    for (cLeaf* leaf : level.leavesForSale) targets.push_back(leaf);
    for (cParentCell* cell : level.parentCells) targets.push_back(cell);
    std::vector<cWaypoint*> nodes;
    for (cCell* cell : targets) nodes.push_back(cell->GetWaypoint());
    for (const cBonusSpot& spot : level.bonusSpots) nodes.push_back(spot.waypoint);
    for (cCell* cell : targets)
      if (cell->IsAreaCell()) delete cell;
    for (cWaypoint* node : nodes) {
      ASSERT_NE(node, nullptr) << file;
      EXPECT_TRUE(level.FindPath(level.nanny->GetWaypoint(), node))
          << file << ": " << node->GetPosition().x << "," << node->GetPosition().y;
    }
  }
}

TEST_F(LevelObjectsTest, TheSecondLevelHoldsItsObjectsAndKeepsTheShopsBack) {
  Load(kLevel02);
  EXPECT_EQ(Errors(), 0) << LogText();
  ASSERT_NE(level.kitchWell, nullptr);
  EXPECT_EQ(InMain<cKitchWell>().size(), 1u);
  EXPECT_EQ(InMain<cToyPlace>().size(), 1u);
  EXPECT_TRUE(InMain<cMusInstr>().empty());
  // The StartSpawn leaf lies on the floor; the one without waits off the field.
  ASSERT_EQ(level.leaves.size(), 2u);
  ASSERT_EQ(InMain<cLeaf>().size(), 1u);
  EXPECT_TRUE(InMain<cLeaf>()[0]->IsLanded());
  ASSERT_EQ(level.leavesForSale.size(), 1u);
  EXPECT_EQ(level.leavesForSale[0]->GetId(), 41);
  EXPECT_EQ(level.leavesForSale[0]->GetStartSpawn(), 1);
  ASSERT_EQ(level.toBuy.size(), 1u);
  EXPECT_EQ(level.toBuy[0]->GetId(), 21);
  EXPECT_EQ(level.bonuses.size(), 2u);
  EXPECT_EQ(level.bonusSpots.size(), 2u);
  EXPECT_EQ(level.bonusFiles.size(), 9u);
}

TEST_F(LevelObjectsTest, BuyingEveryKindPutsItIntoTheLevel) {
  Load(kLevel02);
  level.hasNewObjects = 1;
  // 0: the instrument comes out of the shop's list, blinks and is the last bought.
  ASSERT_TRUE(level.Buy(0, 21));
  EXPECT_EQ(level.hasNewObjects, 0);
  EXPECT_TRUE(level.toBuy.empty());
  ASSERT_EQ(InMain<cMusInstr>().size(), 1u);
  EXPECT_EQ(level.lastBought, InMain<cMusInstr>()[0]);
  EXPECT_TRUE(level.SetPurchaseHighlight(0, 21));
  EXPECT_EQ(level.highlightPending, 1);
  EXPECT_FALSE(level.Buy(0, 21));
  EXPECT_EQ(LogCount("Warning! Outside object is in Main list founded, Second try to buy?"), 1);
  // 0 with a table's id: the kitchen-well brings it into service.
  const size_t kitchenTables = level.kitchWell->GetKitchenTables().size();
  ASSERT_TRUE(level.Buy(0, 32));
  EXPECT_EQ(level.kitchWell->GetKitchenTables().size(), kitchenTables + 1);
  EXPECT_EQ(level.lastBought, level.kitchWell->GetKitchenTables().back());
  const size_t wellTables = level.kitchWell->GetWellTables().size();
  ASSERT_TRUE(level.Buy(0, 31));
  EXPECT_EQ(level.kitchWell->GetWellTables().size(), wellTables + 1);
  EXPECT_EQ(level.lastBought, level.kitchWell->GetWellTables().back());
  EXPECT_FALSE(level.Buy(0, 77));
  // 1: a bonus that shows a second later and stays.
  ASSERT_TRUE(level.Buy(1, 3));
  EXPECT_EQ(level.bonuses.size(), 3u);
  EXPECT_EQ(level.lastBought, nullptr);
  EXPECT_FALSE(level.SetPurchaseHighlight(0, 3));
  EXPECT_EQ(level.highlightPending, 0);
  EXPECT_FALSE(level.Buy(1, 12345));
  EXPECT_EQ(LogCount("Warning! Can't find Id = 12345 for bonus to buy"), 1);
  // 2: the leaf lies on the field at once.
  ASSERT_TRUE(level.Buy(2, 41));
  EXPECT_TRUE(level.leavesForSale.empty());
  EXPECT_EQ(level.leaves.size(), 3u);
  ASSERT_EQ(level.lastBought, level.leaves.back());
  EXPECT_TRUE(level.leaves.back()->IsLanded());
  EXPECT_EQ(level.mainList.back(), level.leaves.back());
  EXPECT_FALSE(level.Buy(2, 41));
  EXPECT_EQ(LogCount("Warning! Can't find Id = 41 for leaf to buy"), 1);
  // 3: dishes on the kitchen tables; 0 of them is no purchase.
  EXPECT_FALSE(level.Buy(3, 0));
  ASSERT_TRUE(level.Buy(3, 2));
  uint16_t dishes = 0;
  for (const cTable* table : level.kitchWell->GetKitchenTables()) dishes += table->CountOccupied();
  EXPECT_EQ(dishes, 2);
  // 4: water orders.
  const int16_t orders = level.kitchWell->GetWellOrders();
  EXPECT_TRUE(level.Buy(4, 3));
  EXPECT_EQ(level.kitchWell->GetWellOrders(), orders + 3);
  EXPECT_FALSE(level.Buy(9, 1));
}

TEST_F(LevelObjectsTest, ABoughtBonusWhoseFileFailsIsGoneAndDishesNeedAKitchen) {
  LoadLevel();  // the first level has no kitchen-well
  level.bonusFiles[99] = "Data/Objects/Bonuses/Nope.xml";
  EXPECT_FALSE(level.Buy(1, 99));
  EXPECT_TRUE(level.bonuses.empty());
  EXPECT_EQ(LogCount("Error! Can't load (buy) bonus. File Data/Objects/Bonuses/Nope.xml"), 1);
  EXPECT_FALSE(level.Buy(3, 2));
  EXPECT_FALSE(level.Buy(4, 3));
  Tick(200, 20);
  EXPECT_TRUE(InMain<cBonus>().empty());
}

TEST_F(LevelObjectsTest, UpgradeDecorationsAreReadOncePlacedByTopAndChosenByLevel) {
  LoadLevel();
  WriteAni("Up40", 1, 30, 40);
  WriteText("Zone.xml",
            "<GRAPH XDim=\"10\" YDim=\"500\" Sprite=\"Up40.ani\" Top=\"2\"/>"
            "<GRAPH XDim=\"20\" YDim=\"30\" Sprite=\"Up40.ani\" Top=\"1\"/>"
            "<GRAPH XDim=\"30\" YDim=\"40\" Sprite=\"Up40.ani\"/>");
  ASSERT_TRUE(level.ShowZoneUpgrade(5, "Zone.xml", true));
  ASSERT_EQ(level.zoneUpgrades.size(), 3u);
  EXPECT_EQ(level.shownUpgrades.size(), 3u);
  const cSprite* among = level.zoneUpgrades[0].sprite;
  EXPECT_EQ(among->layerId, 8u);
  EXPECT_EQ(among->item.orderKey, 60);
  EXPECT_EQ(level.zoneUpgrades[1].sprite->layerId, 6u);
  EXPECT_EQ(level.zoneUpgrades[2].sprite->layerId, 15u);
  EXPECT_EQ(level.zoneUpgrades[2].sprite->item.orderKey, 10);
  EXPECT_TRUE(level.SetPurchaseHighlight(1, 5));
  EXPECT_EQ(level.purchaseKind, 1);
  // Hidden and shown again: the same sprites, the file is not read again.
  std::filesystem::remove("Zone.xml");
  ASSERT_TRUE(level.ShowZoneUpgrade(5, "Zone.xml", false));
  EXPECT_TRUE(level.shownUpgrades.empty());
  EXPECT_EQ(level.zoneUpgrades[0].shown, 0);
  ASSERT_TRUE(level.ShowZoneUpgrade(5, "Zone.xml", true));
  EXPECT_EQ(level.zoneUpgrades.size(), 3u);
  EXPECT_EQ(level.zoneUpgrades[0].sprite, among);
  EXPECT_FALSE(level.ShowLabelUpgrade(6, "Zone.xml", true));

  // Backs come per level index; a second show the same level keeps two copies, the next
  // level keeps only the fresh one.
  WriteText("Back.xml",
            "<LEVEL id=\"0\"><GRAPH XDim=\"1\" YDim=\"1\" Sprite=\"Up40.ani\"/></LEVEL>"
            "<LEVEL id=\"2\"><GRAPH XDim=\"2\" YDim=\"2\" Sprite=\"Up40.ani\"/>"
            "<GRAPH XDim=\"3\" YDim=\"3\" Sprite=\"Up40.ani\"/></LEVEL><LEVEL id=\"3\"/>");
  host.levelIndex = 2;
  ASSERT_TRUE(level.ShowBackUpgrade(7, "Back.xml", true));
  EXPECT_EQ(level.backUpgrades.size(), 2u);
  EXPECT_EQ(level.backUpgrades[0].sprite->GetPosition().x, 2.0f);
  ASSERT_TRUE(level.ShowBackUpgrade(7, "Back.xml", true));
  EXPECT_EQ(level.backUpgrades.size(), 4u);
  host.levelIndex = 3;
  EXPECT_FALSE(level.ShowBackUpgrade(7, "Back.xml", true));
  EXPECT_EQ(LogCount("Can't find XML GRAPH tag in Back.xml for id = 3"), 1);
  host.levelIndex = 9;
  EXPECT_FALSE(level.ShowBackUpgrade(7, "Back.xml", true));
  host.levelIndex = 0;
  LoadLevel();
  EXPECT_EQ(level.zoneUpgrades.size(), 3u);
  EXPECT_EQ(level.zoneUpgrades[0].shown, 0);
  EXPECT_TRUE(level.backUpgrades.size() == 4u);
  ASSERT_TRUE(level.ShowBackUpgrade(7, "Back.xml", true));
  ASSERT_EQ(level.backUpgrades.size(), 1u);
  EXPECT_EQ(level.backUpgrades[0].sprite->GetPosition().x, 1.0f);
  EXPECT_FALSE(level.SetPurchaseHighlight(-1, 0));
}

TEST_F(LevelObjectsTest, TheBonusListMapsEachIdToItsLastFile) {
  LoadLevel();
  struct Case {
    const char* text;
    bool ok;
    std::map<int32_t, std::string> files;
  };
  const Case cases[] = {
      {"<BONUS Back=\"b.ani\"/><BONUSLIST><BONUS Id=\"1\" File=\"a.xml\"/><BONUS Id=\"1\" File=\"b.xml\"/>"
       "<BONUS Id=\"2\" File=\"c.xml\"/></BONUSLIST>",
       true, {{1, "b.xml"}, {2, "c.xml"}}},
      {"<BONUSLIST><BONUS Id=\"4\" File=\"a.xml\"/><BONUS File=\"b.xml\"/><BONUS Id=\"5\" File=\"c.xml\"/></BONUSLIST>",
       false, {{4, "a.xml"}}},
      {"<BONUS Back=\"b.ani\"><BONUSLIST/></BONUS>", false, {}},
  };
  std::filesystem::remove("Data/Objects");
  std::filesystem::create_directories("Data/Objects/Bonuses");
  for (const Case& c : cases) {
    WriteText("Data/Objects/Bonuses/bonuses.xml", c.text);
    level.bonusFiles.clear();
    EXPECT_EQ(level.LoadBonusList(), c.ok) << c.text;
    EXPECT_EQ(level.bonusFiles, c.files) << c.text;
  }
  EXPECT_EQ(LogCount("Error! Can't find XML BONUSLIST tag in Data/Objects/Bonuses/bonuses.xml"), 1);
}

TEST_F(LevelObjectsTest, ADueBonusWaitsForASpotAndShowsInTheFrameOneFrees) {
  Load(kLevel02);
  ASSERT_EQ(level.bonuses.size(), 2u);
  for (cBonusSpot& spot : level.bonusSpots) spot.used = 1;
  level.bonuses[0]->SetShowTime(0);
  Tick(3, 20);
  EXPECT_FALSE(level.bonuses[0]->IsShown());
  level.bonusSpots[1].used = 0;
  Tick(1, 20);
  ASSERT_TRUE(level.bonuses[0]->IsShown());
  EXPECT_EQ(level.bonuses[0]->GetPosition().x, level.bonusSpots[1].x);
  EXPECT_EQ(level.bonuses[0]->GetWaypoint(), level.bonusSpots[1].waypoint);
  EXPECT_EQ(level.bonusSpots[1].used, 1);
  EXPECT_EQ(level.mainList.back(), level.bonuses[0]);
  // Its live time over, it leaves the field and frees its spot.
  level.bonuses[0]->SetLiveTime(100);
  Tick(6, 20);
  EXPECT_FALSE(level.bonuses[0]->IsShown());
  EXPECT_EQ(level.bonusSpots[1].used, 0);
  EXPECT_TRUE(InMain<cBonus>().empty());
  // A bonus never picked up loses an objective of Type 3.
  level.prize.type = 3;
  level.allParentsGone = 1;
  Tick(6, 20);
  EXPECT_EQ(level.prize.type, -1);
}

TEST_F(LevelObjectsTest, ATakenLeafLeavesTheFieldAndFallsAgainLater) {
  Load(kLevel02);
  cLeaf* leaf = InMain<cLeaf>().at(0);
  Click(leaf->GetRect());
  RunQueue();
  EXPECT_EQ(HeldKinds(), std::vector<uint32_t>{0u});
  Tick(1, 20);
  auto onField = [&] { return std::find(level.mainList.begin(), level.mainList.end(), leaf) != level.mainList.end(); };
  EXPECT_FALSE(onField());
  // It falls in again after its interval and lands 15 s later.
  Tick(520, 20);
  ASSERT_TRUE(onField());
  EXPECT_TRUE(leaf->IsFalling());
  Tick(800, 20);
  EXPECT_TRUE(leaf->IsLanded());
}

// Food, water, a toy and a lullaby through the level's mouse: the nanny gets the dishes from the
// tables, the toy from the shelf, and plays the bought instrument.
TEST_F(LevelObjectsTest, TheNannyFetchesFoodWaterAToyAndPlaysTheInstrument) {
  platform::SeedRand(7);
  Load(kLevel02);
  cKitchWell* well = level.kitchWell;
  cLeaf* leaf = InMain<cLeaf>().at(0);
  Click(well->GetPickArea());  // no leaf: a food order
  Click(leaf->GetRect());
  Click(well->GetPickArea());  // with the leaf: a water order, no food
  RunQueue();
  EXPECT_TRUE(HeldKinds().empty());
  Tick(400, 20);  // cooking 5 s, the drip 1.5 s
  auto withDish = [](const std::vector<cTable*>& tables) -> cTable* {
    for (cTable* table : tables)
      if (table->CountOccupied() > 0) return table;
    return nullptr;
  };
  cTable* food = withDish(well->GetKitchenTables());
  cTable* water = withDish(well->GetWellTables());
  ASSERT_NE(food, nullptr);
  ASSERT_NE(water, nullptr);
  Click(food->GetRect());
  Click(water->GetRect());
  RunQueue();
  EXPECT_EQ(HeldKinds(), (std::vector<uint32_t>{kItemFood, kItemWater}));

  // Hands emptied at the dustbin, then a toy from the shelf.
  Click(InMain<cDustbin>().at(0)->GetRect());
  RunQueue();
  Tick(50, 20);
  cToyPlace* toys = InMain<cToyPlace>().at(0);
  Click(toys->GetRect());
  RunQueue();
  EXPECT_EQ(HeldKinds(), std::vector<uint32_t>{kItemToy});
  EXPECT_EQ(toys->GetToys(), cToyPlace::kMaxToys - 1);

  ASSERT_TRUE(level.Buy(0, 21));
  cMusInstr* piano = InMain<cMusInstr>().at(0);
  Click(piano->GetRect());
  for (int i = 0; i < 2000 && !piano->IsPlaying(); ++i) Tick(1, 20);
  EXPECT_TRUE(piano->IsPlaying());
  EXPECT_EQ(level.nanny->GetState(), kNannyAction);
}

// The first bird of the second level, from the give point into the boys' nest, is served each
// wish through the level's mouse: food cooked to order, water from a handed-in leaf, a toy from
// the shelf and a lullaby at the bought instrument. Each pays its score of the shipped table once.
TEST_F(LevelObjectsTest, TheFirstBirdIsServedFoodWaterAToyAndALullaby) {
  TiXmlDocument table;
  ASSERT_TRUE(table.LoadFile((kGame + "/Data/Objects/scores.xml").c_str()));
  const TiXmlElement* scores = table.FirstChildElement("SCORES");
  ASSERT_NE(scores, nullptr);
  auto score = [&](const char* name) { return "+" + std::string(scores->Attribute(name)); };

  platform::SeedRand(7);
  Load(kLevel02);
  cParent* parent = level.parents.front();
  ASSERT_TRUE(TickUntil([&] { return parent->GetState() == kParentAtGive && parent->IsAtPoint(); }, 20000, 20));
  cChild* boy = parent->GetChild(0);
  cBedCell* nest = Nest(1);
  ASSERT_NE(nest, nullptr);
  ASSERT_EQ(Drag(boy->GetPosition(), nest->GetRect()), boy);
  ASSERT_EQ(nest->GetChild(), boy);
  cKitchWell* well = level.kitchWell;
  auto withDish = [](const std::vector<cTable*>& tables) -> cTable* {
    for (cTable* table : tables)
      if (table->CountOccupied() > 0) return table;
    return nullptr;
  };
  // Once the wish shows, a click on the nest; what the service paid, in texts and in score.
  std::vector<int32_t> paid;
  auto serve = [&](eWishType type) {
    EXPECT_TRUE(TickUntil([&] { return Wishes(boy, type) && boy->GetCurrentWish()->shown; }, 60000, 20)) << type;
    const int32_t before = level.GetScore();
    Click(nest->GetRect());
    const std::vector<std::string> texts = RunQueue();
    paid.push_back(level.GetScore() - before);
    return texts;
  };

  // Food: ordered at the kitchen, cooked, fetched from the table the dish came onto.
  Click(well->GetPickArea());
  RunQueue();
  EXPECT_EQ(well->GetKitchenOrders() + (well->IsCooking() ? 1 : 0), 1);
  ASSERT_TRUE(TickUntil([&] { return withDish(well->GetKitchenTables()) != nullptr; }, 10000, 20));
  Click(withDish(well->GetKitchenTables())->GetRect());
  RunQueue();
  EXPECT_EQ(HeldKinds(), std::vector<uint32_t>{kItemFood});
  EXPECT_EQ(serve(kWishEat), std::vector<std::string>{score("FoodScore")});
  EXPECT_EQ(boy->GetState(), kChildEating);
  EXPECT_TRUE(HeldKinds().empty());

  // Water: the leaf on the floor handed in at the well, the drip, the well's table.
  Click(InMain<cLeaf>().at(0)->GetRect());
  Click(well->GetPickArea());
  RunQueue();
  EXPECT_TRUE(HeldKinds().empty());
  ASSERT_TRUE(TickUntil([&] { return withDish(well->GetWellTables()) != nullptr; }, 10000, 20));
  Click(withDish(well->GetWellTables())->GetRect());
  RunQueue();
  EXPECT_EQ(HeldKinds(), std::vector<uint32_t>{kItemWater});
  EXPECT_EQ(serve(kWishDrink), std::vector<std::string>{score("WaterScore")});
  EXPECT_EQ(boy->GetState(), kChildDrinking);

  // A toy from the shelf.
  cToyPlace* toys = InMain<cToyPlace>().at(0);
  Click(toys->GetRect());
  RunQueue();
  EXPECT_EQ(HeldKinds(), std::vector<uint32_t>{kItemToy});
  EXPECT_EQ(serve(kWishPlay), std::vector<std::string>{score("ToyScore")});

  // The lullaby at the instrument the shop sold: it reaches the one sleepy bird.
  EXPECT_TRUE(TickUntil([&] { return Wishes(boy, kWishSleep); }, 60000, 20));
  ASSERT_TRUE(level.Buy(0, 21));
  cMusInstr* piano = InMain<cMusInstr>().at(0);
  const int32_t before = level.GetScore();
  Click(piano->GetRect());
  EXPECT_EQ(RunQueue(), std::vector<std::string>{score("SleepScore")});
  paid.push_back(level.GetScore() - before);
  EXPECT_EQ(boy->GetState(), kChildSleeping);
  EXPECT_GT(piano->GetTimer(), 0);  // resting

  std::vector<int32_t> expected;
  for (const char* name : {"FoodScore", "WaterScore", "ToyScore", "SleepScore"})
    expected.push_back(std::stoi(scores->Attribute(name)));
  EXPECT_EQ(paid, expected);
}

TEST_F(LevelObjectsTest, TheThirdLevelsRainFadesInDrawsLoopsAndFadesOut) {
  platform::SeedRand(11);
  Load(kLevel03);
  ASSERT_NE(level.rain, nullptr);
  EXPECT_EQ(level.rain->GetState(), cRain::kWaiting);
  EXPECT_EQ(level.tint, -1);
  const cRenderItem* drops = &level.rain->GetDrops().item;
  cSprite* floor = level.graphs[0].sprite;
  int frames = 0;
  while (level.rain->GetState() == cRain::kWaiting && frames++ < 3000) Tick(1, 20);
  ASSERT_EQ(level.rain->GetState(), cRain::kFadingIn);
  EXPECT_GE(frames * 20, 20000);
  EXPECT_LE(frames * 20, 40000 + 20);
  // The sound loops from the fade-in on, started once, until the fade-out stops it.
  const auto rainLoad = std::find_if(audio.sampleLoads.begin(), audio.sampleLoads.end(),
                                     [](const auto& load) { return load.file.find("Rain.wav") != std::string::npos; });
  ASSERT_NE(rainLoad, audio.sampleLoads.end());
  EXPECT_NE(rainLoad->flags & platform::kSampleLoop, 0u);
  const platform::AudioHandle rainSample = rainLoad->handle;
  const std::string rainStop = "SampleStop " + std::to_string(rainSample);
  auto rainPlays = [&] {
    return std::count_if(audio.plays.begin(), audio.plays.end(),
                         [&](const auto& play) { return play.sample == rainSample; });
  };
  EXPECT_EQ(rainPlays(), 1);
  Tick(100, 20);  // 2 s of the fade-in: the scene darkens
  EXPECT_NE(level.tint, -1);
  EXPECT_EQ(static_cast<uint32_t>(level.tint), level.rain->GetTint());
  EXPECT_EQ(floor->vertices[0].color, static_cast<uint32_t>(level.tint));
  while (level.rain->GetState() == cRain::kFadingIn) Tick(1, 20);
  Tick(10, 20);
  EXPECT_EQ(level.rain->GetState(), cRain::kRaining);
  g_Render->FindLayer(5)->Clear();
  level.Draw();
  EXPECT_TRUE(Queued(5, drops));
  EXPECT_EQ(audio.Count(rainStop), 0);
  frames = 0;
  while (level.rain->GetState() == cRain::kRaining && frames++ < 3000) Tick(1, 20);
  ASSERT_EQ(level.rain->GetState(), cRain::kFadingOut);
  EXPECT_EQ(audio.Count(rainStop), 1);
  while (level.rain->GetState() != cRain::kOff && frames++ < 3000) Tick(1, 20);
  ASSERT_EQ(level.rain->GetState(), cRain::kOff);
  EXPECT_EQ(rainPlays(), 1);
  EXPECT_EQ(audio.Count(rainStop), 1);
  EXPECT_EQ(level.tint, -1);
  EXPECT_EQ(floor->vertices[0].color, 0xFFFFFFFFu);
  g_Render->FindLayer(5)->Clear();
  level.Draw();
  EXPECT_FALSE(Queued(5, drops));
}

}  // namespace
