// Her walk along a path, her figures, the action state.
#include <gtest/gtest.h>

#include "characters/child.h"
#include "characters/nanny_fixture.h"

namespace nannytest {
namespace {

TEST_F(NannyTest, AnOvershootingStepStopsOnTheNodeAndLosesTheRest) {
  auto nanny = MakeNanny(100, 100);
  // The path begins with the node she stands on; the corner is 10 pixels below it.
  std::vector<cWaypoint*> path = {nanny->GetWaypoint(), Node(100, 110), Node(200, 110)};
  nanny->WalkPath(path);
  // 140 px/s for 100 ms is 14 px: 4 px past the corner.
  Frames(*nanny, 1, 100);
  EXPECT_EQ(nanny->GetPosition().x, 100.0f);
  EXPECT_EQ(nanny->GetPosition().y, 110.0f);
  EXPECT_EQ(nanny->GetWaypoint(), path[1]);
  // She turns to the next leg in the same frame in which she reaches the corner.
  EXPECT_EQ(nanny->GetDirection(), kFaceRight);
  Frames(*nanny, 1, 100);
  // A full step of 14 from the corner. Had the 4 pixels left over been carried on, she would be at
  // 118.
  EXPECT_FLOAT_EQ(nanny->GetPosition().x, 114.0f);
  EXPECT_EQ(nanny->GetPosition().y, 110.0f);
  EXPECT_EQ(nanny->GetState(), kNannyWalking);
}

struct DirectionCase {
  cPoint to;
  int32_t direction;
  const char* figure;
};

TEST_F(NannyTest, TheFirstLegChoosesHerFacingAndFigure) {
  const DirectionCase cases[] = {
      {{100, 150}, kFaceDown, "Down"},   // same x, lower on the screen
      {{100, 50}, kFaceUp, "Up"},        // same x, higher
      {{100, 100}, kFaceUp, "Up"},       // the same point: not lower, so up
      {{150, 150}, kFaceRight, "Right"}, // any x difference decides left or right
      {{50, 100}, kFaceLeft, "Left"},
  };
  StartServices();
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(c.figure);
    auto fresh = std::make_unique<cNanny>();
    // A new nanny for each row, so facing and figure cannot be left over from the row before.
    ASSERT_TRUE(fresh->Load("Nanny.xml"));
    fresh->SetWaypoint(Node(100, 100));
    std::vector<cWaypoint*> path = {fresh->GetWaypoint(), Node(c.to.x, c.to.y)};
    fresh->WalkPath(path);
    // No frame has run yet: WalkPath itself sets state, facing and figure.
    EXPECT_EQ(fresh->GetState(), kNannyWalking);
    EXPECT_EQ(fresh->GetDirection(), c.direction);
    EXPECT_EQ(Shown(*fresh), FigureFile(c.figure));
    // She is not moved to the first node.
    EXPECT_EQ(fresh->GetPosition().x, 100.0f);
  }
}

TEST_F(NannyTest, ThePathsEndLeavesHerArrivedWithTheWalkingFigure) {
  auto nanny = MakeNanny(100, 100);
  std::vector<cWaypoint*> path = {nanny->GetWaypoint(), Node(40, 100)};
  nanny->WalkPath(path);
  Frames(*nanny, 4, 100);  // 56 of the 60 px
  EXPECT_EQ(nanny->GetState(), kNannyWalking);
  // The fifth step has 4 pixels left to go and is cut off at the last node.
  Frames(*nanny, 1, 100);
  EXPECT_EQ(nanny->GetState(), kNannyArrived);
  EXPECT_EQ(nanny->GetPosition().x, 40.0f);
  EXPECT_EQ(nanny->GetWaypoint(), path[1]);
  EXPECT_EQ(Shown(*nanny), FigureFile("Left"));
  EXPECT_EQ(nanny->GetSprite()->item.orderKey, 500);
}

TEST_F(NannyTest, APathOfFewerThanTwoNodesIsIgnored) {
  auto nanny = MakeNanny(100, 100);
  std::vector<cWaypoint*> one = {nanny->GetWaypoint()};
  std::vector<cWaypoint*> none;
  nanny->WalkPath(one);
  // An empty path has no first node to read, so it must be turned away before any element is
  // touched.
  nanny->WalkPath(none);
  EXPECT_EQ(nanny->GetState(), kNannyIdle);
  Frames(*nanny, 3, 100);
  EXPECT_EQ(nanny->GetState(), kNannyIdle);
  EXPECT_EQ(nanny->GetPosition().x, 100.0f);
  EXPECT_EQ(nanny->GetPosition().y, 100.0f);
  EXPECT_EQ(Shown(*nanny), FigureFile("Idle"));
}

TEST_F(NannyTest, ASlowingBonusStillLetsHerWalkOnePixelASecond) {
  auto nanny = MakeNanny(100, 100);
  // 140 - 500 would be -360 and send her backwards; the speed used stops at 1 pixel a second,
  // although GetSpeedBonus still reports the full -500.
  AddEffect(*nanny, false, -500, 100000);
  EXPECT_EQ(nanny->GetSpeedBonus(), -500);
  std::vector<cWaypoint*> path = {nanny->GetWaypoint(), Node(100, 102)};
  nanny->WalkPath(path);
  Frames(*nanny, 1, 1000);
  EXPECT_FLOAT_EQ(nanny->GetPosition().y, 101.0f);
  // This step ends exactly on the node at 102, and reaching it without overshooting counts as
  // arriving.
  Frames(*nanny, 1, 1000);
  EXPECT_EQ(nanny->GetState(), kNannyArrived);
}

TEST_F(NannyTest, TheLullabyEndsInIdleWithTheSlotsMarkedChanged) {
  auto nanny = MakeNanny();
  // Set before the state, because entering kNannyAction shows the figure at once; false chooses
  // LAction.
  nanny->SetActionAnim(false);
  nanny->SetState(kNannyAction);
  EXPECT_EQ(Shown(*nanny), FigureFile("LAction"));
  nanny->SetSlotsChanged(false);
  // 29 frames make 2900 of the 3000 ms in LullabyTime, so the action must still be running; the
  // next frame completes it.
  Frames(*nanny, 29, 100);
  EXPECT_EQ(nanny->GetState(), kNannyAction);
  Frames(*nanny, 1, 100);
  EXPECT_EQ(nanny->GetState(), kNannyIdle);
  EXPECT_EQ(Shown(*nanny), FigureFile("Idle"));
  EXPECT_TRUE(nanny->AreSlotsChanged());
  // No bird was set for this lullaby, so its end pays nothing.
  EXPECT_EQ(nanny->GetScore(), 0);
}

TEST_F(NannyTest, ALullabyForOneBirdPaysTheSleepService) {
  auto nanny = MakeNanny();
  cChild bird;
  nanny->SetLullabyChild(&bird);
  nanny->SetState(kNannyAction);
  EXPECT_EQ(Shown(*nanny), FigureFile("Action"));
  Frames(*nanny, 1, 3000);
  EXPECT_EQ(nanny->GetState(), kNannyIdle);
  // SleepScore is 15 and this is the first award, so the combo multiplies it by 1.
  EXPECT_EQ(nanny->GetScore(), 15);
  EXPECT_EQ(nanny->GetAwardKind(), 3);
  EXPECT_EQ(bird.GetState(), kChildSleeping);
}

TEST_F(NannyTest, WithExtraTheLullabyForOneBirdIsOverAtOnceAndPaysNothing) {
  auto nanny = MakeNanny();
  AddEffect(*nanny, false, 0, 100000, true);
  cChild bird;
  nanny->SetLullabyChild(&bird);
  nanny->SetState(kNannyAction);
  // The state is already idle again when SetState returns, before any Update.
  EXPECT_EQ(nanny->GetState(), kNannyIdle);
  EXPECT_EQ(bird.GetState(), kChildSleeping);
  EXPECT_EQ(Shown(*nanny), FigureFile("Idle"));
  // A whole lullaby's time passes to show that no payment follows later either.
  Frames(*nanny, 1, 3000);
  EXPECT_EQ(nanny->GetScore(), 0);

  // Without a bird the timed action runs, and her figure stays as it was.
  nanny->SetLullabyChild(nullptr);
  nanny->SetState(kNannyAction);
  EXPECT_EQ(nanny->GetState(), kNannyAction);
  EXPECT_EQ(Shown(*nanny), FigureFile("Idle"));
  Frames(*nanny, 1, 3000);
  EXPECT_EQ(nanny->GetState(), kNannyIdle);
}

TEST_F(NannyTest, OnlyKindFiveTakesThePendingEvent) {
  auto nanny = MakeNanny();
  nanny->SetEvent(303);
  // Asking with another kind returns 0 and leaves the event pending; taking it with 5 clears it,
  // so the second time gives 0.
  EXPECT_EQ(nanny->TakeEvent(4), 0);
  EXPECT_EQ(nanny->TakeEvent(5), 303);
  EXPECT_EQ(nanny->TakeEvent(5), 0);
}

}  // namespace
}  // namespace nannytest
