// Her three hand slots: taking, giving, carrying a baby bird, putting items aside, dropping.
#include <gtest/gtest.h>

#include <limits>

#include "characters/child.h"
#include "characters/nanny_fixture.h"
#include "graphics/render.h"

namespace nannytest {
namespace {

// A bird that was never loaded: enough for her hands, which only point at it.
cChild bird;
// One bird serves all the tests here; they compare its address to see who is carried.
cChild* const kBird = &bird;

// Gathers the three states so that one comparison shows the whole layout when it fails.
std::vector<int32_t> States(const cNanny& nanny) {
  return {nanny.GetSlot(0).state, nanny.GetSlot(1).state, nanny.GetSlot(2).state};
}

TEST_F(NannyTest, TakenIconsFlyToTheirSlotAndGlow) {
  auto nanny = MakeNanny(300, 300);
  // The first free slot is filled, so the food goes to slot 0, and its icon starts from where she
  // stands.
  ASSERT_TRUE(nanny->TakeFood());
  const cNannySlot& slot = nanny->GetSlot(0);
  EXPECT_EQ(slot.icon->GetPosition().x, 300.0f);
  EXPECT_EQ(slot.icon->GetAnimation()->fileName, IconFile("FOOD"));
  Frames(*nanny, 1, 100);
  // One frame moves the icon about 30 pixels, so both the flight and the glow must be caught
  // partway.
  EXPECT_GT(slot.glowAlpha, 0.0f);
  EXPECT_LT(slot.glowAlpha, 1.0f);
  EXPECT_GT(slot.icon->GetPosition().x, 300.0f);
  Frames(*nanny, 20, 100);  // 300 px/s over about 456 px
  EXPECT_TRUE(slot.IsIconAtSlot());
  EXPECT_EQ(slot.glowAlpha, 1.0f);
}

TEST_F(NannyTest, AnIconTakenOnItsSlotIsThereAtOnce) {
  // She stands exactly on the first slot's position, so the flight has zero length. Normalising
  // that direction would divide zero by zero, which is why the velocity is checked to be 0.
  auto nanny = MakeNanny(668, 566);
  ASSERT_TRUE(nanny->TakeLeaf());
  const cNannySlot& slot = nanny->GetSlot(0);
  EXPECT_TRUE(slot.IsIconAtSlot());
  EXPECT_EQ(slot.glowAlpha, 1.0f);
  EXPECT_EQ(slot.iconVelocity.x, 0.0f);
  EXPECT_EQ(slot.iconVelocity.y, 0.0f);
  Frames(*nanny, 1, 100);
  EXPECT_TRUE(slot.IsIconAtSlot());
}

struct CountCase {
  const char* name;
  bool slotEffect;
  bool child;
  int foods;
  int16_t free;
  int16_t used;
};

TEST_F(NannyTest, FreeAndUsedSlotsCount) {
  // Free and used add up to 2 without the slot effect and to 3 with it: an untouched third slot is
  // left out of both counts until the effect unlocks it.
  const CountCase cases[] = {
      {"empty", false, false, 0, 2, 0},
      {"empty with Slot", true, false, 0, 3, 0},
      {"one dish", false, false, 1, 1, 1},
      {"full with Slot", true, false, 3, 0, 3},
      {"bird", false, true, 0, 0, 2},           // slot 2 blocked counts as used
      {"bird and dish with Slot", true, true, 1, 0, 3},
  };
  StartServices();
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    cNanny nanny;
    ASSERT_TRUE(nanny.Load("Nanny.xml"));
    // The effect has to come first, or the third dish would find no free slot.
    if (c.slotEffect) AddEffect(nanny, true, 0, 100000);
    // Dishes go in before the bird, so in the last row the dish has slot 1, the bird slot 2 and
    // slot 3 is blocked for her.
    for (int i = 0; i < c.foods; ++i) ASSERT_TRUE(nanny.TakeFood());
    if (c.child) {
      ASSERT_TRUE(nanny.PutChild(kBird));
    }
    EXPECT_EQ(nanny.CountFreeSlots(), c.free);
    EXPECT_EQ(nanny.CountUsedSlots(), c.used);
  }
}

// `states` is the layout after the attempt; where `put` is false it is simply the layout before
// it.
struct PutChildCase {
  const char* name;
  bool slotEffect;
  bool dishInFirst;
  bool dishInSecond;
  bool put;
  std::vector<int32_t> states;
};

TEST_F(NannyTest, ABirdNeedsTwoFreeSlots) {
  // The first free slot takes the bird and the next free one is blocked as its partner. They need
  // not be neighbours: with a dish in the second, the bird is in slot 1 and slot 3 is blocked.
  const PutChildCase cases[] = {
      {"both hands free", false, false, false, true, {kSlotChild, kSlotBlocked, kSlotBlocked}},
      {"both hands free with Slot", true, false, false, true, {kSlotChild, kSlotBlocked, kSlotEmpty}},
      {"dish in the first", false, true, false, false, {kSlotItem, kSlotEmpty, kSlotBlocked}},
      {"dish in the first with Slot", true, true, false, true, {kSlotItem, kSlotChild, kSlotBlocked}},
      {"dish in the second", false, false, true, false, {kSlotEmpty, kSlotItem, kSlotBlocked}},
      {"dish in the second with Slot", true, false, true, true, {kSlotChild, kSlotItem, kSlotBlocked}},
      {"both hands full with Slot", true, true, true, false, {kSlotItem, kSlotItem, kSlotEmpty}},
  };
  StartServices();
  for (const PutChildCase& c : cases) {
    SCOPED_TRACE(c.name);
    cNanny nanny;
    ASSERT_TRUE(nanny.Load("Nanny.xml"));
    if (c.slotEffect) AddEffect(nanny, true, 0, 100000);
    // Both dishes are taken first and the unwanted ones given away after, because a dish goes to
    // the first free slot and could not otherwise end up in the second alone.
    ASSERT_TRUE(nanny.TakeFood());
    ASSERT_TRUE(nanny.TakeWater());
    if (!c.dishInFirst) {
      ASSERT_TRUE(nanny.GiveFood(true));
    }
    if (!c.dishInSecond) {
      ASSERT_TRUE(nanny.GiveWater(true));
    }
    // Taking and giving may already have set the flag; clearing it makes the later check speak for
    // PutChild alone.
    nanny.SetSlotsChanged(false);
    EXPECT_EQ(nanny.PutChild(kBird), c.put);
    EXPECT_EQ(States(nanny), c.states);
    EXPECT_EQ(nanny.AreSlotsChanged(), c.put);
    // After a refusal no bird is held, so null comes back.
    EXPECT_EQ(nanny.TakeChild(false), c.put ? kBird : nullptr);
  }
}

TEST_F(NannyTest, ItemsPutAsideComeBackOnceAfterTheBird) {
  auto nanny = MakeNanny(300, 300);
  ASSERT_TRUE(nanny->TakeFood());
  ASSERT_TRUE(nanny->TakeWater());
  // Three seconds are enough for both icons to land: the longer flight is about 495 pixels at 300
  // a second.
  Frames(*nanny, 30, 100);
  ASSERT_TRUE(nanny->BackupSlots());
  EXPECT_EQ(States(*nanny), (std::vector<int32_t>{kSlotEmpty, kSlotEmpty, kSlotBlocked}));
  // Each item put aside leaves one dropped icon behind.
  EXPECT_EQ(nanny->GetDroppedIconCount(), 2u);
  ASSERT_TRUE(nanny->PutChild(kBird));
  // Passing true brings the items put aside back into their slots once the bird is gone.
  EXPECT_EQ(nanny->TakeChild(true), kBird);
  EXPECT_EQ(States(*nanny), (std::vector<int32_t>{kSlotItem, kSlotItem, kSlotBlocked}));
  for (int i = 0; i < 2; ++i) {
    const cNannySlot& slot = nanny->GetSlot(i);
    EXPECT_EQ(slot.item.Kind(), i == 0 ? kItemFood : kItemWater);
    EXPECT_TRUE(slot.ready);
    EXPECT_EQ(slot.glowAlpha, 1.0f);
    // No frame has run since the bird was taken, so restored icons must be in place at once
    // instead of flying in again.
    EXPECT_TRUE(slot.IsIconAtSlot());
    EXPECT_EQ(slot.icon->GetAnimation()->fileName, IconFile(i == 0 ? "FOOD" : "WATER"));
    // The kept copy is cleared when it is used; otherwise the next bird taken would bring the same
    // dishes back a second time.
    EXPECT_EQ(slot.keptState, kSlotEmpty);
  }
  EXPECT_TRUE(nanny->GiveFood(true));
  EXPECT_TRUE(nanny->GiveWater(true));

  // A later bird carried without putting anything aside brings nothing back.
  ASSERT_TRUE(nanny->PutChild(kBird));
  EXPECT_EQ(nanny->TakeChild(true), kBird);
  EXPECT_EQ(States(*nanny), (std::vector<int32_t>{kSlotEmpty, kSlotEmpty, kSlotBlocked}));
  // Kind 0 is what an empty slot's item reports.
  EXPECT_EQ(nanny->GetSlot(0).item.Kind(), 0u);
  EXPECT_FALSE(nanny->GiveFood(false));
}

TEST_F(NannyTest, NoBackupWhileABirdIsCarried) {
  auto nanny = MakeNanny();
  ASSERT_TRUE(nanny->PutChild(kBird));
  // Refusing leaves the bird where it is, as the next line shows, and taking it twice gives null
  // the second time.
  EXPECT_FALSE(nanny->BackupSlots());
  EXPECT_EQ(nanny->TakeChild(true), kBird);
  EXPECT_EQ(nanny->TakeChild(true), nullptr);
}

TEST_F(NannyTest, DroppingAllItemsKeepsTheThirdOnlyWhenAsked) {
  StartServices();
  for (bool keepThird : {true, false}) {
    SCOPED_TRACE(keepThird ? "keep third" : "drop third");
    cNanny nanny;
    ASSERT_TRUE(nanny.Load("Nanny.xml"));
    AddEffect(nanny, true, 0, 1000);
    // Leaf, food and toy fill slots 1, 2 and 3 in this order, so the toy is the one that
    // `keepThird` decides about.
    ASSERT_TRUE(nanny.TakeLeaf());
    ASSERT_TRUE(nanny.TakeFood());
    ASSERT_TRUE(nanny.TakeToy());
    // The effect ends with the toy in slot 3: it stays there until it goes.
    Frames(nanny, 1, 1000);
    EXPECT_FALSE(nanny.HasSlotEffect());
    EXPECT_EQ(nanny.GetSlot(2).state, kSlotItem);
    EXPECT_EQ(nanny.CountUsedSlots(), 2);  // slot 3 counts only with the effect
    nanny.SetSlotsChanged(false);
    nanny.DropAllItems(keepThird);
    EXPECT_TRUE(nanny.AreSlotsChanged());
    EXPECT_EQ(States(nanny), (std::vector<int32_t>{kSlotEmpty, kSlotEmpty, keepThird ? kSlotItem : kSlotBlocked}));
    EXPECT_EQ(nanny.GetDroppedIconCount(), keepThird ? 2u : 3u);
    // With false this is a question and removes nothing: it is true as long as the toy is still in
    // slot 3.
    EXPECT_EQ(nanny.GiveToy(false), keepThird);
    // The clones fade out in half a second.
    Frames(nanny, 6, 100);
    EXPECT_EQ(nanny.GetDroppedIconCount(), 0u);
  }
}

TEST_F(NannyTest, DroppingLeavesABirdAndItsBlockedPartner) {
  auto nanny = MakeNanny();
  ASSERT_TRUE(nanny->PutChild(kBird));
  nanny->SetSlotsChanged(false);
  // A bird is not an item, so even the call that clears slot 3 finds nothing to drop and must
  // leave the changed flag alone.
  nanny->DropAllItems(false);
  EXPECT_EQ(States(*nanny), (std::vector<int32_t>{kSlotChild, kSlotBlocked, kSlotBlocked}));
  EXPECT_FALSE(nanny->AreSlotsChanged());
}

TEST_F(NannyTest, GivingMatchesKindAndReadyFlag) {
  auto nanny = MakeNanny();
  ASSERT_TRUE(nanny->TakeWater());
  // The 7 is the toy's number, which GiveBonusToy returns; 0 means that no such toy is held.
  ASSERT_TRUE(nanny->TakeBonusToy(7));
  EXPECT_FALSE(nanny->TakeLeaf());  // slot 3 is blocked
  EXPECT_FALSE(nanny->GiveFood(true));
  EXPECT_FALSE(nanny->TakeUnflaggedWater(true));  // every Take sets ready
  // With false the toy is reported and stays in its slot; the call with true below empties it.
  EXPECT_EQ(nanny->GiveBonusToy(false), 7);
  EXPECT_EQ(nanny->GetSlot(1).state, kSlotBonusToy);
  EXPECT_EQ(nanny->GiveBonusToy(true), 7);
  EXPECT_EQ(nanny->GetSlot(1).state, kSlotEmpty);
  EXPECT_TRUE(nanny->GiveWater(true));
  EXPECT_EQ(nanny->GiveBonusToy(false), 0);
  ASSERT_TRUE(nanny->TakeLeaf());
  cSlotItem record;
  // A marker value: it shows whether GiveLeaf wrote to the record. This happens on removal only,
  // and the leaf taken without a record then gives back zeros.
  record.words[0] = 9;
  EXPECT_TRUE(nanny->GiveLeaf(record, false));
  EXPECT_EQ(record.words[0], 9u);  // untouched without remove
  EXPECT_TRUE(nanny->GiveLeaf(record, true));
  EXPECT_EQ(record.words[0], 0u);
  EXPECT_FALSE(nanny->HasLeaf(false));
}

TEST_F(NannyTest, TheSlotEffectUnlocksTheThirdSlotAndItsEndLocksItAgain) {
  auto nanny = MakeNanny();
  AddEffect(*nanny, true, 0, 500);
  EXPECT_TRUE(nanny->AreEffectsChanged());
  // Reading the effects clears the changed flag but does not empty the list, so it can be read
  // again.
  EXPECT_EQ(nanny->TakeEffects().size(), 1u);
  EXPECT_FALSE(nanny->AreEffectsChanged());
  EXPECT_EQ(nanny->GetSlot(2).state, kSlotEmpty);
  ASSERT_TRUE(nanny->TakeFood());
  ASSERT_TRUE(nanny->TakeFood());
  ASSERT_TRUE(nanny->TakeFood());
  // One frame of 500 ms uses up the effect's whole time, while a dish still lies in slot 3.
  Frames(*nanny, 1, 500);
  EXPECT_TRUE(nanny->AreEffectsChanged());
  EXPECT_TRUE(nanny->TakeEffects().empty());
  EXPECT_EQ(nanny->GetSlot(2).state, kSlotItem);
  // Once given, slot 3 is blocked again.
  ASSERT_TRUE(nanny->GiveFood(true));
  ASSERT_TRUE(nanny->GiveFood(true));
  ASSERT_TRUE(nanny->GiveFood(true));
  EXPECT_EQ(States(*nanny), (std::vector<int32_t>{kSlotEmpty, kSlotEmpty, kSlotBlocked}));
}

TEST_F(NannyTest, TheSameEffectTwiceAddsItsTime) {
  auto nanny = MakeNanny();
  AddEffect(*nanny, true, 20, 500);
  AddEffect(*nanny, true, 20, 700);
  ASSERT_EQ(nanny->TakeEffects().size(), 1u);
  // Equal effects are merged: 500 + 700 = 1200 ms, and the speed counts once, so the bonus is 20
  // and not 40.
  EXPECT_EQ(nanny->TakeEffects()[0].timeLeft, 1200);
  EXPECT_EQ(nanny->GetSpeedBonus(), 20);
  AddEffect(*nanny, false, 30, 100);
  EXPECT_EQ(nanny->TakeEffects().size(), 2u);
  // A different speed makes a second entry, and the speeds of both add up: 20 + 30 = 50.
  EXPECT_EQ(nanny->GetSpeedBonus(), 50);
}

// Times from bonus files may be anything an int holds: they add up and run down without wrapping.
TEST_F(NannyTest, EffectTimesStopAtTheEndsOfAnInt) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  auto nanny = MakeNanny();
  AddEffect(*nanny, false, 20, kMax - 5);
  // The plain sum would pass the largest int and wrap to a negative time, ending the effect at
  // once; it has to stop at kMax.
  AddEffect(*nanny, false, 20, kMax);
  ASSERT_EQ(nanny->TakeEffects().size(), 1u);
  EXPECT_EQ(nanny->TakeEffects()[0].timeLeft, kMax);
  Frames(*nanny, 1, 16);
  EXPECT_EQ(nanny->TakeEffects()[0].timeLeft, kMax - 16);
  // One that starts far below zero ends in the first frame.
  AddEffect(*nanny, false, 30, std::numeric_limits<int32_t>::min());
  ASSERT_EQ(nanny->TakeEffects().size(), 2u);
  // Subtracting 16 from the smallest int would wrap to a huge positive time and the effect would
  // hardly ever end. The entry left is the long one.
  Frames(*nanny, 1, 16);
  EXPECT_EQ(nanny->TakeEffects().size(), 1u);
}

