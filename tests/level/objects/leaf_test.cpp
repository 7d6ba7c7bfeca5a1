/*
 * Drives a single leaf through its whole cycle: waiting out of play, falling, lying on the ground,
 * being taken by the nanny, and waiting again. The tests load it from small XML files written on
 * the spot, then step time by setting a frame length and calling the leaf once per frame. Two
 * calls carry the clock: IsPush while the leaf is out of play and Update while it is in play, and
 * calling either in the wrong state is logged as an error. Appear is the shortcut that puts the
 * leaf on the ground without the wait or the fall. The last test runs the same timing on the
 * game's own leaf data.
 */
#include "level/objects/leaf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/graph/waypoint.h"
#include "level/objects/object_fixture.h"

namespace {

using objecttest::ObjectTest;

// A 40x30 leaf at the level's (100, 300): its rect starts 10 px left of the position.
const char kLeafXml[] =
    "<LIST X=\"-10\" Y=\"0\" Width=\"40\" Height=\"30\" Sprite=\"Leaf.ani\" SpriteFall=\"Fall.ani\""
    " SpriteHint=\"Hint.ani\" XHint=\"5\" YHint=\"-40\" SoundGet=\"Sfx/Get.wav\" SoundNoGet=\"Sfx/NoGet.wav\">"
    "<WP Dir=\"up\"/></LIST>";

// Google Test builds a new fixture object for each test, so every test starts with an unloaded
// leaf, and nothing a test does to it carries over.
class LeafTest : public ObjectTest {
 protected:
  // The sprite files must exist before LoadLeaf runs, because the XML names them and a leaf
  // without Sprite or SpriteFall fails to load. The differing widths, 40 and 32, let the origin
  // checks tell the two apart: half of each is 20 and 16.
  void SetUp() override {
    ObjectTest::SetUp();
    WriteAni("Leaf", 1, 40, 30);
    WriteAni("Fall", 4, 32, 32);
    WriteAni("Hint", 2, 16, 16);
  }
  void TearDown() override {
    // Must come before the leaf itself is destroyed, since the pointer is read from it. A null
    // waypoint is fine here because delete ignores null.
    delete leaf.GetWaypoint();  // the level's to delete in the game
    ObjectTest::TearDown();
  }

  // The function returns void because ASSERT_TRUE needs that. A failed assertion leaves only this
  // helper: the failure is recorded, but the calling test carries on.
  void LoadLeaf(const std::string& text = kLeafXml) {
    WriteText("Leaf.xml", text);
    ASSERT_TRUE(leaf.Load("Leaf.xml", 100, 300));
  }

  // Out-of-play frames of `ms` until the leaf starts to fall; the level time that took.
  int PushAfter(int ms) {
    // IsPush is both the question and the clock tick, so each pass of the loop uses up one frame.
    // With 50 ms frames and a 10000 ms interval the 200th call returns true and the result is
    // 10000. The cap of 100000 ms ends the loop with -1 if the leaf doesn't start.
    SetFrame(ms);
    for (int t = ms; t <= 100000; t += ms)
      if (leaf.IsPush()) return t;
    return -1;
  }
  // In-play frames of `ms` until the leaf lands; the time that took.
  int LandAfter(int ms) {
    SetFrame(ms);
    for (int t = ms; t <= 100000; t += ms) {
      // Update goes before the check, so the returned time includes the frame in which the leaf
      // touches down. The count starts at this call, not at the start of the fall: a leaf already
      // half way down gives 7500.
      leaf.Update();
      if (leaf.IsLanded()) return t;
    }
    return -1;
  }

  // The top byte of the colour is the alpha. It holds whole steps of 1/255, which is why the tests
  // compare the result with a tolerance of that size.
  float ShadowAlpha() const { return static_cast<float>(leaf.GetShadow()->vertices[0].color >> 24) / 255.0f; }

