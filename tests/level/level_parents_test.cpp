// Parents and their birds in the level: how the file makes them and their give and take
// points, how they are seated, leave and come back, dragging and dropping their birds, and the
// nanny's way to the take point of the bird she carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/child.h"
#include "characters/parent.h"
#include "graphics/sprite.h"
#include "level/level_run_fixture.h"
#include "level/objects/bed.h"
#include "level/objects/bedcell.h"
#include "level/objects/parentcell.h"
#include "level/timeindicator.h"

namespace {

using levelrun::LevelRunTest;
using levelrun::ScriptedCell;

const char kFinch[] = "Data\\Objects\\Parents\\Finch.xml";
const char kRobin[] = "Data\\Objects\\Parents\\Robin.xml";
const char kBoy[] = "Data\\Objects\\Kinder\\Chick\\Boy.xml";
const char kGirl[] = "Data\\Objects\\Kinder\\Tufty\\Girl.xml";

std::string Kinder(const char* file, int mood) {
  return std::string("<KINDER File=\"") + file + "\" Mood=\"" + std::to_string(mood) + "\"/>";
}

std::string Parent(const char* file, const std::string& attributes, const std::string& children) {
  return std::string("<PARENT File=\"") + file + "\" Childs=\"1\" " + attributes + ">" + children + "</PARENT>";
}

const char kPoints[] =
    "<GIVEPOINT XDim=\"10\" YDim=\"300\" Width=\"150\" Height=\"90\"/>"
    "<TAKEPOINT XDim=\"10\" YDim=\"450\" Width=\"150\" Height=\"90\" WP=\"down\"/>";

// A level of the nanny, the bin and the given elements.
std::string LevelText(const std::string& extra) {
  return "<LEVEL><CONDITION easy=\"100\" medium=\"200\" hard=\"300\" master=\"900\"/>" + extra +
         "<DUSTBIN File=\"Data\\Objects\\Dustbin\\Dustbin.xml\" XDim=\"690\" YDim=\"400\"/>"
         "<NANNY File=\"Data\\Objects\\Nanny\\Nanny.xml\"/></LEVEL>";
}

class LevelParentsTest : public LevelRunTest {
 protected:
  bool LoadText(const std::string& text) {
    WriteText("Levels/p-01.xml", text);
    return level.Load("Levels/p-01.xml");
  }

  // One parent with one boy, arriving at once, both points and the game's bed.
  void LoadOneParent(const std::string& attributes = "Mood=\"90\" Time=\"0\"") {
    ASSERT_TRUE(LoadText(LevelText(Parent(kFinch, attributes, Kinder(kBoy, 45)) + kPoints +
                                   "<BED File=\"Data\\Objects\\Bed\\Bed.xml\" XDim=\"240\" YDim=\"330\"/>")))
        << LogText();
  }

  int LogLines(const std::string& tail) const {
    int n = 0;
    std::stringstream in(LogText());
    for (std::string line; std::getline(in, line);) {
      if (line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0) ++n;
    }
    return n;
  }

  bool InMainList(const cCell* cell) const {
    return std::find(level.mainList.begin(), level.mainList.end(), cell) != level.mainList.end();
  }

  cParent* First() const { return level.parents.front(); }
  cChild* Boy() const { return First()->GetChild(0); }
  cParentCell* Give() const { return level.parentCells[0]; }
  cParentCell* Take() const { return level.parentCells[1]; }

