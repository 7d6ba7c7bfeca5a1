// Her score, the combo and the texts she hands to the level.
#include <gtest/gtest.h>

#include "characters/nanny_fixture.h"
#include "graphics/particles.h"

namespace nannytest {
namespace {

// Deletes the emitters the texts own, as the level does.
struct TextList {
  ~TextList() {
    for (cFloatingText& text : texts) delete text.emitter;
  }
  std::vector<cFloatingText> texts;
};

TEST_F(NannyTest, ARunOfOneServiceGrowsTheComboAndItsAwards) {
  auto nanny = MakeNanny(100, 100);
  TextList level;
  for (int i = 0; i < 3; ++i) nanny->AwardScore(1);
  EXPECT_EQ(nanny->GetScore(), 10 + 20 + 30);
  EXPECT_EQ(nanny->GetCombo(), 3);
  nanny->MoveFloatingTexts(level.texts);
  ASSERT_EQ(level.texts.size(), 3u);
  EXPECT_EQ(level.texts[0].text, "+10");
  EXPECT_EQ(level.texts[1].text, "+2*10");
  EXPECT_EQ(level.texts[2].text, "+3*10\nGood");
  EXPECT_EQ(level.texts[2].kind, 1);
  EXPECT_EQ(level.texts[2].scale, 0.0f);
  EXPECT_EQ(level.texts[0].scale, 1.0f);
  nanny->AwardScore(1);
  nanny->AwardScore(1);
  nanny->MoveFloatingTexts(level.texts);
  EXPECT_EQ(level.texts.back().kind, 3);
  EXPECT_NE(level.texts.back().emitter, nullptr);
  nanny->AwardScore(2);
  EXPECT_EQ(nanny->GetScore(), 150 + 10);
  EXPECT_EQ(nanny->GetAwardKind(), 2);
  EXPECT_EQ(nanny->GetCombo(), 1);
}

TEST_F(NannyTest, TextsAtOnePointEndTwentyApartAndFortyFiveBelowAnAward) {
  auto nanny = MakeNanny(100, 100);
  TextList level;
  nanny->AddFloatingText("a");
  nanny->AddFloatingText("b");
  nanny->MoveFloatingTexts(level.texts);
  ASSERT_EQ(level.texts.size(), 2u);
  EXPECT_EQ(level.texts[0].x, 90.0f);
  EXPECT_EQ(level.texts[0].y, 50.0f);
  EXPECT_EQ(level.texts[1].y, 70.0f);

  // Five pixels below a two-line text: moved to 45 below it.
  TextList award;
  cFloatingText two;
  two.x = 90.0f;
  two.y = 45.0f;
  two.text = "+3*10\nGood";
  award.texts.push_back(two);
  nanny->AddFloatingText("c");
  nanny->MoveFloatingTexts(award.texts);
  ASSERT_EQ(award.texts.size(), 2u);
  EXPECT_EQ(award.texts[1].y, 90.0f);

  // Ten pixels above a text: moved up to 20 above it; another x is left alone.
  TextList above;
  cFloatingText plain;
  plain.x = 90.0f;
  plain.y = 60.0f;
  above.texts.push_back(plain);
  plain.x = 91.0f;
  plain.y = 50.0f;
  above.texts.push_back(plain);
  nanny->AddFloatingText("d");
  nanny->MoveFloatingTexts(above.texts);
  EXPECT_EQ(above.texts.back().y, 40.0f);
  nanny->MoveFloatingTexts(above.texts);
  EXPECT_EQ(above.texts.size(), 3u);  // the queue is empty once moved
}

}  // namespace
}  // namespace nannytest
