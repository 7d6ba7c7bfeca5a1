/*
 * Checks the bird's mood from 0 to 100 and what it drives: the face on the icon, the hearts, the
 * sounds, the icon's pulse and the bird's own figure. Mood changes come by three roads: SetMood
 * sets a value, ChangeMood adds to it with hearts and sounds, and an open wish wears it down as
 * Update runs. The later tests cover where the parts are placed, which of them are drawn and how a
 * tint reaches them.
 */
#include <gtest/gtest.h>

#include "characters/child_fixture.h"

namespace {

using childtest::ChildTest;
using childtest::KinderXml;

TEST_F(ChildTest, MoodIconShowsOneFaceForEveryTwentyPoints) {
  // The face is the mood divided by 20, rounded down and held at 4. So 79 gives 3 and 19 gives 0,
  // while 100 would give 5 and stays on 4.
  const std::pair<int16_t, int32_t> cases[] = {{100, 4}, {99, 4}, {79, 3}, {40, 2}, {20, 1}, {19, 0}, {0, 0}};
  auto child = MakeChild();
  for (const auto& [mood, frame] : cases) {
    child->SetMood(mood);
    EXPECT_EQ(child->GetMood(), mood);
    EXPECT_EQ(child->GetMoodIcon()->animator.frame, frame) << mood;
  }
}

// Hearts follow the change asked for, one for every ten points and at least one, even where the
// limit cuts the gain: 90 plus 20 stops at 100 but sends two. A rise is heard even within one
// face, as from 50 to 55. A fall is heard when the face changes: 50 to 35 goes from face 2 to 1,
// but 15 to 1 stays on face 0.
TEST_F(ChildTest, ChangeMoodStaysWithinOneAndHundredAndSendsHearts) {
  struct Case {
    int16_t mood, delta, result;
    size_t hearts;
    const char* sound;
  } const cases[] = {
      {0, 20, 1, 2, "SoundMoodUp"},   {90, 20, 100, 2, "SoundMoodUp"}, {15, -20, 1, 0, ""},
      {50, 5, 55, 1, "SoundMoodUp"},  {50, 30, 80, 3, "SoundMoodUp"},  {50, -15, 35, 0, "SoundMoodDown"},
      {50, -1, 49, 0, ""},
  };
  for (const Case& c : cases) {
    auto child = MakeChild();
    child->SetMood(c.mood);
    ForgetBirdSounds();
    child->ChangeMood(c.delta);
    EXPECT_EQ(child->GetMood(), c.result) << c.mood << " " << c.delta;
    EXPECT_EQ(child->GetHearts().size(), c.hearts) << c.mood << " " << c.delta;
    const std::vector<std::string> expected = *c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{};
    EXPECT_EQ(Sounds(), expected) << c.mood << " " << c.delta;
  }
}

TEST_F(ChildTest, HeartsRiseFromAboveTheBirdAndFadeInTwoSeconds) {
  auto child = MakeChild();
  child->ChangeMood(30);
  for (const cMoodHeart& heart : child->GetHearts()) {
    EXPECT_FLOAT_EQ(heart.sprite->GetPosition().y, 300.0f - 40.0f * 2.0f / 3.0f);
    EXPECT_LT(heart.velocity.y, -45.0f);
    // Frame 5 is the last of the mood sheet's six; the faces use 0 to 4.
    EXPECT_EQ(heart.sprite->animator.frame, 5);
  }
  Run(*child, 1000);
  ASSERT_EQ(child->GetHearts().size(), 3u);
  for (const cMoodHeart& heart : child->GetHearts()) EXPECT_LT(heart.sprite->GetPosition().y, 260.0f);
  Run(*child, 1000);
  EXPECT_TRUE(child->GetHearts().empty());
}

TEST_F(ChildTest, LostFacePulsesTheIconAndSettles) {
  auto child = MakeChild(KinderXml("<WISH Type=\"eat\" Time=\"0\"/>"));
  Run(*child, 100);
  // The open wish costs one point a second. From 41 to 40 the face stays 2, so nothing happens;
  // the next point, 39, falls to face 1 and starts the sound and the pulse.
  child->SetMood(41);
  Run(*child, 1000);
  EXPECT_EQ(child->GetMood(), 40);
  ForgetBirdSounds();
  Run(*child, 1000);
  EXPECT_EQ(child->GetMood(), 39);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"SoundMoodDown"});
  EXPECT_GT(child->GetPulse(), 1.0f);
  Run(*child, 1300);
  EXPECT_EQ(child->GetPulse(), 0.0f);
  EXPECT_FLOAT_EQ(child->GetMoodIcon()->GetScale().x, 1.0f);
  EXPECT_FLOAT_EQ(child->GetMoodIcon()->GetAngle(), 0.0f);
  // At exactly 25 the bird looks unhappy.
  child->SetMood(26);
  Run(*child, 1000);
  EXPECT_EQ(child->GetMood(), 25);
  EXPECT_EQ(Shown(child->GetSprite()), "Kid/SpriteEvil.ani");
}

