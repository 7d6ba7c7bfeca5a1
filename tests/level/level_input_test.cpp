// The level's mouse on the built first level: clicks that queue objects, the right button
// that trims the queue, and what is ignored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/sprite.h"
#include "level/level_run_fixture.h"

namespace {

using levelrun::LevelRunTest;
using levelrun::ScriptedCell;

TEST_F(LevelRunTest, RightClickTrimsTheQueue) {
  LoadLevel();
  ScriptedCell* a = AddCell();
  ScriptedCell* b = AddCell();
  struct Case {
    std::vector<cCell*> queue;
    int32_t nannyState;
    size_t left;
  } const cases[] = {
      {{a, b, a}, kNannyWalking, 1},
      {{a, b}, kNannyAction, 0},  // cut to one, then that one goes while she acts
      {{a}, kNannyAction, 0},
      {{a}, kNannyIdle, 1},
      {{}, kNannyAction, 0},
  };
  for (const Case& c : cases) {
    level.actionQueue = c.queue;
    level.queueMarksDirty = 0;
    level.nanny->SetState(c.nannyState);
    level.OnMouseUp(1, 0, 0);
    EXPECT_EQ(level.actionQueue.size(), c.left) << c.queue.size() << " queued, state " << c.nannyState;
    if (!level.actionQueue.empty()) {
      EXPECT_EQ(level.actionQueue.front(), c.queue.front());
    }
    EXPECT_EQ(level.queueMarksDirty, c.left != c.queue.size() ? 1 : 0);
  }
}

TEST_F(LevelRunTest, AClickAsksTheObjectsInOrderUntilOneAnswers) {
  LoadLevel();  // the bin comes first and is not under the click
  ScriptedCell* passes = AddCell();
  ScriptedCell* silent = AddCell();  // writes no code: the level's 0 stands
  ScriptedCell* queues = AddCell();
  ScriptedCell* never = AddCell();
  ScriptedCell* target = AddCell();
  passes->pickCode = 7;
  silent->writesCode = false;
  queues->pickCode = 1;
  queues->pickResult = target;
  never->pickCode = 1;
  level.OnMouseUp(0, 120, 130);
  EXPECT_EQ(level.actionQueue, std::vector<cCell*>{target});
  EXPECT_EQ(level.queueMarksDirty, 1);
  EXPECT_EQ(passes->picks + silent->picks + queues->picks, 3);
  EXPECT_EQ(never->picks, 0);

  // 0xFFFF ends the click with nothing queued.
  passes->pickCode = 0xFFFF;
  level.OnMouseUp(0, 120, 130);
  EXPECT_EQ(level.actionQueue.size(), 1u);
  EXPECT_EQ(silent->picks, 1);
}

TEST_F(LevelRunTest, MouseIsIgnoredWhileTheLevelBlinks) {
  LoadLevel();
  ScriptedCell* cell = AddCell();
  cell->pickCode = 1;
  level.actionQueue = {cell, cell};
  level.frozen = 1;
  for (uint8_t button : {0, 1}) {
    level.OnMouseDown(button, 120, 130);
    level.OnMouseUp(button, 120, 130);
  }
  EXPECT_EQ(cell->picks, 0);
  EXPECT_EQ(level.actionQueue.size(), 2u);
  level.frozen = 0;
  level.OnMouseUp(2, 120, 130);  // neither left nor right
  EXPECT_EQ(cell->picks, 0);
  EXPECT_EQ(level.draggedChild, nullptr);
}

}  // namespace
