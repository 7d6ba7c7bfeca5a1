// The four tutorials played through on small nurseries laid out for them, only through the
// level's mouse operations, 20 ms frames: the steps each one takes, the parents it holds back
// and the pages drawn at each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "characters/child.h"
#include "characters/parent.h"
#include "characters/wish.h"
#include "graphics/font.h"
#include "graphics/render.h"
#include "graphics/sprite.h"
#include "level/level_run_fixture.h"
#include "level/objects/bed.h"
#include "level/objects/bedcell.h"
#include "level/objects/kitchwell.h"
#include "level/objects/leaf.h"
#include "level/objects/musinstr.h"
#include "level/objects/parentcell.h"
#include "level/objects/table.h"
#include "level/objects/toyplace.h"

namespace {

constexpr int kFrameMs = 20;
constexpr int kReactMs = 250;  // a careful player clicks at most this often

class TutorialRunTest : public levelrun::LevelRunTest {
 protected:
  void SetUp() override {
    LevelRunTest::SetUp();
    srand(7);
  }

  void LoadTutorial(const std::string& file) {
    ASSERT_TRUE(level.Load(file)) << LogText();
    ASSERT_TRUE(level.tutorialOn);
    steps = {level.tutorialStep};
  }

  // One frame; every new step is recorded with the pages drawn at it.
  void Frame() {
    const int16_t before = level.tutorialStep;
    const int16_t pendingBefore = level.pendingTutorialCode;
    Tick(1, kFrameMs);
    playMs += kFrameMs;
    Note(before, pendingBefore);
  }

  void Note(int16_t before, int16_t pendingBefore) {
    if (level.pendingTutorialCode != pendingBefore && level.pendingTutorialCode != -1)
      held.push_back(level.pendingTutorialCode);
    if (level.tutorialStep == before) return;
    steps.push_back(level.tutorialStep);
    kinds.push_back(level.tutorialKind);
    times.push_back(playMs);
    CheckPagesDrawn();
  }

  // The pages of the step print their text and queue their pictures into layer 4.
  void CheckPagesDrawn() {
    cLayer* layer = g_Render->GetLayer(4, true, true);
    layer->Clear();
    level.Draw();
    size_t pictures = 0;
    bool text = false;
    for (const cDetail& detail : level.details) {
      if (detail.number != level.tutorialStep || level.tutorialStep <= 0) continue;
      text = text || !detail.text.empty();
      for (cSprite* sprite : detail.sprites) {
        ++pictures;
        EXPECT_NE(std::find(layer->items.begin(), layer->items.end(), &sprite->item), layer->items.end())
            << "a picture of step " << level.tutorialStep;
      }
    }
    if (text) {
      EXPECT_GT(level.smallText->GetCount(), 0) << "the text of step " << level.tutorialStep;
    }
    if (level.tutorialStep > 0 && level.tutorialOn) pagesSeen += pictures > 0 || text ? 1 : 0;
    layer->Clear();
  }

  // Runs the player until `done`; false when it does not come within `limitMs`.
  bool PlayUntil(const std::function<bool()>& done, int limitMs) {
    for (int t = 0; t < limitMs; t += kFrameMs) {
      if (done()) return true;
      const int16_t before = level.tutorialStep;
      const int16_t pendingBefore = level.pendingTutorialCode;
      if (wait <= 0 && Act()) wait = kReactMs;
      wait -= kFrameMs;
      Note(before, pendingBefore);
      Frame();
    }
    return done();
  }

  static std::pair<int16_t, int16_t> Centre(const cRect& rect) {
    return {static_cast<int16_t>((rect.left + rect.right) / 2), static_cast<int16_t>((rect.top + rect.bottom) / 2)};
  }

  void Click(const cRect& rect) {
    const auto [x, y] = Centre(rect);
    level.SetMousePos(x, y);
    level.OnMouseUp(0, x, y);
  }

