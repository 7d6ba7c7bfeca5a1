/*
 * Loads toy shelves from short XML texts and follows their stock of toys through takes, refusals
 * and regrowth, with the sprites, sounds and tips that go with them. The fixture writes the
 * animations, LoadPlace() fills the shared `place`, and Run() feeds it frames so that time passes.
 * Stock, toy frame, timer and hover live in that one object, so the steps inside a test build on
 * each other and can't be reordered freely.
 */
#include "level/objects/toyplace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/graph/waypoint.h"
#include "level/objects/object_fixture.h"

namespace {

using objecttest::ObjectTest;

// An 80x70 shelf at the level's (200, 100), the toys 10 px in, one lamp decoration above.
const char kToyXml[] =
    "<TOYPLACE X=\"0\" Y=\"5\" Width=\"80\" Height=\"70\" Sprite=\"Shelf.ani\" ToySprite=\"Toys.ani\""
    " XToy=\"10\" YToy=\"12\" Regeneration=\"20000\" SoundGet=\"Sfx/Get.wav\" SoundNoGet=\"Sfx/NoGet.wav\">"
    "<GRAPH Sprite=\"Lamp.ani\" XDim=\"30\" YDim=\"-40\"/><WP Dir=\"right\"/></TOYPLACE>";

class ToyPlaceTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    WriteAni("Shelf", 1, 80, 72);
    // Three frames, one for each stock that is still visible: frame 0 shows three toys, frame 1
    // two and frame 2 the last one.
    WriteAni("Toys", 3, 60, 30);
    WriteAni("Lamp", 2, 16, 16);
  }
  void TearDown() override {
    // Done before the base teardown and while `place` still holds the pointer, since the member
    // itself is destroyed only after TearDown().
    delete place.GetWaypoint();  // the level's to delete in the game
    ObjectTest::TearDown();
  }

  // The place stands at (200, 100), so Y=5 in the default text moves the rect's top to 105, and
  // XToy and YToy put the toys at (210, 112). A failed ASSERT in here leaves only this helper, not
  // the calling test.
  void LoadPlace(const std::string& text = kToyXml) {
    WriteText("Toy.xml", text);
    ASSERT_TRUE(place.Load("Toy.xml", 200, 100));
  }
  // Time passes only in whole frames, so a total that is no multiple of `ms` is rounded up.
  // Run(20050, 50) makes 401 updates.
  void Run(int total, int ms) {
    SetFrame(ms);
    for (int t = 0; t < total; t += ms) place.Update();
  }
  int ToyFrame() const { return place.GetToysSprite()->animator.frame; }

  cToyPlace place;
};

TEST_F(ToyPlaceTest, LoadPlacesTheShelfItsToysAndItsDecorations) {
  LoadPlace();
  const cRect rect = place.GetRect();
  EXPECT_EQ((std::vector<float>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<float>{200, 105, 280, 175}));
  // The shelf and its highlight keep the bare position, y 100, although the rect starts at 105: X
  // and Y shift the rect alone. The lamp adds XDim and YDim to the position, 200 + 30 and 100 -
  // 40.
  struct Case {
    const char* name;
    const cSprite* sprite;
    uint32_t layer;
    uint16_t order;
    float x, y;
  } const cases[] = {{"shelf", place.GetSprite(), 10, 500, 200, 100},
                     {"highlight", place.GetHighlight(), 10, 499, 200, 100},
                     {"toys", place.GetToysSprite(), 8, 488, 210, 112},
                     {"lamp", place.GetDecorations().at(0).sprite, 12, 540, 230, 60}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.sprite->layerId, c.layer) << c.name;
    EXPECT_EQ(c.sprite->item.orderKey, c.order) << c.name;
    EXPECT_FLOAT_EQ(c.sprite->GetPosition().x, c.x) << c.name;
    EXPECT_FLOAT_EQ(c.sprite->GetPosition().y, c.y) << c.name;
    EXPECT_FLOAT_EQ(c.sprite->GetOrigin().x, 0.0f) << c.name;
  }
  // White at alpha 0x66, which is 102 of 255 or 40 per cent.
  EXPECT_EQ(place.GetHighlight()->vertices[0].color, 0x66FFFFFFu);
  EXPECT_EQ(place.GetToys(), 3);
  EXPECT_EQ(ToyFrame(), 0);
  EXPECT_EQ(place.GetRegeneration(), 20000);
  EXPECT_EQ(place.GetWaypoint()->GetDirection(), eDirection::Right);
  std::vector<cCell*> objects;
  place.CollectObjects(objects);
  EXPECT_EQ(objects, std::vector<cCell*>{&place});
}

