// Whole-level runs on the built game data, recording device, 16 ms frames: the nanny at the
// bin, and the first parent's visit from its arrival to its leaving with the boy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "characters/child.h"
#include "characters/parent.h"
#include "graphics/sprite.h"
#include "level/level_run_fixture.h"
#include "level/objects/bedcell.h"
#include "level/objects/dustbin.h"
#include "level/objects/parentcell.h"
#include "support/sandbox.h"

namespace {

const char kFreeSound[] = "Data/Sfx/Nanny/Free.wav";

class LevelVisitTest : public levelrun::LevelRunTest {
 protected:
  void SetUp() override {
    LevelRunTest::SetUp();
    srand(7);
  }

  // Plays of the sample loaded from that file.
  int PlaysOf(const std::string& file) const {
    int n = 0;
    for (const auto& load : audio.sampleLoads) {
      if (load.file != file) continue;
      for (const auto& play : audio.plays) n += play.sample == load.handle ? 1 : 0;
    }
    return n;
  }

  cDustbin* Bin() const {
    for (cCell* cell : level.mainList) {
      if (auto* bin = dynamic_cast<cDustbin*>(cell)) return bin;
    }
    return nullptr;
  }

  cParent* First() const { return level.parents.front(); }
  cChild* Boy() const { return First()->GetChild(0); }

