// The shop on the real application: what each category offers, what buying and applying
// change in the level and the player's record, the pager and slider, and how the level flow
// passes through it.
#include "game/shop/shop.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/screens/layout.h"
#include "game/screens/levelstart.h"
#include "game/screens/prize.h"
#include "gui/widgets/image.h"
#include "level/objects/kitchwell.h"
#include "game/shop/shop_fixture.h"

namespace {

using ShopScreen = test::ShopTest;

// A missing label comes back as readable text, so a comparison fails with "(no label)" instead of
// dereferencing null.
std::string Text(const cLabel* label) { return label ? label->GetText() : "(no label)"; }

// A null parent, an absent child and a child that isn't a label all end as "(no label)". A test
// that expects "" therefore still proves that the label exists.
std::string LabelText(const cContainer* parent, const std::string& name) {
  return Text(parent ? dynamic_cast<const cLabel*>(parent->GetChild(name)) : nullptr);
}

// Zones count from 0 and start at indexes 0, 11, 23, 33 and 43, so 22 is still zone 1 and 23 is
// zone 2. A negative index falls into the first zone, and the largest int8_t into the last.
TEST(ZoneOfLevel, ChangesAfterTenTwentyTwoThirtyTwoAndFortyTwo) {
  const struct {
    int8_t level;
    int8_t zone;
  } cases[] = {{-5, 0}, {0, 0}, {10, 0}, {11, 1}, {22, 1}, {23, 2}, {32, 2}, {33, 3}, {42, 3}, {43, 4}, {127, 4}};
  // The braces turn the int8_t into an int, which a failure prints as a number and not as a
  // character.
  for (const auto& c : cases) EXPECT_EQ(ZoneOfLevel(c.level), c.zone) << int{c.level};
}

// The comparison is strict: 300 in hand doesn't buy an item that costs 300. The second half gives
// the player more and follows one purchase through the profile, the panel, the level and the
// application's state.
TEST_F(ShopScreen, BuyNeedsMoreMoneyThanTheCostAndTakesIt) {
  // Level index 1 lies in zone 0, whose tag is ZONE01. Status 1 puts the item up for sale.
  Upgrades("ZoneUpgrades.xml", "<ZONE01>" + Item(5, 1, 300) + "</ZONE01>");
  cGameApp& app = StartAt(1, 300);
  cShop& shop = OpenOn(1);
  const cShopPackage& panel = shop.Panel(0);
  EXPECT_EQ(Text(panel.cost), "$ 300");
  EXPECT_TRUE(panel.buy->IsVisible());
  EXPECT_FALSE(panel.buy->IsEnabled());
  EXPECT_FALSE(panel.select->IsVisible());
  Click(panel.buy);
  EXPECT_EQ(app.currentProfile->money, 300);

  // 1234867 less the cost of 300 leaves 1234567, which also makes the money label place two
  // separators.
  app.currentProfile->money = 1234867;
  // The money was changed behind the shop's back. Selecting the tab again makes the panel work out
  // anew whether Buy is enabled.
  shop.SelectTab(1);
  EXPECT_TRUE(panel.buy->IsEnabled());
  Click(panel.buy);
  EXPECT_EQ(app.currentProfile->money, 1234567);
  EXPECT_EQ(LabelText(&shop, "Money"), "$ 1,234,567");
  EXPECT_EQ(shop.Items(1)[0]->status, 3);
  // The profile is asked by category and item id, here 1 and 5, while Items and Panel are indexed
  // by position.
  EXPECT_EQ(app.currentProfile->GetItemStatus(1, 5), 3);
  EXPECT_EQ(Text(panel.cost), app.soldText);
  EXPECT_TRUE(panel.select->IsVisible() && panel.select->IsChecked());
  // The level shows the decoration and blinks it: play resumes with the purchase pending.
  EXPECT_EQ(Shown(app.level->zoneUpgrades, 5), 1);
  EXPECT_EQ(app.level->highlightPending, 1);
  EXPECT_EQ(app.state, kStatePlaying);
}

// An item of category 0 is an object for the level in play. Its sold status goes back to 1 at a
// restart, unlike the decorations, whose status is kept in the profile.
TEST_F(ShopScreen, ALevelPurchaseLastsOneLevelStart) {
  cGameApp& app = StartAt(1, 10000);
  cShop& shop = OpenOn(0);
  // The item is searched for by type and param, so the test doesn't depend on its place in the
  // level's file. -1 stays if it isn't there, and the assertion below stops the test before that
  // becomes a huge size_t.
  int32_t piano = -1;
  for (size_t i = 0; i < shop.Items(0).size(); ++i)
    if (shop.Items(0)[i]->type == 0 && shop.Items(0)[i]->param == 21) piano = static_cast<int32_t>(i);
  ASSERT_GE(piano, 0);
  ASSERT_EQ(app.level->toBuy.size(), 1u);
  const int32_t cost = shop.Items(0)[static_cast<size_t>(piano)]->cost;
  shop.Buy(piano);
  EXPECT_TRUE(app.level->toBuy.empty());
  // The item's param is the id of the level object: the piano leaves toBuy and is then reached
  // through lastBought.
  EXPECT_EQ(app.level->lastBought->GetId(), 21);
  EXPECT_EQ(shop.Items(0)[static_cast<size_t>(piano)]->status, 3);
  EXPECT_EQ(app.currentProfile->money, 10000 - cost);
  EXPECT_EQ(app.state, kStatePlaying);

  // The restart fills toBuy again, so the same object can be bought once more.
  app.RestartLevel();
  EXPECT_EQ(shop.Items(0)[static_cast<size_t>(piano)]->status, 1);
  EXPECT_EQ(app.level->toBuy.size(), 1u);
}

// Backs exclude each other: applying one moves the other from status 3 to 2, which still means
// owned. The shop's list, the profile and the level's entries must agree after each click.
TEST_F(ShopScreen, ASecondBackTakesTheFirstOffAndUncheckingTakesItOff) {
  // Default status 2 means owned but not applied, so the panels offer the check box without a
  // purchase.
  Upgrades("BackUpgrades.xml", BackItem(1, 2, "Flags") + BackItem(2, 2, "Stars"));
  cGameApp& app = StartAt(1);
  cShop& shop = OpenOn(2);
  const cShopPackage& first = shop.Panel(0);
  const cShopPackage& second = shop.Panel(1);
  ASSERT_TRUE(first.select->IsVisible());
  EXPECT_FALSE(first.select->IsChecked());
  Click(first.select);
  // AppliedBack gives a position in the list, not an id: the back with id 1 is at 0.
  EXPECT_EQ(shop.AppliedBack(), 0);
  EXPECT_EQ(Shown(app.level->backUpgrades, 1), 1);

  Click(second.select);
  EXPECT_EQ(shop.Items(2)[0]->status, 2);
  EXPECT_FALSE(first.select->IsChecked());
  EXPECT_EQ(shop.Items(2)[1]->status, 3);
  EXPECT_EQ(shop.AppliedBack(), 1);
  EXPECT_EQ(app.currentProfile->GetItemStatus(2, 1), 2);
  EXPECT_EQ(app.currentProfile->GetItemStatus(2, 2), 3);
  EXPECT_EQ(Shown(app.level->backUpgrades, 1), 0);
  EXPECT_EQ(Shown(app.level->backUpgrades, 2), 1);

  // A click on the back already applied takes it off and leaves none, rather than bringing the
  // first one back.
  Click(second.select);
  EXPECT_EQ(shop.Items(2)[1]->status, 2);
  EXPECT_EQ(shop.AppliedBack(), cShop::kNone);
  EXPECT_EQ(Shown(app.level->backUpgrades, 2), 0);
  EXPECT_EQ(app.currentProfile->GetItemStatus(2, 2), 2);
}

// Unlike backs, zone items don't displace each other: both are shown at once, and taking off item
// 1 leaves item 2 at status 3.
TEST_F(ShopScreen, ZoneItemsAreAppliedAndTakenOffOneByOne) {
  Upgrades("ZoneUpgrades.xml", "<ZONE01>" + Item(1, 2) + Item(2, 2, 100, "Lamp") + "</ZONE01>");
  cGameApp& app = StartAt(1);
  cShop& shop = OpenOn(1);
  Click(shop.Panel(0).select);
  Click(shop.Panel(1).select);
  EXPECT_EQ(Shown(app.level->zoneUpgrades, 1), 1);
  EXPECT_EQ(Shown(app.level->zoneUpgrades, 2), 1);
  EXPECT_TRUE(shop.Panel(0).select->IsChecked());
  Click(shop.Panel(0).select);
  EXPECT_EQ(Shown(app.level->zoneUpgrades, 1), 0);
  EXPECT_EQ(Shown(app.level->zoneUpgrades, 2), 1);
  EXPECT_EQ(app.currentProfile->GetItemStatus(1, 1), 2);
  EXPECT_EQ(app.currentProfile->GetItemStatus(1, 2), 3);
}

TEST_F(ShopScreen, TheFirstStartThatStoresADefaultStatusAppliesIt) {
  Upgrades("ZoneUpgrades.xml", "<ZONE01>" + Item(1, 3) + Item(2, 1) + Item(3, 0) + "</ZONE01>");
  cGameApp& app = AtMenus();
  cProfile& ann = Ann();
  // This must come before the level starts, because the start is what merges stored statuses with
  // the defaults from the file.
  ann.SetItemStatus(1, 2, 2);
  ChooseLevel(1);
  app.StartChosenLevel();
  const cShop& shop = Shop();
  EXPECT_EQ(ann.GetItemStatus(1, 1), 3);
  EXPECT_EQ(Shown(app.level->zoneUpgrades, 1), 1);
  // A stored status wins over the default; a closed default stores nothing.
  EXPECT_EQ(shop.Items(1)[1]->status, 2);
  // The profile keeps category 1 at index 0 of its items, keyed by item id.
  EXPECT_EQ(ann.items[0].count(3), 0u);
  EXPECT_EQ(shop.Items(1)[2]->status, 0);
}

// A page moves the three panels on by one item, so five items make 5 - 3 + 1 = 3 pages and three
// items make one. The slider shows the page divided by the last page: page 1 of 0 to 2 gives 0.5.
TEST_F(ShopScreen, PagerAndSliderFollowTheTabsItems) {
  std::string backs;
  for (int id = 1; id <= 5; ++id) backs += BackItem(id, 1, "Flags");
  Upgrades("BackUpgrades.xml", backs);
  Upgrades("LabelUpgrades.xml", Item(1, 1) + Item(2, 1) + Item(3, 1));
  StartAt(1);
  cShop& shop = OpenOn(3);
  cSpin& pager = *dynamic_cast<cSpin*>(shop.GetChild("List"));
  cSlider& slider = *dynamic_cast<cSlider*>(shop.GetChild("Slider"));
  EXPECT_FALSE(slider.IsEnabled());
  EXPECT_EQ(pager.GetCount(), 1);
  EXPECT_FLOAT_EQ(slider.GetValue(), 0.0f);

  shop.SelectTab(2);
  EXPECT_TRUE(slider.IsEnabled());
  EXPECT_EQ(pager.GetCount(), 3);
  Click(pager.GetNextButton());
  EXPECT_EQ(shop.GetPage(2), 1);
  EXPECT_FLOAT_EQ(slider.GetValue(), 0.5f);
  EXPECT_EQ(Text(shop.Panel(0).info), "Back 2");

  // The thumb dragged to the end shows the last page, and snaps there when let go.
  const cPoint from = slider.GetThumb()->GetCentre();
  // A drag by the slider's whole length reaches its end from wherever the thumb stands.
  const cPoint to{from.x + slider.GetLength(), from.y};
  g_GuiManager->OnMouseMove(from);
  g_GuiManager->OnMouseDown(from, 0);
  g_GuiManager->OnMouseMove(to);
  // The page follows while the button is still held, so this is checked before the release.
  EXPECT_EQ(shop.GetPage(2), 2);
  EXPECT_EQ(pager.GetIndex(), 2);
  EXPECT_EQ(Text(shop.Panel(2).info), "Back 5");
  g_GuiManager->OnMouseUp(to, 0);
  EXPECT_FLOAT_EQ(slider.GetValue(), 1.0f);
  // Each tab starts on its first page at the next level start.
  Shop().Refresh();
  EXPECT_EQ(shop.GetPage(2), 0);
}

TEST_F(ShopScreen, TheSparkleRunsFromOpenToClose) {
  // The decoration file doesn't exist, so the purchase goes through but puts nothing in the level.
  // That is the case in which buying doesn't resume play.
  Upgrades("ZoneUpgrades.xml", "<ZONE01>" + Item(1, 1, 100, "Missing") + "</ZONE01>");
  cGameApp& app = StartAt(1, 1000);
  cShop& shop = OpenOn(1);
  EXPECT_NE(shop.Effect().state, cParticleEmitter::kStopped);
  EXPECT_TRUE(shop.Effect().endless);
  // Nothing to blink: the shop stays open, sparkling.
  shop.Buy(0);
  EXPECT_EQ(shop.Items(1)[0]->status, 3);
  EXPECT_EQ(g_GuiManager->GetCurrent(), &shop);
  EXPECT_NE(shop.Effect().state, cParticleEmitter::kStopped);
  Step(600);
  EXPECT_FALSE(shop.Effect().particles.empty());
  Click(shop.GetChild("Back"));
  EXPECT_EQ(shop.Effect().state, cParticleEmitter::kStopped);
  EXPECT_EQ(app.state, kStatePlaying);
}

// The first level goes from its start screen straight into play; later ones stop at the shop
// first. The shop keeps the start screen as its previous one, and the game menu opened over the
// shop returns to it.
TEST_F(ShopScreen, TheLevelStartLeadsThroughTheShopFromTheSecondLevelOn) {
  cGameApp& app = StartAt(0);
  app.levelStart->Close();
  EXPECT_EQ(app.state, kStatePlaying);
  EXPECT_NE(g_GuiManager->GetCurrent(), app.shop);

  // The new index takes effect only through the restart, which brings up the start screen again.
  app.levelIndex = 1;
  app.RestartLevel();
  Settle();
  app.levelStart->Close();
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.shop);
  EXPECT_EQ(app.shop->GetPreviousScreen(), app.levelStart);
  EXPECT_EQ(app.state, kStateScreen);
  Settle();
  Click(app.shop->GetChild("Menu"));
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.gameMenu);
  app.gameMenu->Close();
  Settle();
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.shop);
  Click(app.shop->GetChild("Preview"));
  EXPECT_EQ(app.state, kStatePlaying);

  // Opened during play, the shop puts the application back into the screen state.
  app.ShowShop();
  EXPECT_EQ(app.state, kStateScreen);
  EXPECT_EQ(g_GuiManager->GetCurrent(), app.shop);
}

