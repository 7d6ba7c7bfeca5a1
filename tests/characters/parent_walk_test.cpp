// The parent's walks in and out, its children beside it, its states and its mood.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "characters/parent_fixture.h"
#include "graphics/animation.h"
#include "graphics/sprite.h"

namespace parenttest {
namespace {

// Drives a parent through its walks, states and mood by stepping the clock and calling Update.
// SetPosition fixes the point where it will stand, and SetState then puts it beyond the left edge
// and starts the walk in, so the position has to come first. Leaving works the other way round:
// SetState only starts the walk, and GetState keeps the old state until the parent is out of
// sight. SeatAt does the whole way in for tests that begin with a standing parent. Children count
// towards the walking distance only while they are with the parent, which is why several tests
// first set one to kChildIdle.
std::string ShownBy(const cParent& parent) {
  const cAnimation* animation = parent.GetSprite()->GetAnimation();
  return animation ? animation->fileName : "";
}

TEST_F(ParentTest, ItWalksInFromBeyondTheLeftEdgeAndStopsAtItsPoint) {
  auto parent = MakeParent();
  parent->SetPosition(100.0f, 200.0f);
  parent->SetState(kParentAtGive);
  // Its own width and its two children's, and its distance from the edge.
  EXPECT_EQ(parent->GetPosition().x, -240.0f);
  EXPECT_TRUE(parent->IsFacingRight());
  EXPECT_EQ(ShownBy(*parent), "Gfx/Parent/WalkR.ani");
  EXPECT_EQ(Plays("SoundIn"), 1);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(parent->GetChild(i)->GetState(), kChildWalking);
  WalkToPoint(*parent);
  // The walk ends exactly on the point, without overshooting by part of a step, so an exact
  // comparison holds.
  EXPECT_EQ(parent->GetPosition().x, 100.0f);
  EXPECT_EQ(parent->GetState(), kParentAtGive);
  EXPECT_EQ(ShownBy(*parent), "Gfx/Parent/Stand.ani");
  for (int i = 0; i < 2; ++i) EXPECT_EQ(parent->GetChild(i)->GetState(), kChildWithParent);
  EXPECT_EQ(parent->CountChildrenWaiting(), 2);
}

TEST_F(ParentTest, ChildrenStandInTwoRowsBesideIt) {
  test::WriteFile("Three.xml", ParentXml("Width=\"60\" Height=\"80\" Mood=\"90\" TakeStatus=\"1000\" "
                                         "GiveStatus=\"1000\" X=\"0\" Y=\"0\"",
                                         "<KINDER File=\"Kinder.xml\"/><KINDER File=\"Kinder.xml\"/>"
                                         "<KINDER File=\"Kinder.xml\"/>"));
  auto parent = MakeParent("Three.xml");
  EXPECT_TRUE(parent->SetPosition(100.0f, 200.0f));
  // Row at two thirds of the 90 px frame; the third child half its width higher, from x + width again.
  const cPoint expected[] = {{180.0f, 260.0f}, {220.0f, 260.0f}, {180.0f, 240.0f}};
  for (int i = 0; i < 3; ++i) {
    // The row lies at 200 + 90 x 2 / 3 = 260. The first centre is 100 + 60 + 20 = 180 and the next
    // is 40 further, at 220; the third child starts again at 180, 20 higher.
    EXPECT_EQ(parent->GetChild(i)->GetPosition().x, expected[i].x) << i;
    EXPECT_EQ(parent->GetChild(i)->GetPosition().y, expected[i].y) << i;
    // Behind the parent, whose key counts a third of its frame lower.
    EXPECT_GT(parent->GetChild(i)->GetSprite()->item.orderKey, parent->GetSprite()->item.orderKey);
  }
  // A child in a nest leaves a gap-free row and makes the answer false.
  parent->GetChild(0)->SetState(kChildIdle);
  EXPECT_FALSE(parent->LayoutChildren());
  // The two remaining children move up into the first two places, 180 and 220.
  EXPECT_EQ(parent->GetChild(1)->GetPosition().x, 180.0f);
  EXPECT_EQ(parent->GetChild(2)->GetPosition().x, 220.0f);
}

TEST_F(ParentTest, AtTheGivePointAMoodThatRunsOutSendsItAway) {
  test::WriteFile("Sad.xml", ParentXml("Width=\"60\" Height=\"80\" Mood=\"2\" TakeStatus=\"100\" "
                                       "GiveStatus=\"100\" X=\"0\" Y=\"0\"",
                                       "<KINDER File=\"Kinder.xml\"/><KINDER File=\"Kinder.xml\"/>"));
  auto parent = MakeParent("Sad.xml");
  SeatAt(*parent, 100.0f, 200.0f);
  // A mood of 2 is already low enough for the evil sprite as soon as it stands.
  EXPECT_EQ(ShownBy(*parent), "Gfx/Parent/Evil.ani");
  // One child went into a nest; the other is still beside it when its mood ends.
  parent->GetChild(0)->SetState(kChildIdle);
  Frames(*parent, 2, 100);
  // Two frames of 100 ms at 100 ms a point use up the mood of 2. The parent then turns to leave
  // without any call to SetState.
  EXPECT_EQ(parent->GetMood(), 0);
  EXPECT_FALSE(parent->IsFacingRight());
  EXPECT_EQ(parent->GetState(), kParentAtGive);
  EXPECT_EQ(parent->GetChild(1)->GetState(), kChildWalking);
  EXPECT_TRUE(parent->WantsChildrenBack());
  // The count is of the children it walks out with, not of those in nests: one here, two when both
  // are still beside it. Reading it resets it to zero.
  EXPECT_EQ(parent->TakeGivenCount(), 1);
  EXPECT_EQ(parent->TakeGivenCount(), 0);
  // Out of sight: its own width, one child's, and where it stood.
  EXPECT_EQ(parent->GetWalkTarget().x, -200.0f);
  WalkToPoint(*parent);
  EXPECT_EQ(parent->GetState(), kParentGone);
  EXPECT_EQ(parent->GetChild(1)->GetState(), kChildWithParent);
}

TEST_F(ParentTest, AtTheTakePointItWaitsAtMoodZero) {
  test::WriteFile("Sad.xml", ParentXml("Width=\"60\" Height=\"80\" Mood=\"2\" TakeStatus=\"100\" "
                                       "GiveStatus=\"100\" X=\"0\" Y=\"0\"",
                                       "<KINDER File=\"Kinder.xml\"/>"));
  auto parent = MakeParent("Sad.xml");
  parent->GetChild(0)->SetState(kChildIdle);
  SeatAt(*parent, 100.0f, 200.0f, kParentAtTake);
  // Only its own width: the child is in the nursery.
  EXPECT_TRUE(parent->IsAtPoint());
  Frames(*parent, 10, 100);
  // Ten frames would cost ten points, but the mood stops at 0, and at the take point that does not
  // start a walk out.
  EXPECT_EQ(parent->GetMood(), 0);
  EXPECT_EQ(parent->GetState(), kParentAtTake);
  EXPECT_TRUE(parent->IsFacingRight());
  EXPECT_TRUE(parent->IsAtPoint());
}

TEST_F(ParentTest, TheTakeWalkCountsOnlyTheChildrenWithIt) {
  auto parent = MakeParent();
  parent->GetChild(0)->SetState(kChildIdle);
  parent->SetPosition(100.0f, 200.0f);
  parent->SetState(kParentAtTake);
  // 60 + 40 + 100 = 200: the idle child adds no width, and the walk leaves its state alone.
  EXPECT_EQ(parent->GetPosition().x, -200.0f);
  EXPECT_EQ(parent->GetChild(0)->GetState(), kChildIdle);
  EXPECT_EQ(parent->GetChild(1)->GetState(), kChildWalking);
  EXPECT_EQ(Plays("SoundIn"), 0);
}

TEST_F(ParentTest, LeavingTheTakePointEndsInStateSeven) {
  auto parent = MakeParent();
  SeatAt(*parent, 100.0f, 200.0f, kParentAtTake);
  parent->SetState(kParentGoneWithChildren);
  // The new state is only the goal of the walk; until the parent is out of sight it still reports
  // the take point.
  EXPECT_EQ(parent->GetState(), kParentAtTake);
  EXPECT_EQ(parent->GetWalkTarget().x, -240.0f);
  // Children that leave from the take point are not counted, although both walk out with it.
  EXPECT_EQ(parent->TakeGivenCount(), 0);
  WalkToPoint(*parent);
  EXPECT_EQ(parent->GetState(), kParentGoneWithChildren);
}

TEST_F(ParentTest, ASecondLeaveWhileWalkingOutKeepsTheWalkAndTheCount) {
  auto parent = MakeParent();
  SeatAt(*parent, 100.0f, 200.0f);
  parent->SetState(kParentGone);
  Frames(*parent, 3, 16);
  // The parent has moved off x 100 by now, so working out the target again would give another
  // value than -(60 + 2 x 40 + 100) = -240. Counting the children again would spoil the 2 below.
  parent->SetState(kParentGone);
  EXPECT_EQ(parent->GetWalkTarget().x, -240.0f);
  EXPECT_EQ(parent->TakeGivenCount(), 2);
}

TEST_F(ParentTest, TheHighlightOnlyTakesWhileItStands) {
  auto parent = MakeParent();
  parent->SetPosition(100.0f, 200.0f);
  parent->SetState(kParentAtGive);
  parent->SetHighlight(true);
  EXPECT_FALSE(parent->IsHighlighted());
  WalkToPoint(*parent);
  parent->SetHighlight(true);
  EXPECT_TRUE(parent->IsHighlighted());
  // Starting to leave clears the highlight at once, without waiting for the end of the walk.
  parent->SetState(kParentGone);
  EXPECT_FALSE(parent->IsHighlighted());
}

TEST_F(ParentTest, AGainSendsHeartsAndItsSoundALossIsQuiet) {
  auto parent = MakeParent();
  SeatAt(*parent, 100.0f, 200.0f);
  parent->ChangeMood(25);
  EXPECT_EQ(parent->GetHeartCount(), 2u);
  // 90 + 25 would be 115; the mood stops at 100.
  EXPECT_EQ(parent->GetMood(), 100);
  EXPECT_EQ(Plays("SoundMoodUp"), 1);
  parent->ChangeMood(-5);
  EXPECT_EQ(parent->GetMood(), 95);
  EXPECT_EQ(parent->GetHeartCount(), 2u);
  // The one play is still that of the gain, so the loss started neither sound.
  EXPECT_EQ(Plays("SoundMoodUp") + Plays("SoundMoodDown"), 1);
  // Hearts live two seconds.
  Frames(*parent, 21, 100);
  // 21 frames of 100 ms make 2100 ms, just past their life.
  EXPECT_EQ(parent->GetHeartCount(), 0u);
}

TEST_F(ParentTest, ChangeMoodKeepsOneToAHundred) {
  struct {
    int16_t from, delta, to;
  } const cases[] = {{0, 20, 1}, {90, 20, 100}, {15, -20, 1}, {50, -10, 40}, {50, 1, 51}};
  auto parent = MakeParent();
  for (const auto& c : cases) {
    parent->SetMood(c.from);
    // A loss stops at 1, as with 15 - 20, while SetMood can set 0. From 0 even a gain of 20 gives
    // only 1, not 20.
    parent->ChangeMood(c.delta);
    EXPECT_EQ(parent->GetMood(), c.to) << c.from << " " << c.delta;
  }
}

TEST_F(ParentTest, TheMoodIconShowsTheMoodsFace) {
  struct {
    int16_t mood;
    int32_t frame;
  } const cases[] = {{100, 4}, {120, 4}, {99, 4}, {79, 3}, {19, 0}, {0, 0}};
  auto parent = MakeParent();
  for (const auto& c : cases) {
    parent->SetMood(c.mood);
    // The cases fit five faces of 20 points each: 79 / 20 gives 3 and 19 / 20 gives 0. From 100 up
    // the result is held at the last face, 4.
    EXPECT_EQ(parent->GetMoodIcon()->animator.frame, c.frame) << c.mood;
  }
}

TEST_F(ParentTest, FallingPastAFaceStartsThePulseWithTheMoodDownSound) {
  test::WriteFile("P.xml", ParentXml("Width=\"60\" Height=\"80\" Mood=\"80\" TakeStatus=\"100\" "
                                     "GiveStatus=\"100\" X=\"0\" Y=\"0\""));
  auto parent = MakeParent("P.xml");
  SeatAt(*parent, 100.0f, 200.0f);
  Frames(*parent, 1, 100);
  // The decay counts from the arrival, not from the walk in: one frame of 100 ms costs one point.
  // 80 is the lowest mood of face 4, so this single point changes the face.
  EXPECT_EQ(parent->GetMood(), 79);
  EXPECT_EQ(parent->GetMoodIcon()->animator.frame, 3);
  EXPECT_EQ(Plays("SoundMoodDown"), 1);
}

// The aura slows the decay; nonsense factors count as none.
TEST_F(ParentTest, TheAuraFactorDividesTheDecay) {
  struct {
    float factor;
    float kept;
    int16_t moodAfter;  // after 1000 ms at 100 ms a point from 90
  } const cases[] = {{2.0f, 2.0f, 85},
                     {1.0f, 1.0f, 80},
                     {0.0f, 1.0f, 80},
                     {-3.0f, 1.0f, 80},
                     {std::numeric_limits<float>::quiet_NaN(), 1.0f, 80},
                     {std::numeric_limits<float>::infinity(), 1.0f, 80}};
  test::WriteFile("P.xml", ParentXml("Width=\"60\" Height=\"80\" Mood=\"90\" TakeStatus=\"100\" "
                                     "GiveStatus=\"100\" X=\"0\" Y=\"0\""));
  for (const auto& c : cases) {
    auto parent = MakeParent("P.xml");
    SeatAt(*parent, 100.0f, 200.0f);
    // Zero, negative, NaN and infinite factors are replaced by 1 when set, so the decay never has
    // to divide by them.
    parent->SetAuraFactor(c.factor);
    EXPECT_EQ(parent->GetAuraFactor(), c.kept) << c.factor;
    Frames(*parent, 10, 100);
    // 1000 ms at 100 ms a point costs 10 points, 90 to 80. A factor of 2 makes each point last 200
    // ms, so only 5 are lost.
    EXPECT_EQ(parent->GetMood(), c.moodAfter) << c.factor;
  }
}

TEST_F(ParentTest, TheArrivalComesWithItsTime) {
  auto parent = MakeParent();
  parent->SetArrivalTime(1000);
  StepClock(400);
  // Each tick counts 400 ms: two make 800, short of the 1000, and the third reaches 1200. A
  // further tick changes nothing.
  parent->TickArrival();
  parent->TickArrival();
  EXPECT_EQ(parent->GetState(), kParentNotArrived);
  parent->TickArrival();
  EXPECT_EQ(parent->GetState(), kParentArrived);
  parent->TickArrival();
  EXPECT_EQ(parent->GetState(), kParentArrived);
}

TEST_F(ParentTest, TheReactionSoundTellsHowItLeaves) {
  auto parent = MakeParent();
  parent->PlayReactionSound(false);
  parent->PlayReactionSound(true);
  // The same call with true now picks SoundBadOut, because the mood is 0; before, at 90, it picked
  // SoundNormalOut.
  parent->SetMood(0);
  parent->PlayReactionSound(true);
  EXPECT_EQ(Plays("SoundGetChild"), 1);
  EXPECT_EQ(Plays("SoundNormalOut"), 1);
  EXPECT_EQ(Plays("SoundBadOut"), 1);
}

TEST_F(ParentTest, ItPicksTheChildStandingUnderThePoint) {
  auto parent = MakeParent();
  SeatAt(*parent, 100.0f, 200.0f);
  // Children of 40 centred at 180 and 220, row y 260; edges count.
  EXPECT_EQ(parent->ChildAt(160.0f, 240.0f), parent->GetChild(0));
  EXPECT_EQ(parent->ChildAt(230.0f, 280.0f), parent->GetChild(1));
  EXPECT_EQ(parent->ChildAt(159.0f, 260.0f), nullptr);
  parent->GetChild(0)->SetState(kChildIdle);
  // The point is still inside the idle child's old place. The other child has not moved up either,
  // since the row is only closed when it is laid out again.
  EXPECT_EQ(parent->ChildAt(170.0f, 260.0f), nullptr);
}

}  // namespace
}  // namespace parenttest
