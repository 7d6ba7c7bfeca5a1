#pragma once
// A careful player for one level: it looks at the level's public state, reacts to what has
// been on screen for a while, and plays only through the level's mouse operations.
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/geometry.h"

class cBedCell;
class cBonus;
class cCell;
class cChild;
class cDustbin;
class cLevel;
class cMusInstr;
class cParent;
class cParentCell;
class cTable;
class cToyPlace;

class cCampaignBot {
 public:
  static constexpr int32_t kReactionMs = 400;
  static constexpr int32_t kClickGapMs = 250;
  static constexpr size_t kMaxQueued = 3;

  explicit cCampaignBot(cLevel& level);

  // One frame of the player at play time `nowMs`, before the level's tick.
  void Frame(int32_t nowMs);

  // Every mouse operation is written to stderr.
  bool trace = false;

 private:
  // What the nanny holds, counted by kind.
  struct cHands {
    int food = 0;
    int water = 0;
    int toys = 0;
    int leaves = 0;
    int bonusToys = 0;
    int free = 0;
    cChild* child = nullptr;
  };
  // A bird in a nest whose wish the nanny can serve.
  struct cNeed {
    cBedCell* nest = nullptr;
    cChild* child = nullptr;
    int32_t wish = 0;
    int32_t urgency = 0;  // lower first
    bool nestActive = true;
  };

  // ---- looking ----
  void Look();
  // True once the fact (an object and a tag) has been seen for the reaction time.
  bool Seen(const void* object, int32_t tag);
  // How long the fact has been seen without a break; 0 when it is not.
  int32_t SeenFor(const void* object, int32_t tag) const;
  cHands ReadHands() const;
  // What a plan changes when it works: score, hands and the kitchen's orders.
  std::vector<int32_t> Signature() const;
  bool Usable(cCell* cell) const;
  // A point of the cell's rect whose click queues exactly that cell; false when none.
  bool ClickPoint(cCell* cell, cPoint& at) const;
  cParentCell* TakePointOf(const cParent* parent) const;
  int DemandOf(int32_t wish) const;
  // A bird in a nest is to wish to play next.
  bool PlayIsNext() const;

  // ---- deciding ----
  bool StartDrag();
  cBedCell* NestFor(const cChild* child, const cParent* parent) const;
  std::vector<cCell*> Plan();
  std::vector<cCell*> TutorialTarget();
  std::vector<cNeed> Needs();
  bool Serve(const cNeed& need, cHands& hands, std::vector<cCell*>& task);
  // A table with a dish of that kind not yet counted on; the dish is counted on from now.
  cTable* TableWith(int32_t dishKind);
  // What the nanny does ahead of the wishes to come, in at most `room` targets.
  bool Background(cHands& hands, std::vector<cCell*>& task, size_t room);
  bool Click(cCell* cell);
  void Trace(const char* what, const cPoint& at) const;

  cLevel& level_;
  int32_t now_ = 0;
  int32_t nextOp_ = 0;
  int32_t generation_ = 0;
  std::map<std::pair<const void*, int32_t>, std::pair<int32_t, int32_t>> seen_;  // first seen, last generation

  // Objects found once at the start.
  std::vector<cBedCell*> nests_;
  cToyPlace* toyPlace_ = nullptr;
  cMusInstr* instrument_ = nullptr;
  cDustbin* dustbin_ = nullptr;

  // A drag under way: the bird and where it is let go.
  cChild* dragged_ = nullptr;
  cPoint dropAt_;
  // Targets chosen but not yet clicked, front first.
  std::vector<cCell*> pending_;
  // Dishes already counted on in the plan being made.
  std::vector<const void*> claimed_;
  // A target sent twice in a row with nothing changed is left alone for a while: the nanny
  // cannot reach it or it refuses her.
  std::vector<int32_t> lastSignature_;
  cCell* lastFirst_ = nullptr;
  std::map<const cCell*, int32_t> backoff_;  // until when
};