TEST_F(ToyPlaceTest, LoadFailures) {
  const std::string sprites = " Sprite=\"Shelf.ani\" ToySprite=\"Toys.ani\"";
  const std::string numbers = " Width=\"1\" Height=\"1\" XToy=\"0\" YToy=\"0\" Regeneration=\"1\"";
  // Cuts one attribute out of a complete tag, from the space before its name to its closing quote;
  // for Width that is the ten characters of ` Width="1"`. The leading space in the search keeps
  // "Sprite" from matching inside "ToySprite". The attribute must be present, because erasing at
  // npos throws.
  auto without = [&](const std::string& attribute) {
    std::string text = "<TOYPLACE" + numbers + sprites + "/>";
    const size_t at = text.find(" " + attribute + "=");
    return text.erase(at, text.find('"', text.find('"', at) + 1) - at + 1);
  };
  ExpectLoadFailures<cToyPlace>("Bad.xml", {
      {"no file", "", "Can't open XML file with toyplace Bad.xml"},
      {"other root", "<TOYS/>", "Can't find XML TOYPLACE tag in Bad.xml"},
      {"no Width", without("Width"), nullptr},
      {"no Height", without("Height"), nullptr},
      {"no XToy", without("XToy"), nullptr},
      {"no YToy", without("YToy"), nullptr},
      {"no Regeneration", without("Regeneration"), nullptr},
      {"no Sprite", without("Sprite"), nullptr},
      {"no ToySprite", without("ToySprite"), nullptr},
      {"GRAPH without YDim", "<TOYPLACE" + numbers + sprites + "><GRAPH Sprite=\"a.png\" XDim=\"0\"/></TOYPLACE>",
       nullptr},
      {"GRAPH without Sprite", "<TOYPLACE" + numbers + sprites + "><GRAPH XDim=\"0\" YDim=\"0\"/></TOYPLACE>",
       nullptr},
      {"WP without Dir", "<TOYPLACE" + numbers + sprites + "><WP/></TOYPLACE>", nullptr},
  });
}

// The interval is held to 0..32767, and only a value outside that range is logged: 40000 becomes
// 32767 and -5 becomes 0, both with a warning. A fraction is cut off silently, so 12.9 gives 12.
TEST_F(ToyPlaceTest, RegenerationIsHeldToWhatTheOldSixteenBitsHeldWithAWarning) {
  struct Case {
    const char* text;
    int32_t interval;
    bool warns;
  } const cases[] = {{"32767", 32767, false}, {"0", 0, false},     {"32768", 32767, true},
                     {"40000", 32767, true},  {"-5", 0, true},     {"12.9", 12, false}};
  for (const Case& c : cases) {
    WriteText("Reg.xml", std::string("<TOYPLACE Width=\"1\" Height=\"1\" XToy=\"0\" YToy=\"0\" Sprite=\"Shelf.ani\""
                                     " ToySprite=\"Toys.ani\" SoundGet=\"Sfx/Get.wav\" SoundNoGet=\"Sfx/NoGet.wav\""
                                     " Regeneration=\"") + c.text + "\"/>");
    // The log grows across the cases, so its length is noted first and only the text added by this
    // Load() is searched.
    const size_t before = LogText().size();
    cToyPlace local;
    ASSERT_TRUE(local.Load("Reg.xml", 0, 0)) << c.text;
    EXPECT_EQ(local.GetRegeneration(), c.interval) << c.text;
    EXPECT_EQ(LogSince(before).find("Warning! Regeneration") != std::string::npos, c.warns) << c.text << LogSince(before);
    // TearDown() looks after `place` alone, so every local shelf has to give up its waypoint here.
    // Deleting null would do nothing.
    delete local.GetWaypoint();
  }
}

