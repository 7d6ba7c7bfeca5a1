/*
 * Drives a dustbin through loading, refusals, throws, drawing and tutorial limits, with the nanny,
 * the bird and the tip-recording host that come from ObjectTest. The usual path is LoadBin, then
 * something into the nanny's hands, then Interact, which either refuses with a tip or empties the
 * hands and opens the lid. Run then lets time pass through Update until the lid closes. The hint
 * follows the nanny only when OnNannyChanged is called, so tests call it after changing what she
 * holds.
 */
#include "level/objects/dustbin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "level/graph/waypoint.h"
#include "level/objects/object_fixture.h"

namespace {

using objecttest::ObjectTest;

// A 56x64 bin at the level's (100, 200), its hint 20 px above its middle.
const char kBin[] =
    "<DUSTBIN X=\"4\" Y=\"6\" Width=\"56\" Height=\"64\" Sprite=\"Bin.ani\" SpriteHint=\"Hint.ani\""
    " XHint=\"28\" YHint=\"-20\"><WP Dir=\"left\"/></DUSTBIN>";

class DustbinTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    WriteAni("Bin", 2, 56, 64);
    WriteAni("Hint", 2, 32, 32);
  }
  // The bin does not delete its waypoint, so the test must, and before the base tears down. Tests
  // that never load this bin rely on GetWaypoint being null then, which delete ignores.
  void TearDown() override {
    delete bin.GetWaypoint();  // the level's to delete in the game
    ObjectTest::TearDown();
  }

  // A failed ASSERT here leaves only this helper; the calling test goes on with an unloaded bin.
  void LoadBin(const std::string& text = kBin) {
    WriteText("Dustbin.xml", text);
    ASSERT_TRUE(bin.Load("Dustbin.xml", 100, 200));
  }

  // Runs frames of `ms` until `total` has passed.
  void Run(int total, int ms) {
    // Update runs once for each started step of ms: Run(1500, 50) makes 30 calls and Run(40, 40)
    // one. A total that is not a multiple of ms runs over.
    SetFrame(ms);
    for (int t = 0; t < total; t += ms) bin.Update();
  }

  // Frame 0 is the closed lid, frame 1 the open one.
  int Frame() const { return bin.GetSprite()->animator.frame; }

  cDustbin bin;
};

TEST_F(DustbinTest, LoadPlacesTheBinItsHintAndItsWaypoint) {
  LoadBin();
  const cRect rect = bin.GetRect();
  // The file's X and Y shift only the pickable rect: 100 + 4 and 200 + 6, then 56 x 64 on from
  // there. The picture itself stays at (100, 200).
  EXPECT_EQ((std::vector<float>{rect.left, rect.top, rect.right, rect.bottom}),
            (std::vector<float>{104, 206, 160, 270}));
  EXPECT_FLOAT_EQ(bin.GetSprite()->GetPosition().x, 100.0f);
  EXPECT_FLOAT_EQ(bin.GetSprite()->GetPosition().y, 200.0f);
  // Order keys are 600 less the y position: 400 for the bin at y = 200 and 420 for the hint at y =
  // 180.
  EXPECT_EQ(bin.GetSprite()->item.orderKey, 400);
  EXPECT_EQ(bin.GetSprite()->layerId, 12u);
  EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(bin.GetHighlight()->vertices[0].color, 0x66FFFFFFu);
  EXPECT_FLOAT_EQ(bin.GetHintSprite()->GetPosition().x, 128.0f);
  EXPECT_FLOAT_EQ(bin.GetHintSprite()->GetPosition().y, 180.0f);
  // Half of the hint's 32 px width, so it is centred on its x position.
  EXPECT_FLOAT_EQ(bin.GetHintSprite()->GetOrigin().x, 16.0f);
  EXPECT_EQ(bin.GetHintSprite()->item.orderKey, 420);
  EXPECT_EQ(bin.GetHintSprite()->layerId, 4u);
  ASSERT_NE(bin.GetWaypoint(), nullptr);
  EXPECT_EQ(bin.GetWaypoint()->GetDirection(), eDirection::Left);
  std::vector<cCell*> objects;
  bin.CollectObjects(objects);
  EXPECT_EQ(objects, std::vector<cCell*>{&bin});
}