  // Until the first parent stands at its give point.
  void TickUntilAtGive() {
    for (int i = 0; i < 1000 && !(First()->GetState() == kParentAtGive && First()->IsAtPoint()); ++i) Tick();
    ASSERT_TRUE(First()->IsAtPoint());
  }
};

TEST_F(LevelParentsTest, ParentsBringTheBirdsOfTheirElementWithTheirMoodsAndTimes) {
  ASSERT_TRUE(LoadText(LevelText(Parent(kFinch, "Mood=\"70\" Time=\"3000\"", Kinder(kBoy, 45) + Kinder(kGirl, 130)) +
                                 Parent(kRobin, "", Kinder(kGirl, 60)) + kPoints)))
      << LogText();
  ASSERT_EQ(level.parents.size(), 2u);
  cParent* finch = level.parents[0];
  cParent* robin = level.parents[1];
  ASSERT_EQ(finch->GetChildCount(), 2);
  ASSERT_EQ(robin->GetChildCount(), 1);
  EXPECT_EQ(finch->GetMood(), 70);
  EXPECT_EQ(robin->GetMood(), 90);  // its file's
  EXPECT_EQ(finch->GetChild(0)->GetMood(), 45);
  EXPECT_EQ(finch->GetChild(1)->GetMood(), 100);  // kept in range
  EXPECT_EQ(finch->GetChild(1)->GetParent(), finch);
  EXPECT_EQ(finch->GetChild(1)->GetIndex(), 1);
  EXPECT_EQ(robin->GetChild(0)->GetIndex(), 10);
  // A parent without Time comes after 20 s, and that is the level's time.
  EXPECT_EQ(LogLines("  Error! Parent tag doesn't have Time attribute"), 1);
  EXPECT_EQ(level.timeIndicator->GetLevelTime(), 20000);
  EXPECT_EQ(level.nanny->GetPointValues().child, 20);
  level.UpdateParents();
  SetFrame(2999);
  level.UpdateParents();
  EXPECT_EQ(finch->GetState(), kParentNotArrived);
  SetFrame(1);
  level.UpdateParents();
  EXPECT_EQ(finch->GetState(), kParentArrived);
}

TEST_F(LevelParentsTest, BrokenParentsAndBirdsFailTheLoadAndAreReleased) {
  struct Case {
    const char* what;
    std::string parents;
    const char* line;  // null: no line of its own
  } const cases[] = {
      {"parent file missing", Parent("Nope.xml", "Time=\"0\"", ""), "  Error! Can't load parent from file"},
      {"bird file missing", Parent(kFinch, "Time=\"0\"", Kinder(kBoy, 40) + Kinder("Nope.xml", 40)),
       "  Error! Can't load child from file Nope.xml"},
      {"bird without mood", Parent(kFinch, "Time=\"0\"", std::string("<KINDER File=\"") + kBoy + "\"/>"), nullptr},
      {"point without height", Parent(kFinch, "Time=\"0\"", Kinder(kBoy, 40)) +
                                   "<GIVEPOINT XDim=\"10\" YDim=\"300\" Width=\"150\"/>",
       nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(LoadText(LevelText(c.parents))) << c.what;
    EXPECT_FALSE(level.loaded) << c.what;
    if (c.line) {
      EXPECT_EQ(LogLines(c.line), 1) << c.what;
    }
  }
  // What a failed load built goes with the next one.
  LoadOneParent();
  EXPECT_EQ(level.parents.size(), 1u);
  EXPECT_EQ(level.parentCells.size(), 2u);
}

TEST_F(LevelParentsTest, PointsHaveTheirRectKindAndFacing) {
  struct Case {
    const char* wp;  // null: no WP
    eDirection direction;
  } const cases[] = {{"up", eDirection::Up},     {"Up", eDirection::Right},  {nullptr, eDirection::Right},
                     {"left", eDirection::Left}, {"down", eDirection::Down}, {"north", eDirection::Right}};
  for (const Case& c : cases) {
    const std::string what = c.wp ? c.wp : "none";
    std::string point = "<TAKEPOINT XDim=\"300\" YDim=\"400\" Width=\"100\" Height=\"60\"";
    if (c.wp) point += std::string(" WP=\"") + c.wp + "\"";
    point += "/>";
    ASSERT_TRUE(LoadText(LevelText(Parent(kFinch, "Time=\"0\"", Kinder(kBoy, 40)) + point))) << LogText();
    ASSERT_EQ(level.parentCells.size(), 1u);
    cParentCell* cell = level.parentCells[0];
    EXPECT_EQ(cell->GetKind(), kTakePoint) << what;
    EXPECT_FALSE(cell->IsReserved()) << what;
    const cRect rect = cell->GetRect();
    EXPECT_EQ((std::vector<float>{rect.left, rect.top, rect.right, rect.bottom}),
              (std::vector<float>{300, 400, 400, 460}));
    ASSERT_NE(cell->GetWaypoint(), nullptr);
    // In the open the node stays on the side the file names.
    EXPECT_EQ(cell->GetWaypoint()->GetDirection(), c.direction) << what;
    EXPECT_NE(cell->GetHint(), nullptr);
    // Not in the main list until a parent is seated.
    EXPECT_EQ(level.mainList.size(), 1u);
  }
  EXPECT_EQ(LogLines("  Warning! Can't load GivePoint from level Levels/p-01.xml file if any"),
            static_cast<int>(std::size(cases)));
}

TEST_F(LevelParentsTest, WithoutParentsThePointsAreNotMadeAndTheLevelHasNoTime) {
  ASSERT_TRUE(LoadText(LevelText(kPoints))) << LogText();
  EXPECT_TRUE(level.parentCells.empty());
  EXPECT_EQ(LogLines("  Warning! Can't load Parent from level Levels/p-01.xml file if any"), 1);
  EXPECT_EQ(LogText().find("GivePoint"), std::string::npos);
  EXPECT_EQ(level.timeIndicator->GetLevelTime(), -1);
  // Nobody ever leaves, so the level never ends by itself.
  Tick(200, 50);
  EXPECT_EQ(level.allParentsGone, 0);
  EXPECT_TRUE(host.finished.empty());
}

TEST_F(LevelParentsTest, ThePointsAreOnTheWalkingGraph) {
  LoadOneParent();
  for (cParentCell* cell : level.parentCells) {
    cWaypoint* node = cell->GetWaypoint();
    EXPECT_NE(std::find(level.waypoints.begin(), level.waypoints.end(), node), level.waypoints.end());
    EXPECT_TRUE(level.FindPath(level.nanny->GetWaypoint(), node));
  }
  // The builder's stand-ins are gone again.
  EXPECT_EQ(level.mainList.size(), 2u);
}

TEST_F(LevelParentsTest, AnArrivedParentTakesTheFirstFreeGivePointAndWalksIn) {
  ASSERT_TRUE(LoadText(LevelText(Parent(kFinch, "Time=\"0\"", Kinder(kBoy, 45)) +
                                 Parent(kRobin, "Time=\"0\"", Kinder(kGirl, 45)) + kPoints)))
      << LogText();
  Tick();  // both arrive
  Tick();  // the first is seated; no point is left for the second
  EXPECT_EQ(First()->GetState(), kParentAtGive);
  EXPECT_EQ(level.parents[1]->GetState(), kParentArrived);
  EXPECT_TRUE(Give()->IsReserved());
  EXPECT_EQ(Give()->GetParent(), First());
  EXPECT_TRUE(InMainList(Give()));
  EXPECT_FALSE(InMainList(Take()));
  // It walks in from beyond the left edge to the point's corner plus its offset.
  EXPECT_LT(First()->GetPosition().x, 0.0f);
  TickUntilAtGive();
  EXPECT_FLOAT_EQ(First()->GetPosition().x, 10.0f - 2.0f);
  EXPECT_FLOAT_EQ(First()->GetPosition().y, 300.0f - 8.0f);
  EXPECT_EQ(Boy()->GetState(), kChildWithParent);
}

TEST_F(LevelParentsTest, AParentLeavingWithItsBirdCostsTheUpsetsAndComesBackForNothing) {
  LoadOneParent("Mood=\"1\" Time=\"0\"");
  TickUntilAtGive();
  // Its last mood point goes and it walks off with the boy; out of sight it is gone, and
  // since its mood ran out it wants the boy back, who is with it: it is done at once.
  int frames = 0;
  for (; frames < 400 && First()->GetState() != kParentDone; ++frames) Tick(1, 30);
  EXPECT_EQ(First()->GetState(), kParentDone);
  const cNanny::cPointValues& points = level.nanny->GetPointValues();
  EXPECT_EQ(level.GetScore(), points.childUpset + points.parentUpset);
  EXPECT_FALSE(Give()->IsReserved());
  EXPECT_FALSE(InMainList(Give()));
  EXPECT_EQ(level.allParentsGone, 1);
  // The frame in which it was done counts towards the 100 ms.
  Tick(1, 30);
  Tick(1, 39);
  EXPECT_TRUE(host.finished.empty());
  Tick(1, 1);
  EXPECT_EQ(host.finished, std::vector<bool>{false});
}

TEST_F(LevelParentsTest, ABirdIsDraggedFromTheGivePointAndADropOutsideEveryNestReturnsIt) {
  LoadOneParent();
  // Nothing is dragged before the parent stands there.
  level.OnMouseDown(0, 100, 300);
  EXPECT_EQ(level.draggedChild, nullptr);
  TickUntilAtGive();
  const cPoint home = Boy()->GetPosition();
  // The right button and a take point drag nothing.
  level.OnMouseDown(1, static_cast<int16_t>(home.x), static_cast<int16_t>(home.y));
  EXPECT_EQ(level.draggedChild, nullptr);
  level.OnMouseDown(0, static_cast<int16_t>(home.x), static_cast<int16_t>(home.y));
  ASSERT_EQ(level.draggedChild, Boy());
  EXPECT_TRUE(host.hover);
  level.SetMousePos(650.0f, 550.0f);
  EXPECT_FLOAT_EQ(Boy()->GetPosition().x, 650.0f);
  EXPECT_FLOAT_EQ(Boy()->GetPosition().y, 550.0f);
  // While dragging, hover is not asked and the hand stays.
  const int hoverCalls = host.hoverCalls;
  Tick();
  EXPECT_EQ(host.hoverCalls, hoverCalls);
  // Below the bed, in no nest.
  level.OnMouseUp(0, 650, 550);
  EXPECT_EQ(level.draggedChild, nullptr);
  EXPECT_EQ(Boy()->GetState(), kChildWithParent);
  EXPECT_FLOAT_EQ(Boy()->GetPosition().x, home.x);
  EXPECT_FLOAT_EQ(Boy()->GetPosition().y, home.y);
  EXPECT_EQ(First()->GetState(), kParentAtGive);
}

TEST_F(LevelParentsTest, ADropGoesToTheObjectsInOrderUntilOneTakesTheBird) {
  LoadOneParent();
  TickUntilAtGive();
  struct Taker : ScriptedCell {
    bool DropChild(cChild* child, float, float, cNanny*, uint16_t difficulty) override {
      offers.push_back(difficulty);
      if (takes) child->SetState(kChildIdle);
      return takes;
    }
    bool takes = false;
    std::vector<uint16_t> offers;
  };
  auto* refuses = new Taker;
  auto* takes = new Taker;
  takes->takes = true;
  auto* after = new Taker;
  level.mainList.insert(level.mainList.begin(), {refuses, takes, after});
  level.SetDifficulty(2);
  const cPoint home = Boy()->GetPosition();
  level.OnMouseDown(0, static_cast<int16_t>(home.x), static_cast<int16_t>(home.y));
  level.OnMouseUp(0, 300, 300);
  EXPECT_EQ(refuses->offers, std::vector<uint16_t>{2});
  EXPECT_EQ(takes->offers, std::vector<uint16_t>{2});
  EXPECT_TRUE(after->offers.empty());
  EXPECT_EQ(Boy()->GetState(), kChildIdle);

  // A parent whose mood is 0 takes its bird back whoever would take it.
  Boy()->SetState(kChildWithParent);
  First()->LayoutChildren();
  First()->SetMood(0);
  level.OnMouseDown(0, static_cast<int16_t>(home.x), static_cast<int16_t>(home.y));
  level.OnMouseUp(0, 300, 300);
  EXPECT_EQ(takes->offers.size(), 1u);
  EXPECT_EQ(Boy()->GetState(), kChildWithParent);
}

TEST_F(LevelParentsTest, CarryingABirdSheIsSentToItsOwnParentsTakePoint) {
  ASSERT_TRUE(LoadText(LevelText(Parent(kFinch, "Time=\"0\"", Kinder(kBoy, 45)) +
                                 Parent(kRobin, "Time=\"0\"", Kinder(kGirl, 45)) + kPoints +
                                 "<TAKEPOINT XDim=\"10\" YDim=\"100\" Width=\"150\" Height=\"90\"/>")))
      << LogText();
  cParentCell* otherTake = level.parentCells[2];
  // The Finch waits at the lower take point, the Robin at the upper one.
  ASSERT_TRUE(level.SeatParent(level.parents[1], kTakePoint));
  ASSERT_TRUE(level.SeatParent(First(), kTakePoint));
  EXPECT_EQ(otherTake->GetParent(), First());
  ASSERT_TRUE(level.nanny->PutChild(Boy()));
  // Sent to the Robin's point, she goes to the Finch's.
  level.actionQueue = {Take()};
  level.UpdateNannyQueue();
  EXPECT_EQ(level.actionQueue.front(), otherTake);
}

TEST_F(LevelParentsTest, CheeringReachesOnlyParentsStandingAtTheirPoint) {
  LoadOneParent();
  Tick(2);
  level.nanny->CheerParents(5);
  EXPECT_EQ(First()->GetMood(), 90);  // still walking in
  TickUntilAtGive();
  const int16_t before = First()->GetMood();
  level.nanny->CheerParents(5);
  EXPECT_EQ(First()->GetMood(), before + 5);
}

TEST_F(LevelParentsTest, TheTintReachesParentsAndTheirBirds) {
  LoadOneParent();
  level.tint = static_cast<int32_t>(0xFF808080u);
  level.ApplyColor();
  EXPECT_EQ(First()->GetSprite()->vertices[0].color, 0xFF808080u);
  EXPECT_EQ(Boy()->GetSprite()->vertices[0].color, 0xFF808080u);
}

TEST_F(LevelParentsTest, ClearAndANewLoadReleaseParentsPointsAndSeatedCells) {
  LoadOneParent();
  TickUntilAtGive();
  ASSERT_TRUE(InMainList(Give()));
  // The seated cell goes with the main list, the free one on its own; ASan counts the rest.
  LoadOneParent();
  EXPECT_EQ(level.parents.size(), 1u);
  EXPECT_EQ(level.parentCells.size(), 2u);
  EXPECT_FALSE(InMainList(Give()));
  TickUntilAtGive();
  level.Clear();
  EXPECT_TRUE(level.parents.empty());
  EXPECT_TRUE(level.parentCells.empty());
  LoadOneParent();
}

}  // namespace

namespace {

// A bed of one boys' nest, in files of the test's own.
const char kBedFile[] =
    "<BED Width=\"120\" Height=\"80\"><CELL File=\"Beds\\Cell.xml\" XDim=\"10\" YDim=\"10\"/></BED>";
const char kCellFile[] =
    "<CELL Width=\"50\" Height=\"50\" Sprite=\"1\" XHint=\"25\" YHint=\"-10\" SpriteHint=\"Data\\Gfx\\Animations\\Check.ani\">"
    "<GRAPH SpriteFile=\"Data\\Gfx\\Animations\\Check.ani\" XDim=\"0\" YDim=\"0\"/>"
    "<GRAPH SpriteFile=\"Data\\Gfx\\Animations\\Check.ani\" XDim=\"0\" YDim=\"0\"/></CELL>";

TEST_F(LevelParentsTest, BedsJoinTheMainListAndTheLastIsTheTutorialsTarget) {
  WriteText("Beds/Bed.xml", kBedFile);
  WriteText("Beds/Cell.xml", kCellFile);
  const std::string bed = "<BED File=\"Beds\\Bed.xml\" XDim=\"300\" YDim=\"300\"/>";
  ASSERT_TRUE(LoadText(LevelText(bed + "<BED File=\"Beds\\Bed.xml\" XDim=\"500\" YDim=\"300\" New=\"1\"/>" +
                                 "<BED File=\"Beds\\Bed.xml\" XDim=\"100\" YDim=\"100\" Id=\"4\"/>")))
      << LogText();
  // The one for sale waits in the shop; the last of the file is still the tutorial's.
  ASSERT_EQ(level.mainList.size(), 3u);
  ASSERT_EQ(level.toBuy.size(), 1u);
  EXPECT_EQ(static_cast<cCell*>(level.lastBed), level.toBuy[0]);
  EXPECT_EQ(level.toBuy[0]->GetId(), 4);
  EXPECT_EQ(level.hasNewObjects, 1);
  EXPECT_FLOAT_EQ(level.mainList[0]->GetRect().left, 300.0f);
  // Every nest has its node on the graph.
  auto* first = dynamic_cast<cBed*>(level.mainList[0]);
  ASSERT_NE(first, nullptr);
  cWaypoint* node = first->GetNests()[0]->GetWaypoint();
  EXPECT_NE(std::find(level.waypoints.begin(), level.waypoints.end(), node), level.waypoints.end());

  // A bed whose file is broken fails the level and stays in the list, to be released.
  EXPECT_FALSE(LoadText(LevelText(bed + "<BED File=\"Beds\\Nope.xml\" XDim=\"1\" YDim=\"1\"/>")));
  EXPECT_EQ(LogLines("Can't load bed from Beds\\Nope.xml file"), 1);
  EXPECT_EQ(level.mainList.size(), 2u);
  EXPECT_FALSE(LoadText(LevelText("<BED XDim=\"1\" YDim=\"1\"/>")));
  EXPECT_EQ(LogLines("  Error! The BED of level Levels/p-01.xml has no File"), 1);
}

}  // namespace