TEST_F(ToyPlaceTest, ThreeTakesEmptyTheShelfAndTheFourthVisitWaits) {
  LoadPlace();
  GiveThirdHand();
  ASSERT_EQ(nanny.CountFreeSlots(), 3);
  // While toys remain the frame is 3 minus the stock: two left show frame 1, one left shows frame
  // 2.
  const int frames[3] = {1, 2, 2};  // the last toy leaves the frame as it was; the sprite hides
  for (int take = 0; take < 3; ++take) {
    ForgetPlayed();
    // Set again for each take, because a successful Interact() leaves her idle.
    nanny.SetState(kNannyArrived);
    EXPECT_TRUE(place.Interact(&nanny)) << take;
    EXPECT_EQ(nanny.GetState(), kNannyIdle);
    EXPECT_EQ(place.GetToys(), 2 - take);
    EXPECT_EQ(ToyFrame(), frames[take]) << take;
    EXPECT_EQ(Played(), std::vector<std::string>{"Get.wav"});
  }
  // Her three hands are full after three takes. One is freed so that the refusal comes from the
  // empty shelf and not from the hands.
  EXPECT_TRUE(nanny.GiveToy(true));
  ForgetPlayed();
  EXPECT_FALSE(place.Interact(&nanny));
  EXPECT_EQ(Tips(), std::vector<std::string>{"The toy hasn't appeared yet.\n Wait for a little longer."});
  EXPECT_EQ(Played(), std::vector<std::string>{"NoGet.wav"});

  place.Draw();
  EXPECT_TRUE(Queued(10, place.GetSprite()));
  EXPECT_FALSE(Queued(8, place.GetToysSprite()));
  EXPECT_TRUE(place.IsActive(&nanny));
  EXPECT_TRUE(place.Hover(240, 140, nullptr));  // hovered while empty, whatever the nanny
  // Drops what the first Draw() queued, so the checks after the run see the second one only.
  ClearLayers();
  // 400 frames of 50 ms make exactly 20000, which is not yet enough; the 401st passes the
  // interval. One interval brings back one toy, not all three.
  Run(20050, 50);
  EXPECT_EQ(place.GetToys(), 1);
  EXPECT_EQ(ToyFrame(), 2);
  place.Draw();
  EXPECT_TRUE(Queued(8, place.GetToysSprite()));
  // The hover was set before the run and no call has cleared it since, so the highlight is drawn
  // now.
  EXPECT_TRUE(Queued(10, place.GetHighlight()));
}

TEST_F(ToyPlaceTest, AToyTakenFromAFullShelfComesBackAtTheEndOfTheRunningInterval) {
  LoadPlace();
  // The timer also runs while the shelf is full. After 15000 ms of it, a toy taken now is back
  // after 5050 ms and not after a whole interval.
  Run(15000, 50);
  ASSERT_TRUE(place.Interact(&nanny));
  Run(5000, 50);
  EXPECT_EQ(place.GetToys(), 2);  // the interval ends when the timer passes it
  Run(50, 50);
  EXPECT_EQ(place.GetToys(), 3);
  EXPECT_EQ(ToyFrame(), 0);
  // The timer restarts from 0; the 50 ms past the interval are not carried over.
  EXPECT_EQ(place.GetTimer(), 0);
}

