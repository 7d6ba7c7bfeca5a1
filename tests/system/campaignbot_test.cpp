// The campaign bot on the built first level: it keeps to a careful player's pace and manners
// (reaction time, time between clicks, a short queue, birds in nests of their kind) and wins;
// it follows each tutorial; and the layout faults it reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "bot.h"
#include "characters/child.h"
#include "characters/parent.h"
#include "layoutcheck.h"
#include "level/level_run_fixture.h"
#include "level/objects/bed.h"
#include "level/objects/bedcell.h"

namespace {

constexpr int kFrameMs = 20;
constexpr int kLimitMs = 20 * 60 * 1000;

class CampaignBotTest : public levelrun::LevelRunTest, public testing::WithParamInterface<int> {
 protected:
  struct Run {
    std::vector<int> ops;  // times of the mouse operations the level saw
    size_t longestQueue = 0;
    int parentAtGive = -1;  // when the first parent stood at its give point
    int firstDrag = -1;
    int wrongNests = 0;  // birds dropped into a nest of the other kind
    int drops = 0;
  };

  std::vector<cBedCell*> Nests() const {
    std::vector<cBedCell*> nests;
    for (cCell* cell : level.mainList)
      if (auto* bed = dynamic_cast<cBed*>(cell))
        for (cBedCell* nest : bed->GetNests()) nests.push_back(nest);
    return nests;
  }