TEST_F(NannyTest, ANewEffectKeepsTheThirdSlotBlockedForTheCarriedBird) {
  auto nanny = MakeNanny();
  AddEffect(*nanny, true, 0, 100000);
  ASSERT_TRUE(nanny->TakeFood());
  // Just a question: the food stays in slot 1, so the water has to go to slot 2.
  ASSERT_TRUE(nanny->GiveFood(false));
  ASSERT_TRUE(nanny->TakeWater());
  ASSERT_TRUE(nanny->GiveFood(true));  // slot 1 free, water in slot 2
  ASSERT_TRUE(nanny->PutChild(kBird));
  EXPECT_EQ(States(*nanny), (std::vector<int32_t>{kSlotChild, kSlotItem, kSlotBlocked}));
  // This effect does not unlock a slot, but the earlier one still does; adding it must not reopen
  // slot 3 while that is the bird's partner.
  AddEffect(*nanny, false, 10, 100000);
  EXPECT_EQ(nanny->GetSlot(2).state, kSlotBlocked);
  EXPECT_EQ(nanny->TakeChild(true), kBird);
  // Slot 3 becomes empty and not blocked, because the slot effect is still running when the bird
  // leaves.
  EXPECT_EQ(States(*nanny), (std::vector<int32_t>{kSlotEmpty, kSlotItem, kSlotEmpty}));
}

}  // namespace
}  // namespace nannytest

