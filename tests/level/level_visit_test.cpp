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
#include "level/objects/dustbin.h"
#include "level/objects/parentcell.h"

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

  static std::pair<int16_t, int16_t> Centre(const cRect& rect) {
    return {static_cast<int16_t>((rect.left + rect.right) / 2), static_cast<int16_t>((rect.top + rect.bottom) / 2)};
  }

  void Click(const cRect& rect) {
    const auto [x, y] = Centre(rect);
    level.OnMouseUp(0, x, y);
  }
};

TEST_F(LevelVisitTest, AtTheBinSheIsRefusedEmptyHandedAndThrowsOutWhatSheCarries) {
  LoadLevel();
  cDustbin* bin = Bin();
  ASSERT_NE(bin, nullptr);
  // A real walk on the level's own graph, from the give point where she is sent first.
  EXPECT_GE(level.waypoints.size(), 3u);
  level.nanny->SetWaypoint(level.parentCells[0]->GetWaypoint());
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

}  // namespace