// Without a WP tag the bin silently faces down. A tag whose Dir is missing or unknown also gives
// down but warns, and the match is case-sensitive: "Left" is unknown. The load succeeds in every
// case.
TEST_F(DustbinTest, TheWaypointFacesAsItsWpDirSays) {
  struct Case {
    const char* wp;
    eDirection direction;
    bool warns;
  } const cases[] = {{"<WP Dir=\"left\"/>", eDirection::Left, false},  {"<WP Dir=\"right\"/>", eDirection::Right, false},
                     {"<WP Dir=\"up\"/>", eDirection::Up, false},      {"<WP Dir=\"down\"/>", eDirection::Down, false},
                     {"", eDirection::Down, false},                    {"<WP Dir=\"Left\"/>", eDirection::Down, true},
                     {"<WP/>", eDirection::Down, true}};
  for (const Case& c : cases) {
    WriteText("Bin.xml", std::string("<DUSTBIN Width=\"1\" Height=\"1\" Sprite=\"Bin.ani\" SpriteHint=\"Hint.ani\""
                                     " XHint=\"0\" YHint=\"0\">") + c.wp + "</DUSTBIN>");
    const size_t before = LogText().size();
    cDustbin local;
    ASSERT_TRUE(local.Load("Bin.xml", 0, 0)) << c.wp;
    EXPECT_EQ(local.GetWaypoint()->GetDirection(), c.direction) << c.wp;
    const bool warned = LogText().find("Warning! Unknown WP Dir", before) != std::string::npos;
    EXPECT_EQ(warned, c.warns) << c.wp;
    delete local.GetWaypoint();
  }
}

TEST_F(DustbinTest, LoadFailures) {
  ExpectLoadFailures<cDustbin>("Bin.xml", {
      {"no file", "", "Can't open XML file with dustbin Bin.xml"},
      {"other root", "<BIN/>", "Can't find XML DUSTBIN tag in Bin.xml"},
      {"no Width", "<DUSTBIN Height=\"1\" Sprite=\"a\" SpriteHint=\"b\" XHint=\"0\" YHint=\"0\"/>", nullptr},
      {"Height not a number", "<DUSTBIN Width=\"1\" Height=\"h\" Sprite=\"a\" SpriteHint=\"b\" XHint=\"0\" YHint=\"0\"/>",
       nullptr},
      {"no Sprite", "<DUSTBIN Width=\"1\" Height=\"1\" SpriteHint=\"b\" XHint=\"0\" YHint=\"0\"/>",
       "Error! The dustbin file Bin.xml has no Sprite"},
      {"no XHint", "<DUSTBIN Width=\"1\" Height=\"1\" Sprite=\"a\" SpriteHint=\"b\" YHint=\"0\"/>", nullptr},
      {"no YHint", "<DUSTBIN Width=\"1\" Height=\"1\" Sprite=\"a\" SpriteHint=\"b\" XHint=\"0\"/>", nullptr},
      {"no SpriteHint", "<DUSTBIN Width=\"1\" Height=\"1\" Sprite=\"a\" XHint=\"0\" YHint=\"0\"/>",
       "Error! The dustbin file Bin.xml has no SpriteHint"},
  });
}

// A refusal still ends the visit, so the nanny goes idle, but it takes nothing from her: the food
// and the bird are both still in her arms, the lid stays shut and the dustbin does not count as
// used.
TEST_F(DustbinTest, ABirdInTheArmsIsRefusedAndTheFoodStays) {
  LoadBin();
  GiveThirdHand();
  ASSERT_TRUE(nanny.TakeFood());
  ASSERT_TRUE(nanny.PutChild(bird));
  nanny.SetState(kNannyArrived);
  EXPECT_FALSE(bin.Interact(&nanny));
  EXPECT_EQ(nanny.GetState(), kNannyIdle);
  EXPECT_TRUE(nanny.GiveFood(false));
  EXPECT_EQ(nanny.TakeChild(false), bird);
  EXPECT_FALSE(nanny.HasUsedDustbin());
  EXPECT_EQ(Frame(), 0);
  ASSERT_EQ(host.tips.size(), 1u);
  EXPECT_EQ(host.tips[0].first, "Take the baby bird to the parent.");
  EXPECT_FLOAT_EQ(host.tips[0].second, 5.0f);
}