  // The first parent's whole visit, checked step by step; the texts of each payment in order.
  std::vector<std::string> Visit() {
    std::vector<std::string> paid;
    auto pay = [&] {
      for (const std::string& text : FreshTexts()) paid.push_back(text);
    };
    cBedCell* nest = Nest(1);
    EXPECT_NE(nest, nullptr);
    if (!nest) return paid;
    // It arrives alone and walks in to the give point.
    EXPECT_TRUE(TickUntil([&] { return First()->GetState() == kParentAtGive && First()->IsAtPoint(); }, 20000));
    for (size_t i = 1; i < level.parents.size(); ++i) EXPECT_EQ(level.parents[i]->GetState(), kParentNotArrived);

    // The boy is dragged into the boys' nest; with him gone the parent leaves.
    EXPECT_EQ(Drag(Boy()->GetPosition(), nest->GetRect()), Boy());
    EXPECT_EQ(nest->GetChild(), Boy());
    EXPECT_EQ(Boy()->GetState(), kChildIdle);
    Tick();
    pay();
    EXPECT_TRUE(TickUntil([&] { return First()->GetState() == kParentAway; }, 20000));

    // His sleep wish comes 5 s after the drop; a click sends the nanny, who sings.
    EXPECT_TRUE(TickUntil([&] { return Boy()->GetState() == kChildWish; }, 6000));
    EXPECT_EQ(Boy()->GetCurrentWish()->type, kWishSleep);
    EXPECT_TRUE(Boy()->GetCurrentWish()->shown);
    Click(nest->GetRect());
    EXPECT_TRUE(TickUntil([&] { return level.nanny->GetState() == kNannyAction; }, 20000));
    EXPECT_TRUE(TickUntil([&] { return Boy()->GetState() == kChildSleeping; }, 10000));
    pay();

    // Awake, he wishes to go home: the parent comes to the take point and waits there.
    EXPECT_TRUE(TickUntil([&] { return Boy()->GetCurrentWish()->type == kWishParent; }, 15000));
    EXPECT_TRUE(TickUntil([&] { return First()->GetState() == kParentAtTake && First()->IsAtPoint(); }, 20000));
    EXPECT_TRUE(Boy()->GetCurrentWish()->shown);
    cParentCell* take = nullptr;
    for (cParentCell* cell : level.parentCells)
      if (cell->GetParent() == First()) take = cell;
    EXPECT_NE(take, nullptr);
    if (!take) return paid;
    EXPECT_EQ(take->GetKind(), kTakePoint);

    // The nanny fetches him from the nest and hands him back; the parent leaves with him.
    Click(nest->GetRect());
    Click(take->GetRect());
    EXPECT_EQ(level.actionQueue.size(), 2u);
    EXPECT_TRUE(TickUntil([&] { return Boy()->GetState() == kChildCarried; }, 20000));
    EXPECT_EQ(nest->GetChild(), nullptr);
    // Handed back, he walks off beside the parent at once.
    EXPECT_TRUE(TickUntil([&] { return Boy()->GetState() != kChildCarried; }, 20000));
    EXPECT_EQ(Boy()->GetState(), kChildWalking);
    pay();
    EXPECT_GE(Boy()->GetMood(), 60);
    EXPECT_LE(Boy()->GetMood(), 79);
    EXPECT_GE(First()->GetMood(), 80);
    EXPECT_LE(First()->GetMood(), 99);
    EXPECT_TRUE(TickUntil([&] { return First()->GetState() == kParentDone; }, 20000));
    return paid;
  }
};

TEST_F(LevelVisitTest, AtTheBinSheIsRefusedEmptyHandedAndThrowsOutWhatSheCarries) {
  LoadLevel();
  cDustbin* bin = Bin();
  ASSERT_NE(bin, nullptr);
  // A real walk on the level's own graph: she starts at a nest, away from the bin.
  EXPECT_GE(level.waypoints.size(), 3u);
  ASSERT_NE(level.nanny->GetWaypoint(), bin->GetWaypoint());
  ASSERT_TRUE(level.FindPath(level.nanny->GetWaypoint(), bin->GetWaypoint()));

  Click(bin->GetRect());
  ASSERT_EQ(level.actionQueue.size(), 1u);
  Tick();
  EXPECT_EQ(level.nanny->GetState(), kNannyWalking);
  for (int i = 0; i < 1000 && !level.actionQueue.empty(); ++i) Tick();
  EXPECT_TRUE(level.actionQueue.empty());
  EXPECT_EQ(level.nanny->GetWaypoint(), bin->GetWaypoint());
  EXPECT_EQ(level.nanny->GetState(), kNannyIdle);
  EXPECT_EQ(host.TipTexts(), std::vector<std::string>{"Nanny has nothing to throw out."});
  EXPECT_FALSE(level.nanny->HasUsedDustbin());

  // She stands at the bin now: the next click is used in the same tick.
  ASSERT_TRUE(level.nanny->TakeFood());
  const int freeBefore = PlaysOf(kFreeSound);
  Click(bin->GetRect());
  Tick();
  EXPECT_TRUE(level.nanny->HasUsedDustbin());
  EXPECT_EQ(bin->GetSprite()->animator.frame, 1);
  EXPECT_EQ(PlaysOf(kFreeSound), freeBefore + 1);
  EXPECT_EQ(level.nanny->GetSlot(0).state, 0);
  EXPECT_TRUE(level.actionQueue.empty());

  // Back to the menus and into the level again; the sanitizer build counts what is left.
  level.Clear();
  EXPECT_EQ(level.nanny, nullptr);
  LoadLevel();
  EXPECT_EQ(level.parents.size(), 3u);
}

TEST_F(LevelVisitTest, TheFirstParentsVisitPaysEveryService) {
  LoadLevel();
  EXPECT_EQ(Visit(), (std::vector<std::string>{"+5", "+15", "+86", "+104"}));
  EXPECT_EQ(level.GetScore(), 210);
  EXPECT_EQ(First()->GetState(), kParentDone);
  EXPECT_FALSE(level.allParentsGone);
}

// The same files with that one parent: the level ends 100 ms after it has gone, won.
TEST_F(LevelVisitTest, WithThatParentAloneTheLevelIsWonAHundredMillisecondsAfterItLeaves) {
  std::string text = test::ReadFile(std::string(PELLORY_FIXTURES) + "/levels/Level-01.xml");
  // Only the first PARENT element stays.
  const size_t first = text.find("</PARENT>") + 9;
  const size_t last = text.rfind("</PARENT>") + 9;
  text.erase(first, last - first);
  text.replace(text.find("<CONDITION"), text.find("/>", text.find("<CONDITION")) + 2 - text.find("<CONDITION"),
               "<CONDITION easy=\"150\" medium=\"200\" hard=\"300\" master=\"900\"/>");
  WriteText("Levels/Alone-01.xml", text);
  ASSERT_TRUE(level.Load("Levels/Alone-01.xml")) << LogText();
  ASSERT_EQ(level.parents.size(), 1u);
  EXPECT_EQ(level.GetGoal(), 200);
  Visit();
  EXPECT_EQ(level.GetScore(), 210);
  // The frame in which it was done counts: 16 ms frames reach 100 ms in the seventh.
  EXPECT_EQ(level.allParentsGone, 1);
  EXPECT_EQ(level.endTimer, 16);
  Tick(5);
  EXPECT_TRUE(host.finished.empty());
  Tick();
  EXPECT_EQ(host.finished, std::vector<bool>{true});
}

}  // namespace
