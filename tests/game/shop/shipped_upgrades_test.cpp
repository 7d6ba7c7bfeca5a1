// The shipped upgrade files: every zone, back and label item with its picture and decoration,
// the level files' own items buyable in their levels, a first purchase a won first level
// affords, and an early prize that opens a closed item.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/shop/shop.h"
#include "level/objects/kitchwell.h"
#include "game/shop/shop_fixture.h"

namespace {

using ShippedUpgrades = test::ShopTest;

// The first level index of each zone.
constexpr int32_t kZoneStarts[] = {0, 11, 23, 33, 43};
constexpr int32_t kLevels = 50;

void ExpectCompleteItem(const cShopItem& item, int category) {
  EXPECT_FALSE(item.picture.fallback) << category << "/" << item.id;
  EXPECT_FALSE(item.info.empty());
  EXPECT_FALSE(item.prizeText.empty());
  EXPECT_FALSE(item.winText.empty());
  EXPECT_GT(item.cost, 0);
  EXPECT_GE(item.id, 1);
  EXPECT_LE(item.id, 32767);
  EXPECT_LE(item.defaultStatus, 1);
}

TEST_F(ShippedUpgrades, EveryZoneBackAndLabelItemHasItsPictureAndDecoration) {
  cGameApp& app = StartAt(0);
  cShop& shop = Shop();
  cLevel& level = *app.level;
  std::set<uint16_t> zoneIds;
  for (int32_t start : kZoneStarts) {
    app.levelIndex = start;
    shop.Refresh();
    const auto& items = shop.Items(1);
    EXPECT_GE(items.size(), 3u) << start;
    bool forSale = false, closed = false;
    for (const auto& item : items) {
      ExpectCompleteItem(*item, 1);
      EXPECT_TRUE(zoneIds.insert(item->id).second) << item->id;
      forSale |= item->defaultStatus == 1;
      closed |= item->defaultStatus == 0;
      EXPECT_TRUE(level.ShowZoneUpgrade(item->id, item->file, true)) << item->file;
    }
    EXPECT_TRUE(forSale && closed) << start;
  }
  for (int8_t category : {int8_t{2}, int8_t{3}}) {
    std::set<uint16_t> ids;
    for (const auto& item : shop.Items(category)) {
      ExpectCompleteItem(*item, category);
      EXPECT_TRUE(ids.insert(item->id).second) << item->id;
    }
  }
  EXPECT_GT(shop.Items(2).size(), 3u);
  EXPECT_FALSE(shop.Items(3).empty());
  for (const auto& item : shop.Items(3)) EXPECT_TRUE(level.ShowLabelUpgrade(item->id, item->file, true)) << item->file;
  // A back has its decoration at every level index.
  for (const auto& item : shop.Items(2)) {
    for (int32_t index = 0; index < kLevels; ++index) {
      app.levelIndex = index;
      ASSERT_TRUE(level.ShowBackUpgrade(item->id, item->file, true)) << item->file << " " << index;
    }
  }
  // No picture or sprite falls back.
  EXPECT_EQ(LogText().find("dont exist"), std::string::npos) << LogText();
}

TEST_F(ShippedUpgrades, AWonFirstLevelAffordsAZoneItemAndAnEarlyPrizeOpensOne) {
  cGameApp& app = StartAt(0);
  const int32_t easyGoal = app.level->goals[0];
  bool affordable = false;
  for (const auto& item : Shop().Items(1)) affordable |= item->defaultStatus == 1 && item->cost < easyGoal;
  EXPECT_TRUE(affordable) << easyGoal;

  bool opens = false;
  for (int32_t index : {0, 1}) {
    app.levelIndex = index;
    app.RestartLevel();
    int32_t type = -1, value = 0, typeOpen = 0, typeValue = 0;
    if (!app.level->GetPrize(type, value, typeOpen, typeValue) || typeOpen != 1) continue;
    const cShopItem* item = Shop().FindItem(1, static_cast<uint16_t>(typeValue));
    opens |= item && item->defaultStatus == 0;
  }
  EXPECT_TRUE(opens);
}

TEST_F(ShippedUpgrades, EachLevelSellsEveryKindItCanTakeAndEachItemBuys) {
  cGameApp& app = StartAt(0);
  for (int32_t index = 0; index < app.LevelCount(); ++index) {
    app.levelIndex = index;
    app.RestartLevel();
    cLevel& level = *app.level;
    const bool tables = level.kitchWell &&
                        !(level.kitchWell->GetWellTablesForSale().empty() && level.kitchWell->GetKitchenTablesForSale().empty());
    // A bought bonus needs a spot to come to, water orders a leaf on the field.
    const bool canTake[5] = {!level.toBuy.empty() || tables, !level.bonusSpots.empty(), !level.leavesForSale.empty(),
                             level.kitchWell != nullptr, level.kitchWell != nullptr && !level.leaves.empty()};
    bool sold[5] = {};
    for (const auto& item : Shop().Items(0)) {
      ASSERT_GE(item->type, 0);
      ASSERT_LE(item->type, 4);
      sold[item->type] = true;
      EXPECT_FALSE(item->picture.fallback) << index << " " << item->info;
      EXPECT_GT(item->cost, 0);
      EXPECT_TRUE(level.Buy(item->type, item->param)) << index << " " << item->info;
    }
    for (int type = 0; type < 5; ++type) EXPECT_EQ(sold[type], canTake[type]) << index << " type " << type;
  }
}

}  // namespace
