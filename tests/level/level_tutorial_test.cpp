// The tutorial's file and step machine on a small level: the DETAILS file and its bad input,
// the kinds, the codes that must come twice, the timers, and nothing of one tutorial left for
// the next level.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "graphics/font.h"
#include "graphics/render.h"
#include "graphics/sprite.h"
#include "level/level_run_fixture.h"

namespace {

// An object that reports the tutorial codes the test queues, one per poll, and remembers the
// actions it was made active for.
class ReportingCell : public levelrun::ScriptedCell {
 public:
  int16_t TakeEvent(uint16_t kind) override {
    kinds.push_back(kind);
    if (codes.empty()) return 0;
    const int16_t code = codes.front();
    codes.pop_front();
    return code;
  }
  bool SetActiveFor(uint16_t action) override {
    actions.push_back(action);
    return true;
  }
  std::deque<int16_t> codes;
  std::vector<uint16_t> kinds;
  std::vector<uint16_t> actions;
};

const char kPicture[] = "Data\\Gfx\\Tutorial\\Arrow.ani";

std::string Page(int number, const std::string& text = "Hello", int pictures = 0) {
  std::string page = "<DETAIL Number=\"" + std::to_string(number) + "\"><TEXTAREA X=\"100\" Y=\"50\" CX=\"300\" CY=\"60\" Text=\"" +
                     text + "\"/>";
  for (int i = 0; i < pictures; ++i)
    page += std::string("<GRAPH Sprite=\"") + kPicture + "\" XDim=\"" + std::to_string(10 * i) + "\" YDim=\"20\"/>";
  return page + "</DETAIL>";
}

std::string Details(const std::string& pages) { return "<DETAILS>" + pages + "</DETAILS>"; }

class TutorialTest : public levelrun::LevelRunTest {
 protected:
  // A small level of the dustbin and the nanny with that tutorial file.
  bool LoadWith(const std::string& details, const std::string& name = "T/details.xml") {
    WriteText(name, details);
    WriteText("T/level.xml",
              "<LEVEL><CONDITION easy=\"10\" medium=\"20\" hard=\"30\" master=\"90\"/>"
              "<DUSTBIN File=\"Data\\Objects\\Dustbin\\Dustbin.xml\" XDim=\"300\" YDim=\"300\"/>"
              "<NANNY File=\"Data\\Objects\\Nanny\\Nanny.xml\"/><DETAILS File=\"" + name + "\"/></LEVEL>");
    return level.Load("T/level.xml");
  }

  ReportingCell* AddReporter() {
    auto* cell = new ReportingCell;
    level.mainList.insert(level.mainList.begin(), cell);
    return cell;
  }

  int LinesEnding(const std::string& tail) const {
    int n = 0;
    std::stringstream in(LogText());
    for (std::string line; std::getline(in, line);)
      n += line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
    return n;
  }

