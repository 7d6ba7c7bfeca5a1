// The nests: their file, dropping birds with the streak and its penalties, the nanny's
// services and refusals, the hint, hover and the tutorial hooks.
#include <gtest/gtest.h>

#include <filesystem>

#include "level/objects/bed_fixture.h"

namespace bedtest {
namespace {

// Compares whole lines, so a message with one word changed does not match. It looks through the
// entire log, including lines from earlier cases.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(BedTest, LoadPlacesTheNestTheHintAndTheGraphics) {
  auto nest = MakeNest();
  EXPECT_EQ(nest->GetRect().left, 300.0f);
  EXPECT_EQ(nest->GetRect().bottom, 280.0f);
  EXPECT_EQ(nest->GetKind(), kNestBoys);
  ASSERT_EQ(nest->GetGraphics().size(), 2u);
  // The kind is also the index of the nest's picture: GRAPH elements come girls first (0), then
  // boys (1). Swapping them in the file would show the wrong nest.
  const cSprite* boys = nest->GetGraphics()[1].sprite;
  EXPECT_EQ(boys->GetPosition().x, 302.0f);
  EXPECT_EQ(boys->layerId, 8u);
  EXPECT_EQ(boys->item.orderKey, 600 - 204);
  ASSERT_NE(nest->GetHint(), nullptr);
  // The hint's place is an offset from the level position like the pictures': it sits over the
  // middle of a nest spanning x 300 to 400, and 20 px above its top at 200.
  EXPECT_EQ(nest->GetHint()->GetPosition().x, 350.0f);
  EXPECT_EQ(nest->GetHint()->GetPosition().y, 180.0f);
  EXPECT_EQ(nest->GetHint()->GetOrigin().x, 12.0f);
  EXPECT_EQ(nest->GetHint()->layerId, 4u);
  ASSERT_NE(nest->GetWaypoint(), nullptr);
  EXPECT_EQ(nest->GetWaypoint()->GetDirection(), eDirection::Right);
}

TEST_F(BedTest, BadCellFilesFailAsTheyShould) {
  // Cases with one bad GRAPH put it in front of these two good ones, so the count of two is met
  // and only the missing attribute can fail the load.
  const std::string twoGraphs = "<GRAPH SpriteFile=\"Gfx/Nest/Girls.ani\" XDim=\"0\" YDim=\"0\"/>"
                                "<GRAPH SpriteFile=\"Gfx/Nest/Boys.ani\" XDim=\"0\" YDim=\"0\"/>";
  // Missing numbers, pictures and the hint's file fail the load, while an unknown direction, kind
  // or sound only warns and a missing WP passes in silence. The YHint case first leaves the
  // attribute out, then inserts a bad one at offset 5, right behind "<CELL".
  struct {
    const char* name;
    std::string text;  // empty: no file
    bool loads;
    const char* line;  // null: no new line
  } const cases[] = {
      {"no file", "", false, "Can't open XML file with bed cell Nest.xml"},
      {"wrong root", "<BED/>", false, "Can't find XML CELL tag in Nest.xml"},
      {"no Width", CellXml("1", "Width"), false, nullptr},
      {"no Sprite", CellXml("1", "Sprite"), false, nullptr},
      {"Sprite not a number", CellXml("boy"), false, nullptr},
      {"no XHint", CellXml("1", "XHint"), false, nullptr},
      {"YHint not a number", CellXml("1", "YHint").replace(5, 0, " YHint=\"up\""), false, nullptr},
      {"GRAPH without XDim", CellXml("1", "", "<GRAPH SpriteFile=\"a.ani\" YDim=\"0\"/>" + twoGraphs), false, nullptr},
      {"one GRAPH", CellXml("1", "", "<GRAPH SpriteFile=\"Gfx/Nest/Girls.ani\" XDim=\"0\" YDim=\"0\"/>"), false,
       "Error! The bed cell file Nest.xml has 1 GRAPH elements; a nest needs two, the girls' and the boys'"},
      {"GRAPH without SpriteFile", CellXml("1", "", "<GRAPH XDim=\"0\" YDim=\"0\"/>" + twoGraphs), false,
       "Error! The bed cell file Nest.xml has a GRAPH without SpriteFile"},
      {"no SpriteHint", CellXml("1", "SpriteHint"), false, "Error! The bed cell file Nest.xml has no SpriteHint"},
      {"WP without Dir", CellXml("1", "", twoGraphs, "<WP/>"), false, "Error! The bed cell file Nest.xml has a WP without Dir"},
      {"unknown WP Dir", CellXml("1", "", twoGraphs, "<WP Dir=\"north\"/>"), true,
       "Warning! WP direction in bedcell is unknown. Set to WD_DOWN"},
      {"wrong Sprite number", CellXml("2"), true, "Wrong Sprite Number in BedCell file Nest.xml, setting to -1"},
      {"no SoundPutWrong", CellXml("1", "SoundPutWrong"), true, "Warning! Sound PutWrong from BedCell Not Loaded Nest.xml"},
      {"no WP", CellXml("1", "", twoGraphs, ""), true, nullptr},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.text.empty()) std::filesystem::remove("Nest.xml");
    else test::WriteFile("Nest.xml", c.text);
    // Counted after the file is written and before Load, so that a silent case is judged by what
    // Load itself logs.
    const size_t before = LogLines().size();
    cBedCell nest;
    EXPECT_EQ(nest.Load("Nest.xml", 0, 0), c.loads);
    // Adopted whatever Load returned, since a nest that failed halfway goes through the same steps
    // as a good one.
    Adopt(nest);
    const std::vector<std::string> lines = LogLines();
    if (c.line) EXPECT_TRUE(HasLine(lines, c.line)) << c.line;
    else EXPECT_EQ(lines.size(), before);
  }
  // A kind outside the known ones falls back to no kind, and the rest of the file still counts:
  // the waypoint keeps the direction it was given.
  test::WriteFile("Nest.xml", CellXml("7"));
  cBedCell wrong;
  ASSERT_TRUE(wrong.Load("Nest.xml", 0, 0));
  Adopt(wrong);
  EXPECT_EQ(wrong.GetKind(), kNestNoKind);
  EXPECT_EQ(wrong.GetWaypoint()->GetDirection(), eDirection::Right);
}