  cLeaf leaf;
};

TEST_F(LeafTest, LoadHangsTheSpritesFromTheMiddleOfTheRectsTop) {
  LoadLeaf();
  const cRect rect = leaf.GetRect();
  EXPECT_EQ((std::vector<float>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<float>{90, 300, 130, 330}));
  // Position x is the middle of the rect, (90 + 130) / 2 = 110, and y is its top, 300. Each origin
  // is half the sprite's own width, so the 40 px and 32 px sprites are both centred on 110. The
  // highlight's order is one less than the ground sprite's in the same layer.
  struct Case {
    const char* name;
    const cSprite* sprite;
    uint32_t layer;
    uint16_t order;
    float originX;
  } const cases[] = {{"ground", leaf.GetGroundSprite(), 12, 300, 20},
                     {"highlight", leaf.GetHighlight(), 12, 299, 20},
                     {"falling", leaf.GetFallingSprite(), 8, 0, 16},
                     {"shadow", leaf.GetShadow(), 12, 300, 16}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.sprite->layerId, c.layer) << c.name;
    EXPECT_EQ(c.sprite->item.orderKey, c.order) << c.name;
    EXPECT_FLOAT_EQ(c.sprite->GetOrigin().x, c.originX) << c.name;
    EXPECT_FLOAT_EQ(c.sprite->GetOrigin().y, 0.0f) << c.name;
    EXPECT_FLOAT_EQ(c.sprite->GetPosition().x, 110.0f) << c.name;
    EXPECT_FLOAT_EQ(c.sprite->GetPosition().y, 300.0f) << c.name;
  }
  EXPECT_EQ(leaf.GetHighlight()->vertices[0].color, 0x66FFFFFFu);
  EXPECT_EQ(leaf.GetShadow()->vertices[0].color & 0x00FFFFFFu, 0u);
  // The hint is offset from the position given to Load and not from the rect: 100 + 5 = 105 and
  // 300 - 40 = 260. Measured from the rect's left edge, x would be 95.
  EXPECT_FLOAT_EQ(leaf.GetHintSprite()->GetPosition().x, 105.0f);
  EXPECT_FLOAT_EQ(leaf.GetHintSprite()->GetPosition().y, 260.0f);
  EXPECT_EQ(leaf.GetHintSprite()->layerId, 4u);
  EXPECT_EQ(leaf.GetHintSprite()->item.orderKey, 340);
  EXPECT_EQ(leaf.GetInterval(), 10000);
  ASSERT_NE(leaf.GetWaypoint(), nullptr);
  EXPECT_EQ(leaf.GetWaypoint()->GetDirection(), eDirection::Up);
}

TEST_F(LeafTest, LoadFailures) {
  // The leading space keeps these attributes apart from whatever precedes them. X, Y and the
  // sounds are left out of every row, and SpriteHint of two, but none of these causes the
  // failures: the next test loads a leaf without them.
  const std::string rest = " Sprite=\"Leaf.ani\" SpriteFall=\"Fall.ani\" SpriteHint=\"Hint.ani\"";
  ExpectLoadFailures<cLeaf>("Bad.xml", {
      {"no file", "", "Can't open XML file with leaf Bad.xml"},
      {"other root", "<LEAF/>", "Can't find XML LIST tag in Bad.xml"},
      {"no Width", "<LIST Height=\"1\" XHint=\"0\" YHint=\"0\"" + rest + "/>", nullptr},
      {"Height not a number", "<LIST Width=\"1\" Height=\"x\" XHint=\"0\" YHint=\"0\"" + rest + "/>", nullptr},
      {"no XHint", "<LIST Width=\"1\" Height=\"1\" YHint=\"0\"" + rest + "/>", nullptr},
      {"no YHint", "<LIST Width=\"1\" Height=\"1\" XHint=\"0\"" + rest + "/>", nullptr},
      {"no Sprite", "<LIST Width=\"1\" Height=\"1\" XHint=\"0\" YHint=\"0\" SpriteFall=\"Fall.ani\"/>", nullptr},
      {"no SpriteFall", "<LIST Width=\"1\" Height=\"1\" XHint=\"0\" YHint=\"0\" Sprite=\"Leaf.ani\"/>", nullptr},
      {"WP without Dir", "<LIST Width=\"1\" Height=\"1\" XHint=\"0\" YHint=\"0\"" + rest + "><WP/></LIST>", nullptr},
  });
}

