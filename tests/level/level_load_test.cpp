/*
 * Checks level loading against small XML texts written into a test folder: which elements are
 * required, what is logged on failure, what a second load keeps and what Clear drops. Most tests
 * build a level text, pass it through LoadText, then read the level's public fields or the log.
 * One level object serves a whole test, so a later load works on what the earlier one left, and
 * several tests depend on that. The number test needs no fixture, and the last test starts its own
 * services to load a fixed, complete level.
 */
#include "level/level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/nanny.h"
#include "graphics/font.h"
#include "graphics/particles.h"
#include "graphics/sprite.h"
#include "gui/widget.h"  // the fixture header needs it first
#include "level/graph/waypoint.h"
#include "level/objects/areacell.h"
#include "level/objects/bed.h"
#include "level/objects/bedcell.h"
#include "level/objects/dustbin.h"
#include "level/objects/parentcell.h"
#include "level/rangpanel.h"
#include "level/tips.h"
#include "level/timeindicator.h"
#include "support/gui_fixture.h"

namespace {

// Comes from the build as a macro. The fixture copies and links from this folder, and the last
// test runs on it directly.
const std::string kGame = PELLORY_GAME_DIR;

const char kNanny[] = "<NANNY File=\"Data\\Objects\\Nanny\\Nanny.xml\"/>";
const char kDustbin[] = "<DUSTBIN File=\"Data\\Objects\\Dustbin\\Dustbin.xml\" XDim=\"300\" YDim=\"300\"/>";
// The four values differ, so a goal stored in the wrong place shows up: easy, medium and hard
// become the goals 10, 20 and 30, while master goes to its own field as 90.
const char kCondition[] = "<CONDITION easy=\"10\" medium=\"20\" hard=\"30\" master=\"90\"/>";
const char kGraph[] = "<GRAPH Sprite=\"Data\\Gfx\\Levels\\Nursery.png\" XDim=\"0\" YDim=\"0\"/>";

// A level of a background, a condition, the nanny and a dustbin, and the extra elements.
std::string Level(const std::string& extra) {
  // The extra text comes after the dustbin, so a second DUSTBIN passed in here is the later one in
  // the file. Tests that need an element left out write the whole LEVEL text themselves.
  return std::string("<LEVEL>") + kGraph + kCondition + kNanny + kDustbin + extra + "</LEVEL>";
}

// The game's object files (copied, so a test may break one) and pictures, in a test folder.
class LevelLoadTest : public GuiTest {
 protected:
  void SetUp() override {
    // Has to run first: the paths below are relative, and fs::copy creates only the last directory
    // of its target, so Data must already exist.
    GuiTest::SetUp();
    namespace fs = std::filesystem;
    fs::copy(kGame + "/Data/Objects", "Data/Objects", fs::copy_options::recursive);
    // Only a link, unlike the copied objects. A test that wrote below Data/Gfx would change the
    // game's own pictures.
    fs::create_directory_symlink(kGame + "/Data/Gfx", "Data/Gfx");
    fs::copy_file(kGame + "/Data/Tips.xml", "Data/Tips.xml");
    fs::create_directories("Levels");
    // The sounds are made with the art; short stand-ins do here.
    for (const char* name : {"Nanny/EndBonus", "Nanny/Free", "Nanny/AwardGood", "Nanny/AwardGreat", "Nanny/AwardSuper",
                             "Nanny/Song", "Panel/Goal", "Panel/Expert", "Panel/Master"})
      WriteBytes(std::string("Data/Sfx/") + name + ".wav", audio_fixtures::MakeWav(22050, 1, 16, 441));
  }

  void TearDown() override {
    // The level is a member, so its destructor runs only after TearDown. Clearing it here releases
    // its contents while the base fixture's set-up is still in place.
    level.Clear();
    GuiTest::TearDown();
  }

  // Writes Levels/<name> and loads it.
  bool LoadText(const std::string& name, const std::string& text) {
    WriteText("Levels/" + name, text);
    // The path is passed on as it stands, and the log repeats it, which is why the expected lines
    // name files such as Levels/a.xml.
    return level.Load("Levels/" + name);
  }

