/*
 * Runs birds through their wishes on a clock stepped by hand: a wish waits in the queue, opens
 * with a bubble, is served or runs out, and gives way to the next. Opening and serving change the
 * bird's state, mood, sounds and events, which are read back after each step. The tests play the
 * nest's part through Serve. Times count in whole frames of 100 ms unless a test asks for another
 * step, and a wish with a time of 0 opens on the first Update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "characters/child_fixture.h"

namespace {

using childtest::ChildTest;
using childtest::KinderXml;

// What a nest does when it serves the current wish.
void Serve(cChild& child, int32_t state) {
  // The wish is fetched before SetState and cleared after it, so the bird still has its open wish
  // while it changes state and can judge whether it was served in time.
  cWish* wish = child.GetCurrentWish();
  child.SetState(state);
  wish->type = kWishNone;
  wish->shown = false;
}

TEST_F(ChildTest, SleepsFiveSecondsInTheNestThenWantsHome) {
  auto child = MakeChild();
  // After 49 frames the sleep wish is one frame short of its 5000 ms; the next frame opens it.
  Run(*child, 4900);
  EXPECT_EQ(child->GetCurrentWish()->type, kWishNone);
  ForgetBirdSounds();
  Run(*child, 100);
  EXPECT_EQ(child->GetState(), kChildWish);
  EXPECT_EQ(child->GetCurrentWish()->type, kWishSleep);
  EXPECT_TRUE(child->GetCurrentWish()->shown);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"SoundWishAppear"});
  EXPECT_EQ(child->TakeEvent(1), 11);

  Serve(*child, kChildSleeping);
  EXPECT_EQ(Shown(child->GetSprite()), "Kid/SpriteSleep.ani");
  Run(*child, 3000);
  EXPECT_EQ(child->GetState(), kChildIdle);
  EXPECT_EQ(child->TakeEvent(4), 13);
  // The go-home wish waits 0 ms and, with the parent away, stays hidden and calls it back.
  cParent parent;
  // The parent has to be away and known to the bird before the go-home wish opens, since opening
  // it is what calls the parent back.
  parent.SetState(kParentAway);
  child->SetParent(&parent);
  Run(*child, 100);
  EXPECT_EQ(child->GetCurrentWish()->type, kWishParent);
  EXPECT_FALSE(child->GetCurrentWish()->shown);
  EXPECT_EQ(parent.GetState(), kParentComing);
  EXPECT_TRUE(child->GetWishQueue().empty());
}

// The serve time is 3000 ms. Food after 1000 ms or water after 2900 ms lifts the mood from 50 to
// 70, but food after 3200 ms leaves it at 50. A play wish brings no gain even when served at once.
TEST_F(ChildTest, ServingBeforeTheServeTimeRunsOutLiftsTheMood) {
  struct Case {
    const char* wish;
    int32_t state;
    int waitMs;
    int16_t mood;
  } const cases[] = {
      {"eat", kChildEating, 1000, 70},  {"eat", kChildEating, 3200, 50},
      {"drink", kChildDrinking, 2900, 70}, {"play", kChildIdle, 100, 50},
  };
  for (const Case& c : cases) {
    auto child = MakeChild(KinderXml(std::string("<WISH Type=\"") + c.wish + "\" Time=\"0\"/>"));
    child->SetMood(50);
    child->SetFactors(1e9f, 1.0f);  // no decay
    Run(*child, 100);
    ASSERT_EQ(child->GetState(), kChildWish) << c.wish;
    // The first 100 ms opened the wish and are part of waitMs, so they are taken off here.
    Run(*child, c.waitMs - 100);
    Serve(*child, c.state);
    EXPECT_EQ(child->GetMood(), c.mood) << c.wish << " " << c.waitMs;
  }
  // A sleep wish adds 30.
  auto child = MakeChild();
  child->SetMood(50);
  child->SetFactors(1e9f, 1.0f);
  // The default sleep wish needs its full 5000 ms to open.
  Run(*child, 5000);
  Serve(*child, kChildSleeping);
  EXPECT_EQ(child->GetMood(), 80);
}

TEST_F(ChildTest, EatingShowsTheFourPicturesThenIdles) {
  auto child = MakeChild(KinderXml("<WISH Type=\"eat\" Time=\"0\"/>"), 250);
  Run(*child, 250);
  Serve(*child, kChildEating);
  std::vector<int32_t> frames;
  for (int i = 0; i < 8; ++i) {
    child->Update();
    frames.push_back(child->GetFoodSprite()->animator.frame);
  }
  // EatTime of 2000 ms over four pictures is 500 ms each, or two frames of 250 ms. The first
  // change comes on the second Update, and at 2000 ms the picture stays on 3 instead of running
  // past the end.
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 1, 2, 2, 3, 3, 3}));
  EXPECT_EQ(child->GetState(), kChildIdle);
  EXPECT_EQ(child->TakeEvent(1), 10);
}

TEST_F(ChildTest, UnservedPlayWishCostsTwentyAndTheNextStartsSilently) {
  // The loss of 20 stops at 1, so 20 and 5 both end there. Only decay takes the mood to 0.
  const std::pair<int16_t, int16_t> moods[] = {{50, 30}, {21, 1}, {20, 1}, {5, 1}};
  for (const auto& [before, after] : moods) {
    auto child = MakeChild(KinderXml("<WISH Type=\"play\" Time=\"0\"/><WISH Type=\"eat\" Time=\"1000\"/>"));
    child->SetFactors(1e9f, 1.0f);
    Run(*child, 100);
    ASSERT_EQ(child->GetCurrentWish()->type, kWishPlay);
    EXPECT_EQ(child->GetServeTime(), 0);
    child->SetMood(before);
    // The play wish's own event is taken and its sounds forgotten, so what is found afterwards can
    // come only from the change to the next wish.
    child->TakeEvent(1);
    ForgetBirdSounds();
    Run(*child, 1000);
    EXPECT_EQ(child->GetCurrentWish()->type, kWishEat);
    EXPECT_TRUE(child->GetCurrentWish()->shown);
    EXPECT_EQ(child->GetMood(), after) << before;
    // The fall from 50 to 30 crosses a face and a new bubble opens, yet neither is heard.
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(child->TakeEvent(1), 0);
    EXPECT_EQ(child->GetServeTime(), 0);
    EXPECT_EQ(child->GetHearts().size(), 0u);
  }
}

TEST_F(ChildTest, DecayToZeroDropsTheQueueForTheGoHomeWish) {
  auto child = MakeChild(KinderXml("<WISH Type=\"eat\" Time=\"0\"/><WISH Type=\"drink\"/><WISH Type=\"play\"/>"));
  cParent parent;
  parent.SetState(kParentAway);
  child->SetParent(&parent);
  Run(*child, 100);
  // One point is left, so the next second of decay reaches 0. That drops drink, play and sleep
  // from the queue and makes going home the current wish.
  child->SetMood(1);
  ForgetBirdSounds();
  Run(*child, 1000);
  EXPECT_EQ(child->GetMood(), 0);
  EXPECT_EQ(child->GetCurrentWish()->type, kWishParent);
  EXPECT_FALSE(child->GetCurrentWish()->shown);
  EXPECT_TRUE(child->GetWishQueue().empty());
  EXPECT_EQ(parent.GetState(), kParentComing);
  EXPECT_EQ(Shown(child->GetSprite()), "Kid/SpriteCry.ani");
  EXPECT_EQ(Sounds(), std::vector<std::string>{"SoundCry"});
  // It cries every CryInterval while it waits, and the mood stays 0.
  ForgetBirdSounds();
  // With a CryInterval of 500 ms, 1200 ms has room for cries at 500 and 1000.
  Run(*child, 1200);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"SoundCry", "SoundCry"}));
  EXPECT_EQ(child->GetMood(), 0);
}

TEST_F(ChildTest, ServedBubbleFadesAndGoesWithItsWish) {
  auto child = MakeChild(KinderXml("<WISH Type=\"play\" Time=\"0\"/><WISH Type=\"eat\" Time=\"600\"/>"));
  g_Render->GetLayer(8, true, true);
  Run(*child, 400);
  EXPECT_EQ(child->GetFadeInTime(), 200);
  // Served with 200 ms of fade-in left: 300 ms of fade-out from alpha 0.6.
  child->FadeWishBubble();
  // The fade-out starts from where the fade-in stood. Of 500 ms, 200 were left, so 300 ms of
  // fade-out remain and the alpha is 300 / 500 = 0.6, or 153 of 255.
  EXPECT_EQ(child->GetFadeOutTime(), 300);
  EXPECT_EQ(child->GetFadingBubble()->vertices[0].color >> 24, 153u);
  Serve(*child, kChildIdle);
  // The next wish starts within the fade: its start deletes the fading bubble and ends the fade.
  Run(*child, 300);
  // The play wish opened at 100 ms and the eat wish follows 600 ms later, at 700 ms, which is
  // where this run ends.
  EXPECT_EQ(child->GetCurrentWish()->type, kWishEat);
  EXPECT_EQ(child->GetFadingBubble(), nullptr);
  // Both draws must cope with a fading bubble that is already gone.
  child->Draw();
  child->DrawWishFade();
}

TEST_F(ChildTest, PlayWishRunningOutEndsItsFadeToo) {
  auto child = MakeChild(KinderXml("<WISH Type=\"play\" Time=\"0\"/><WISH Type=\"eat\" Time=\"200\"/>"));
  Run(*child, 100);
  child->FadeWishBubble();
  ASSERT_NE(child->GetFadingBubble(), nullptr);
  // Serve is not called here, so the play wish is still open when the eat wish's 200 ms are up,
  // and this change of wish must end the fade as well.
  Run(*child, 200);
  EXPECT_EQ(child->GetCurrentWish()->type, kWishEat);
  EXPECT_EQ(child->GetFadingBubble(), nullptr);
  child->DrawWishFade();
}

TEST_F(ChildTest, CapBringsAFarWishWithinFiveSeconds) {
  auto child = MakeChild(KinderXml("<WISH Type=\"eat\" Time=\"900000\"/>"));
  Run(*child, 1000);
  child->CapNextWishDelay();
  // A wish's time counts from the start of its wait, so five seconds from now is the 1000 ms
  // already waited plus 5000. The second call finds it within the limit and changes nothing.
  EXPECT_EQ(child->GetWishQueue().front().time, 6000);
  child->CapNextWishDelay();
  EXPECT_EQ(child->GetWishQueue().front().time, 6000);
}

TEST_F(ChildTest, FactorsOfZeroOrBelowOrNotFiniteCountAsOne) {
  const float bad[] = {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity()};
  for (float factor : bad) {
    auto child = MakeChild();
    child->SetFactors(factor, factor);
    Run(*child, 5000);
    Serve(*child, kChildSleeping);
    // With a factor of one the sleep lasts the full 3000 ms: still asleep at 2900, idle at 3000.
    Run(*child, 2900);
    EXPECT_EQ(child->GetState(), kChildSleeping) << factor;
    Run(*child, 100);
    EXPECT_EQ(child->GetState(), kChildIdle) << factor;
  }
  // A sleep factor of 2 halves the sleep; a decay divisor of 2 halves the loss.
  auto child = MakeChild(KinderXml("<WISH Type=\"eat\" Time=\"0\"/>"));
  // The first factor divides the decay and the second the sleep. The wish opens at 100 ms, and the
  // 4100 ms after it hold two losses at 2000 ms each, so 100 becomes 98.
  child->SetFactors(2.0f, 2.0f);
  Run(*child, 4200);
  EXPECT_EQ(child->GetMood(), 98);
}

TEST_F(ChildTest, SungToStopsTheDecayUntilTheSleepEnds) {
  auto child = MakeChild(KinderXml("<WISH Type=\"eat\" Time=\"0\"/>"));
  child->SetBeingSungTo();
  // Three seconds with an open wish would otherwise cost three points.
  Run(*child, 3000);
  EXPECT_EQ(child->GetMood(), 100);
  Serve(*child, kChildEating);
  Run(*child, 2000);
  Run(*child, 5000);  // the sleep wish
  Serve(*child, kChildSleeping);
  EXPECT_FALSE(child->IsBeingSungTo());
  // A lullaby for a bird that already sleeps: the flag goes when the sleep ends.
  child->SetBeingSungTo();
  Run(*child, 3000);
  EXPECT_EQ(child->GetState(), kChildIdle);
  EXPECT_FALSE(child->IsBeingSungTo());
}

// The kind chooses how an event is reported. Kind 1 gives the number as it is, while others
// translate or ignore it: event 5 is 19 for kind 2 but 0 for kind 3.
TEST_F(ChildTest, EventsAreReportedByKindAndClearedOnce) {
  struct Case {
    int16_t event;
    uint16_t kind;
    int16_t result;
  } const cases[] = {{5, 1, 5},   {11, 4, 11}, {5, 2, 19},   {11, 2, 0},  {11, 3, 102},
                     {5, 3, 0},   {301, 5, 301}, {201, 5, 0}, {13, 9, 0}};
  const std::pair<const char*, int16_t> wishes[] = {{"eat", 5}, {"drink", 301}, {"play", 201}};
  for (const Case& c : cases) {
    std::string inside;
    for (const auto& [type, event] : wishes)
      if (event == c.event) inside = std::string("<WISH Type=\"") + type + "\" Time=\"0\"/>";
    auto child = MakeChild(KinderXml(inside));
    // Event 11 belongs to the sleep wish, which is in the queue without any WISH element but opens
    // after 5000 ms.
    Run(*child, c.event == 11 ? 5000 : 100);
    EXPECT_EQ(child->TakeEvent(c.kind), c.result) << c.event << " " << c.kind;
    // The event is gone even when the first call answered 0, so asking with the wrong kind uses it
    // up.
    EXPECT_EQ(child->TakeEvent(1), 0);
  }
}

}  // namespace