  Run Play() {
    Run run;
    srand(1);
    level.SetDifficulty(static_cast<int16_t>(GetParam()));
    cCampaignBot bot(level);
    const std::vector<cBedCell*> nests = Nests();
    SetFrame(kFrameMs);
    for (int now = 0; now < kLimitMs && host.finished.empty(); now += kFrameMs) {
      const size_t queued = level.actionQueue.size();
      cChild* dragged = level.draggedChild;
      std::vector<int16_t> kinds;
      for (cBedCell* nest : nests) kinds.push_back(nest->GetKind());
      bot.Frame(now);
      if (level.actionQueue.size() > queued || level.draggedChild != dragged) run.ops.push_back(now);
      if (!dragged && level.draggedChild && run.firstDrag < 0) run.firstDrag = now;
      if (dragged && !level.draggedChild) {
        for (size_t i = 0; i < nests.size(); ++i) {
          if (nests[i]->GetChild() != dragged) continue;
          ++run.drops;
          const int16_t own = dragged->IsBoy() ? kNestBoys : kNestGirls;
          run.wrongNests += kinds[i] != own && kinds[i] != kNestNoKind ? 1 : 0;
        }
      }
      run.longestQueue = std::max(run.longestQueue, level.actionQueue.size());
      level.Update();
      const cParent* first = level.parents.front();
      if (run.parentAtGive < 0 && first->GetState() == kParentAtGive && first->IsAtPoint()) run.parentAtGive = now;
    }
    return run;
  }
};

TEST_P(CampaignBotTest, PlaysTheFirstLevelAsACarefulPlayerAndWins) {
  LoadLevel();
  EXPECT_TRUE(LayoutFaults(level).empty());
  const Run run = Play();

  ASSERT_EQ(host.finished.size(), 1u) << "the level did not end";
  EXPECT_TRUE(host.finished.front()) << "score " << level.GetScore() << " against goal " << level.GetGoal();
  ASSERT_FALSE(run.ops.empty());
  for (size_t i = 1; i < run.ops.size(); ++i)
    EXPECT_GE(run.ops[i] - run.ops[i - 1], cCampaignBot::kClickGapMs) << "operation " << i;
  EXPECT_LE(run.longestQueue, cCampaignBot::kMaxQueued);
  ASSERT_GE(run.parentAtGive, 0);
  EXPECT_GE(run.firstDrag - run.parentAtGive, cCampaignBot::kReactionMs);
  int birds = 0;
  for (const cParent* parent : level.parents) birds += parent->GetChildCount();
  EXPECT_EQ(run.drops, birds);
  EXPECT_EQ(run.wrongNests, 0);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, CampaignBotTest, testing::Values(0, 1, 2));

// The bot through each tutorial on the small nurseries laid out for them: the steps it takes.
struct TutorialCase {
  const char* file;
  std::vector<int> steps;
};

void PrintTo(const TutorialCase& c, std::ostream* out) { *out << c.file; }

// The run fixture links the tutorials' nurseries as Fixtures.
class CampaignBotTutorialTest : public levelrun::LevelRunTest, public testing::WithParamInterface<TutorialCase> {};

TEST_P(CampaignBotTutorialTest, FollowsTheTutorialToItsEnd) {
  ASSERT_TRUE(level.Load(std::string("Fixtures\\") + GetParam().file)) << LogText();
  ASSERT_TRUE(level.tutorialOn);
  srand(1);
  level.SetDifficulty(0);
  cCampaignBot bot(level);
  std::vector<int> steps{level.tutorialStep};
  SetFrame(kFrameMs);
  // These nurseries are laid out for their tutorial only; the run ends with it.
  const int end = GetParam().steps.back();
  for (int now = 0; now < kLimitMs && host.finished.empty() && (steps.size() < 2 || steps.back() != end);
       now += kFrameMs) {
    bot.Frame(now);
    level.Update();
    if (level.tutorialStep != steps.back()) steps.push_back(level.tutorialStep);
  }
  EXPECT_EQ(steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Tutorials, CampaignBotTutorialTest,
    testing::Values(TutorialCase{"Tutorial-01.xml", {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
                                                     19, 20, 21, 22, 23, 0}},
                    TutorialCase{"Tutorial-02.xml", {0, 301, 302, 303, 304, 305, 306, 307, -1}},
                    TutorialCase{"Tutorial-12.xml", {0, 201, 202, -1}},
                    TutorialCase{"Tutorial-24.xml", {0, 101, 102, -1}}),
    [](const testing::TestParamInfo<TutorialCase>& info) {
      // "Tutorial-01.xml" -> "Tutorial01"
      std::string name = info.param.file;
      name = name.substr(0, name.find('.'));
      name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
      return name;
    });

class LayoutFaultsTest : public levelrun::LevelRunTest {
 protected:
  // The level file `from` with its first element that starts with `tag` taken out, loaded
  // from the working directory.
  void LoadWithout(const std::string& from, const std::string& tag) {
    std::string text = test::ReadFile(from);
    const size_t at = text.find(tag);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, text.find("/>", at) + 2 - at);
    WriteText("Data/Edited.xml", text);
    ASSERT_TRUE(level.Load("Data\\Edited.xml")) << LogText();
  }
};

TEST_F(LayoutFaultsTest, NameTheObjectOutsideTheWalkingGraph) {
  LoadLevel();
  // A node of its own, joined to nothing.
  levelrun::ScriptedCell* cell = AddCell({600.0f, 40.0f, 640.0f, 80.0f});
  cell->OwnNode(620.0f, 90.0f);
  const std::vector<std::string> faults = LayoutFaults(level);
  EXPECT_EQ(faults, (std::vector<std::string>{"the object at 600,40's node is not in the walking graph",
                                              "the object at 600,40: the nanny cannot reach it"}));
}

TEST_F(LayoutFaultsTest, BirdsWithoutANest) {
  LoadWithout(levelrun::kGame + "/Data/Levels/Level-01.xml", "<BED ");
  EXPECT_EQ(LayoutFaults(level), std::vector<std::string>{"no nest for the birds"});
}

TEST_F(LayoutFaultsTest, AnInstrumentTutorialWithoutANestForEachOfTheFirstBirds) {
  // One of its two beds goes: three nests for the first four parents' five birds.
  LoadWithout(std::string(PELLORY_FIXTURES) + "/levels/Tutorial-24.xml", "<BED ");
  const std::vector<std::string> faults = LayoutFaults(level);
  EXPECT_THAT(faults, testing::Contains("the tutorial's first four parents bring 5 birds for 3 nests"));
}

}  // namespace
