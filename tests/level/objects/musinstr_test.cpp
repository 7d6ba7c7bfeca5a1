/*
 * Checks an instrument that a nanny can play: it loads from an XML file, takes the length of its
 * song from her, then rests until its timeout has run out. The tests write the instrument's file
 * into the working folder, load it at (500, 200), call Interact and let game time pass with Run.
 * Results are read from the pictures shown, the log, the tips of the recording host and the sounds
 * played. Two nannies are at hand: the fixture's, who has no lullaby time, and singer, who is
 * loaded from the game's own data.
 */
#include "level/objects/musinstr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/animation.h"
#include "level/graph/waypoint.h"
#include "level/objects/object_fixture.h"

namespace {

using objecttest::ObjectTest;

// A 64x80 instrument at the level's (500, 200).
const char kInstrumentXml[] =
    "<MUSINSTR X=\"4\" Y=\"10\" Width=\"64\" Height=\"80\" Sprite=\"Idle.ani\" SpritePlay=\"Play.ani\""
    " SoundPlay=\"Sfx/Get.wav\" SoundNoPlay=\"Sfx/NoGet.wav\"><WP Dir=\"left\"/></MUSINSTR>";

class MusInstrTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    WriteAni("Idle", 1, 72, 88);
    WriteAni("Play", 4, 72, 88);
  }
  void TearDown() override {
    delete instrument.GetWaypoint();  // the level's to delete in the game
    ObjectTest::TearDown();
  }

  // ASSERT_TRUE returns from the function it stands in, so this helper is void, and a failed load
  // ends the helper while the test body goes on.
  void LoadInstrument(const std::string& text = kInstrumentXml) {
    WriteText("Instr.xml", text);
    ASSERT_TRUE(instrument.Load("Instr.xml", 500, 200));
  }
  // The game's nanny: her lullaby lasts 3000 ms.
  void LoadSinger() {
    LinkGameData();
    ASSERT_TRUE(singer.Load("Data\\Objects\\Nanny\\Nanny.xml"));
    ASSERT_EQ(singer.GetLullabyTime(), 3000);
  }
  // Calls Update total / ms times: Run(9950, 50) makes 199 updates, while Run(0, 50) makes none
  // and just sets the frame length.
  void Run(int total, int ms) {
    SetFrame(ms);
    for (int t = 0; t < total; t += ms) instrument.Update();
  }
  // A null sprite, or one without an animation, gives an empty string, so a missing picture fails
  // the comparison instead of crashing the test.
  static std::string Shown(const cSprite* sprite) {
    const cAnimation* animation = sprite ? sprite->GetAnimation() : nullptr;
    return animation ? animation->fileName : "";
  }

  cMusInstr instrument;
  cNanny singer;
};

TEST_F(MusInstrTest, LoadPlacesTheIdleInstrumentAndItsHighlight) {
  LoadInstrument();
  const cRect rect = instrument.GetRect();
  EXPECT_EQ((std::vector<float>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<float>{504, 210, 568, 290}));
  // X and Y of the file shift the rect alone (500 + 4 = 504, 200 + 10 = 210); both sprites stay at
  // the level position.
  for (const cSprite* sprite : {instrument.GetSprite(), instrument.GetHighlight()}) {
    EXPECT_EQ(sprite->layerId, 8u);
    EXPECT_FLOAT_EQ(sprite->GetPosition().x, 500.0f);
    EXPECT_FLOAT_EQ(sprite->GetPosition().y, 200.0f);
    EXPECT_EQ(Shown(sprite), "Idle.ani");
  }
  // The key is 600 - 200 = 400, and the highlight takes the one below it, so the two don't share a
  // key.
  EXPECT_EQ(instrument.GetSprite()->item.orderKey, 400);
  EXPECT_EQ(instrument.GetHighlight()->item.orderKey, 399);
  EXPECT_EQ(instrument.GetHighlight()->vertices[0].color, 0x66FFFFFFu);
  // The XML names no Timeout, so this is the default; the next test sets 2500 instead.
  EXPECT_EQ(instrument.GetTimeout(), 10000);
  EXPECT_EQ(instrument.GetWaypoint()->GetDirection(), eDirection::Left);
  std::vector<cCell*> objects;
  instrument.CollectObjects(objects);
  EXPECT_EQ(objects, std::vector<cCell*>{&instrument});
}