TEST_F(ChildTest, PlacingPutsBubblesIconsAndPicturesAroundTheBird) {
  auto child = MakeChild(KinderXml("<WISH Type=\"eat\" Time=\"0\"/>"));
  Run(*child, 100);
  for (bool right : {true, false}) {
    child->SetPosition(200.0f, 300.0f, right);
    const cSprite* bubble = child->GetCurrentWish()->bubble;
    // The bubble sits half the bird's width to the side and half its height up. Its 30 by 20
    // picture is held at 0.4 of its width on the right and 0.6 on the left, a mirror image.
    EXPECT_FLOAT_EQ(bubble->GetPosition().x, right ? 220.0f : 180.0f);
    EXPECT_FLOAT_EQ(bubble->GetPosition().y, 280.0f);
    EXPECT_FLOAT_EQ(bubble->GetOrigin().x, right ? 12.0f : 18.0f);
    EXPECT_FLOAT_EQ(bubble->GetOrigin().y, 14.0f);
    EXPECT_EQ(bubble->item.orderKey, 320);
  }
  // The icon is measured from the bird's top left corner, (180, 280), plus HeartX 30 and HeartY 4.
  // The food is measured from the centre, plus XFood 10 and YFood 5. These checks follow the
  // left-hand placing, so neither is mirrored.
  EXPECT_FLOAT_EQ(child->GetMoodIcon()->GetPosition().x, 210.0f);
  EXPECT_FLOAT_EQ(child->GetMoodIcon()->GetPosition().y, 284.0f);
  EXPECT_FLOAT_EQ(child->GetFoodSprite()->GetPosition().x, 210.0f);
  EXPECT_FLOAT_EQ(child->GetFoodSprite()->GetPosition().y, 305.0f);
  EXPECT_EQ(child->GetSprite()->item.orderKey, 300);
  EXPECT_EQ(child->GetHighlightSprite()->item.orderKey, 299);
}

TEST_F(ChildTest, BesideItsParentTheBirdShowsTheSexIconInsteadOfTheMood) {
  cLayer* layer = g_Render->GetLayer(8, true, true);
  auto child = MakeChild();
  // A sprite counts as drawn when the layer's list holds the address of its item.
  auto drawn = [&](const cSprite* sprite) {
    return std::find(layer->items.begin(), layer->items.end(), &sprite->item) != layer->items.end();
  };
  struct Case {
    int32_t state;
    bool sexIcon, mood, sex;
  } const cases[] = {{kChildWithParent, true, false, true}, {kChildWithParent, false, false, false},
                     {kChildIdle, true, true, false}};
  for (const Case& c : cases) {
    child->SetState(c.state);
    child->ShowSexIcon(c.sexIcon);
    // Emptied for each case, or items from the Draw before would still be found.
    layer->items.clear();
    child->Draw();
    EXPECT_EQ(drawn(child->GetMoodIcon()), c.mood) << c.state;
    EXPECT_EQ(drawn(child->GetSexIcon()), c.sex) << c.state;
  }
}

TEST_F(ChildTest, TintKeepsTheShownBubblesAlpha) {
  auto child = MakeChild(KinderXml("<WISH Type=\"eat\" Time=\"0\"/>"));
  Run(*child, 200);  // half faded in
  const uint32_t alpha = child->GetCurrentWish()->bubble->vertices[0].color & 0xFF000000u;
  child->SetColor(0xFF808080u);
  // The tint replaces the three colour bytes and leaves the top byte, so a bubble in mid-fade does
  // not jump to full strength.
  EXPECT_EQ(child->GetCurrentWish()->bubble->vertices[0].color, alpha | 0x808080u);
  EXPECT_EQ(child->GetSprite()->vertices[0].color, 0xFF808080u);
  // The highlight keeps its own colour whatever the tint.
  EXPECT_EQ(child->GetHighlightSprite()->vertices[0].color, 0x66FFFFFFu);
}

}  // namespace