  std::vector<cBed*> Beds() const {
    std::vector<cBed*> beds;
    for (cCell* cell : level.mainList)
      if (auto* bed = dynamic_cast<cBed*>(cell)) beds.push_back(bed);
    return beds;
  }

  std::vector<cBedCell*> Nests() const {
    std::vector<cBedCell*> nests;
    for (cBed* bed : Beds())
      for (cBedCell* nest : bed->GetNests()) nests.push_back(nest);
    return nests;
  }

  template <class T>
  T* Find() const {
    for (cCell* cell : level.mainList)
      if (auto* object = dynamic_cast<T*>(cell)) return object;
    return nullptr;
  }

  bool Holds(uint32_t kind) const {
    for (int i = 0; i < 3; ++i) {
      const cNannySlot& slot = level.nanny->GetSlot(i);
      if (slot.state == kSlotItem && slot.item.Kind() == kind) return true;
    }
    return false;
  }

  cChild* Carried() const {
    for (int i = 0; i < 3; ++i) {
      const cNannySlot& slot = level.nanny->GetSlot(i);
      if (slot.state == kSlotChild) return slot.child;
    }
    return nullptr;
  }

  bool NannyFree() const { return level.actionQueue.empty() && level.nanny->GetState() == kNannyIdle; }

  bool Usable(cCell* cell) const { return cell && cell->IsActive(level.nanny); }

  // Everything the nanny can be sent to takes her.
  void ExpectAllUsable() const {
    for (cCell* cell : level.mainList) {
      std::vector<cCell*> parts;
      // The kitchen-well's own parts are its tables; what it gives the graph builder is not.
      if (auto* kitchen = dynamic_cast<cKitchWell*>(cell)) {
        parts = {kitchen};
        for (cTable* table : kitchen->GetKitchenTables()) parts.push_back(table);
        for (cTable* table : kitchen->GetWellTables()) parts.push_back(table);
      } else {
        cell->CollectObjects(parts);
      }
      for (cCell* part : parts) EXPECT_TRUE(Usable(part)) << typeid(*part).name();
    }
  }

  // A bird waiting at a give point goes into the first free nest that takes it.
  bool DragABird() {
    for (cParentCell* cell : level.parentCells) {
      cParent* parent = cell->GetParent();
      if (!parent || cell->GetKind() != kGivePoint || !parent->IsAtPoint()) continue;
      for (int i = 0; i < parent->GetChildCount(); ++i) {
        cChild* child = parent->GetChild(i);
        if (child->GetState() != kChildWithParent) continue;
        const cPoint at = child->GetPosition();
        const int16_t before = level.tutorialStep;
        level.OnMouseDown(0, static_cast<int16_t>(at.x), static_cast<int16_t>(at.y));
        if (level.draggedChild != child) return false;
        Note(before, level.pendingTutorialCode);
        std::vector<cBedCell*> nests = level.lastBed ? level.lastBed->GetNests() : std::vector<cBedCell*>{};
        for (cBedCell* nest : Nests()) nests.push_back(nest);
        for (cBedCell* nest : nests) {
          if (nest->GetChild()) continue;
          const auto [x, y] = Centre(nest->GetRect());
          level.SetMousePos(x, y);
          level.OnMouseUp(0, x, y);
          break;
        }
        if (level.draggedChild) level.OnMouseUp(0, 799, 0);
        return true;
      }
    }
    return false;
  }

  cTable* TableWith(const std::vector<cTable*>& tables) const {
    for (cTable* table : tables)
      if (table->CountOccupied() > 0) return table;
    return nullptr;
  }

  cParentCell* TakePointOf(const cParent* parent) const {
    for (cParentCell* cell : level.parentCells)
      if (cell->GetKind() == kTakePoint && cell->GetParent() == parent) return cell;
    return nullptr;
  }