TEST_F(MusInstrTest, LoadFailuresAndMissingSounds) {
  const std::string sprites = " Sprite=\"Idle.ani\" SpritePlay=\"Play.ani\"";
  // Width, Height and both pictures are required, and a WP without Dir fails the whole load even
  // when the rest of the file is good.
  ExpectLoadFailures<cMusInstr>("Bad.xml", {
      {"no file", "", "Can't open XML file with music instrument Bad.xml"},
      {"other root", "<MUSIC/>", "Can't find XML MUSINSTR tag in Bad.xml"},
      {"no Width", "<MUSINSTR Height=\"1\"" + sprites + "/>", nullptr},
      {"Height not a number", "<MUSINSTR Width=\"1\" Height=\"-\"" + sprites + "/>", nullptr},
      {"no Sprite", "<MUSINSTR Width=\"1\" Height=\"1\" SpritePlay=\"Play.ani\"/>", nullptr},
      {"no SpritePlay", "<MUSINSTR Width=\"1\" Height=\"1\" Sprite=\"Idle.ani\"/>", nullptr},
      {"WP without Dir", "<MUSINSTR Width=\"1\" Height=\"1\"" + sprites + "><WP/></MUSINSTR>", nullptr},
  });

  const size_t before = LogText().size();
  LoadInstrument("<MUSINSTR Width=\"1\" Height=\"1\" Timeout=\"2500\"" + sprites + "/>");
  EXPECT_NE(LogSince(before).find("Warning! Sound Play from MusInstr Not Loaded Instr.xml"), std::string::npos);
  EXPECT_NE(LogSince(before).find("Warning! Sound NoPlay from MusInstr Not Loaded Instr.xml"), std::string::npos);
  EXPECT_EQ(instrument.GetTimeout(), 2500);
  // Without sounds the song still starts: the first call succeeds, the second is refused because
  // the instrument is busy, and neither plays a sound.
  EXPECT_TRUE(instrument.Interact(&nanny));
  EXPECT_FALSE(instrument.Interact(&nanny));
  EXPECT_TRUE(Played().empty());
}

// The song and the rest run one after the other. The song lasts her 3000 ms, and after 3050 ms of
// updates it has ended with the rest timer still at its full 10000. Another 9950 ms leave 50, so
// the call inside the loop is still refused, and the last Run(50, 50) frees the instrument.
TEST_F(MusInstrTest, ASongForEveryBirdThenTenSecondsOfRest) {
  LoadInstrument();
  LoadSinger();
  ForgetPlayed();
  EXPECT_TRUE(instrument.Interact(&singer));
  EXPECT_EQ(singer.GetState(), kNannyAction);
  EXPECT_EQ(Shown(singer.GetSprite()), "Data\\Gfx\\Animations\\Nanny\\Action.ani");
  EXPECT_EQ(instrument.GetPlayTime(), 3000);
  EXPECT_EQ(Shown(instrument.GetSprite()), "Play.ani");
  EXPECT_EQ(Shown(instrument.GetHighlight()), "Idle.ani");
  EXPECT_EQ(Played(), std::vector<std::string>{"Get.wav"});
  // Kind 2 gets nothing and leaves the event in place; kind 3 takes 103 and clears it, so asking
  // again gives 0.
  EXPECT_EQ(instrument.TakeEvent(2), 0);
  EXPECT_EQ(instrument.TakeEvent(3), 103);
  EXPECT_EQ(instrument.TakeEvent(3), 0);

  // Busy: in the same frame, during the song and during the rest.
  for (int step : {0, 3000, 50, 9950}) {
    Run(step, 50);
    host.tips.clear();
    ForgetPlayed();
    // She is put back to arrived on each pass, so that the idle state checked below can only come
    // from the refusal.
    singer.SetState(kNannyArrived);
    EXPECT_FALSE(instrument.Interact(&singer)) << step;
    EXPECT_EQ(singer.GetState(), kNannyIdle) << step;
    EXPECT_EQ(Tips(), std::vector<std::string>{"You can't use the musical instrument that often."}) << step;
    EXPECT_EQ(Played(), std::vector<std::string>{"NoGet.wav"}) << step;
    if (step == 50) {
      EXPECT_FALSE(instrument.IsPlaying());  // the song ended after 3050 ms
      EXPECT_EQ(Shown(instrument.GetSprite()), "Idle.ani");
      EXPECT_EQ(instrument.GetTimer(), 10000);
    }
  }
  Run(50, 50);
  EXPECT_TRUE(instrument.Interact(&singer));
}

TEST_F(MusInstrTest, ANannyCarryingABirdCannotPlayWhateverTheInstrument) {
  LoadInstrument();
  // She has to hold the bird before the first Interact, because a fresh instrument accepts a nanny
  // with empty arms.
  ASSERT_TRUE(nanny.PutChild(bird));
  for (int rest : {0, 5000}) {
    Run(rest, 50);
    host.tips.clear();
    EXPECT_FALSE(instrument.Interact(&nanny));
    EXPECT_EQ(Tips(), std::vector<std::string>{"Take this baby bird to the parent."});
    EXPECT_FALSE(instrument.IsPlaying());
  }
}

