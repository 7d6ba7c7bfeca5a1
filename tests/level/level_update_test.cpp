// The level's tick on the built first level: the nanny's queue, marks, texts, the blink,
// ranks, the prize and the level end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/child.h"
#include "characters/parent.h"
#include "graphics/particles.h"
#include "graphics/sprite.h"
#include "level/rangpanel.h"
#include "level/tips.h"
#include "level/timeindicator.h"
#include "level/level_run_fixture.h"

namespace {

using levelrun::LevelRunTest;
using levelrun::ScriptedCell;

// A refusal met in kNannyArrived clears everything, even the entries behind it that were never
// tried. The state is set by hand so that one tick goes straight to the use of the front target,
// with no walk.
TEST_F(LevelRunTest, ARefusalOnArrivalDropsTheWholeQueue) {
  LoadLevel();
  ScriptedCell* refuser = AddCell();
  ScriptedCell* behind = AddCell();
  refuser->interactAnswer = false;
  level.actionQueue = {refuser, behind, behind};
  level.nanny->SetState(kNannyArrived);
  Tick();
  EXPECT_EQ(refuser->interacts, 1);
  EXPECT_EQ(behind->interacts, 0);
  EXPECT_TRUE(level.actionQueue.empty());
  EXPECT_EQ(level.nanny->GetState(), kNannyIdle);
}

TEST_F(LevelRunTest, AnInactiveTargetOnArrivalDropsTheQueueAndSetsHerIdle) {
  LoadLevel();
  ScriptedCell* gone = AddCell();
  // Activity is checked before use, so an inactive target is never asked to interact.
  gone->active = false;
  level.actionQueue = {gone, AddCell()};
  level.nanny->SetState(kNannyArrived);
  Tick();
  EXPECT_EQ(gone->interacts, 0);
  EXPECT_TRUE(level.actionQueue.empty());
  EXPECT_EQ(level.nanny->GetState(), kNannyIdle);
}

// An empty queue has no front element to look at, so emptiness has to be tested before the arrival
// is handled.
TEST_F(LevelRunTest, ArrivedWithAnEmptyQueueSheGoesIdleWithoutReadingIt) {
  LoadLevel();
  level.nanny->SetState(kNannyArrived);
  Tick();
  EXPECT_EQ(level.nanny->GetState(), kNannyIdle);
  EXPECT_TRUE(level.actionQueue.empty());
}

TEST_F(LevelRunTest, ATargetWithNoPathThereDropsTheQueueAndSheStaysIdle) {
  LoadLevel();
  // A first walk leaves a path behind; an unreachable target must not reuse it.
  ScriptedCell* island = AddCell();
  island->OwnNode(5.0f, 5.0f);
  ScriptedCell* next = AddCell();
  level.path = level.waypoints;  // what an earlier search left
  const cPoint before = level.nanny->GetPosition();
  level.actionQueue = {island, next};
  // Three ticks give a walk along the stale path time to show up as a changed position.
  Tick(3);
  EXPECT_TRUE(level.actionQueue.empty());
  EXPECT_EQ(level.nanny->GetState(), kNannyIdle);
  EXPECT_EQ(level.nanny->GetPosition().x, before.x);
  EXPECT_EQ(level.nanny->GetPosition().y, before.y);
  EXPECT_EQ(island->interacts + next->interacts, 0);
}

// Unlike a refusal after a walk, one given here removes just that entry and leaves the rest of the
// queue alone.
TEST_F(LevelRunTest, OnTheTargetsNodeAlreadyItIsUsedInTheSameTickWhateverItAnswers) {
  LoadLevel();
  ScriptedCell* here = AddCell();
  // Sharing her node means there is nothing to walk, so the tick can use the target directly.
  here->SetWaypoint(level.nanny->GetWaypoint());
  here->interactAnswer = false;
  ScriptedCell* later = AddCell();
  later->active = false;
  level.actionQueue = {here, later};
  Tick();
  EXPECT_EQ(here->interacts, 1);
  // The refusal did not empty the queue: the next target is still in it.
  ASSERT_EQ(level.actionQueue.size(), 1u);
  EXPECT_EQ(level.actionQueue.front(), later);
  // The node was borrowed from the nanny, so the cell lets go of it before the fixture is torn
  // down.
  here->SetWaypoint(nullptr);
}

// Marks are grouped by object, not by place in the queue: the nest's three entries take marks 0 to
// 2 although the other object was queued second, and that one gets mark 3.
TEST_F(LevelRunTest, OneObjectQueuedThreeTimesCarriesThreeMarksAlongItsBottom) {
  LoadLevel();
  ScriptedCell* nest = AddCell({100.0f, 100.0f, 200.0f, 180.0f});
  nest->active = false;  // nothing walks; only the marks matter
  ScriptedCell* other = AddCell({300.0f, 50.0f, 340.0f, 90.0f});
  level.actionQueue = {nest, other, nest, nest};
  // The queue is assigned directly here, so the flag that asks UpdateTexts to lay out the marks is
  // set by hand.
  level.queueMarksDirty = 1;
  level.UpdateTexts();
  const cPoint size = level.queueMarks[0].sprite->GetSize();
  ASSERT_GT(size.x, 0.0f);
  // Mark n of an object starts n mark widths right of its left edge and stands on its bottom edge,
  // so its top is at bottom minus mark height.
  const cPoint expected[] = {{100.0f, 180.0f - size.y},
                             {100.0f + size.x, 180.0f - size.y},
                             {100.0f + 2 * size.x, 180.0f - size.y},
                             {300.0f, 90.0f - size.y}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(level.queueMarks[i].shown);
    EXPECT_FLOAT_EQ(level.queueMarks[i].sprite->GetPosition().x, expected[i].x);
    EXPECT_FLOAT_EQ(level.queueMarks[i].sprite->GetPosition().y, expected[i].y);
  }
  // The order key is 600 minus the object's bottom, which gives 420 for the nest and 510 for the
  // higher object.
  EXPECT_EQ(level.queueMarks[0].sprite->item.orderKey, 600 - 180);
  EXPECT_EQ(level.queueMarks[3].sprite->item.orderKey, 600 - 90);
  EXPECT_FALSE(level.queueMarks[4].shown);
}

TEST_F(LevelRunTest, TwelveQueuedEntriesShowTenMarks) {
  LoadLevel();
  std::vector<cCell*> queue;
  // Twelve different objects, so each would need a mark of its own; the entries beyond the tenth
  // go without one.
  for (int i = 0; i < 12; ++i) queue.push_back(AddCell({10.0f * i, 0.0f, 10.0f * i + 8, 40.0f}));
  level.actionQueue = queue;
  level.queueMarksDirty = 1;
  level.UpdateTexts();
  for (const cQueueMark& mark : level.queueMarks) EXPECT_TRUE(mark.shown);
  // An emptied queue hides them all with the next update.
  level.actionQueue.clear();
  level.UpdateTexts();
  for (const cQueueMark& mark : level.queueMarks) EXPECT_FALSE(mark.shown);
}

// The 1000 points between goal and master are split into thirds with fractions dropped, giving
// 1333 and 1666 above the goal. The rank is the number of thresholds reached, and hitting one
// exactly counts: 1665 has reached two, 1666 all three.
TEST_F(LevelRunTest, RanksFollowTheThresholdsOfTheDifficulty) {
  LoadLevel();
  level.goals = {1000, 1000, 1000};
  level.masterPoints = 2000;
  level.SetDifficulty(0);
  EXPECT_EQ(level.rankThresholds, (std::vector<int32_t>{1000, 1333, 1666}));
  struct Case {
    int16_t score;
    int16_t rank;
  } const cases[] = {{999, 0}, {1000, 1}, {1665, 2}, {1666, 3}};
  int32_t score = 0;
  for (const Case& c : cases) {
    // AwardPoints adds to the score, so only the difference is given: 999, then 1, 665 and 1.
    level.nanny->AwardPoints(static_cast<int16_t>(c.score - score));
    score = c.score;
    EXPECT_EQ(level.GetRank(), c.rank) << c.score;
  }
}

// The sign is dropped before the remainder is taken: -4 becomes 4, and 4 modulo 3 is 1, which
// selects the goal of 200.
TEST_F(LevelRunTest, DifficultyIsTheMagnitudeModuloThree) {
  LoadLevel();
  level.goals = {100, 200, 300};
  level.masterPoints = 600;
  struct Case {
    int16_t n;
    int16_t difficulty;
    int32_t goal;
  } const cases[] = {{-4, 1, 200}, {5, 2, 300}, {0, 0, 100}, {3, 0, 100}};
  for (const Case& c : cases) {
    level.SetDifficulty(c.n);
    EXPECT_EQ(level.difficulty, c.difficulty) << c.n;
    EXPECT_EQ(level.GetGoal(), c.goal) << c.n;
  }
}

TEST_F(LevelRunTest, WithoutGoalsNothingIsIndexed) {
  cLevel empty;
  // Set directly, so that an unchanged 2 proves SetDifficulty(1) did nothing without goals.
  empty.difficulty = 2;
  empty.SetDifficulty(1);
  EXPECT_EQ(empty.difficulty, 2);
  EXPECT_EQ(empty.GetGoal(), 0);
  EXPECT_EQ(empty.GetRank(), 0);
  EXPECT_TRUE(empty.rankThresholds.empty());
}

TEST_F(LevelRunTest, AGreatTextGrowsShrinksAndGoesAfterItsLife) {
  LoadLevel();
  cFloatingText text;
  text.kind = 2;
  text.scale = 0.0f;
  text.y = 300.0f;
  level.floatingTexts.push_back(text);
  // The scale climbs evenly to 1.5 at 500 ms, falls back to 1.0 by 700 ms and then holds. At 600
  // ms half of the fall is done, hence 1.25.
  struct Case {
    int ms;  // the step that reaches `age`
    int age;
    float scale;
  } const cases[] = {{250, 250, 0.75f}, {250, 500, 1.5f}, {100, 600, 1.25f}, {100, 700, 1.0f}, {1000, 1700, 1.0f}};
  for (const Case& c : cases) {
    SetFrame(c.ms);
    level.UpdateTexts();
    ASSERT_EQ(level.floatingTexts.size(), 1u);
    EXPECT_EQ(level.floatingTexts[0].age, c.age);
    EXPECT_FLOAT_EQ(level.floatingTexts[0].scale, c.scale) << c.age;
  }
  // It rose 15 px a second all its life.
  EXPECT_NEAR(level.floatingTexts[0].y, 300.0f - 1.7f * 15.0f, 1e-3f);
  // A text aged exactly 1700 ms is still there; this one millisecond takes it past its life.
  SetFrame(1);
  level.UpdateTexts();
  EXPECT_TRUE(level.floatingTexts.empty());
}

TEST_F(LevelRunTest, TextScalesByKind) {
  LoadLevel();
  // Kind 0 keeps the scale it was given, kind 1 grows to 1.0 over 300 ms, and kind 3 is at 0.75
  // after 250 ms like kind 2. The ages just past a limit check that the scale is held at 1.0 and
  // does not run on.
  struct Case {
    int16_t kind;
    int age;
    float scale;
  } const cases[] = {{0, 100, 0.4f}, {1, 150, 0.5f}, {1, 300, 1.0f}, {1, 301, 1.0f}, {3, 250, 0.75f}, {3, 701, 1.0f}};
  for (const Case& c : cases) {
    level.floatingTexts.clear();
    cFloatingText text;
    text.kind = c.kind;
    text.scale = 0.4f;
    level.floatingTexts.push_back(text);
    // One frame as long as the wanted age brings a fresh text there in a single step.
    SetFrame(c.age);
    level.UpdateTexts();
    EXPECT_NEAR(level.floatingTexts[0].scale, c.scale, 1e-6f) << c.kind << " at " << c.age;
  }
}

TEST_F(LevelRunTest, TheNewObjectsBlinkForTwoSecondsThenTheLevelStarts) {
  LoadLevel();
  ScriptedCell* cell = AddCell();
  level.hasNewObjects = 1;
  // With new objects waiting, this freezes the level for the blink, and the host hears of the
  // start only when the blink is over.
  level.SetPaused(true);
  ASSERT_TRUE(level.frozen);
  EXPECT_EQ(host.levelStarts, 0);
  // Frames of 375 ms land on the wave's turning points: 0.375, 0.75, 1.125, 1.5, 1.875 s.
  const float expected[] = {0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
  // A frame of no length shows the wave's starting value before any time has passed.
  SetFrame(0);
  level.Update();
  EXPECT_FLOAT_EQ(cell->alpha, 1.0f);  // t 0
  for (float alpha : expected) {
    SetFrame(375);
    level.Update();
    EXPECT_NEAR(cell->alpha, alpha, 1e-5f);
    EXPECT_EQ(cell->updates, 0);  // the blink holds the tick
  }
  // t 2.0 exactly still blinks.
  SetFrame(125);
  level.Update();
  EXPECT_TRUE(level.frozen);
  EXPECT_EQ(cell->updates, 0);
  // The five frames of 375 ms and the one of 125 ms make 2000 ms; this frame goes beyond that and
  // ends the blink.
  SetFrame(16);
  level.Update();
  EXPECT_FALSE(level.frozen);
  EXPECT_FLOAT_EQ(cell->alpha, 1.0f);
  EXPECT_FALSE(cell->fadeable);
  EXPECT_EQ(cell->updates, 1);  // the normal tick ran in the same frame
  EXPECT_EQ(host.levelStarts, 1);
  // The start is reported once, so a further frame must not repeat it.
  level.Update();
  EXPECT_EQ(host.levelStarts, 1);
  EXPECT_EQ(level.blinkTime, 0.0f);
}

TEST_F(LevelRunTest, PausingWithoutNewObjectsStartsAtOnceAndAPurchaseBlinkEndsInTheShop) {
  LoadLevel();
  level.SetPaused(true);
  EXPECT_FALSE(level.frozen);
  EXPECT_EQ(host.levelStarts, 1);

  ScriptedCell* bought = AddCell();
  level.lastBought = bought;
  level.highlightPending = 1;
  level.PauseWithPurchase(0);
  EXPECT_TRUE(level.frozen);
  Tick(1, 375);
  EXPECT_NEAR(bought->alpha, 0.0f, 1e-5f);
  // 375 and 1700 ms make 2075 ms, past the two seconds of the blink.
  Tick(1, 1700);
  EXPECT_FALSE(level.frozen);
  EXPECT_FLOAT_EQ(bought->alpha, 1.0f);
  EXPECT_EQ(level.lastBought, nullptr);
  EXPECT_EQ(host.shops, 1);
  // Still the one start from the first half of the test: a purchase blink opens the shop instead.
  EXPECT_EQ(host.levelStarts, 1);
}

TEST_F(LevelRunTest, TheLevelEndsAfterAHundredMillisecondsWonOnlyAboveTheGoal) {
  struct Case {
    int16_t aboveGoal;
    bool won;
  } const cases[] = {{0, false}, {1, true}};
  for (const Case& c : cases) {
    LoadLevel();
    // The host outlives each round, so the result of the previous case has to go.
    host.finished.clear();
    level.SetDifficulty(0);
    level.nanny->AwardPoints(static_cast<int16_t>(level.GetGoal() + c.aboveGoal));
    level.allParentsGone = 1;
    Tick(1, 60);
    // 60 and 39 ms leave the timer at 99, one short of the end.
    Tick(1, 39);
    EXPECT_TRUE(host.finished.empty());
    Tick(1, 1);
    EXPECT_EQ(host.finished, std::vector<bool>{c.won}) << c.aboveGoal;
    EXPECT_EQ(level.endTimer, 0);
    EXPECT_NEAR(level.elapsed, 0.1f, 1e-5f);
  }
}

TEST_F(LevelRunTest, ThePrizeIsJudgedAtTheEnd) {
  // The first parent's boy and the parent itself at these moods; the others stay content.
  struct Case {
    int32_t type;
    int32_t value;
    bool usedDustbin;
    int16_t boyMood;
    int16_t parentMood;
    bool kept;
  } const cases[] = {
      {-1, 0, false, 45, 90, false}, {0, 500, false, 45, 90, true}, {0, 501, false, 45, 90, false},
      {1, 45, false, 45, 90, true},  {1, 46, false, 45, 90, false}, {2, 0, false, 1, 1, true},
      {2, 0, false, 0, 90, false},   {2, 0, false, 45, 0, false},   {3, 0, false, 45, 90, true},
      {4, 0, false, 45, 90, true},   {4, 0, true, 45, 90, false},   {5, 0, false, 45, 90, false},
  };
  // Type 0 needs a score of at least the value and type 1 the boy's mood to reach it. Type 2 is
  // lost when either mood is 0, type 4 once the dustbin was used. Types -1 and 5 are not kept.
  for (const Case& c : cases) {
    LoadLevel();
    ASSERT_FALSE(level.parents.empty());
    for (cParent* parent : level.parents) {
      for (int32_t i = 0; i < parent->GetChildCount(); ++i) parent->GetChild(i)->SetMood(90);
    }
    // This must follow the loop above, which sets every child to 90.
    level.parents[0]->GetChild(0)->SetMood(c.boyMood);
    level.parents[0]->SetMood(c.parentMood);
    level.prize = cPrizeObjective{c.type, c.value, 2, 7};
    level.nanny->AwardPoints(500);
    level.nanny->SetUsedDustbin(c.usedDustbin);
    level.allParentsGone = 1;
    Tick(1, 100);
    // The nines show that GetPrize overwrites all four even when there is no prize.
    int32_t type = 9, value = 9, open = 9, typeValue = 9;
    EXPECT_EQ(level.GetPrize(type, value, open, typeValue), c.kept) << c.type << " " << c.value;
    if (c.kept) {
      EXPECT_EQ(type, c.type);
      EXPECT_EQ(typeValue, 7);
    } else {
      EXPECT_EQ(type, -1);
      EXPECT_EQ(value + open + typeValue, 0);
    }
  }
}

TEST_F(LevelRunTest, ElapsedCountsWholeSeconds) {
  LoadLevel();
  // This makes 59.99 s, and the fraction is dropped, not rounded up to 60.
  Tick(5999, 10);
  EXPECT_EQ(level.GetElapsedSeconds(), 59);
}

TEST_F(LevelRunTest, ObjectsHearOfHerMovesEffectsAndSlots) {
  LoadLevel();
  ScriptedCell* cell = AddCell();
  // A last position away from hers makes the next tick see a move.
  level.lastNannyPos = cPoint{-1.0f, -1.0f};
  Tick();
  ASSERT_EQ(cell->moves.size(), 1u);
  EXPECT_EQ(cell->moves[0].x, level.nanny->GetPosition().x);
  Tick();
  EXPECT_EQ(cell->moves.size(), 1u);  // she did not move

  level.nanny->MarkEffectsChanged();
  // Both a move and changed effects are now pending, and the effects win the frame.
  level.lastNannyPos = cPoint{-1.0f, -1.0f};
  Tick();
  EXPECT_EQ(cell->effectCalls, 1);
  EXPECT_EQ(cell->moves.size(), 1u);  // no move in the frame of the effects

  // Taking food changes a slot; the tick passes that on and clears the flag.
  ASSERT_TRUE(level.nanny->TakeFood());
  Tick();
  EXPECT_EQ(cell->changes, 1);
  EXPECT_FALSE(level.nanny->AreSlotsChanged());
}

TEST_F(LevelRunTest, HoverAsksEveryObjectAndTellsTheHost) {
  LoadLevel();
  ScriptedCell* a = AddCell();
  // This second object keeps answering no, which must not cancel the yes of the first.
  AddCell();
  level.SetMousePos(120.0f, 130.0f);
  Tick();
  EXPECT_FALSE(host.hover);
  a->hovered = true;
  Tick();
  EXPECT_TRUE(host.hover);
}

TEST_F(LevelRunTest, TheTintReachesDecorationsObjectsAndTheNanny) {
  LoadLevel();
  ScriptedCell* cell = AddCell();
  // The tint is stored signed, so the colour is cast here and compared unsigned below.
  level.tint = static_cast<int32_t>(0xFF808080u);
  level.ApplyColor();
  EXPECT_EQ(cell->color, 0xFF808080u);
  EXPECT_EQ(level.graphs[0].sprite->vertices[0].color, 0xFF808080u);
  EXPECT_EQ(level.nanny->GetSprite()->vertices[0].color, 0xFF808080u);
}

TEST_F(LevelRunTest, ALevelThatFailedToLoadIsNotPlayed) {
  LoadLevel();
  WriteText("broken.xml", "<LEVEL><NANNY File=\"none.xml\"/></LEVEL>");
  ASSERT_FALSE(level.Load("broken.xml"));
  ScriptedCell* kept = AddCell();
  // The cell would answer a pick, so zero picks show that the click stopped at the level.
  kept->pickCode = 1;
  level.actionQueue.clear();
  Tick(10, 16);
  EXPECT_EQ(kept->updates, 0);
  EXPECT_EQ(level.elapsed, 0.0f);
  level.Draw();
  EXPECT_EQ(kept->draws, 0);
  level.OnMouseUp(0, 120, 130);
  EXPECT_EQ(kept->picks, 0);
  EXPECT_TRUE(level.actionQueue.empty());
}

}  // namespace