  // Where the nanny may go for a wish, best first.
  std::vector<cCell*> Candidates(cBedCell* nest, int32_t wish, cKitchWell* kitchen) const {
    std::vector<cCell*> out;
    switch (wish) {
      case kWishParent:
        out.push_back(nest);
        break;
      case kWishSleep:
        out.push_back(Find<cMusInstr>());
        out.push_back(nest);
        break;
      case kWishEat:
        if (Holds(kItemFood)) out.push_back(nest);
        if (!kitchen) break;
        out.push_back(TableWith(kitchen->GetKitchenTables()));
        if (kitchen->GetKitchenOrders() == 0 && !kitchen->IsCooking() && !Holds(kItemFood)) out.push_back(kitchen);
        break;
      case kWishDrink:
        if (Holds(kItemWater)) out.push_back(nest);
        if (!kitchen) break;
        out.push_back(TableWith(kitchen->GetWellTables()));
        if (level.nanny->HasLeaf(false)) out.push_back(kitchen);
        if (kitchen->GetWellOrders() == 0 && !kitchen->IsWellBusy() && !Holds(kItemWater)) {
          for (cLeaf* leaf : level.leaves)
            if (leaf->IsLanded()) out.push_back(leaf);
        }
        break;
      case kWishPlay:
        if (Holds(kItemToy)) out.push_back(nest);
        out.push_back(Find<cToyPlace>());
        break;
      default:
        break;
    }
    return out;
  }

  // What a careful player following the pages does next; true when it clicked or dragged.
  bool Act() {
    if (DragABird()) return true;
    if (!NannyFree()) return false;
    if (cChild* child = Carried()) {
      cParentCell* take = TakePointOf(child->GetParent());
      if (!take || !child->GetParent()->IsAtPoint()) return false;
      Click(take->GetRect());
      return true;
    }
    if (extra && extra()) return true;
    cKitchWell* kitchen = level.kitchWell;
    for (cBedCell* nest : Nests()) {
      cChild* child = nest->GetChild();
      if (!child || child->GetState() != kChildWish || !child->GetCurrentWish()->shown) continue;
      for (cCell* target : Candidates(nest, child->GetCurrentWish()->type, kitchen)) {
        if (!Usable(target)) continue;
        Click(target == kitchen ? kitchen->GetPickArea() : target->GetRect());
        return true;
      }
    }
    return false;
  }

  // What the player saw when a run stalled.
  std::string State() const {
    std::string out = "stuck at step " + std::to_string(level.tutorialStep) + ", nanny state " +
                      std::to_string(level.nanny->GetState()) + ", slots";
    for (int i = 0; i < 3; ++i)
      out += " " + std::to_string(level.nanny->GetSlot(i).state) + "/" +
             std::to_string(level.nanny->GetSlot(i).item.Kind());
    for (cBedCell* nest : Nests()) {
      if (cChild* child = nest->GetChild())
        out += "; bird state " + std::to_string(child->GetState()) + " wish " +
               std::to_string(child->GetCurrentWish()->type) + (child->GetCurrentWish()->shown ? " shown" : "");
    }
    for (cParent* parent : level.parents) out += "; parent " + std::to_string(parent->GetState());
    if (level.kitchWell) {
      for (cTable* table : level.kitchWell->GetWellTables())
        out += "; well table " + std::to_string(table->CountOccupied()) + (Usable(table) ? " usable" : "");
      for (cTable* table : level.kitchWell->GetKitchenTables())
        out += "; kitchen table " + std::to_string(table->CountOccupied()) + (Usable(table) ? " usable" : "");
      out += "; well orders " + std::to_string(level.kitchWell->GetWellOrders());
    }
    for (const std::string& tip : host.TipTexts()) out += "; tip " + tip;
    return out;
  }