TEST_F(ToyPlaceTest, FullHandsGetTheTipForWhatSheHolds) {
  LoadPlace();
  struct Case {
    const char* name;
    bool bird;
    const char* tip;
  } const cases[] = {{"items", false, "All Nanny slots are occupied."},
                     {"a bird", true, "Take this baby bird to the parent."}};
  for (const Case& c : cases) {
    // A new nanny for each case, so the items of the first don't fill the hands of the second. The
    // shelf is shared, which works because a refusal takes no toy.
    cNanny local;
    if (c.bird) {
      ASSERT_TRUE(local.PutChild(bird));
    } else {
      ASSERT_TRUE(local.TakeFood());
      ASSERT_TRUE(local.TakeWater());
    }
    host.tips.clear();
    ForgetPlayed();
    EXPECT_FALSE(place.Interact(&local)) << c.name;
    EXPECT_EQ(Tips(), std::vector<std::string>{c.tip}) << c.name;
    EXPECT_EQ(Played(), std::vector<std::string>{"NoGet.wav"}) << c.name;
    EXPECT_EQ(place.GetToys(), 3) << c.name;
  }
}

// All edges of the rect count as inside. The point (240, 104.5) misses although the shelf sprite,
// which starts at y 100, covers it: the rect decides, not the picture.
TEST_F(ToyPlaceTest, PickAndHoverAnswerForTheWholeRect) {
  LoadPlace();
  struct Case {
    float x, y;
    bool inside;
  } const cases[] = {{200, 105, true}, {280, 175, true}, {240, 104.5f, false}, {280.5f, 140, false}};
  for (const Case& c : cases) {
    // Starts at a value that is neither answer, which shows that Pick() writes 0 on a miss instead
    // of leaving the code alone.
    uint16_t code = 7;
    EXPECT_EQ(place.Pick(c.x, c.y, &code), c.inside ? &place : nullptr) << c.x << "," << c.y;
    EXPECT_EQ(code, c.inside ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(place.Hover(c.x, c.y, &nanny), c.inside) << c.x << "," << c.y;
  }
}

TEST_F(ToyPlaceTest, AlphaWhileFadeableAndTheTintReachShelfToysAndDecorations) {
  LoadPlace();
  const cSprite* lamp = place.GetDecorations().at(0).sprite;
  place.SetAlpha(0.0f);
  // Until the place is made fadeable, SetAlpha() has no effect and the shelf stays opaque.
  EXPECT_EQ(place.GetSprite()->vertices[0].color >> 24, 0xFFu);
  place.SetFadeable(true);
  place.SetAlpha(0.0f);
  for (const cSprite* sprite : {place.GetSprite(), place.GetToysSprite(), lamp})
    EXPECT_EQ(sprite->vertices[0].color >> 24, 0u);
  // The tint replaces the whole colour, alpha included, so the sprites faded to 0 just above are
  // opaque again. The highlight keeps its own colour throughout.
  place.SetColor(0xFF102030u);
  for (const cSprite* sprite : {place.GetSprite(), place.GetToysSprite(), lamp})
    EXPECT_EQ(sprite->vertices[0].color, 0xFF102030u);
  EXPECT_EQ(place.GetHighlight()->vertices[0].color, 0x66FFFFFFu);
}

}  // namespace

namespace {

TEST_F(ToyPlaceTest, TheGamesToyPlaceLoadsWithAFrameForThreeTwoAndOneToy) {
  LinkGameData();
  const size_t before = LogText().size();
  ASSERT_TRUE(place.Load("Data\\Objects\\ToyPlace\\ToyPlace.xml", 300, 200));
  EXPECT_EQ(LogSince(before).find("Warning"), std::string::npos) << LogSince(before);
  EXPECT_EQ(place.GetToysSprite()->animator.frameCount, 3);
  EXPECT_EQ(place.GetRegeneration(), 20000);
  const cRect rect = place.GetRect();
  // The rect comes from the XML and the sprite size from the animation, so this ties the two data
  // files together.
  EXPECT_FLOAT_EQ(place.GetSprite()->GetSize().x, rect.right - rect.left);
  // the toys stand inside the shelf
  EXPECT_GE(place.GetToysSprite()->GetPosition().x, rect.left);
  EXPECT_LE(place.GetToysSprite()->GetPosition().x + place.GetToysSprite()->GetSize().x, rect.right);
}

}  // namespace