// Each drop of the sequence into one nest, the bird taken out again before the next.
TEST_F(BedTest, DropsScoreTheStreakAndPenaliseTheWrongKindByDifficulty) {
  struct cDrop {
    bool boy;
    int32_t scoreAfter;
    int16_t kind, streak;
    int16_t mood;  // the bird's after the drop
  };
  // A matching drop raises the streak and then pays 5 points times the streak: 5, 10, 15, and 15
  // again once the streak stands at 3. The first bird in a nest without a kind only sets the kind
  // and scores nothing, though the "right" sound plays. On hard, a wrong bird at streak 1 costs 5
  // * (1 + 1) = 10, taking 5 to -5, so the score may go below zero.
  struct {
    const char* name;
    const char* sprite;
    uint16_t difficulty;
    std::vector<cDrop> drops;
    // The "get" sound comes from taking the bird out, so its count equals the number of drops. On
    // easy a wrong bird plays neither the "right" nor the "wrong" sound, hence 1 and 0 for two
    // drops.
    std::vector<int> plays;  // get, put right, put wrong, error
  } const cases[] = {
      {"a nest without a kind takes the first bird's", "-1", 1,
       {{true, 0, kNestBoys, 0, 100}, {true, 5, kNestBoys, 1, 100}}, {2, 2, 0, 0}},
      {"the streak stops at the last frame", "1", 0,
       {{true, 5, 1, 1, 100}, {true, 15, 1, 2, 100}, {true, 30, 1, 3, 100}, {true, 45, 1, 3, 100}}, {4, 4, 0, 0}},
      {"easy: the wrong kind costs nothing", "1", 0,
       {{true, 5, kNestBoys, 1, 100}, {false, 5, kNestGirls, 0, 100}}, {2, 1, 0, 0}},
      {"medium: the wrong kind costs the bird 20 mood", "1", 1,
       {{true, 5, kNestBoys, 1, 100}, {false, 5, kNestGirls, 0, 79}}, {2, 1, 1, 0}},
      {"hard: and the streak plus one in points", "1", 2,
       {{true, 5, kNestBoys, 1, 100}, {false, -5, kNestGirls, 0, 79}, {false, 0, kNestGirls, 1, 100}},
       {3, 2, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto nest = MakeNest(CellXml(c.sprite));
    auto nanny = MakeNanny();
    auto family = MakeFamily();
    // The play counts keep adding up from case to case, so they are noted here and subtracted
    // after the drops.
    const std::vector<int> before = AllNestPlays();
    for (size_t i = 0; i < c.drops.size(); ++i) {
      const cDrop& drop = c.drops[i];
      cChild* child = family->GetChild(drop.boy ? 0 : 1);
      // The same two birds are used for all the drops of a case. Without this reset the girl's
      // second drop on hard would start from the mood the penalty left her.
      child->SetMood(100);
      Drop(*nest, child, *nanny, c.difficulty);
      EXPECT_EQ(nanny->GetScore(), drop.scoreAfter) << i;
      // A wrong bird turns the nest to its own kind at any difficulty and sets the streak to 0, so
      // the next bird of that kind is a match again.
      EXPECT_EQ(nest->GetKind(), drop.kind) << i;
      EXPECT_EQ(nest->GetStreak(), drop.streak) << i;
      // The streak doubles as the frame of the picture for the nest's new kind, which is why it
      // cannot grow past the last frame.
      EXPECT_EQ(nest->GetGraphics()[static_cast<size_t>(drop.kind)].sprite->animator.frame, drop.streak) << i;
      EXPECT_EQ(child->GetMood(), drop.mood) << i;
      EXPECT_EQ(child->GetState(), kChildIdle);
      // An occupied nest refuses a drop, so the bird has to leave before the next round.
      TakeOut(*nest, *nanny);
    }
    std::vector<int> plays = AllNestPlays();
    for (size_t k = 0; k < plays.size(); ++k) plays[k] -= before[k];
    EXPECT_EQ(plays, c.plays);
  }
}

// With no frames there is no last frame to climb to, so the streak stays 0 and a matching drop
// pays 5 * 0 = 0 points. The nest still loads and accepts birds.
TEST_F(BedTest, AGraphicWithoutFramesKeepsTheStreakAtZero) {
  auto nest = MakeNest(CellXml("1", "", "<GRAPH SpriteFile=\"Gfx/None.ani\" XDim=\"0\" YDim=\"0\"/>"
                                        "<GRAPH SpriteFile=\"Gfx/None.ani\" XDim=\"0\" YDim=\"0\"/>"));
  auto nanny = MakeNanny();
  auto family = MakeFamily();
  for (int i = 0; i < 2; ++i) {
    Drop(*nest, family->GetChild(0), *nanny);
    EXPECT_EQ(nest->GetStreak(), 0);
    TakeOut(*nest, *nanny);
  }
  EXPECT_EQ(nanny->GetScore(), 0);
  // Takes the texts the nanny has gathered over both drops.
  std::vector<cFloatingText> texts;
  nanny->MoveFloatingTexts(texts);
  EXPECT_TRUE(texts.empty());  // no "-5" for a streak that scores nothing
}

TEST_F(BedTest, ADropPlacesTheBirdAndSendsAnEmptyHandedParentAway) {
  auto nest = MakeNest();
  nest->SetHintRight(1);
  nest->SetNannyFactors(2.0f, 1.5f);
  auto nanny = MakeNanny();
  auto family = MakeFamily();
  SeatAt(*family, 100.0f, 300.0f);
  // The right edge is at 400 and still belongs to the nest, so 401 is the first whole pixel
  // outside it.
  EXPECT_FALSE(nest->DropChild(family->GetChild(0), 401.0f, 240.0f, nanny.get(), 1));
  Drop(*nest, family->GetChild(0), *nanny);
  EXPECT_FALSE(nest->DropChild(family->GetChild(1), 350.0f, 240.0f, nanny.get(), 1));  // occupied
  cChild* boy = family->GetChild(0);
  // The bird is set at the middle of the nest: (300 + 400) / 2 = 350 and (200 + 280) / 2 = 240.
  EXPECT_EQ(boy->GetPosition().x, 350.0f);
  EXPECT_EQ(boy->GetPosition().y, 240.0f);
  // A drop counts as a hover: bird and nest are lit at once, without waiting for the next Hover
  // call.
  EXPECT_TRUE(boy->IsHighlighted());
  EXPECT_TRUE(nest->IsHovered());
  EXPECT_EQ(family->GetState(), kParentAtGive);  // the girl still waits with it
  // The parent waits until its last bird is placed, and any nest will do. It is gone only after
  // the walk, so the state is read after WalkToPoint.
  auto other = MakeNest();
  ASSERT_TRUE(other->DropChild(family->GetChild(1), 350.0f, 240.0f, nanny.get(), 1));
  WalkToPoint(*family);
  EXPECT_EQ(family->GetState(), kParentGone);
}

// The refusals: each with its tip and the error sound, or silent.
TEST_F(BedTest, RefusalsShowTheirTipAndPlayTheErrorSound) {
  // A bird in her arms comes before the food wish and the empty nest: she is told to take it to
  // the parent. With a sleep wish the refusal is silent instead, as it is for a go-home wish when
  // no parent waits at the take point.
  struct {
    const char* name;
    bool bird;
    int32_t state;  // the bird's; kChildWish with `wish`
    int32_t wish;
    bool carrying, tipsOn;
    const char* tip;  // null: no tip and no sound
  } const cases[] = {
      {"empty nest", false, 0, 0, false, true, "The nest is empty."},
      {"empty nest, a bird in her arms", false, 0, 0, true, true, "Take this baby bird to the parent."},
      {"food wish", true, kChildWish, kWishEat, false, true, "Bring food."},
      {"food wish, a bird in her arms", true, kChildWish, kWishEat, true, true, "Take this baby bird to the parent."},
      {"water wish", true, kChildWish, kWishDrink, false, true, "Bring water."},
      {"play wish", true, kChildWish, kWishPlay, false, true, "Bring a toy."},
      {"eating", true, kChildEating, 0, false, true, "The baby bird is eating."},
      {"drinking", true, kChildDrinking, 0, false, true, "The baby bird is drinking."},
      {"sleeping", true, kChildSleeping, 0, false, true, "The baby bird is sleeping."},
      {"idle", true, kChildIdle, 0, false, true, "The baby bird has no wishes."},
      {"idle, tips off", true, kChildIdle, 0, false, false, "The baby bird has no wishes."},
      {"go home, a bird in her arms", true, kChildWish, kWishParent, true, true, "Take this baby bird to the parent."},
      {"sleep wish, a bird in her arms", true, kChildWish, kWishSleep, true, true, nullptr},
      {"go home, no parent at the take point", true, kChildWish, kWishParent, false, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto nest = MakeNest();
    auto nanny = MakeNanny();
    auto family = MakeFamily();
    // The bird in her arms comes from a second family, so it is never the one lying in the nest.
    auto carried = MakeParent();
    if (c.bird) {
      // The drop comes first because it leaves the bird idle; a wish or state set earlier would be
      // lost.
      Drop(*nest, family->GetChild(0), *nanny);
      if (c.state == kChildWish) Wish(family->GetChild(0), c.wish);
      else family->GetChild(0)->SetState(c.state);
    }
    if (c.carrying) {
      carried->GetChild(0)->SetState(kChildCarried);
      ASSERT_TRUE(nanny->PutChild(carried->GetChild(0)));
    }
    // Clears what the setup may have shown, so that exactly one tip can be expected below.
    host.tips.clear();
    host.tipsOn = c.tipsOn;
    const int errors = NestPlays("SoundError");
    EXPECT_FALSE(nest->Interact(nanny.get()));
    // The sound depends on the refusal alone: with tips switched off it still plays, and only the
    // text is left out.
    EXPECT_EQ(NestPlays("SoundError") - errors, c.tip ? 1 : 0);
    if (c.tip && c.tipsOn) {
      ASSERT_EQ(host.tips.size(), 1u);
      EXPECT_EQ(host.tips[0].first, c.tip);
      EXPECT_FLOAT_EQ(host.tips[0].second, 5.0f);
    } else {
      EXPECT_TRUE(host.tips.empty());
    }
  }
}

TEST_F(BedTest, TipsComeFromTheTipsFile) {
  // One tag has a Value and the other has none. The first replaces the built-in text, and the
  // second falls back to it instead of showing an empty tip.
  test::WriteFile("Data/Tips.xml", "<TIPS><NESTEMPTY Value=\"Nobody home.\"/><NOWISHES/></TIPS>");
  auto nest = MakeNest();
  auto nanny = MakeNanny();
  auto family = MakeFamily();
  EXPECT_FALSE(nest->Interact(nanny.get()));
  Drop(*nest, family->GetChild(0), *nanny);
  EXPECT_FALSE(nest->Interact(nanny.get()));
  ASSERT_EQ(host.tips.size(), 2u);
  EXPECT_EQ(host.tips[0].first, "Nobody home.");
  EXPECT_EQ(host.tips[1].first, "The baby bird has no wishes.");
}

TEST_F(BedTest, ServicesChangeTheBirdScoreAndLeaveTheirEvent) {
  // Food and water start a state the bird has to finish, so its mood is unchanged right after the
  // service. A toy works at once: the bird stays idle and its mood rises by 40, from 50 to 90.
  struct {
    const char* name;
    int32_t wish;
    int32_t state;  // the bird's after the service
    int32_t score;
    int16_t mood;   // from 50
    int16_t event;  // TakeEvent(1)
  } const cases[] = {
      {"food", kWishEat, kChildEating, 10, 50, 9},
      {"water", kWishDrink, kChildDrinking, 10, 50, 307},
      {"toy", kWishPlay, kChildIdle, 10, 90, 202},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto nest = MakeNest();
    auto nanny = MakeNanny();
    auto family = MakeFamily();
    cChild* bird = family->GetChild(0);
    Drop(*nest, bird, *nanny);
    // The drop itself scores for a boy in a boys' nest, so it is taken off before the service's 10
    // points are checked.
    const int32_t dropScore = nanny->GetScore();
    bird->SetMood(50);
    Wish(bird, c.wish);
    ASSERT_TRUE(c.wish == kWishEat ? nanny->TakeFood() : c.wish == kWishDrink ? nanny->TakeWater() : nanny->TakeToy());
    EXPECT_TRUE(nest->Interact(nanny.get()));
    EXPECT_EQ(bird->GetState(), c.state);
    EXPECT_EQ(bird->GetCurrentWish()->type, kWishNone);
    EXPECT_FALSE(bird->GetCurrentWish()->shown);
    EXPECT_EQ(nanny->GetScore() - dropScore, c.score);
    EXPECT_EQ(bird->GetMood(), c.mood);
    // Both hands are free again, so the item was used up and not merely shown.
    EXPECT_EQ(nanny->CountFreeSlots(), 2);
    // The first read hands the event over and clears it; the second finds nothing.
    EXPECT_EQ(nest->TakeEvent(1), c.event);
    EXPECT_EQ(nest->TakeEvent(1), 0);
  }
}

TEST_F(BedTest, ALullabyStartsTheNannysSong) {
  auto nest = MakeNest(CellXml("1", "", "<GRAPH SpriteFile=\"Gfx/Nest/Girls.ani\" XDim=\"0\" YDim=\"0\"/>"
                                        "<GRAPH SpriteFile=\"Gfx/Nest/Boys.ani\" XDim=\"0\" YDim=\"0\"/>",
                               "<WP Dir=\"left\"/>"));
  auto nanny = MakeNanny();
  auto family = MakeFamily();
  cChild* bird = family->GetChild(0);
  Drop(*nest, bird, *nanny);
  Wish(bird, kWishSleep);
  // Cleared here so that the flag seen afterwards can only come from the lullaby.
  nanny->SetSlotsChanged(false);
  EXPECT_TRUE(nest->Interact(nanny.get()));
  EXPECT_EQ(nanny->GetState(), kNannyAction);
  EXPECT_TRUE(nanny->AreSlotsChanged());
  EXPECT_EQ(Shown(*nanny), nannytest::FigureFile("Action"));  // facing left: not her left-hand figure
  EXPECT_TRUE(bird->IsBeingSungTo());
  EXPECT_EQ(bird->GetCurrentWish()->type, kWishNone);
  // The tutorial's kind 2 reads a lullaby as 22 and a meal as 21, and ends the nest's part.
  EXPECT_EQ(nest->TakeEvent(2), 22);
  EXPECT_FALSE(nest->IsActive(nanny.get()));
}

TEST_F(BedTest, TheGoHomeWishHandsTheBirdToTheNanny) {
  auto nest = MakeNest(CellXml("-1"));
  auto nanny = MakeNanny();
  auto family = MakeFamily();
  cChild* girl = family->GetChild(1);
  Drop(*nest, girl, *nanny);
  Wish(girl, kWishParent);
  // Without a parent at the take point the nest refuses the go-home wish, so this has to be set
  // before Interact.
  family->SetState(kParentAtTake);
  ASSERT_TRUE(nanny->TakeFood());
  ASSERT_TRUE(nanny->TakeWater());  // both hands full: put aside for the bird
  EXPECT_TRUE(nest->Interact(nanny.get()));
  EXPECT_EQ(nest->GetChild(), nullptr);
  // With false the nanny only tells which bird she holds and keeps it; the call with true further
  // down really takes it from her. GiveFood and GiveWater follow the same rule.
  EXPECT_EQ(nanny->TakeChild(false), girl);
  EXPECT_EQ(girl->GetState(), kChildCarried);
  EXPECT_FALSE(girl->IsHighlighted());
  // The nest started without a kind and took the girl's. It keeps that kind after she has left.
  EXPECT_EQ(nest->GetKind(), kNestGirls);
  EXPECT_EQ(NestPlays("SoundGet"), 1);
  EXPECT_EQ(nest->TakeEvent(3), 14);
  // Back with the parent, her items return to her hands.
  EXPECT_EQ(nanny->TakeChild(true), girl);
  EXPECT_TRUE(nanny->GiveFood(false));
  EXPECT_TRUE(nanny->GiveWater(false));
}

TEST_F(BedTest, TakingABirdUnderTheSlotEffectKeepsItsPartnerBlocked) {
  auto nest = MakeNest();
  auto nanny = MakeNanny();
  auto family = MakeFamily();
  AddEffect(*nanny, true, 0, 100000);
  ASSERT_TRUE(nanny->TakeFood());
  Drop(*nest, family->GetChild(0), *nanny);
  TakeOut(*nest, *nanny);  // her hands are checked on the way
  Drop(*nest, family->GetChild(0), *nanny);
  Wish(family->GetChild(0), kWishParent);
  family->SetState(kParentAtTake);
  ASSERT_TRUE(nest->Interact(nanny.get()));
  // A bird needs two slots: it sits in one and blocks the next. The food she took earlier keeps
  // its own slot, as the last check shows.
  ASSERT_EQ(nanny->GetSlot(1).state, kSlotChild);
  ASSERT_EQ(nanny->GetSlot(2).state, kSlotBlocked);
  // The recomputing must not open the blocked slot, or she could put an item where the bird's
  // other half is.
  AddEffect(*nanny, false, 10, 100000);  // the effects are recomputed
  EXPECT_EQ(nanny->GetSlot(2).state, kSlotBlocked);
  EXPECT_EQ(nanny->TakeChild(true), family->GetChild(0));
  EXPECT_TRUE(nanny->GiveFood(false));
}

TEST_F(BedTest, ABonusToyGoesToAnyAwakeBirdBeforeItsWish) {
  auto nest = MakeNest();
  auto nanny = MakeNanny();
  auto family = MakeFamily();
  cChild* bird = family->GetChild(0);
  Drop(*nest, bird, *nanny);
  bird->SetMood(30);
  Wish(bird, kWishEat);
  ASSERT_TRUE(nanny->TakeFood());
  ASSERT_TRUE(nanny->TakeBonusToy(25));
  EXPECT_TRUE(nest->Interact(nanny.get()));
  // The toy's value is added to the mood, 30 + 25 = 55. One visit does one thing, so the food
  // stays in her hands although the bird wants it.
  EXPECT_EQ(bird->GetMood(), 55);
  // Zero means she holds no bonus toy; otherwise the answer is the toy's value, as in the last
  // check.
  EXPECT_EQ(nanny->GiveBonusToy(false), 0);
  EXPECT_EQ(bird->GetCurrentWish()->type, kWishEat);  // the food waits for the next visit
  bird->SetState(kChildSleeping);
  ASSERT_TRUE(nanny->TakeBonusToy(25));
  EXPECT_FALSE(nest->Interact(nanny.get()));  // asleep: the toy stays in her hands
  EXPECT_EQ(nanny->GiveBonusToy(false), 25);
}

TEST_F(BedTest, TheHintShowsWhatTheNannyCanDoHere) {
  auto nest = MakeNest();
  auto nanny = MakeNanny();
  auto family = MakeFamily();
  auto carried = MakeParent();
  StepClock(16);
  nest->OnNannyChanged(nanny.get());
  EXPECT_FALSE(nest->IsHintShown());
  carried->GetChild(0)->SetState(kChildCarried);
  ASSERT_TRUE(nanny->PutChild(carried->GetChild(0)));
  nest->OnNannyChanged(nanny.get());
  EXPECT_TRUE(nest->IsHintShown());  // an empty nest for the bird in her arms
  // Her arms are emptied so that the next hints depend only on the bird's wish and what she
  // carries for it.
  ASSERT_EQ(nanny->TakeChild(true), carried->GetChild(0));

  cChild* bird = family->GetChild(0);
  Drop(*nest, bird, *nanny);
  Wish(bird, kWishEat);
  nest->OnNannyChanged(nanny.get());
  EXPECT_FALSE(nest->IsHintShown());
  ASSERT_TRUE(nanny->TakeFood());
  nest->OnNannyChanged(nanny.get());
  EXPECT_TRUE(nest->IsHintShown());
  // The food is really taken from her here, yet the hint stays through Update and goes only when
  // OnNannyChanged looks at her hands again.
  ASSERT_TRUE(nanny->GiveFood(true));
  nest->Update();
  EXPECT_TRUE(nest->IsHintShown());  // only her hands turn it off
  nest->OnNannyChanged(nanny.get());
  EXPECT_FALSE(nest->IsHintShown());
  // A sleep wish needs nothing in her hands, so Update alone may turn the hint on. Turning it off
  // is left to OnNannyChanged.
  Wish(bird, kWishSleep);
  nest->Update();
  EXPECT_TRUE(nest->IsHintShown());
}

TEST_F(BedTest, HoverHighlightsTheBirdAndAnEmptyNestTouchesNoBird) {
  auto nest = MakeNest();
  auto nanny = MakeNanny();
  EXPECT_TRUE(nest->Hover(350.0f, 240.0f, nanny.get()));
  EXPECT_TRUE(nest->IsHovered());
  EXPECT_FALSE(nest->Hover(10.0f, 10.0f, nanny.get()));
  EXPECT_FALSE(nest->IsHovered());
  auto family = MakeFamily();
  Drop(*nest, family->GetChild(0), *nanny);
  // The drop left the bird highlighted, so this checks that moving away takes the light off it.
  EXPECT_FALSE(nest->Hover(10.0f, 10.0f, nanny.get()));
  EXPECT_FALSE(family->GetChild(0)->IsHighlighted());
  // The far corner at (400, 280) still belongs to the nest, on both axes.
  EXPECT_TRUE(nest->Hover(400.0f, 280.0f, nanny.get()));
  EXPECT_TRUE(family->GetChild(0)->IsHighlighted());
  nest->SetActiveFor(5);  // not an action on a bird: inactive
  EXPECT_FALSE(nest->Hover(350.0f, 240.0f, nanny.get()));
  EXPECT_FALSE(family->GetChild(0)->IsHighlighted());
}

TEST_F(BedTest, TheTutorialActsOnNestsWithABird) {
  auto nest = MakeNest();
  auto nanny = MakeNanny();
  // Actions on a bird are refused while the nest is empty, but 0xFFFF is accepted with or without
  // one.
  EXPECT_FALSE(nest->SetActiveFor(4));
  EXPECT_TRUE(nest->SetActiveFor(0xFFFF));
  auto family = MakeFamily();
  Drop(*nest, family->GetChild(0), *nanny);
  for (uint16_t action : {4, 8, 11, 13, 18, 20, 21, 22, 306}) EXPECT_TRUE(nest->SetActiveFor(action)) << action;
  // A bird does not make the nest accept just any action: 12 is still refused.
  EXPECT_FALSE(nest->SetActiveFor(12));
  // Water served: kind 2 keeps the code for another reader.
  Wish(family->GetChild(0), kWishDrink);
  ASSERT_TRUE(nanny->TakeWater());
  ASSERT_TRUE(nest->Interact(nanny.get()));
  EXPECT_EQ(nest->TakeEvent(2), 0);
  // A kind that gets 0 leaves the event in place, so after two such reads kind 5 still finds the
  // water's 307.
  EXPECT_EQ(nest->TakeEvent(7), 0);
  EXPECT_EQ(nest->TakeEvent(5), 307);
}

TEST_F(BedTest, DrawingShowsAnEmptyNestOfItsKindThenTheBirdAndTheHint) {
  auto nest = MakeNest();
  auto nanny = MakeNanny();
  auto family = MakeFamily();
  // A reference to the layer's own list, so it follows each Draw and Clear below. The nest is
  // looked up by the address of its render item.
  const std::vector<cRenderItem*>& nests = g_Render->FindLayer(8)->items;
  const cRenderItem* boys = &nest->GetGraphics()[1].sprite->item;
  nest->Draw();
  EXPECT_NE(std::find(nests.begin(), nests.end(), boys), nests.end());
  EXPECT_TRUE(g_Render->FindLayer(4)->items.empty());
  // Draw only adds to the layers. Without clearing, the empty nest's picture would still be found
  // after the bird is in.
  g_Render->FindLayer(8)->Clear();
  Drop(*nest, family->GetChild(0), *nanny);
  Wish(family->GetChild(0), kWishSleep);
  // Update notices the sleep wish and turns the hint on; Draw alone would show none.
  nest->Update();
  nest->Draw();
  EXPECT_EQ(std::find(nests.begin(), nests.end(), boys), nests.end());
  EXPECT_EQ(g_Render->FindLayer(4)->items.size(), 1u);
  for (uint32_t layer : {4u, 8u, 12u}) g_Render->FindLayer(layer)->Clear();
  // A nest without a kind has no picture to choose, so while empty it draws nothing in this layer.
  auto empty = MakeNest(CellXml("-1"));
  empty->Draw();
  EXPECT_TRUE(nests.empty());
}

}  // namespace
}  // namespace bedtest