  // Plays the first tutorial through to the level's end: the steps, the codes held once, the
  // kinds and the pages; true when it got there.
  void PlayTheFirstTutorial(const std::string& file) {
    LoadTutorial(file);
    EXPECT_EQ(level.tutorialKind, 1);
    cKitchWell* kitchen = level.kitchWell;
    ASSERT_NE(kitchen, nullptr);
    // Two meals ordered ahead for the second parent's two birds, one visit each.
    int ordersAhead = 0;
    extra = [&] {
      if (level.tutorialStep != 16 || ordersAhead == 2 || !Usable(kitchen)) return false;
      if (ordersAhead == 1 && level.pendingTutorialCode != 17) return false;
      ++ordersAhead;
      Click(kitchen->GetPickArea());
      return true;
    };
    int16_t secondSeatedAt = -2;
    const bool ended = PlayUntil(
        [&] {
          if (secondSeatedAt == -2 && level.parents[1]->GetState() >= kParentAtGive)
            secondSeatedAt = level.tutorialStep;
          return level.allParentsGone && level.endTimer == 0 && level.tutorialStep == 0;
        },
        400000);
    EXPECT_TRUE(ended) << State();
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                       22, 23, 0}));
    EXPECT_EQ(held, (std::vector<int>{17, 19, 20, 21, 22, 23}));
    EXPECT_EQ(secondSeatedAt, 17);
    EXPECT_EQ(level.tutorialKind, 2);
    EXPECT_EQ(host.finished.size(), 1u);
    // The first kind up to step 15, which lasts 5000 ms; the second from 16 on.
    ASSERT_EQ(kinds.size(), steps.size() - 1);
    for (size_t i = 1; i < steps.size(); ++i) {
      EXPECT_EQ(kinds[i - 1], steps[i] > 0 && steps[i] < 16 ? 1 : 2) << "step " << steps[i];
      if (steps[i] == 16) {
        EXPECT_EQ(times[i - 1] - times[i - 2], 5000);
      }
    }
    // Every step but 4, which no object reports, has its page.
    EXPECT_EQ(pagesSeen, 22);
  }

  std::vector<int> steps;
  std::vector<int> held;  // every code held once in pendingTutorialCode, in order
  std::vector<int> kinds;  // the kind at each new step
  std::vector<int> times;  // the ms of play at each new step
  int playMs = 0;
  int pagesSeen = 0;
  int wait = 0;
  std::function<bool()> extra;  // the tutorial's own moves before the general ones
};

TEST_F(TutorialRunTest, TheFirstTutorialTeachesOneBirdThenTwo) { PlayTheFirstTutorial("Fixtures\\Tutorial-01.xml"); }

// The campaign's first level, played by a new player following its pages, is won.
TEST_F(TutorialRunTest, TheCampaignsFirstLevelTeachesTheNurseryAndIsWon) {
  PlayTheFirstTutorial("Data\\Levels\\Level-01.xml");
  ASSERT_EQ(host.finished.size(), 1u);
  EXPECT_TRUE(host.finished[0]);
  ASSERT_FALSE(level.goals.empty());
  EXPECT_GE(level.GetScore(), level.goals[0]);
}