  // Splits the whole log anew on each call. Lines pile up during a test, so a caller that wants
  // only the latest load has to remember the earlier count, as EachFailureHasItsLine does.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::stringstream in(LogText());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Lines that end in exactly `tail` (the time stamp comes first).
  int Lines(const std::string& tail) const {
    int n = 0;
    for (const std::string& line : LogLines()) {
      // The size test comes first because the subtraction is unsigned: a line shorter than the
      // tail would wrap round to a huge position and compare would throw. Text before the tail is
      // ignored, so a tail given without its "Warning!" prefix also counts lines that have one.
      if (line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0) ++n;
    }
    return n;
  }

  // Counts by dynamic type, since mainList holds cells of different classes behind one base
  // pointer.
  int Dustbins() const {
    return static_cast<int>(std::count_if(level.mainList.begin(), level.mainList.end(),
                                          [](cCell* cell) { return dynamic_cast<cDustbin*>(cell) != nullptr; }));
  }

  size_t TexturesCreated() const {
    // The cast is not checked, so this works only while the renderer runs on the recording device.
    // The count is a running total; compare two readings rather than expecting a fixed number.
    return dynamic_cast<platform::RecordingDevice*>(g_Render->device)->Count(platform::D3DCall::CreateTexture);
  }

  cLevel level;
};

TEST_F(LevelLoadTest, WithoutConditionTheGoalsAreTheEasyDefaults) {
  // Set to a value other than 0, so that the 0 expected below can only come from the load
  // resetting it.
  level.difficulty = 2;
  ASSERT_TRUE(LoadText("a.xml", std::string("<LEVEL>") + kGraph + kNanny + kDustbin + "</LEVEL>"));
  EXPECT_EQ(level.goals, (std::vector<int32_t>{1000, 1500, 2500}));
  EXPECT_EQ(level.difficulty, 0);
  EXPECT_EQ(level.masterPoints, 100);
  EXPECT_EQ(Lines("  Warning! Can't load win condition from level Levels/a.xml file. Set ot easy 1000 points"), 1);
}

// The counterpart of the test above: with a CONDITION in the file the chosen difficulty of 2
// survives the load.
TEST_F(LevelLoadTest, ConditionGivesTheGoalsAndKeepsTheDifficulty) {
  level.difficulty = 2;
  ASSERT_TRUE(LoadText("a.xml", Level("")));
  EXPECT_EQ(level.goals, (std::vector<int32_t>{10, 20, 30}));
  EXPECT_EQ(level.masterPoints, 90);
  EXPECT_EQ(level.difficulty, 2);
}

// PRIZE may be absent, which gives type -1 and still loads. Once it is there, Type must be a
// number or the level fails, while the other three attributes fall back to 0.
TEST_F(LevelLoadTest, PrizeIsReadWithZeroDefaults) {
  struct Case {
    const char* prize;
    bool loads;
    cPrizeObjective expected;
  } const cases[] = {
      {"", true, {-1, 0, 0, 0}},
      {"<PRIZE Type=\"2\"/>", true, {2, 0, 0, 0}},
      {"<PRIZE Type=\"0\" Value=\"700\" TypeOpen=\"3\" TypeValue=\"4\"/>", true, {0, 700, 3, 4}},
      {"<PRIZE Value=\"700\"/>", false, {-1, 0, 0, 0}},
      {"<PRIZE Type=\"x\"/>", false, {-1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Fives appear in no expected result, so a field the load leaves untouched is caught, and so
    // is a value carried over from the previous case.
    level.prize = {5, 5, 5, 5};
    EXPECT_EQ(LoadText("p.xml", Level(c.prize)), c.loads) << c.prize;
    EXPECT_EQ(level.loaded, c.loads) << c.prize;
    EXPECT_EQ(level.prize.type, c.expected.type) << c.prize;
    // After a failed load only the type is promised to be -1; the other three fields are left
    // open.
    if (!c.loads) continue;
    EXPECT_EQ(level.prize.value, c.expected.value) << c.prize;
    EXPECT_EQ(level.prize.typeOpen, c.expected.typeOpen) << c.prize;
    EXPECT_EQ(level.prize.typeValue, c.expected.typeValue) << c.prize;
  }
}

TEST_F(LevelLoadTest, OnlyTheFirstDustbinIsRead) {
  ASSERT_TRUE(LoadText("d.xml", Level("<DUSTBIN File=\"Data\\Objects\\Dustbin\\Dustbin.xml\" XDim=\"500\" YDim=\"500\"/>")));
  EXPECT_EQ(Dustbins(), 1);
  // The bins differ in position, so 300 shows that the first was kept and not the one at 500.
  // Index 0 is right because neither the nanny nor the background is put in mainList.
  EXPECT_FLOAT_EQ(level.mainList[0]->GetRect().left, 300.0f);
}

// Without a dash the digits are taken from the front, so "7up.xml" gives 7. In "a-3.b-c" the last
// dash lies beyond the last dot, and the result is 0 rather than 3. "Level-x4.xml" gives 0 because
// no digit follows the dash directly, and 99999 is held at 32767, the largest int16_t.
TEST(LevelNumber, DigitsAfterTheLastDashBeforeTheLastDot) {
  struct Case {
    const char* name;
    int16_t number;
  } const cases[] = {
      {"Level-12.xml", 12},  {"Data\\Levels\\Level-01.xml", 1}, {"Level.xml", 0}, {"a-3.b-c", 0},
      {"7up.xml", 7},        {"Level-3", 3},                   {"Level-x4.xml", 0}, {"Level-99999.xml", 32767},
      {"my-dir/Level.xml", 0}, {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelNumberFromName(c.name), c.number) << c.name;
}

TEST_F(LevelLoadTest, LoadingTheSameLevelAgainLeavesOneSetAndReloadsNoTexture) {
  const std::string text = Level("<GRAPH Sprite=\"Data\\Gfx\\Levels\\NurseryTop.png\" XDim=\"186\" YDim=\"0\" Top=\"1\"/>");
  ASSERT_TRUE(LoadText("s.xml", text));
  cText* big = level.bigText;
  cSprite* mark = level.queueMarks[0].sprite;
  cTimeIndicator* indicator = level.timeIndicator;
  cRangPanel* panel = level.panel;
  // Read after the first load, so any increase belongs to the second one alone.
  const size_t textures = TexturesCreated();
  ASSERT_TRUE(level.Load("Levels/s.xml"));
  EXPECT_EQ(TexturesCreated(), textures);
  EXPECT_EQ(Dustbins(), 1);
  EXPECT_EQ(level.mainList.size(), 1u);
  ASSERT_EQ(level.graphs.size(), 2u);
  // The graphs keep the order of the file. The one without Top lies on layer 15, the one with
  // Top="1" on layer 6.
  EXPECT_EQ(level.graphs[0].sprite->layerId, 15u);
  EXPECT_EQ(level.graphs[1].sprite->layerId, 6u);
  EXPECT_EQ(level.graphs[1].sprite->item.orderKey, 10);
  // Made once and kept.
  EXPECT_EQ(level.bigText, big);
  EXPECT_EQ(level.queueMarks[0].sprite, mark);
  EXPECT_EQ(level.timeIndicator, indicator);
  EXPECT_EQ(level.panel, panel);
  // Every node the level holds is one of its graph, the nanny's among them.
  ASSERT_NE(level.nanny, nullptr);
  ASSERT_FALSE(level.waypoints.empty());
  // The nanny starts on the first node of the graph. A pointer kept from the previous load would
  // fail here, since the nodes are compared by address.
  EXPECT_EQ(level.nanny->GetWaypoint(), level.waypoints.front());
  const cWaypoint* own = level.mainList[0]->GetWaypoint();
  EXPECT_NE(std::find(level.waypoints.begin(), level.waypoints.end(), own), level.waypoints.end());
}

// Load keeps the texts, marks, indicator and panel from one level to the next; only Clear gives
// them up. The load after it must therefore find them null and build them again.
TEST_F(LevelLoadTest, ClearDropsWhatIsMadeOnceAndTheNextLoadMakesItAgain) {
  ASSERT_TRUE(LoadText("c.xml", Level("")));
  level.Clear();
  EXPECT_FALSE(level.loaded);
  EXPECT_EQ(level.bigText, nullptr);
  EXPECT_EQ(level.smallText, nullptr);
  EXPECT_EQ(level.queueMarkAnimation, nullptr);
  EXPECT_EQ(level.timeIndicator, nullptr);
  EXPECT_EQ(level.panel, nullptr);
  EXPECT_EQ(level.nanny, nullptr);
  EXPECT_TRUE(level.mainList.empty());
  EXPECT_TRUE(level.waypoints.empty());
  EXPECT_TRUE(level.graphs.empty());
  EXPECT_TRUE(level.goals.empty());
  for (const cQueueMark& mark : level.queueMarks) EXPECT_EQ(mark.sprite, nullptr);

  ASSERT_TRUE(level.Load("Levels/c.xml"));
  EXPECT_TRUE(level.loaded);
  EXPECT_NE(level.bigText, nullptr);
  EXPECT_NE(level.smallText, nullptr);
  EXPECT_NE(level.queueMarkAnimation, nullptr);
  EXPECT_NE(level.timeIndicator, nullptr);
  EXPECT_NE(level.panel, nullptr);
  for (const cQueueMark& mark : level.queueMarks) {
    ASSERT_NE(mark.sprite, nullptr);
    EXPECT_EQ(mark.sprite->layerId, 4u);
    // The marks share one animation owned by the level, so it has to be made before them, and they
    // start out hidden.
    EXPECT_EQ(mark.sprite->GetAnimationRef(), level.queueMarkAnimation);
    EXPECT_FALSE(mark.shown);
  }
}

TEST_F(LevelLoadTest, EachFailureHasItsLine) {
  // Case texts are chosen to fail at one point. The dustbin without XDim names Nope.xml, yet
  // expects no error line, so the load must stop before opening that file. Dropping master cuts 12
  // characters, the leading blank included; if kCondition is reworded, find returns npos and
  // replace throws. The last block covers the field from 0,0 to 800,600, which leaves no waypoint.
  struct Case {
    const char* what;
    std::string text;  // empty: no file at all
    std::string line;  // empty: no line of its own
  } const cases[] = {
      {"no file", "", "Can't open XML level file Levels/f.xml"},
      {"other root", "<LEVELS/>", "  Error! The level file Levels/f.xml has no LEVEL element"},
      {"graph without sprite",
       std::string("<LEVEL><GRAPH XDim=\"0\" YDim=\"0\"/>") + kNanny + kDustbin + "</LEVEL>",
       "  Error! The GRAPH of level Levels/f.xml has no Sprite"},
      {"graph without YDim", std::string("<LEVEL><GRAPH Sprite=\"a.png\" XDim=\"0\"/>") + kNanny + kDustbin + "</LEVEL>",
       ""},
      {"no nanny", std::string("<LEVEL>") + kDustbin + "</LEVEL>", "  Error! Can't find NANNY XML tag in Level file"},
      {"nanny without file", std::string("<LEVEL><NANNY/>") + kDustbin + "</LEVEL>",
       "  Error! The NANNY of level Levels/f.xml has no File"},
      {"nanny file missing", std::string("<LEVEL><NANNY File=\"Nope.xml\"/>") + kDustbin + "</LEVEL>",
       "  Error! Can't load Nanny from Nope.xml file"},
      {"no dustbin", std::string("<LEVEL>") + kNanny + "</LEVEL>", "  Error! Can't load Dustbin from level Levels/f.xml file "},
      {"dustbin without file", std::string("<LEVEL>") + kNanny + "<DUSTBIN XDim=\"1\" YDim=\"2\"/></LEVEL>",
       "  Error! The DUSTBIN of level Levels/f.xml has no File"},
      {"dustbin file missing",
       std::string("<LEVEL>") + kNanny + "<DUSTBIN File=\"Nope.xml\" XDim=\"1\" YDim=\"2\"/></LEVEL>",
       "  Error! Can't load dustbin from level file Nope.xml"},
      {"dustbin without XDim", std::string("<LEVEL>") + kNanny + "<DUSTBIN File=\"Nope.xml\" YDim=\"2\"/></LEVEL>", ""},
      {"condition without master", Level("").replace(Level("").find(" master=\"90\""), 12, ""), ""},
      {"block without height", Level("<BLOCK PosX=\"1\" PosY=\"2\" Width=\"3\"/>"), ""},
      {"no room for the graph", Level("<BLOCK PosX=\"0\" PosY=\"0\" Width=\"800\" Height=\"600\"/>"),
       "  Error! No waypoints for the level: the nanny has nowhere to stand"},
  };
  for (const Case& c : cases) {
    // Each case reuses one file name, so the previous text has to go, or a case without a file
    // would load it. Removing a file that does not exist is no error.
    std::filesystem::remove("Levels/f.xml");
    const size_t before = LogLines().size();
    if (c.text.empty()) {
      EXPECT_FALSE(level.Load("Levels/f.xml")) << c.what;
    } else {
      EXPECT_FALSE(LoadText("f.xml", c.text)) << c.what;
    }
    EXPECT_FALSE(level.loaded) << c.what;
    const std::vector<std::string> lines = LogLines();
    std::vector<std::string> errors;
    for (size_t i = before; i < lines.size(); ++i) {
      // Keeps only failures. The texts here also lack optional elements, and the notes logged for
      // those would otherwise count as errors.
      if (lines[i].find("Error!") != std::string::npos || lines[i].find("Can't open") != std::string::npos)
        errors.push_back(lines[i]);
    }
    if (c.line.empty()) {
      // The message is evaluated only when the expectation fails, so front() is not called on an
      // empty list.
      EXPECT_TRUE(errors.empty()) << c.what << ": " << errors.front();
    } else {
      // The level's own line comes last, after whatever the object's loader said.
      ASSERT_FALSE(errors.empty()) << c.what;
      const std::string& last = errors.back();
      // Guards the substr below: with a shorter line the unsigned start position would wrap round
      // and substr would throw.
      ASSERT_GE(last.size(), c.line.size()) << c.what;
      EXPECT_EQ(last.substr(last.size() - c.line.size()), c.line) << c.what;
    }
  }
}

// After a failed load goals is empty, so GetGoal must answer 0 instead of indexing it, even once a
// difficulty of 2 is set. Mouse, Update and Draw must also cope with a level that has no nanny and
// no cells.
TEST_F(LevelLoadTest, ALevelThatFailedIsNotPlayed) {
  EXPECT_FALSE(LoadText("n.xml", "<LEVELS/>"));
  EXPECT_TRUE(level.goals.empty());
  EXPECT_EQ(level.GetGoal(), 0);
  level.SetDifficulty(2);
  level.OnMouseDown(0, 300, 300);
  level.OnMouseUp(0, 300, 300);
  level.Update();
  level.Draw();
  EXPECT_TRUE(level.actionQueue.empty());
  EXPECT_EQ(level.GetGoal(), 0);
}

// DETAILS is optional, but once present it must name a file that loads. Both ways of breaking that
// fail the level, each with its own line.
TEST_F(LevelLoadTest, ATutorialFileThatDoesNotLoadFailsTheLevel) {
  EXPECT_FALSE(LoadText("k.xml", Level("<DETAILS File=\"x.xml\"/>")));
  EXPECT_EQ(Lines("  Error! Can't load details from file x.xml"), 1);
  EXPECT_FALSE(level.loaded);
  EXPECT_FALSE(level.tutorialOn);
  EXPECT_FALSE(LoadText("k.xml", Level("<DETAILS/>")));
  EXPECT_EQ(Lines("  Error! The DETAILS of level Levels/k.xml has no File"), 1);
}

TEST_F(LevelLoadTest, MissingListElementsAreLoggedAndLoadingGoesOn) {
  // Only the nanny and the dustbin are given, which is the least a level can load with. The
  // missing CONDITION is covered by its own test.
  ASSERT_TRUE(LoadText("m.xml", std::string("<LEVEL>") + kNanny + kDustbin + "</LEVEL>"));
  for (const char* line : {"Can't load graph from level Levels/m.xml file",
                           "Can't load beds from level Levels/m.xml file",
                           "  Warning! Can't load leaf from level Levels/m.xml file if any",
                           "Can't load KitchWell from level Levels/m.xml file if any",
                           "Can't load Bonus cell from level Levels/m.xml file if any",
                           "Can't load Bonus from level Levels/m.xml file if any",
                           "  Warning! Can't load Parent from level Levels/m.xml file if any",
                           "Can't load Toyplace from level Levels/m.xml file if any",
                           "Can't load Musical instrument from level Levels/m.xml file if any"})
    EXPECT_EQ(Lines(line), 1) << line;
  EXPECT_TRUE(level.loaded);
}

TEST_F(LevelLoadTest, AFailedLoadReleasesThePreviousLevel) {
  ASSERT_TRUE(LoadText("good.xml", Level("<GRAPH Sprite=\"Data\\Gfx\\Levels\\NurseryTop.png\" XDim=\"0\" YDim=\"0\"/>")));
  // Half-built remains of another load: an object whose node no graph took.
  cAreaCell* stray = new cAreaCell;
  stray->SetWaypoint(new cWaypoint);
  // The level now holds the stray cell, and its node is reachable only through that cell, not
  // through level.waypoints. Releasing the level has to cope with such a node.
  level.mainList.push_back(stray);
  // The background and the nanny are read before the missing dustbin stops the load, which is why
  // both still exist afterwards.
  EXPECT_FALSE(LoadText("bad.xml", std::string("<LEVEL>") + kGraph + kNanny + "</LEVEL>"));
  EXPECT_FALSE(level.loaded);
  // Only what the broken file made is left: one decoration and its nanny.
  EXPECT_TRUE(level.mainList.empty());
  EXPECT_EQ(level.graphs.size(), 1u);
  EXPECT_NE(level.nanny, nullptr);
  ASSERT_TRUE(level.Load("Levels/good.xml"));
  // Two and not three: the decoration left by the broken file is released before the good file is
  // read.
  EXPECT_EQ(level.graphs.size(), 2u);
}

TEST_F(LevelLoadTest, ABrokenIndicatorOrPanelFileFailsEveryLoad) {
  struct Case {
    const char* file;
    const char* line;
    bool panel;
  } const cases[] = {
      {"Data/Objects/TimeIndicator.xml", "  Error! Can't load time indicator Data/Objects/TimeIndicator.xml", false},
      {"Data/Objects/Panel.xml", "  Error! Can't load score panel Data/Objects/Panel.xml", true},
  };
  for (const Case& c : cases) {
    level.Clear();  // both are made only when missing
    // Kept so the file can be put back. Otherwise the panel case would run with a broken indicator
    // file as well.
    const std::string good = test::ReadFile(c.file);
    WriteText(c.file, "<NOTHING/>");
    // Dropped when its file fails, so the next level does not run on a broken one.
    for (int attempt = 0; attempt < 2; ++attempt) {
      // The second attempt matters most: if the failed object were kept, it would no longer be
      // missing, its file would not be read again and the load would succeed.
      EXPECT_FALSE(LoadText("i.xml", Level(""))) << c.file << " " << attempt;
      if (c.panel) {
        EXPECT_EQ(level.panel, nullptr);
      } else {
        EXPECT_EQ(level.timeIndicator, nullptr);
      }
    }
    // One line from each attempt. The two cases log different texts, so counting over the whole
    // log does not mix them.
    EXPECT_EQ(Lines(c.line), 2) << c.file;
    WriteText(c.file, good);
    // Follows directly on the failures, without a Clear, to show that the level recovers by itself
    // once the file is whole.
    EXPECT_TRUE(level.Load("Levels/i.xml")) << c.file;
  }
}

TEST_F(LevelLoadTest, LoadAndClearEndWhatTheLastLevelLeftRunning) {
  // The first pass resets through Load, the second through Clear; both must leave the same state.
  for (int useClear = 0; useClear < 2; ++useClear) {
    ASSERT_TRUE(LoadText("r.xml", Level("")));
    // Stand-ins that are never followed: the reset must only drop them.
    level.draggedChild = reinterpret_cast<cChild*>(&level);
    level.lastBed = reinterpret_cast<cBed*>(&level);
    level.tutorialTimer = 500;
    level.pendingTutorialCode = 7;
    level.tutorialOn = 1;
    cDetail detail;
    detail.sprites.push_back(new cSprite);
    level.details.push_back(detail);
    cFloatingText text;
    text.emitter = new cParticleEmitter("", 4);
    level.floatingTexts.push_back(text);
    // The dustbin now stands in two lists. The queue only borrows it, so the reset may free it
    // through mainList alone.
    level.actionQueue.push_back(level.mainList[0]);
    if (useClear) {
      level.Clear();
    } else {
      ASSERT_TRUE(level.Load("Levels/r.xml"));
    }
    EXPECT_EQ(level.draggedChild, nullptr);
    EXPECT_EQ(level.lastBed, nullptr);
    EXPECT_EQ(level.tutorialTimer, 0);
    // Here -1 means that no code is waiting, while the timer and the tutorial switch rest at 0.
    EXPECT_EQ(level.pendingTutorialCode, -1);
    EXPECT_EQ(level.tutorialOn, 0);
    EXPECT_TRUE(level.details.empty());
    EXPECT_TRUE(level.floatingTexts.empty());
    EXPECT_TRUE(level.actionQueue.empty());
  }
}

TEST_F(LevelLoadTest, TipsFileHoldsTheBuiltInTexts) {
  struct Case {
    const char* key;
    const char* text;
  } const cases[] = {
      {"TOPARENT", "Take this baby bird to the parent."},
      {"BRINGFOOD", "Bring food."},
      {"BRINGWATER", "Bring water."},
      {"BRINGTOY", "Bring a toy."},
      {"ISEATING", "The baby bird is eating."},
      {"ISDRINKING", "The baby bird is drinking."},
      {"ISSLEEPING", "The baby bird is sleeping."},
      {"NOWISHES", "The baby bird has no wishes."},
      {"NESTEMPTY", "The nest is empty."},
      {"TOPARENT3", "Take the baby bird to the parent."},
      {"NOTHROW", "Nanny has nothing to throw out."},
      {"OCCUPIED", "All Nanny slots are occupied."},
      {"OFTENUSE", "You can't use the musical instrument that often."},
      {"WAITTOY", "The toy hasn't appeared yet.\n Wait for a little longer."},
      {"MAXORDERS", "You've already made the maximum\n number of orders."},
      {"TABLEEMPTY", "The table is empty."},
      {"TOPARENT2", "Take the baby bird to his parent."},
      {"PARENTWAIT", "The parent is waiting for his baby bird."},
      {"GOOD", "Good"},
      {"GREAT", "Great"},
      {"SUPER", "Super"},
  };
  for (const Case& c : cases) {
    // Differs from each expected text, so a key for which nothing is written fails the comparison.
    std::string text = "missing";
    ReadTips({{c.key, &text}});
    EXPECT_EQ(text, c.text) << c.key;
  }
}

// The first hand-written nursery (a fixed copy), on the built data.
TEST(LevelData, TheFirstLevelLoads) {
  // Declared outside the block so that it outlives the services and the level, whose files and log
  // lie in its folder.
  test::Sandbox sandbox;
  {
    cServiceOptions options = test::BuiltGameOptions(kGame, sandbox.work, kServiceFonts);
    test::ScopedServices services(options);
    ASSERT_TRUE(services.Started());
    // Declared after the services, so it is destroyed before them, also when an ASSERT leaves the
    // test early.
    cLevel level;
    ASSERT_TRUE(level.Load(std::string(PELLORY_FIXTURES) + "/levels/Level-01.xml"));
    EXPECT_TRUE(level.loaded);
    ASSERT_EQ(level.graphs.size(), 2u);
    EXPECT_EQ(level.graphs[0].sprite->GetSize().x, 800.0f);
    EXPECT_EQ(level.graphs[0].sprite->GetSize().y, 600.0f);
    EXPECT_EQ(level.graphs[1].sprite->layerId, 6u);
    EXPECT_EQ(level.goals.size(), 3u);
    EXPECT_LT(level.goals[0], level.masterPoints);
    // The bed and the bin; the give and take points join when parents are seated.
    ASSERT_EQ(level.mainList.size(), 2u);
    auto* bed = dynamic_cast<cBed*>(level.mainList[0]);
    ASSERT_NE(bed, nullptr);
    // Both sides are compared as cCell pointers, since a cast to a base class may shift the
    // address.
    EXPECT_EQ(static_cast<cCell*>(level.lastBed), bed);
    EXPECT_NE(dynamic_cast<cDustbin*>(level.mainList[1]), nullptr);
    EXPECT_EQ(level.parents.size(), 3u);
    ASSERT_EQ(level.parentCells.size(), 2u);
    ASSERT_NE(level.nanny, nullptr);
    // The clearance is taken from the nanny's own collision size, so the graph fits her and
    // changes if her file does.
    EXPECT_EQ(level.clearance, level.nanny->GetCollSize());
    EXPECT_NE(level.nanny->GetWaypoint(), nullptr);
    // Every nest, the bin and both points can be reached from where she stands.
    std::vector<cCell*> targets(bed->GetNests().begin(), bed->GetNests().end());
    // The bin is entry 1 of mainList. The give and take points are added separately because they
    // are not in that list yet.
    targets.push_back(level.mainList[1]);
    targets.insert(targets.end(), level.parentCells.begin(), level.parentCells.end());
    for (cCell* target : targets) EXPECT_TRUE(level.FindPath(level.nanny->GetWaypoint(), target->GetWaypoint()));
    // Cleared before the log is read, so that errors logged while releasing the level are caught
    // too.
    level.Clear();
    const std::string log = test::ReadFile(sandbox.work + "/LogFile.txt");
    // The log must not mention the nursery pictures at all, which also catches a message that
    // lacks the word "Error!".
    EXPECT_EQ(log.find("Levels\\Nursery"), std::string::npos) << log;
    EXPECT_EQ(log.find("Error!"), std::string::npos) << log;
  }
}

}  // namespace