TEST_F(MusInstrTest, TheNannysArmsTurnAwayFromAnInstrumentFacingRight) {
  // The word "left" occurs once in kInstrumentXml, as the Dir of the waypoint. With it the nanny
  // shows Action.ani, as the song test checks.
  LoadInstrument(std::string(kInstrumentXml).replace(std::string(kInstrumentXml).find("left"), 4, "right"));
  LoadSinger();
  ASSERT_TRUE(instrument.Interact(&singer));
  EXPECT_EQ(Shown(singer.GetSprite()), "Data\\Gfx\\Animations\\Nanny\\LAction.ani");
}

TEST_F(MusInstrTest, ANannyWithoutALullabyTimeStillLeavesTheInstrumentResting) {
  LoadInstrument();
  ASSERT_EQ(nanny.GetLullabyTime(), 0);
  ASSERT_TRUE(instrument.Interact(&nanny));
  // A song of 0 ms is over at the first update, which brings back the idle picture and starts the
  // full rest.
  Run(50, 50);
  EXPECT_FALSE(instrument.IsPlaying());
  EXPECT_EQ(Shown(instrument.GetSprite()), "Idle.ani");
  EXPECT_EQ(instrument.GetTimer(), 10000);
}

TEST_F(MusInstrTest, OnlyItsTutorialActionOrAnyActionMakesItUsable) {
  LoadInstrument();
  struct Case {
    uint16_t action;
    bool active;
  } const cases[] = {{0, false}, {101, false}, {102, true}, {103, false}, {0xFFFE, false}, {0xFFFF, true}};
  for (const Case& c : cases) {
    // Each call replaces the answer of the one before: 102 turns the instrument on and 103 turns
    // it off again. 0xFFFF stands for any action, but its neighbour 0xFFFE does not.
    EXPECT_EQ(instrument.SetActiveFor(c.action), c.active) << c.action;
    EXPECT_EQ(instrument.IsActive(&nanny), c.active) << c.action;
  }
}

TEST_F(MusInstrTest, HoverHighlightsWhateverTheNannyAndFadeAndTintReachTheInstrument) {
  LoadInstrument();
  instrument.SetActiveFor(0);
  // Neither a nanny nor an active instrument is needed here. The point is the lower left corner of
  // the rect, whose edges count as inside; 503 below is one step out.
  EXPECT_TRUE(instrument.Hover(504, 290, nullptr));
  instrument.Draw();
  EXPECT_TRUE(Queued(8, instrument.GetSprite()));
  EXPECT_TRUE(Queued(8, instrument.GetHighlight()));
  // The sprites queued by the first Draw would otherwise still be found after the second.
  ClearLayers();
  EXPECT_FALSE(instrument.Hover(503, 290, &nanny));
  instrument.Draw();
  EXPECT_FALSE(Queued(8, instrument.GetHighlight()));
  // The start value differs from the expected 1, so the check proves that Pick writes the code.
  uint16_t code = 7;
  EXPECT_EQ(instrument.Pick(568, 210, &code), &instrument);
  EXPECT_EQ(code, 1);

  // The top byte of the colour is the alpha. SetAlpha has no effect until SetFadeable(true), so
  // the same call is made before and after it.
  instrument.SetAlpha(0.0f);
  EXPECT_EQ(instrument.GetSprite()->vertices[0].color >> 24, 0xFFu);
  instrument.SetFadeable(true);
  instrument.SetAlpha(0.0f);
  EXPECT_EQ(instrument.GetSprite()->vertices[0].color >> 24, 0u);
  instrument.SetColor(0xFF405060u);
  EXPECT_EQ(instrument.GetSprite()->vertices[0].color, 0xFF405060u);
  EXPECT_EQ(instrument.GetHighlight()->vertices[0].color, 0x66FFFFFFu);
}

}  // namespace

namespace {

TEST_F(MusInstrTest, TheGamesInstrumentLoadsWithItsIdleAndPlayingPictures) {
  LinkGameData();
  // Marks the end of the log, so that the search for warnings covers this load alone.
  const size_t before = LogText().size();
  ASSERT_TRUE(instrument.Load("Data\\Objects\\MusInstr\\MusInstr.xml", 600, 150));
  EXPECT_EQ(LogSince(before).find("Warning"), std::string::npos) << LogSince(before);
  EXPECT_FALSE(instrument.GetIdleAnimation().fallback);
  EXPECT_FALSE(instrument.GetPlayAnimation().fallback);
  EXPECT_EQ(instrument.GetSprite()->animator.frameCount, 1);
  EXPECT_EQ(instrument.GetTimeout(), 10000);
  ASSERT_TRUE(instrument.Interact(&nanny));
  EXPECT_EQ(instrument.GetSprite()->animator.frameCount, 4);
}

}  // namespace