TEST_F(DustbinTest, EmptyHandsAreRefusedWithTheTipFromTheTipsFile) {
  WriteText("Data/Tips.xml", "<TIPS><NOTHROW Value=\"Nothing in her hands.\"/></TIPS>");
  LoadBin();
  EXPECT_FALSE(bin.Interact(&nanny));
  ASSERT_EQ(host.tips.size(), 1u);
  EXPECT_EQ(host.tips[0].first, "Nothing in her hands.");

  cDustbin builtIn;
  // The tips file is removed before the second bin loads, so that bin has to fall back on its
  // built-in wording.
  std::filesystem::remove("Data/Tips.xml");
  WriteText("Other.xml", kBin);
  ASSERT_TRUE(builtIn.Load("Other.xml", 0, 0));
  EXPECT_FALSE(builtIn.Interact(&nanny));
  EXPECT_EQ(host.tips.back().first, "Nanny has nothing to throw out.");
  delete builtIn.GetWaypoint();
}

TEST_F(DustbinTest, AThrowEmptiesEveryHandAndFlapsTheLid) {
  LoadBin();
  ASSERT_TRUE(nanny.TakeFood());
  ASSERT_TRUE(nanny.TakeLeaf());
  EXPECT_TRUE(bin.Interact(&nanny));
  EXPECT_EQ(nanny.CountUsedSlots(), 0);
  EXPECT_TRUE(nanny.HasUsedDustbin());
  EXPECT_EQ(Frame(), 1);
  EXPECT_TRUE(host.tips.empty());
}

// The second throw restarts the lid's 2000 ms rather than adding to them. It falls 1500 ms after
// the first, so the lid must stay open past 2000 ms and close at 3500: 1950 + 40 leaves it open,
// and the last 10 ms complete the time.
TEST_F(DustbinTest, ThrowsOneAndAHalfSecondsApartHoldTheLidUntilTwoSecondsAfterTheSecond) {
  LoadBin();
  ASSERT_TRUE(nanny.TakeFood());
  ASSERT_TRUE(bin.Interact(&nanny));
  Run(1500, 50);
  ASSERT_TRUE(nanny.TakeWater());
  ASSERT_TRUE(bin.Interact(&nanny));
  Run(1950, 50);
  EXPECT_EQ(Frame(), 1);  // 3450 ms after the first throw
  Run(40, 40);
  EXPECT_EQ(Frame(), 1);  // 1990 ms after the second
  Run(10, 10);
  EXPECT_EQ(Frame(), 0);
  EXPECT_FALSE(bin.IsThrowing());
}