TEST_F(LeafTest, MissingSoundsAndHintAreWarnedAboutAndTheLeafStillWorks) {
  // Remembering the log's length first means that only lines added by this load are searched.
  const size_t before = LogText().size();
  LoadLeaf("<LIST Width=\"40\" Height=\"30\" XHint=\"0\" YHint=\"0\" Sprite=\"Leaf.ani\" SpriteFall=\"Fall.ani\"/>");
  const std::string added = LogSince(before);
  EXPECT_NE(added.find("Warning! Sound Get from Leaf Not Loaded Leaf.xml"), std::string::npos) << added;
  EXPECT_NE(added.find("Warning! Sound NoGet from Leaf Not Loaded Leaf.xml"), std::string::npos) << added;
  EXPECT_NE(added.find("Warning! The leaf file Leaf.xml has no SpriteHint"), std::string::npos) << added;
  EXPECT_EQ(leaf.GetHintSprite(), nullptr);
  // With no WP tag the leaf still gets a waypoint, and its direction defaults to Down.
  EXPECT_EQ(leaf.GetWaypoint()->GetDirection(), eDirection::Down);
  leaf.Appear();
  // Draw and Interact run here with a null hint sprite and no sounds, so the test also covers that
  // both cope with the missing parts.
  leaf.Draw();
  EXPECT_TRUE(leaf.Interact(&nanny));
  EXPECT_TRUE(Played().empty());
}

TEST_F(LeafTest, FirstFallAfterTheIntervalLastsFifteenSecondsAndTheShadowDarkens) {
  LoadLeaf();
  EXPECT_EQ(PushAfter(50), 10000);
  EXPECT_TRUE(leaf.IsShown());
  // The fall starts 600 px above the landing place: 300 - 600 = -300. Covering 600 px in 15000 ms
  // makes 2 px per 50 ms frame.
  EXPECT_FLOAT_EQ(leaf.GetFallingSprite()->GetPosition().y, -300.0f);
  EXPECT_FLOAT_EQ(ShadowAlpha(), 0.0f);

  SetFrame(50);
  leaf.Update();
  EXPECT_NEAR(ShadowAlpha(), 0.0f, 1.0f / 255);  // measured before the first step down
  // This adds 149 updates to the one above, 150 in all, or 7500 ms. The shadow follows 0.3 * (1 -
  // sqrt(remaining / 600)). The last measurement is taken with 302 px to go instead of 300, a
  // difference well inside the tolerance.
  for (int t = 50; t < 7500; t += 50) leaf.Update();
  EXPECT_NEAR(ShadowAlpha(), 0.3f * (1.0f - std::sqrt(0.5f)), 1.0f / 255);  // half way down
  EXPECT_EQ(LandAfter(50), 7500);
  // measured 2 px above the ground, in the last frame of the fall
  EXPECT_NEAR(ShadowAlpha(), 0.3f * (1.0f - std::sqrt(2.0f / 600.0f)), 1.0f / 255);
  // TakeLanded reports a landing once and clears it, so the second call returns false although the
  // leaf still lies there.
  EXPECT_TRUE(leaf.TakeLanded());
  EXPECT_FALSE(leaf.TakeLanded());
  EXPECT_FALSE(leaf.IsReturn());
}

TEST_F(LeafTest, TheFileIntervalAndATakenLeafComingBackAnIntervalLater) {
  // Index 6 is just past "<LIST ", so the new attribute lands in front of X. The interval changes
  // only the wait; the fall below still takes 15000 ms.
  LoadLeaf(std::string(kLeafXml).replace(6, 0, "Interval=\"2500\" "));
  EXPECT_EQ(leaf.GetInterval(), 2500);
  EXPECT_EQ(PushAfter(100), 2500);
  EXPECT_EQ(LandAfter(100), 15000);
  ASSERT_TRUE(leaf.Interact(&nanny));
  // IsReturn is true once the leaf has been taken. The wait then starts again from zero, so 25
  // calls of 100 ms bring the next fall at 2500.
  EXPECT_TRUE(leaf.IsReturn());
  EXPECT_FALSE(leaf.IsShown());
  EXPECT_EQ(leaf.GetRespawnDue(), 2500);
  EXPECT_EQ(PushAfter(100), 2500);
}

TEST_F(LeafTest, TheNannyTakesALandedLeafIntoAHand) {
  LoadLeaf();
  leaf.Appear();
  // A leaf placed by Appear reports its landing just as one that fell does.
  EXPECT_TRUE(leaf.TakeLanded());
  nanny.SetState(kNannyArrived);
  EXPECT_TRUE(leaf.Interact(&nanny));
  EXPECT_EQ(nanny.GetState(), kNannyIdle);
  EXPECT_EQ(nanny.GetSlot(0).state, kSlotLeaf);
  EXPECT_EQ(nanny.TakeEvent(5), 303);
  EXPECT_EQ(Played(), std::vector<std::string>{"Get.wav"});
  EXPECT_TRUE(host.tips.empty());
  EXPECT_FALSE(leaf.IsActive(&nanny));
  leaf.Draw();
  EXPECT_FALSE(Queued(12, leaf.GetGroundSprite()));
  EXPECT_FALSE(Queued(8, leaf.GetFallingSprite()));
  // A second visit in the same frame finds nothing to take.
  EXPECT_FALSE(leaf.Interact(&nanny));
  EXPECT_EQ(nanny.CountFreeSlots(), 1);
}

