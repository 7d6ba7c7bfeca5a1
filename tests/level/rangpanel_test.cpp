/*
 * Drives the score panel with chosen scores and checks the marker's place, the rank with its
 * emblem and jingle, the combo display and the loading of its XML. Most tests go through
 * LoadPanel(), which loads a panel and resets it to the levels 1000, 2000 and 3000. After that
 * Update() carries the state forward: it compares the score with the last one, changes the rank
 * and moves the emblem by the frame time. Draw() and DrawCombo() only queue items in layer 1,
 * where the tests look for them.
 */
#include "level/rangpanel.h"
#include "level/timeindicator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/font.h"
#include "graphics/particles.h"
#include "graphics/sprite.h"
#include "gui/widget.h"  // the fixture header needs it first
#include "support/gui_fixture.h"

namespace {

// Marker sections 100, 150, 150 from x 520; emblems 40x40 flying in at 160x160 over 150 ms
// blinks and a 900 ms flight with one turn.
const char kPanel[] =
    "<PANEL>"
    "<SCROLLER X=\"520\" Y=\"30\" GoalWidth=\"100\" ExpertWidth=\"150\" MasterWidth=\"150\" Sprite=\"Marker.ani\"/>"
    "<COMBO X=\"470\" Y=\"30\" MultX=\"488\" MultY=\"22\" Sprite=\"Combo.ani\"/>"
    "<RANG X=\"785\" Y=\"62\" Sprite=\"Rang.ani\" WidthTo=\"40\" HeightTo=\"40\" WidthFrom=\"160\" HeightFrom=\"160\""
    " MoveTime=\"900\" Rotations=\"1\" FlashTime=\"150\""
    " SoundGoal=\"Goal.wav\" SoundExpert=\"Expert.wav\" SoundMaster=\"Master.wav\"/>"
    "</PANEL>";

// Holds one panel and the files it loads: a marker, six combo icons, four emblems with one frame
// per rank from 0 to 3, and three jingles. Layer 1 is created in advance because Queued()
// dereferences it.
class RangPanelTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    WriteAni("Marker", 1, 12, 20);
    WriteAni("Combo", 6, 24, 24);
    WriteAni("Rang", 4, 40, 40);
    for (const char* name : {"Goal.wav", "Expert.wav", "Master.wav"})
      WriteBytes(name, audio_fixtures::MakeWav(22050, 1, 16, 441));
    LoadFont("def14", 14);
    g_Render->GetLayer(1, true, true);
  }

  // Reset() follows Load() because the XML holds only the section widths; the score levels come
  // from the caller. A failed ASSERT leaves this helper but not the test that called it.
  void LoadPanel(const std::string& text = kPanel) {
    WriteText(cRangPanel::kFile, text);
    ASSERT_TRUE(panel.Load());
    panel.Reset(1000, 2000, 3000);
  }

  // 520 is the SCROLLER's X in kPanel, so the offset is counted from the start of the goal
  // section.
  float MarkerOffset() const { return panel.GetMarker()->GetPosition().x - 520.0f; }

  // The files of the samples played since the test began, in order.
  std::vector<std::string> Jingles() const {
    // A play records only the sample's handle, so the name is looked up among the loads. If a path
    // has no slash, rfind() gives npos, npos + 1 wraps to 0 and the whole name is kept.
    std::vector<std::string> played;
    for (const auto& play : audio.plays)
      for (const auto& load : audio.sampleLoads)
        if (load.handle == play.sample) played.push_back(load.file.substr(load.file.rfind('/') + 1));
    return played;
  }

  bool Queued(const cRenderItem* item) const {
    const std::vector<cRenderItem*>& items = g_Render->FindLayer(1)->items;
    return std::find(items.begin(), items.end(), item) != items.end();
  }

  // Runs whole frames of `ms` until `total` has passed.
  void Run(int total, int ms, int32_t score) {
    SetFrame(ms);
    for (int t = 0; t < total; t += ms) panel.Update(score, 0, 0, false);
  }

  cRangPanel panel;
};