TEST_F(ShopScreen, WithoutACurrentPlayerTheShopShowsNoMoneyAndOffersNothing) {
  // Item 1 would be applied by default and item 2 costs nothing, so neither default nor price
  // hides the effect of having no player.
  Upgrades("ZoneUpgrades.xml", "<ZONE01>" + Item(1, 3) + Item(2, 1, 0) + "</ZONE01>");
  cGameApp& app = AtMenus();
  cProfile& ann = Ann();
  ann.money = 5000;
  // Only the selection is cleared. The profile stays with the application, so the reference
  // remains good for the checks at the end.
  app.currentProfile = nullptr;
  // The level selection starts nothing without a player: the level starts as a restart would.
  app.levelIndex = 1;
  app.RestartLevel();
  cShop& shop = OpenOn(1);
  EXPECT_EQ(LabelText(&shop, "Money"), "$ 0");
  EXPECT_EQ(shop.Items(1)[0]->status, 0);
  EXPECT_EQ(Shown(app.level->zoneUpgrades, 1), 0);
  shop.SelectTab(0);
  ASSERT_TRUE(shop.Panel(0).buy->IsVisible());
  EXPECT_FALSE(shop.Panel(0).buy->IsEnabled());
  // A direct call goes past the disabled button and shows that Buy itself refuses without a
  // player.
  shop.Buy(0);
  EXPECT_EQ(shop.Items(0)[0]->status, 1);
  EXPECT_TRUE(ann.items[0].empty());
  EXPECT_EQ(ann.money, 5000);
}