namespace nannytest {
namespace {

struct DrawCase {
  const char* name;
  bool food;
  bool bird;
  bool slotEffect;
  size_t slotItems;  // queued on layer 4
};

TEST_F(NannyTest, SheDrawsHerFigureAndTheSlotsThatShow) {
  const DrawCase cases[] = {
      {"empty hands", false, false, false, 2},            // two glows, slot 3 hidden
      {"a dish", true, false, false, 3},                  // its icon too
      {"a bird", false, true, false, 3},                  // no bird icon; the blocked slot 2 shows
      {"empty hands with Slot", false, false, true, 3 + 2},  // slot 3's glow, the bar backing and icon
  };
  StartServices();
  cLayer* slots = g_Render->GetLayer(4, true, true);
  cLayer* figures = g_Render->GetLayer(8, true, true);
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    cNanny nanny;
    ASSERT_TRUE(nanny.Load("Nanny.xml"));
    if (c.slotEffect) AddEffect(nanny, true, 0, 100000);
    if (c.food) {
      ASSERT_TRUE(nanny.TakeFood());
    }
    if (c.bird) {
      ASSERT_TRUE(nanny.PutChild(kBird));
    }
    // Cleared right before Draw, so the counts cover this nanny's single call.
    slots->Clear();
    figures->Clear();
    nanny.Draw();
    EXPECT_EQ(figures->items.size(), 1u);
    EXPECT_EQ(slots->items.size(), c.slotItems);
  }
  // The last row's items are still queued although its nanny is gone, so both layers are emptied
  // before the test ends.
  slots->Clear();
  figures->Clear();
}

}  // namespace
}  // namespace nannytest