// Edges count as inside. Starting code at 7 shows that a miss writes 0 instead of leaving the old
// value.
TEST_F(DustbinTest, PickWritesTheCodeInsideAndOutside) {
  LoadBin();
  struct Case {
    float x, y;
    uint16_t code;
  } const cases[] = {{104, 206, 1}, {160, 270, 1}, {130, 240, 1}, {103.9f, 240, 0}, {130, 270.1f, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    uint16_t code = 7;
    cCell* picked = bin.Pick(c.x, c.y, &code);
    EXPECT_EQ(code, c.code) << c.x << "," << c.y;
    EXPECT_EQ(picked, c.code == 1 ? &bin : nullptr) << c.x << "," << c.y;
  }
}

TEST_F(DustbinTest, HoverShowsTheHighlightOnTheLidsFrameWhateverTheNanny) {
  LoadBin();
  bin.SetActiveFor(1);  // a tutorial step: inactive, yet hovered
  EXPECT_TRUE(bin.Hover(130, 240, nullptr));
  ASSERT_TRUE(nanny.TakeFood());
  // The throw opens the lid, and the highlight must take over that frame, or it would show a
  // closed lid over an open one. The hint stays out because OnNannyChanged was not called.
  bin.Interact(&nanny);
  bin.Draw();
  EXPECT_TRUE(Queued(12, bin.GetSprite()));
  EXPECT_TRUE(Queued(12, bin.GetHighlight()));
  EXPECT_EQ(bin.GetHighlight()->animator.frame, 1);
  EXPECT_FALSE(Queued(4, bin.GetHintSprite()));

  // The layer still lists what the first Draw queued; without clearing it the highlight would be
  // found again.
  g_Render->FindLayer(12)->Clear();
  EXPECT_FALSE(bin.Hover(10, 10, &nanny));
  bin.Draw();
  EXPECT_FALSE(Queued(12, bin.GetHighlight()));
}

TEST_F(DustbinTest, OnlyAnyActionMakesItActive) {
  LoadBin();
  EXPECT_TRUE(bin.IsActive(&nanny));
  for (uint16_t action : {0, 1, 7, 0xFFFE}) {
    EXPECT_FALSE(bin.SetActiveFor(action));
    EXPECT_FALSE(bin.IsActive(&nanny));
  }
  EXPECT_TRUE(bin.SetActiveFor(0xFFFF));
  EXPECT_TRUE(bin.IsActive(&nanny));
}

// The hint agrees with Interact: empty hands or a bird would be refused, so neither shows it, even
// though she still holds the toy along with the bird.
TEST_F(DustbinTest, TheHintMeansSomethingToThrowAndNoBird) {
  LoadBin();
  bin.OnNannyChanged(&nanny);
  EXPECT_FALSE(bin.HasHint());
  GiveThirdHand();
  ASSERT_TRUE(nanny.TakeToy());
  bin.OnNannyChanged(&nanny);
  EXPECT_TRUE(bin.HasHint());
  ASSERT_TRUE(nanny.PutChild(bird));
  bin.OnNannyChanged(&nanny);
  EXPECT_FALSE(bin.HasHint());
}

// SetAlpha has no effect until SetFadeable(true). SetColor then replaces the whole colour, alpha
// included, and leaves the highlight's own 0x66 alpha alone.
TEST_F(DustbinTest, AlphaOnlyWhileFadeableAndTheTintOnTheBin) {
  LoadBin();
  bin.SetAlpha(0.0f);
  EXPECT_EQ(bin.GetSprite()->vertices[0].color >> 24, 0xFFu);
  bin.SetFadeable(true);
  bin.SetAlpha(0.0f);
  EXPECT_EQ(bin.GetSprite()->vertices[0].color >> 24, 0u);
  bin.SetColor(0xFF808080u);
  EXPECT_EQ(bin.GetSprite()->vertices[0].color, 0xFF808080u);
  EXPECT_EQ(bin.GetHighlight()->vertices[0].color, 0x66FFFFFFu);
}

}  // namespace

namespace {

TEST_F(DustbinTest, TheGamesDustbinLoads) {
  LinkGameData();
  const size_t before = LogText().size();
  ASSERT_TRUE(bin.Load("Data\\Objects\\Dustbin\\Dustbin.xml", 300, 400));
  EXPECT_EQ(LogText().find("Warning", before), std::string::npos) << LogText().substr(before);
  const cRect rect = bin.GetRect();
  EXPECT_FLOAT_EQ(rect.right - rect.left, 56.0f);
  EXPECT_FLOAT_EQ(rect.bottom - rect.top, 64.0f);
  EXPECT_EQ(bin.GetSprite()->animator.frameCount, 2);
  EXPECT_FLOAT_EQ(bin.GetSprite()->GetSize().x, 56.0f);
  // y grows downwards, so a smaller y is higher up.
  EXPECT_LT(bin.GetHintSprite()->GetPosition().y, rect.top);  // above the bin
  EXPECT_EQ(bin.GetWaypoint()->GetDirection(), eDirection::Down);
}

}  // namespace