TEST_F(LeafTest, FullHandsAreRefusedWithTheTipAndTheNoGetSound) {
  struct Case {
    const char* name;
    bool carryBird;
    bool tipsOn;
    std::vector<std::string> tips;
  } const cases[] = {{"items", false, true, {"All Nanny slots are occupied."}},
                     {"a bird", true, true, {"Take this baby bird to the parent."}},
                     {"tips off", false, false, {}}};
  LoadLeaf();
  leaf.Appear();
  for (const Case& c : cases) {
    // A new nanny for each row starts with empty hands, so only the row's own items fill them. The
    // leaf is shared: a refusal leaves it landed, ready for the next row.
    cNanny local;
    if (c.carryBird) {
      ASSERT_TRUE(local.PutChild(bird));  // the other hand holds the bird's partner
    } else {
      ASSERT_TRUE(local.TakeFood());
      ASSERT_TRUE(local.TakeWater());
    }
    // Cleared after the hands are filled, so that what is compared below comes from Interact
    // alone.
    host.tips.clear();
    host.tipsOn = c.tipsOn;
    ForgetPlayed();
    EXPECT_FALSE(leaf.Interact(&local)) << c.name;
    EXPECT_EQ(Tips(), c.tips) << c.name;
    EXPECT_EQ(Played(), std::vector<std::string>{"NoGet.wav"}) << c.name;
    EXPECT_TRUE(leaf.IsLanded()) << c.name;
  }
  ASSERT_EQ(host.tips.size(), 0u);
}

TEST_F(LeafTest, AFallingLeafIsNeitherTakenNorHoveredAndEndsThePickSearch) {
  LoadLeaf();
  ASSERT_EQ(PushAfter(1000), 10000);
  EXPECT_FALSE(leaf.Interact(&nanny));
  EXPECT_EQ(nanny.CountFreeSlots(), 2);
  EXPECT_TRUE(Played().empty());
  EXPECT_FALSE(leaf.Hover(110, 310, &nanny));

  // Both corners of the rect count as inside, while 89.9 is just outside its left edge. Inside the
  // rect a falling leaf gives code 0xFFFF with no cell, and a landed one gives 1 with the leaf.
  // The test uses the landing rect even while the sprite is still far above it.
  struct Case {
    float x, y;
    uint16_t falling, landed;
  } const cases[] = {{90, 300, 0xFFFF, 1}, {130, 330, 0xFFFF, 1}, {110, 310, 0xFFFF, 1}, {89.9f, 310, 0, 0},
                     {110, 200, 0, 0}};
  // The falling pass has to come first, because Appear puts the leaf on the ground for the rest of
  // the test.
  for (bool landed : {false, true}) {
    if (landed) leaf.Appear();
    for (const Case& c : cases) {
      // 7 is none of the expected codes, so the check fails if Pick leaves the value unwritten.
      uint16_t code = 7;
      cCell* picked = leaf.Pick(c.x, c.y, &code);
      const uint16_t want = landed ? c.landed : c.falling;
      EXPECT_EQ(code, want) << c.x << "," << c.y << (landed ? " landed" : " falling");
      EXPECT_EQ(picked, want == 1 ? &leaf : nullptr);
    }
  }
  ASSERT_TRUE(leaf.Interact(&nanny));
  uint16_t code = 7;
  EXPECT_EQ(leaf.Pick(110, 310, &code), nullptr);  // taken, leaving play
  EXPECT_EQ(code, 0);
}

TEST_F(LeafTest, DrawingFollowsTheState) {
  LoadLeaf();
  ASSERT_EQ(PushAfter(1000), 10000);
  leaf.Draw();
  EXPECT_TRUE(Queued(8, leaf.GetFallingSprite()));
  EXPECT_TRUE(Queued(12, leaf.GetShadow()));
  EXPECT_FALSE(Queued(12, leaf.GetGroundSprite()));
  // Emptying the layers between stages makes Queued answer for the latest Draw only.
  ClearLayers();
  ASSERT_GT(LandAfter(1000), 0);
  EXPECT_TRUE(leaf.Hover(110, 310, &nanny));
  leaf.Draw();
  EXPECT_TRUE(Queued(12, leaf.GetGroundSprite()));
  EXPECT_TRUE(Queued(12, leaf.GetHighlight()));
  EXPECT_FALSE(Queued(8, leaf.GetFallingSprite()));
  EXPECT_FALSE(Queued(4, leaf.GetHintSprite()));
  ClearLayers();
  // An inactive leaf refuses the hover, and the highlight set by the earlier hover is no longer
  // drawn.
  leaf.SetActive(0);
  EXPECT_FALSE(leaf.Hover(110, 310, &nanny));
  leaf.Draw();
  EXPECT_FALSE(Queued(12, leaf.GetHighlight()));
}