  // Draws the level and counts the page pictures queued into layer 4.
  size_t PicturesDrawn() {
    cLayer* layer = g_Render->GetLayer(4, true, true);
    layer->Clear();
    level.Draw();
    size_t n = 0;
    for (const cDetail& detail : level.details)
      for (cSprite* sprite : detail.sprites)
        for (cRenderItem* item : layer->items) n += item == &sprite->item;
    layer->Clear();
    return n;
  }
};

TEST_F(TutorialTest, TheFirstPagesNumberGivesTheKind) {
  struct Case {
    int first;
    int16_t kind;
  } const cases[] = {{-5, 1}, {0, 1}, {99, 1}, {100, 3}, {199, 3}, {250, 4}, {300, 5}, {399, 5}, {400, 1}, {9000, 1}};
  for (const Case& c : cases) {
    ASSERT_TRUE(LoadWith(Details(Page(c.first) + Page(150) + Page(350)))) << c.first << LogText();
    EXPECT_TRUE(level.tutorialOn) << c.first;
    EXPECT_EQ(level.tutorialStep, 0) << c.first;
    EXPECT_EQ(level.tutorialKind, c.kind) << c.first;
    EXPECT_EQ(level.details.size(), 3u) << c.first;
  }
  // The numbers that name no kind are told about.
  EXPECT_EQ(LinesEnding("  Warning! The first page of T/details.xml has number 400, which names no tutorial; the "
                        "first tutorial is used"),
            1);
}

TEST_F(TutorialTest, AFileWithoutPagesGivesTheFirstKindWhateverCameBefore) {
  ASSERT_TRUE(LoadWith(Details(Page(250))));
  ASSERT_EQ(level.tutorialKind, 4);
  ASSERT_TRUE(LoadWith(Details("")));
  EXPECT_TRUE(level.tutorialOn);
  EXPECT_EQ(level.tutorialKind, 1);
  EXPECT_EQ(LinesEnding("  Warning! The tutorial file T/details.xml has no pages; the first tutorial is used"), 1);
}

TEST_F(TutorialTest, TheStartStateFollowsTheKind) {
  struct Case {
    int first;
    bool dustbinUsable;
  } const cases[] = {{1, false}, {150, false}, {250, true}, {350, true}};
  for (const Case& c : cases) {
    ASSERT_TRUE(LoadWith(Details(Page(c.first))));
    // The dustbin is the only object of the file: any tutorial action but "any" switches it off.
    ASSERT_EQ(level.mainList.size(), 1u);
    EXPECT_EQ(level.mainList.front()->IsActive(level.nanny), c.dustbinUsable) << c.first;
  }
}

TEST_F(TutorialTest, BrokenFilesFailTheLevelAndLeaveNoPage) {
  struct Case {
    const char* name;
    std::string text;
    const char* line;  // the file's own line, besides the level's
  } const cases[] = {
      {"missing", "", nullptr},
      {"not xml", "<DETAILS><DETAIL", nullptr},
      {"no root", "<PAGES/>", "Can't find XML DETAILS tag in T/details.xml"},
      {"no Number", "<DETAILS><DETAIL><TEXTAREA X=\"1\" Y=\"1\" CX=\"1\" CY=\"1\" Text=\"a\"/></DETAIL></DETAILS>", nullptr},
      {"Number not a number", Details("<DETAIL Number=\"x\"><TEXTAREA X=\"1\" Y=\"1\" CX=\"1\" CY=\"1\" Text=\"a\"/></DETAIL>"), nullptr},
      {"no TEXTAREA", Details("<DETAIL Number=\"1\"/>"), nullptr},
      {"no X", Details("<DETAIL Number=\"1\"><TEXTAREA Y=\"1\" CX=\"1\" CY=\"1\" Text=\"a\"/></DETAIL>"), nullptr},
      {"no Y", Details("<DETAIL Number=\"1\"><TEXTAREA X=\"1\" CX=\"1\" CY=\"1\" Text=\"a\"/></DETAIL>"), nullptr},
      {"no CX", Details("<DETAIL Number=\"1\"><TEXTAREA X=\"1\" Y=\"1\" CY=\"1\" Text=\"a\"/></DETAIL>"), nullptr},
      {"no CY", Details("<DETAIL Number=\"1\"><TEXTAREA X=\"1\" Y=\"1\" CX=\"1\" Text=\"a\"/></DETAIL>"), nullptr},
      {"no Text", Details("<DETAIL Number=\"1\"><TEXTAREA X=\"1\" Y=\"1\" CX=\"1\" CY=\"1\"/></DETAIL>"), nullptr},
      {"no XDim", Details(Page(1) + "<DETAIL Number=\"2\"><TEXTAREA X=\"1\" Y=\"1\" CX=\"1\" CY=\"1\" Text=\"a\"/>"
                                    "<GRAPH Sprite=\"a.png\" XDim=\"1\" YDim=\"1\"/><GRAPH Sprite=\"a.png\" YDim=\"1\"/></DETAIL>"),
       nullptr},
      {"no YDim", Details(Page(1, "a", 2) + "<DETAIL Number=\"2\"><TEXTAREA X=\"1\" Y=\"1\" CX=\"1\" CY=\"1\" Text=\"a\"/>"
                                            "<GRAPH Sprite=\"a.png\" XDim=\"1\"/></DETAIL>"),
       nullptr},
      {"no Sprite", Details(Page(1) + "<DETAIL Number=\"2\"><TEXTAREA X=\"1\" Y=\"1\" CX=\"1\" CY=\"1\" Text=\"a\"/>"
                                      "<GRAPH XDim=\"1\" YDim=\"1\"/></DETAIL>"),
       nullptr},
  };
  for (const Case& c : cases) {
    const std::string name = std::string("T/") + (c.text.empty() ? "none.xml" : "details.xml");
    if (!c.text.empty()) WriteText(name, c.text);
    WriteText("T/level.xml",
              "<LEVEL><DUSTBIN File=\"Data\\Objects\\Dustbin\\Dustbin.xml\" XDim=\"300\" YDim=\"300\"/>"
              "<NANNY File=\"Data\\Objects\\Nanny\\Nanny.xml\"/><DETAILS File=\"" + name + "\"/></LEVEL>");
    const int before = LinesEnding("  Error! Can't load details from file " + name);
    EXPECT_FALSE(level.Load("T/level.xml")) << c.name;
    EXPECT_FALSE(level.loaded) << c.name;
    EXPECT_FALSE(level.tutorialOn) << c.name;
    EXPECT_TRUE(level.details.empty()) << c.name;
    EXPECT_EQ(LinesEnding("  Error! Can't load details from file " + name), before + 1) << c.name;
    if (c.line) {
      EXPECT_EQ(LinesEnding(c.line), 1) << c.name;
    }
  }
}

TEST_F(TutorialTest, AFailedFileThenAGoodOneShowsOnlyTheGoodPages) {
  // Two good pages with pictures, then a broken one.
  EXPECT_FALSE(LoadWith(Details(Page(1, "old", 2) + Page(1, "old", 1) + "<DETAIL Number=\"3\"/>")));
  EXPECT_TRUE(level.details.empty());
  ASSERT_TRUE(LoadWith(Details(Page(1, "new", 1))));
  ASSERT_EQ(level.details.size(), 1u);
  EXPECT_EQ(level.details.front().text, "new");
  level.tutorialStep = 1;
  EXPECT_EQ(PicturesDrawn(), 1u);
}

TEST_F(TutorialTest, PagesShowOnlyAtTheirOwnStepAboveZero) {
  ASSERT_TRUE(LoadWith(Details(Page(-1, "minus", 1) + Page(0, "zero", 1) + Page(3, "three", 2) + Page(3, "again", 1))));
  ASSERT_EQ(level.details.size(), 4u);
  // The first picture of a page is drawn first, the last one on top.
  EXPECT_EQ(level.details[2].sprites[0]->item.orderKey, 2);
  EXPECT_EQ(level.details[2].sprites[1]->item.orderKey, 1);
  EXPECT_EQ(level.details[2].sprites[0]->layerId, 4u);
  struct Case {
    int16_t step;
    size_t pictures;
    bool text;
  } const cases[] = {{-1, 0, false}, {0, 0, false}, {1, 0, false}, {3, 3, true}};
  for (const Case& c : cases) {
    level.tutorialStep = c.step;
    EXPECT_EQ(PicturesDrawn(), c.pictures) << c.step;
    EXPECT_EQ(level.smallText->GetCount() > 0, c.text) << c.step;
  }
}

TEST_F(TutorialTest, ABackslashNBreaksTheLine) {
  ASSERT_TRUE(LoadWith(Details(Page(1, "a\\nb") + Page(2, "a\\na"))));
  EXPECT_EQ(level.details.front().text, "a\nb");
  level.tutorialStep = 2;
  PicturesDrawn();
  // Each glyph comes after its shadow: the second a sits one line lower at the same left edge.
  ASSERT_EQ(level.smallText->GetCount(), 4);
  const cVertex* first = level.smallText->GetVertices() + 4;
  const cVertex* second = level.smallText->GetVertices() + 12;
  EXPECT_FLOAT_EQ(second->y - first->y, level.smallText->GetFont()->lineHeight);
  EXPECT_FLOAT_EQ(second->x, first->x);
}

TEST_F(TutorialTest, TheFirstKindsTakeTheFirstCodeAtOrAboveTheStep) {
  struct Case {
    const char* name;
    int16_t step;
    std::vector<int16_t> first;   // the codes of the first source, one per frame
    std::vector<int16_t> second;  // of the second source
    std::vector<int16_t> steps;   // the step after each frame
  } const cases[] = {
      {"a code below the step is passed over for the next source", 5, {3}, {6}, {6}},
      {"the first source at or above the step ends the polling", 5, {7}, {8}, {7, 8}},
      {"19 once leaves the step, twice sets it", 18, {19, 19}, {}, {18, 19}},
      {"each of 17 and 20 to 23 must come twice", 16, {17, 17, 20, 20, 23, 23}, {}, {16, 17, 17, 20, 20, 23}},
      {"a different code in between starts the count again", 18, {19, 21, 19}, {}, {18, 18, 18}},
      {"other codes count at once", 4, {5, 9, 14}, {}, {5, 9, 14}},
      {"zero and negative codes are no codes", 4, {0, -3}, {6, 6}, {6, 6}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(LoadWith(Details(Page(1))));
    ReportingCell* second = AddReporter();
    ReportingCell* first = AddReporter();
    first->codes.assign(c.first.begin(), c.first.end());
    second->codes.assign(c.second.begin(), c.second.end());
    level.tutorialStep = c.step;
    std::vector<int16_t> steps;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      level.UpdateTutorial();
      steps.push_back(level.tutorialStep);
    }
    EXPECT_EQ(steps, c.steps) << c.name;
    EXPECT_EQ(first->kinds.front(), 1) << c.name;
  }
}

TEST_F(TutorialTest, ANewStepMakesTheObjectsActiveForIt) {
  ASSERT_TRUE(LoadWith(Details(Page(1))));
  ReportingCell* cell = AddReporter();
  cell->codes = {5, 0, 4};
  level.UpdateTutorial();
  level.UpdateTutorial();
  level.UpdateTutorial();  // 4 is below 5: no change, no call
  EXPECT_EQ(cell->actions, std::vector<uint16_t>{5});
}

TEST_F(TutorialTest, TheInstrumentsTutorialCountsItsReports) {
  ASSERT_TRUE(LoadWith(Details(Page(101))));
  ReportingCell* cell = AddReporter();
  std::vector<int16_t> steps;
  cell->codes = {101, 101, 101, 101, 102, 102, 102, 102, 102};
  for (int i = 0; i < 9; ++i) {
    level.UpdateTutorial();
    steps.push_back(level.tutorialStep);
  }
  EXPECT_EQ(steps, (std::vector<int16_t>{0, 0, 0, 101, 101, 101, 101, 101, 102}));
  EXPECT_EQ(cell->actions, (std::vector<uint16_t>{101, 102}));
  // Its tune ends the tutorial at once, with every object usable.
  cell->codes = {103};
  level.UpdateTutorial();
  EXPECT_EQ(level.tutorialStep, -1);
  EXPECT_FALSE(level.tutorialOn);
  EXPECT_TRUE(level.details.empty());
  EXPECT_EQ(cell->actions.back(), 0xFFFF);
}

TEST_F(TutorialTest, TimedStepsEndAfterTheirTime) {
  struct Case {
    int first;
    int16_t step;
    int32_t ms;     // the step lasts while the timer is not above this
    int16_t after;  // the step then
  } const cases[] = {{1, 15, 5000, 16}, {301, 301, 5000, 302}, {201, 202, 8000, -1}, {301, 307, 8000, -1}, {1, 103, 8000, -1}};
  for (const Case& c : cases) {
    ASSERT_TRUE(LoadWith(Details(Page(c.first))));
    level.tutorialStep = c.step;
    SetFrame(20);
    for (int t = 0; t < c.ms; t += 20) {
      level.UpdateTutorial();
      ASSERT_EQ(level.tutorialStep, c.step) << c.step << " at " << t;
    }
    level.UpdateTutorial();
    EXPECT_EQ(level.tutorialStep, c.after) << c.step;
    EXPECT_EQ(level.tutorialOn != 0, c.after != -1) << c.step;
    if (c.step == 15) {
      EXPECT_EQ(level.tutorialKind, 2);
    }
  }
}

// Nothing of one level's tutorial reaches the next: not its timer, not a code seen once, not
// the instrument's count.
TEST_F(TutorialTest, ANewLevelStartsTheTutorialAfresh) {
  // A tutorial ended by its timer leaves it above 8000 ms.
  ASSERT_TRUE(LoadWith(Details(Page(201))));
  level.tutorialStep = 202;
  SetFrame(20);
  while (level.tutorialOn) level.UpdateTutorial();
  ASSERT_GT(level.tutorialTimer, 8000);
  ASSERT_TRUE(LoadWith(Details(Page(1))));
  level.tutorialStep = 15;
  for (int t = 0; t < 5000; t += 20) level.UpdateTutorial();
  EXPECT_EQ(level.tutorialStep, 15);

  // A code seen once, then a new level where the same code comes once.
  ReportingCell* cell = AddReporter();
  level.tutorialStep = 18;
  cell->codes = {19};
  level.UpdateTutorial();
  ASSERT_EQ(level.pendingTutorialCode, 19);
  ASSERT_TRUE(LoadWith(Details(Page(1))));
  cell = AddReporter();
  level.tutorialStep = 18;
  cell->codes = {19};
  level.UpdateTutorial();
  EXPECT_EQ(level.tutorialStep, 18);

  // Three reports of the instrument's tutorial, then a new one that needs four again.
  ASSERT_TRUE(LoadWith(Details(Page(101))));
  cell = AddReporter();
  cell->codes = {101, 101, 101};
  for (int i = 0; i < 3; ++i) level.UpdateTutorial();
  ASSERT_EQ(level.tutorialCounter, 3);
  ASSERT_TRUE(LoadWith(Details(Page(101))));
  cell = AddReporter();
  cell->codes = {101};
  level.UpdateTutorial();
  EXPECT_EQ(level.tutorialStep, 0);
  EXPECT_EQ(level.tutorialCounter, 1);

  // Back to the menus: nothing of it stays.
  level.Clear();
  EXPECT_FALSE(level.tutorialOn);
  EXPECT_TRUE(level.details.empty());
  EXPECT_EQ(level.tutorialTimer, 0);
  EXPECT_EQ(level.pendingTutorialCode, -1);
  EXPECT_EQ(level.tutorialCounter, 0);
}

}  // namespace