// The campaign's second and third levels and its piano level: a careful player gets through
// their tutorials and wins.
TEST_F(TutorialRunTest, TheCampaignsEarlyLevelsAndItsPianoLevelAreWonByACarefulPlayer) {
  struct Case {
    const char* file;
    int16_t kind;
    std::vector<int> steps;
    int pages;
  } const cases[] = {{"Data\\Levels\\Level-02.xml", 5, {0, 301, 302, 303, 304, 305, 306, 307, -1}, 7},
                     {"Data\\Levels\\Level-24.xml", 3, {0, 101, 102, -1}, 2},
                     {"Data\\Levels\\Level-03.xml", 0, {0}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    level.Clear();
    host.finished.clear();
    pagesSeen = 0;
    playMs = 0;
    wait = 0;
    if (c.kind == 0) {
      ASSERT_TRUE(level.Load(c.file)) << LogText();
      steps = {level.tutorialStep};
    } else {
      LoadTutorial(c.file);
      EXPECT_EQ(level.tutorialKind, c.kind);
      EXPECT_TRUE(PlayUntil([&] { return level.tutorialStep == -1; }, 200000)) << State();
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(pagesSeen, c.pages);
    EXPECT_TRUE(PlayUntil([&] { return !host.finished.empty(); }, 400000)) << State();
    ASSERT_EQ(host.finished.size(), 1u);
    EXPECT_TRUE(host.finished[0]) << level.GetScore();
  }
}

// The drag of the first steps: only the bird at the give point and only into the bed; a drop
// elsewhere sends it back and the page of the first step shows again.
TEST_F(TutorialRunTest, AtTheFirstStepsTheBirdGoesOnlyIntoTheBed) {
  LoadTutorial("Fixtures\\Tutorial-01.xml");
  ASSERT_TRUE(PlayUntil([&] { return level.tutorialStep == 1; }, 20000)) << State();
  cChild* bird = level.parents[0]->GetChild(0);
  const cPoint at = bird->GetPosition();
  const auto x = static_cast<int16_t>(at.x);
  const auto y = static_cast<int16_t>(at.y);
  struct Drop {
    const char* where;
    int16_t x, y;
    int16_t step;  // after the drop
  } const drops[] = {{"the floor", 700, 560, 1}, {"the kitchen", 520, 290, 1}, {"the dustbin", 715, 470, 1}};
  for (const Drop& drop : drops) {
    level.OnMouseDown(0, x, y);
    ASSERT_EQ(level.draggedChild, bird) << drop.where;
    EXPECT_EQ(level.tutorialStep, 2) << drop.where;
    level.SetMousePos(drop.x, drop.y);
    level.OnMouseUp(0, drop.x, drop.y);
    EXPECT_EQ(level.draggedChild, nullptr) << drop.where;
    EXPECT_EQ(level.tutorialStep, drop.step) << drop.where;
    EXPECT_EQ(bird->GetState(), kChildWithParent) << drop.where;
    Frame();
  }
  level.OnMouseDown(0, x, y);
  const auto [nx, ny] = Centre(level.lastBed->GetNests().front()->GetRect());
  level.SetMousePos(nx, ny);
  level.OnMouseUp(0, nx, ny);
  EXPECT_EQ(level.tutorialStep, 3);
  EXPECT_EQ(level.lastBed->GetNests().front()->GetChild(), bird);
  // Until the second tutorial nothing else can be dragged: the second parent waits outside.
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_EQ(level.parents[1]->GetState(), kParentArrived);
}

TEST_F(TutorialRunTest, TheLeavesTutorialWaitsForTheLeavesAndEndsEightSecondsAfterTheWater) {
  LoadTutorial("Fixtures\\Tutorial-02.xml");
  EXPECT_EQ(level.tutorialKind, 5);
  for (cLeaf* leaf : level.leaves) EXPECT_FALSE(leaf->IsActive(level.nanny));
  int32_t at302 = -1;
  int32_t at307 = -1;
  int32_t now = 0;
  const bool ended = PlayUntil(
      [&] {
        now += kFrameMs;
        if (at302 < 0 && level.tutorialStep == 302) {
          at302 = now;
          for (cLeaf* leaf : level.leaves) EXPECT_TRUE(leaf->IsActive(level.nanny));
        }
        if (at307 < 0 && level.tutorialStep == 307) at307 = now;
        if (level.tutorialStep >= 0 && level.tutorialStep < 307) {
          EXPECT_LT(level.parents[1]->GetState(), kParentAtGive);
        }
        return level.tutorialStep == -1;
      },
      200000);
  EXPECT_TRUE(ended) << State();
  EXPECT_EQ(steps, (std::vector<int>{0, 301, 302, 303, 304, 305, 306, 307, -1}));
  EXPECT_EQ(pagesSeen, 7);
  EXPECT_FALSE(level.tutorialOn);
  EXPECT_TRUE(level.details.empty());
  EXPECT_NEAR(now - at307, 8000, 3 * kFrameMs);
  ExpectAllUsable();
}

TEST_F(TutorialRunTest, TheToysTutorialHoldsTheOtherParentsUntilTheToyIsGiven) {
  LoadTutorial("Fixtures\\Tutorial-12.xml");
  EXPECT_EQ(level.tutorialKind, 4);
  int32_t now = 0;
  int32_t at202 = -1;
  const bool ended = PlayUntil(
      [&] {
        now += kFrameMs;
        if (at202 < 0 && level.tutorialStep == 202) at202 = now;
        if (level.tutorialStep >= 0 && level.tutorialStep < 202) {
          EXPECT_LT(level.parents[1]->GetState(), kParentAtGive);
        }
        return level.tutorialStep == -1;
      },
      200000);
  EXPECT_TRUE(ended) << State();
  EXPECT_EQ(steps, (std::vector<int>{0, 201, 202, -1}));
  EXPECT_EQ(pagesSeen, 2);
  EXPECT_NEAR(now - at202, 8000, 3 * kFrameMs);
  ExpectAllUsable();
}

TEST_F(TutorialRunTest, TheInstrumentTutorialCountsFourParentsAndFiveSleepyBirds) {
  LoadTutorial("Fixtures\\Tutorial-24.xml");
  EXPECT_EQ(level.tutorialKind, 3);
  int seatedAt101 = -1;
  int sleepyAt102 = -1;
  const bool ended = PlayUntil(
      [&] {
        int seated = 0;
        for (cParent* parent : level.parents) seated += parent->GetState() >= kParentAtGive ? 1 : 0;
        if (seatedAt101 < 0 && level.tutorialStep == 101) seatedAt101 = seated;
        if (sleepyAt102 < 0 && level.tutorialStep == 102) {
          sleepyAt102 = 0;
          for (cBedCell* nest : Nests()) {
            cChild* child = nest->GetChild();
            sleepyAt102 += child && child->GetState() == kChildWish && child->GetCurrentWish()->type == kWishSleep;
          }
        }
        EXPECT_LT(level.parents[4]->GetState(), kParentAtGive);
        return level.tutorialStep == -1;
      },
      200000);
  EXPECT_TRUE(ended) << State();
  EXPECT_EQ(steps, (std::vector<int>{0, 101, 102, -1}));
  EXPECT_EQ(pagesSeen, 2);
  EXPECT_EQ(seatedAt101, 4);
  EXPECT_EQ(sleepyAt102, 5);
  EXPECT_TRUE(level.details.empty());
  // Ended by the tune itself: every object is usable again at once.
  ExpectAllUsable();
  // The fifth parent comes now.
  EXPECT_TRUE(PlayUntil([&] { return level.parents[4]->GetState() >= kParentAtGive; }, 20000));
}

// The campaign's own toy level: a new player who reads the page before going for a toy gets
// through its tutorial.
TEST_F(TutorialRunTest, TheCampaignsToyLevelTeachesTheToyShelf) {
  ASSERT_TRUE(level.Load("Data\\Levels\\Level-12.xml")) << LogText();
  ASSERT_TRUE(level.tutorialOn);
  EXPECT_EQ(level.tutorialKind, 4);
  steps = {level.tutorialStep};
  constexpr int kReadMs = 4000;
  int pageShownAt = -1;
  // While reading the page the player clicks nothing; then the toy is fetched for the wish.
  extra = [&] {
    if (level.tutorialStep != 201) return false;
    if (pageShownAt < 0) pageShownAt = playMs;
    return playMs - pageShownAt < kReadMs;
  };
  EXPECT_TRUE(PlayUntil([&] { return level.tutorialStep == -1; }, 120000)) << State();
  EXPECT_EQ(steps, (std::vector<int>{0, 201, 202, -1}));
  EXPECT_EQ(pagesSeen, 2);
}

}  // namespace