TEST_F(LeafTest, GuardsLogAndDoNothing) {
  LoadLeaf();
  // IsReturn and Update both need a leaf in play, and this one is still waiting. After Appear the
  // case is reversed: IsPush is the wrong call, and the elapsed time stays at 0.
  size_t before = LogText().size();
  EXPECT_FALSE(leaf.IsReturn());
  leaf.Update();
  EXPECT_NE(LogSince(before).find("Wrong function call IsReturn in cLeaf"), std::string::npos);
  EXPECT_NE(LogSince(before).find("Leaf cell error. InList member is False."), std::string::npos);
  leaf.Appear();
  before = LogText().size();
  EXPECT_FALSE(leaf.IsPush());
  EXPECT_NE(LogSince(before).find("Wrong function call IsPush in cLeaf"), std::string::npos);
  EXPECT_EQ(leaf.GetElapsed(), 0);
}

TEST_F(LeafTest, AStartSpawnLeafFollowsTheOrdinaryCycleAfterItsFirstPickUp) {
  LoadLeaf();
  leaf.Appear();
  ASSERT_TRUE(leaf.Interact(&nanny));
  ASSERT_TRUE(leaf.IsReturn());
  EXPECT_EQ(PushAfter(500), 10000);
  EXPECT_EQ(LandAfter(500), 15000);
}

// SetAlpha takes effect only when the leaf is both landed and fadeable, so the test tries each
// condition alone before the two together. SetColor replaces the whole value, alpha included,
// which brings the faded sprite back to 0xFF. The highlight keeps its own colour.
TEST_F(LeafTest, AlphaOnlyOnTheLandedFadeableLeafAndTheTintOnBothLeafSprites) {
  LoadLeaf();
  leaf.SetFadeable(true);
  leaf.SetAlpha(0.0f);
  EXPECT_EQ(leaf.GetGroundSprite()->vertices[0].color >> 24, 0xFFu);  // not landed
  leaf.Appear();
  leaf.SetFadeable(false);
  leaf.SetAlpha(0.0f);
  EXPECT_EQ(leaf.GetGroundSprite()->vertices[0].color >> 24, 0xFFu);
  leaf.SetFadeable(true);
  leaf.SetAlpha(0.0f);
  EXPECT_EQ(leaf.GetGroundSprite()->vertices[0].color >> 24, 0u);
  leaf.SetColor(0xFF8090A0u);
  EXPECT_EQ(leaf.GetGroundSprite()->vertices[0].color, 0xFF8090A0u);
  EXPECT_EQ(leaf.GetFallingSprite()->vertices[0].color, 0xFF8090A0u);
  EXPECT_EQ(leaf.GetHighlight()->vertices[0].color, 0x66FFFFFFu);
}

}  // namespace

namespace {

TEST_F(LeafTest, TheGamesLeafLoadsAndFallsInFifteenSeconds) {
  LinkGameData();
  const size_t before = LogText().size();
  ASSERT_TRUE(leaf.Load("Data\\Objects\\Leaf\\Leaf.xml", 300, 400));
  // The absence of warnings shows that both sounds and the hint were found.
  EXPECT_EQ(LogSince(before).find("Warning"), std::string::npos) << LogSince(before);
  EXPECT_EQ(leaf.GetFallingSprite()->animator.frameCount, 4);
  EXPECT_FLOAT_EQ(leaf.GetGroundSprite()->GetSize().x, leaf.GetRect().right - leaf.GetRect().left);
  EXPECT_LT(leaf.GetHintSprite()->GetPosition().y, leaf.GetRect().top);
  EXPECT_EQ(PushAfter(100), 10000);
  // Landing at y 400 takes as long as landing at 300 in the tests above, so the duration doesn't
  // depend on the landing height.
  EXPECT_EQ(LandAfter(100), 15000);
}

}  // namespace