// Each section is filled in proportion to its own range of scores: 1500 is halfway from goal to
// expert, so 100 + 0.5 * 150 = 175. A rank is gained on reaching its level, not on passing it. The
// marker stops at 400 beyond master, but a negative score does run left of the start, -200 giving
// -20.
TEST_F(RangPanelTest, MarkerRunsAlongTheThreeSections) {
  LoadPanel();
  struct Case {
    int32_t score;
    float offset;
    int16_t rank;
  } const cases[] = {{500, 50, 0},   {1000, 100, 1}, {1500, 175, 1}, {2500, 325, 2},
                     {3000, 400, 3}, {9000, 400, 3}, {-200, -20, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    panel.Update(c.score, 0, 0, false);
    EXPECT_FLOAT_EQ(MarkerOffset(), c.offset) << c.score;
    EXPECT_EQ(panel.GetRank(), c.rank) << c.score;
    EXPECT_FLOAT_EQ(panel.GetMarker()->GetPosition().y, 30.0f);
  }
}

// A level that is zero or negative leaves no range to divide by. Without the special case a goal
// of -100 and a score of -500 would give a ratio of 5 and an offset of 500.
TEST_F(RangPanelTest, SectionsWithoutLengthPutTheMarkerAtTheirStart) {
  LoadPanel();
  struct Case {
    int32_t goal, expert, master, score;
    float offset;
    int16_t rank;
  } const cases[] = {
      {0, 2000, 3000, -50, 0, 0},     // goal 0, a negative score
      {-100, 2000, 3000, -500, 0, 0},  // a negative goal would divide into a positive offset
      {0, 0, 0, 10, 400, 3},           // between two levels every score is master
  };
  for (const Case& c : cases) {
    panel.Reset(c.goal, c.expert, c.master);
    panel.Update(c.score, 0, 0, false);
    EXPECT_FLOAT_EQ(MarkerOffset(), c.offset) << c.goal << " " << c.score;
    EXPECT_EQ(panel.GetRank(), c.rank) << c.goal << " " << c.score;
    // Reset() doesn't forget the last score, and Update() changes no rank while the score stays
    // the same, so a repeated score would hide the next case.
    panel.Update(1, 0, 0, false);  // a different score next time round
  }
}

// 2500 passes the goal and expert levels in one update. Only the rank reached counts, so the goal
// jingle is left out and the emblem goes straight to frame 2.
TEST_F(RangPanelTest, AJumpPastExpertIsOneRankChangeWithTheExpertJingle) {
  LoadPanel();
  panel.Update(2500, 0, 0, false);
  EXPECT_EQ(panel.GetRank(), 2);
  EXPECT_TRUE(panel.IsRising());
  EXPECT_EQ(panel.GetRankSprite()->animator.frame, 2);
  // Long enough for the whole entry, 750 ms of blinking and 900 ms of flight, so the emblem is at
  // rest before the score drops.
  Run(2000, 20, 2500);
  EXPECT_EQ(Jingles(), std::vector<std::string>{"Expert.wav"});
  EXPECT_FALSE(panel.IsRising());

  // Back below the goal: the emblem blinks in place, silently, and is gone at rank 0.
  panel.Update(500, 0, 0, false);
  EXPECT_TRUE(panel.IsFalling());
  EXPECT_EQ(panel.GetRank(), 0);
  EXPECT_FLOAT_EQ(panel.GetRankSprite()->GetPosition().x, 785.0f);
  Run(1000, 20, 500);
  EXPECT_FALSE(panel.IsFalling());
  EXPECT_EQ(Jingles().size(), 1u);
  panel.Draw();
  EXPECT_FALSE(Queued(&panel.GetRankSprite()->item));
}

TEST_F(RangPanelTest, TheEmblemBlinksInTheMiddleThenFliesHomeTurning) {
  LoadPanel();
  // A frame of zero length starts the entry without moving it on, which makes the very first pose
  // visible: screen centre, dark, and 160 / 40 = 4 times its resting size.
  SetFrame(0);
  panel.Update(1200, 0, 0, false);
  const cSprite* emblem = panel.GetRankSprite();
  EXPECT_FLOAT_EQ(emblem->GetPosition().x, 400.0f);
  EXPECT_FLOAT_EQ(emblem->GetPosition().y, 300.0f);
  EXPECT_FLOAT_EQ(emblem->GetScale().x, 4.0f);
  EXPECT_EQ(emblem->vertices[0].color >> 24, 0u);  // the blink starts dark

  // 75 ms into the first half-blink: half lit. Then to the middle of the flight (750 + 450 ms).
  SetFrame(75);
  // An update shows the time gathered before its own frame is added. The first of these therefore
  // still shows 0 ms and the second shows 75, half of the 150 ms half-blink, with an alpha of 127.
  panel.Update(1200, 0, 0, false);
  panel.Update(1200, 0, 0, false);
  EXPECT_EQ(emblem->vertices[0].color >> 24, 127u);
  // With the two above, these make 17 updates, so the last shows 16 * 75 = 1200 ms. That is 450 ms
  // into the 900 ms flight, where every value is halfway: x between 400 and 785, scale between 4
  // and 1, and half of one turn, which runs negative.
  for (int i = 0; i < 14; ++i) panel.Update(1200, 0, 0, false);
  panel.Update(1200, 0, 0, false);
  EXPECT_NEAR(emblem->GetPosition().x, 785.0f - 0.5f * 385.0f, 0.01f);
  EXPECT_NEAR(emblem->GetScale().x, 2.5f, 1e-4f);
  EXPECT_NEAR(emblem->GetAngle(), -180.0f, 0.01f);
  // The stars are emitted only in flight and travel with the emblem; they have stopped once it is
  // home.
  EXPECT_EQ(panel.GetStars()->state, 1);
  EXPECT_FLOAT_EQ(panel.GetStars()->position.x, emblem->GetPosition().x);

  // Eight more frames bring the time shown to 1800 ms, past the end of the entry at 1650. Angle
  // and scale must then be exact, not merely close.
  Run(600, 75, 1200);
  EXPECT_FALSE(panel.IsRising());
  EXPECT_FLOAT_EQ(emblem->GetPosition().x, 785.0f);
  EXPECT_FLOAT_EQ(emblem->GetScale().x, 1.0f);
  EXPECT_FLOAT_EQ(emblem->GetAngle(), 0.0f);
  EXPECT_EQ(panel.GetStars()->state, cParticleEmitter::kStopped);
}

TEST_F(RangPanelTest, ComboShowsTheIconAndATextFromTwoOn) {
  LoadPanel();
  // The second argument chooses the icon, 3 giving frame 2, and the third is the number in the
  // text. A number of 1 leaves the text out.
  panel.Update(0, 3, 1, false);
  EXPECT_EQ(panel.GetComboIcon()->animator.frame, 2);
  panel.Draw();
  EXPECT_TRUE(Queued(&panel.GetComboIcon()->item));
  EXPECT_FALSE(Queued(&panel.GetComboText()->item));

  // The icon from the first Draw() is still queued; clearing the layer makes the next checks
  // depend on the second Draw() alone.
  g_Render->FindLayer(1)->Clear();
  panel.Update(0, 3, 3, false);
  EXPECT_EQ(panel.GetComboString(), "*3");
  EXPECT_GT(panel.GetComboText()->GetCount(), 0u);
  panel.Draw();
  EXPECT_TRUE(Queued(&panel.GetComboText()->item));
  EXPECT_TRUE(Queued(&panel.GetMarker()->item));
}

// The last argument of Update() marks the tutorial. The rank still climbs to 3, but no jingle
// plays.
TEST_F(RangPanelTest, TheTutorialFollowsTheScoreSilentlyAndDrawsOnlyTheCombo) {
  LoadPanel();
  panel.Update(3500, 2, 2, true);
  EXPECT_EQ(panel.GetRank(), 3);
  EXPECT_TRUE(Jingles().empty());
  panel.DrawCombo();
  EXPECT_TRUE(Queued(&panel.GetComboIcon()->item));
  EXPECT_TRUE(Queued(&panel.GetComboText()->item));
  EXPECT_FALSE(Queued(&panel.GetMarker()->item));
  EXPECT_FALSE(Queued(&panel.GetRankSprite()->item));
}

TEST_F(RangPanelTest, ResetStopsTheStarsAndPutsTheEmblemAtRest) {
  LoadPanel();
  SetFrame(100);
  panel.Update(1500, 0, 0, false);
  // The second update gives the emitter a frame in which to release stars; the ASSERT makes sure
  // there is something for Reset() to remove.
  panel.Update(1500, 0, 0, false);
  ASSERT_FALSE(panel.GetStars()->particles.empty());
  panel.Reset(1000, 2000, 3000);
  EXPECT_TRUE(panel.GetStars()->particles.empty());
  EXPECT_EQ(panel.GetRank(), 0);
  EXPECT_FALSE(panel.IsRising());
  EXPECT_EQ(panel.GetRankSprite()->animator.frame, 0);
  EXPECT_FLOAT_EQ(panel.GetRankSprite()->GetPosition().x, 785.0f);
  panel.Update(1500, 0, 0, false);  // the same score: no rank change, no new stars
  EXPECT_TRUE(panel.GetStars()->particles.empty());
}

TEST_F(RangPanelTest, LoadFailures) {
  const std::string missing = std::string(kPanel).replace(std::string(kPanel).find(" FlashTime"), 17, "");
  // Replaces the five characters of the quoted 520 with text that doesn't begin with a digit, so
  // the attribute is present but can't be read as a number.
  const std::string noNumber = std::string(kPanel).replace(std::string(kPanel).find("\"520\""), 5, "\"x5\"");
  struct Case {
    const char* name;
    std::string text;  // empty: no file
    const char* line;  // null: no line
  } const cases[] = {
      {"no file", "", "Can't open XML file with panel Data/Objects/Panel.xml"},
      {"other root", "<PANELS/>", "Can't find XML PANEL tag in Data/Objects/Panel.xml"},
      {"no FlashTime", missing, nullptr},
      {"X not a number", noNumber, nullptr},
      {"no RANG", "<PANEL><SCROLLER X=\"1\" Y=\"1\" GoalWidth=\"1\" ExpertWidth=\"1\" MasterWidth=\"1\"/></PANEL>",
       nullptr},
  };
  for (const Case& c : cases) {
    // Removes the file of the previous case, so that an empty text really means no file.
    std::filesystem::remove(cRangPanel::kFile);
    if (!c.text.empty()) WriteText(cRangPanel::kFile, c.text);
    const size_t before = LogText().size();
    cRangPanel local;
    EXPECT_FALSE(local.Load()) << c.name;
    const std::string added = LogText().substr(before);
    // Only a missing file and a wrong root tag are reported with the panel's path. For the other
    // failures the text added to the log must not mention the panel at all.
    if (c.line) EXPECT_NE(added.find(c.line), std::string::npos) << c.name << ": " << added;
    else EXPECT_EQ(added.find("Panel"), std::string::npos) << c.name << ": " << added;
  }
}

TEST_F(RangPanelTest, AMissingJingleWarnsAndThatRankPlaysNothing) {
  std::string text = kPanel;
  // 25 characters are the whole attribute with its leading space, which leaves the tag well
  // formed. Load() still succeeds: a jingle is optional, unlike the numbers.
  text.replace(text.find(" SoundMaster=\"Master.wav\""), 25, "");
  LoadPanel(text);
  EXPECT_NE(LogText().find("Warning! Sound Master from RangPanel Not Loaded Data/Objects/Panel.xml"),
            std::string::npos);
  panel.Update(5000, 0, 0, false);
  EXPECT_EQ(panel.GetRank(), 3);
  EXPECT_TRUE(Jingles().empty());
}

TEST_F(RangPanelTest, TheGamesPanelAndIndicatorLoad) {
  const std::string game = PELLORY_GAME_DIR;
  std::filesystem::remove(cRangPanel::kFile);
  // The sandbox's own folder has to go first, because a link can't be created where a directory
  // already exists. The sound folder is linked only if the game data has one.
  std::filesystem::remove_all("Data/Objects");
  std::filesystem::create_directory_symlink(game + "/Data/Objects", "Data/Objects");
  std::filesystem::create_directory_symlink(game + "/Data/Gfx", "Data/Gfx");
  if (std::filesystem::exists(game + "/Data/Sfx/Panel"))
    std::filesystem::create_directory_symlink(game + "/Data/Sfx/Panel", "Data/Sfx/Panel");
  // The log already holds earlier lines, so the search for warnings starts at this position.
  const size_t before = LogText().size();
  cRangPanel gamePanel;
  ASSERT_TRUE(gamePanel.Load());
  EXPECT_EQ(LogText().find("Warning", before), std::string::npos) << LogText().substr(before);
  EXPECT_EQ(gamePanel.GetComboIcon()->animator.frameCount, 6);
  EXPECT_EQ(gamePanel.GetRankSprite()->animator.frameCount, 4);
  EXPECT_FLOAT_EQ(gamePanel.GetScrollerOrigin().x, 520.0f);
  // The emblem rests inside the screen's right edge.
  const cSprite* emblem = gamePanel.GetRankSprite();
  // The emblem's position is its centre, so half of its scaled width is added to find the right
  // edge.
  EXPECT_LE(emblem->GetPosition().x + emblem->GetSize().x * emblem->GetScale().x * 0.5f, 806.0f);

  cTimeIndicator indicator(60000);
  ASSERT_TRUE(indicator.Load());
  EXPECT_GE(indicator.GetFrameCount(), 8);
  EXPECT_FLOAT_EQ(indicator.GetSprite()->GetSize().x, 56.0f);
}

}  // namespace