TEST_F(ShopScreen, BrokenUpgradeFilesGiveEmptyCategoriesAndNamedLines) {
  // The level needs ZONE01, so a file with only ZONE02 leaves the category empty.
  Upgrades("ZoneUpgrades.xml", "<ZONE02>" + Item(1, 1) + "</ZONE02>");
  RemoveUpgrades("BackUpgrades.xml");
  // Ids must be from 1 to 65535: 0, a missing one and 65536 are dropped, each with a log line that
  // counts from 1. The two entries left show that missing attributes become empty or 0, that the
  // element's name doesn't matter, and that a cost of 12.5 is cut to 12.
  Upgrades("LabelUpgrades.xml", Item(0, 1) + "<UPGRADE Info=\"no id\"/>\n" + Item(65536, 1) +
                                    "<UPGRADE Id=\"7\"/>\n<Other Id=\"8\" Cost=\"12.5\"/>\n");
  // Level files are numbered one above the index, so index 1 reads Level-02.xml. A missing picture
  // doesn't drop the item; it gets the fallback.
  Upgrades("Level-02.xml", "<UPGRADE Img=\"Data\\Gfx\\Missing.png\"/>");
  cGameApp& app = StartAt(1);
  const cShop& shop = Shop();
  EXPECT_TRUE(shop.Items(1).empty());
  EXPECT_TRUE(shop.Items(2).empty());
  ASSERT_EQ(shop.Items(3).size(), 2u);
  const cShopItem& bare = *shop.Items(3)[0];
  EXPECT_EQ(bare.id, 7);
  EXPECT_EQ(bare.info, "");
  EXPECT_EQ(bare.winText, "");
  EXPECT_EQ(bare.prizeText, "");
  EXPECT_EQ(bare.file, "");
  EXPECT_EQ(bare.cost, 0);
  EXPECT_EQ(bare.defaultStatus, 0);
  EXPECT_EQ(shop.Items(3)[1]->cost, 12);
  ASSERT_EQ(shop.Items(0).size(), 1u);
  EXPECT_EQ(shop.Items(0)[0]->type, 0);
  EXPECT_EQ(shop.Items(0)[0]->param, 0);
  EXPECT_TRUE(shop.Items(0)[0]->picture.fallback);
  const std::string log = LogText();
  EXPECT_NE(log.find("Can't find XML ZONE01 tag in Data/Upgrades/ZoneUpgrades.xml"), std::string::npos) << log;
  EXPECT_NE(log.find("(TiXml) Parser cannot detect Data/Upgrades/BackUpgrades.xml"), std::string::npos) << log;
  for (const char* line : {"Item 1 of Data/Upgrades/LabelUpgrades.xml has no Id", "Item 2 of Data/Upgrades/LabelUpgrades.xml has no Id",
                           "Item 3 of Data/Upgrades/LabelUpgrades.xml has no Id"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  // An empty tab shows no panels; a missing level file empties the objects too.
  cShop& open = OpenOn(2);
  for (int k = 0; k < cShop::kPanels; ++k) EXPECT_FALSE(open.Panel(k).panel->IsVisible());
  RemoveUpgrades("Level-01.xml");
  app.levelIndex = 0;
  app.RestartLevel();
  EXPECT_TRUE(shop.Items(0).empty());
}

TEST_F(ShopScreen, LongDescriptionsAreBrokenIntoLinesThatFitTheCards) {
  Upgrades("Level-02.xml", "<UPGRADE Info=\"A toy piano: one tune sends every sleepy bird to sleep.\" Cost=\"9\"/>");
  StartAt(1);
  const cLabel& info = *Shop().Panel(0).info;
  EXPECT_EQ(info.GetText(), "A toy piano: one tune sends\nevery sleepy bird to sleep.");
  const cFont& font = *info.GetTextObject()->GetFont();
  const struct {
    const char* text;
    float width;
    const char* lines;
  } cases[] = {
      {"short", 196.0f, "short"},
      {"one two three", 1.0f, "one\ntwo\nthree"},  // a word wider than the line keeps its own
      {"kept\nbreak here", 500.0f, "kept\nbreak here"},
      {"", 100.0f, ""},
  };
  // Breaks already in the text are kept, and new ones replace the space before the word that would
  // pass the width.
  for (const auto& c : cases) EXPECT_EQ(WrapToWidth(&info, c.text, c.width), c.lines) << c.text;
  EXPECT_LE(font.TextWidth("A toy piano: one tune sends"), 196.0f);
  // Without a label there is no font to measure with, so the text comes back unchanged.
  EXPECT_EQ(WrapToWidth(nullptr, "a b", 1.0f), "a b");
}

TEST_F(ShopScreen, ThePrizeScreensShowTheShopsItemAndNothingForOneItHasNot) {
  cGameApp& app = StartAt(1);
  int32_t type = -1, value = 0, typeOpen = 0, typeValue = 0;
  ASSERT_TRUE(app.level->GetPrize(type, value, typeOpen, typeValue));
  ASSERT_EQ(typeOpen, 1);
  // The level's prize names a shop item by category and id. The item must still be closed by
  // default, or winning it would open nothing.
  const cShopItem* item = app.shop->FindItem(1, static_cast<uint16_t>(typeValue));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->defaultStatus, 0);
  const auto* prize = dynamic_cast<const cContainer*>(app.levelStart->GetChild("Prize"));
  ASSERT_TRUE(app.levelStart->PrizeShown());
  EXPECT_EQ(LabelText(prize, "Text"), item->prizeText);
  auto* image = dynamic_cast<cImage*>(prize->GetChild("Image"));
  EXPECT_TRUE(image->IsVisible());
  // The addresses are compared: the screen draws the shop item's own picture, not a copy.
  EXPECT_EQ(image->GetSprite().GetTextureRef(), &item->picture);

  app.prizeScreen->ShowPrize(1, typeValue);
  EXPECT_EQ(LabelText(app.prizeScreen, "Text01"), item->winText);
  // An unknown id must also clear what the previous prize left on the screen.
  app.prizeScreen->ShowPrize(2, 999);
  EXPECT_FALSE(app.prizeScreen->GetChild("Image")->IsVisible());
  EXPECT_EQ(LabelText(app.prizeScreen, "Text01"), "");
  EXPECT_EQ(app.shop->GetItemPrizeText(1, 999), "");
  // A category that doesn't exist is answered like an unknown id, with empty text.
  EXPECT_EQ(app.shop->GetItemWinText(7, 1), "");
}

}  // namespace
