// The level's tick: the blink of new or bought objects, the nanny's action queue, the
// notifications about her, the floating texts and queue marks, hover, the level end.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "characters/child.h"
#include "characters/nanny.h"
#include "characters/parent.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "graphics/particles.h"
#include "graphics/sprite.h"
#include "level/level.h"
#include "level/levelhost.h"
#include "level/objects/bonus.h"
#include "level/objects/cell.h"
#include "level/objects/leaf.h"
#include "level/rain.h"
#include "level/objects/parentcell.h"
#include "level/rangpanel.h"
#include "level/timeindicator.h"

namespace {
constexpr float kBlinkSeconds = 2.0f;
constexpr float kBlinkRate = 2.6666667f;  // 8/3: one half-wave per 0.375 s
constexpr float kTextRise = 15.0f;        // px/s
// At 15 px/s a text climbs about 25 px before it goes.
constexpr int32_t kTextLifeMs = 1700;
constexpr int32_t kEndDelayMs = 100;

// Starts at 1, reaches 0 at 0.375 s and 1 again at 0.75 s.
float BlinkAlpha(float t) {
  // `u` counts half-waves and `k` the finished ones: even ones fade out, odd ones fade in. At t =
  // 0.5 s, u is about 1.33 and k is 1, so alpha is about 0.33.
  const float u = t * kBlinkRate;
  const int16_t k = static_cast<int16_t>(u);
  return (k % 2 == 0) ? static_cast<float>(k) + 1.0f - u : u - static_cast<float>(k);
}

// Null for -1 and 0, which stand for objects rather than decorations, and for unknown kinds.
std::vector<cUpgradeEntry>* UpgradeList(cLevel& level, int32_t kind) {
  switch (kind) {
    case 1: return &level.zoneUpgrades;
    case 2: return &level.backUpgrades;
    case 3: return &level.labelUpgrades;
    default: return nullptr;
  }
}

// Alpha for what the pending blink shows: the bought object, the bought decorations, or the
// whole category.
void SetBlinkAlpha(cLevel& level, float alpha) {
  const int32_t kind = level.purchaseKind;
  if (kind == -1 || kind == 0) {
    // With a purchase pending only that object blinks; otherwise the alpha goes to the whole main
    // list.
    if (level.highlightPending && level.lastBought) {
      level.lastBought->SetAlpha(alpha);
    } else {
      for (cCell* cell : level.mainList) cell->SetAlpha(alpha);
    }
  } else if (std::vector<cUpgradeEntry>* list = UpgradeList(level, kind)) {
    if (level.highlightPending && !level.shownUpgrades.empty()) {
      for (cSprite* sprite : level.shownUpgrades) sprite->SetAlpha(alpha);
    } else {
      for (cUpgradeEntry& entry : *list) {
        if (entry.shown && entry.sprite) entry.sprite->SetAlpha(alpha);
      }
    }
  }
  // Kind -1 is the blink before the level starts, which also covers the new background graphics.
  if (kind == -1) {
    for (cGraphEntry& entry : level.graphs) {
      if (entry.isNew && entry.sprite) entry.sprite->SetAlpha(alpha);
    }
  }
}

// Makes the same choice as SetBlinkAlpha, so that what was faded gets full alpha back. The two
// must be changed together. The reset is needed because the last blink value, near t = 2 s, is
// about 0.33.
void EndBlink(cLevel& level) {
  level.frozen = 0;
  level.blinkTime = 0.0f;
  const int32_t kind = level.purchaseKind;
  if (kind == -1 || kind == 0) {
    if (level.highlightPending && level.lastBought) {
      level.lastBought->SetAlpha(1.0f);
      // The pending purchase is used up, so a later blink does not pick this object again.
      level.highlightPending = 0;
      level.lastBought = nullptr;
    } else {
      for (cCell* cell : level.mainList) {
        cell->SetAlpha(1.0f);
        if (kind == -1) cell->SetFadeable(false);
      }
    }
  } else if (std::vector<cUpgradeEntry>* list = UpgradeList(level, kind)) {
    if (level.highlightPending && !level.shownUpgrades.empty()) {
      for (cSprite* sprite : level.shownUpgrades) sprite->SetAlpha(1.0f);
      level.highlightPending = 0;
      // Drops only the pointers; the sprites stay with the category's list.
      level.shownUpgrades.clear();
    } else {
      for (cUpgradeEntry& entry : *list) {
        if (entry.shown && entry.sprite) entry.sprite->SetAlpha(1.0f);
      }
    }
  }
  if (kind == -1) {
    for (cGraphEntry& entry : level.graphs) {
      entry.isNew = 0;
      if (entry.sprite) entry.sprite->SetAlpha(1.0f);
    }
  }
  // The blink leads on to the level start for kind -1 and back to the shop otherwise. The host is
  // called last, when the level's own blink state is already settled.
  if (cLevelHost* host = GetLevelHost()) {
    if (kind == -1) {
      host->ShowLevelStart();
    } else {
      host->ShowShop();
    }
  }
}

// True while the blink holds the tick.
bool ServeBlink(cLevel& level) {
  const float t = level.blinkTime + static_cast<float>(FrameTimer.frameSeconds);
  level.blinkTime = t;
  if (t <= kBlinkSeconds) {
    SetBlinkAlpha(level, BlinkAlpha(t));
    return true;
  }
  // The frame that ends the blink also runs the normal tick.
  EndBlink(level);
  return false;
}

// A nanny carrying a baby bird who is sent to any parent cell goes to the take point where
// that bird's parent waits.
void RedirectToTakePoint(cLevel& level) {
  cChild* carried = level.nanny->TakeChild(false);
  if (!carried || level.actionQueue.empty()) return;
  // A reference into the queue, so the assignment at the end replaces the queued object itself.
  cCell*& front = level.actionQueue.front();
  cParentCell* candidate = nullptr;
  bool frontIsParentCell = false;
  for (cParentCell* cell : level.parentCells) {
    if (cell->IsReserved() && cell->GetKind() == kTakePoint && cell->GetParent() == carried->GetParent())
      candidate = cell;
    if (cell == front) frontIsParentCell = true;
  }
  // A queued object that is not a parent cell is left alone; only a trip to the wrong parent cell
  // is redirected.
  if (candidate && frontIsParentCell && front != candidate) front = candidate;
}

// Takes the first occurrence out; false when there is none.
bool RemoveFirst(std::vector<cCell*>& list, const cCell* cell) {
  const auto it = std::find(list.begin(), list.end(), cell);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// Kind 1 grows to full size in 300 ms. Kinds 2 and 3 overshoot: 1.5 at 500 ms, 1.25 at 600 ms and
// 1 from 700 ms on. Other kinds keep the scale they have.
float TextScale(const cFloatingText& text) {
  const float age = static_cast<float>(text.age);
  switch (text.kind) {
    case 1:
      return text.age <= 300 ? age * 0.0033333334f : 1.0f;
    case 2:
    case 3:
      if (text.age <= 500) return age * 0.003f;
      if (text.age <= 700) return 1.0f + (700.0f - age) * 0.0025f;
      return 1.0f;
    default:
      return text.scale;
  }
}

// Marks the queued objects: one mark per queue entry along the bottom of its object, at most
// kQueueMarkCount in all.
void PlaceQueueMarks(cLevel& level) {
  for (cQueueMark& mark : level.queueMarks) mark.shown = 0;
  size_t placed = 0;
  const std::vector<cCell*>& queue = level.actionQueue;
  for (size_t i = 0; i < queue.size() && placed < cLevel::kQueueMarkCount; ++i) {
    cCell* object = queue[i];
    // An object queued earlier has had all its marks placed at its first entry. For the queue A,
    // B, A, marks 0 and 1 go to A, mark 2 to B, and the third entry is skipped here.
    if (std::find(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(i), object) !=
        queue.begin() + static_cast<std::ptrdiff_t>(i)) {
      continue;
    }
    const cRect rect = object->GetRect();
    int k = 0;
    for (size_t j = i; j < queue.size() && placed < cLevel::kQueueMarkCount; ++j) {
      if (queue[j] != object) continue;
      cQueueMark& mark = level.queueMarks[placed++];
      if (!mark.sprite) continue;
      const cPoint size = mark.sprite->GetSize();
      // Marks of one object stand side by side: with left = 100 and a width of 20 they start at
      // 100 and 120.
      mark.sprite->SetPositionXY(rect.left + static_cast<float>(k) * size.x, rect.bottom - size.y);
      // A lower object gets a smaller key: bottom 450 gives 150, and bottom 700 would give -100
      // and is held at 0. The clamps keep both conversions within range.
      const int64_t key = 600 - static_cast<int64_t>(std::clamp(rect.bottom, -60000.0f, 60000.0f));
      mark.sprite->item.orderKey = static_cast<uint16_t>(std::clamp<int64_t>(key, 0, 65535));
      mark.shown = 1;
      ++k;
    }
  }
}

// Objective lost: Type -1.
void JudgePrize(cLevel& level) {
  bool lost = false;
  switch (level.prize.type) {
    case -1:
      return;
    case 0:
      // A score equal to the value still keeps the prize.
      lost = level.prize.value > level.GetScore();
      break;
    case 1:
      lost = std::any_of(level.parents.begin(), level.parents.end(), [&](const cParent* parent) {
        // The limit is clamped because the mood check takes 16 bits; a larger value would wrap.
        return parent->HasChildMoodBelow(static_cast<int16_t>(std::clamp(level.prize.value, -32768, 32767)));
      });
      break;
    case 2:
      lost = std::any_of(level.parents.begin(), level.parents.end(), [](const cParent* parent) {
        return parent->HasChildMoodBelow(1) || parent->GetMood() < 1;
      });
      break;
    case 3:
      lost = std::any_of(level.bonuses.begin(), level.bonuses.end(),
                         [](const cBonus* bonus) { return !bonus->WasPickedUp(); });
      break;
    case 4:
      lost = level.nanny && level.nanny->HasUsedDustbin();
      break;
    default:
      // A type that is not known counts as lost.
      lost = true;
      break;
  }
  if (lost) level.prize.type = -1;
}
}  // namespace

// The order matters: parents, leaves, bonuses and the nanny's queue raise flags about her effects
// and slots, and the two Notify calls after them deliver these in the same frame. The tutorial
// follows, so it sees events raised by this tick's actions. A running blink holds everything,
// including the elapsed time.
void cLevel::Update() {
  if (!loaded) return;
  if (frozen && ServeBlink(*this)) return;

  for (cCell* cell : mainList) cell->Update();
  UpdateParents();
  UpdateLeaves();
  UpdateBonuses();
  UpdateNannyQueue();
  NotifyNannyMove();
  NotifyNannyDone();
  UpdateTexts();
  UpdateTutorial();
  UpdateHover();
  if (timeIndicator) timeIndicator->Update();
  if (panel && nanny) {
    panel->Update(nanny->GetScore(), nanny->GetAwardKind(), nanny->GetCombo(), tutorialOn != 0);
  }
  if (rain) {
    rain->Update();
    const int32_t now = static_cast<int32_t>(rain->GetTint());
    // Recolouring goes through every sprite of the scene, so it is done only when the tint
    // differs.
    if (now != tint) {
      tint = now;
      ApplyColor();
    }
  }
  elapsed += static_cast<float>(FrameTimer.frameSeconds);

  if (!allParentsGone) return;
  endTimer += static_cast<int32_t>(FrameTimer.frameMs);
  // The end comes a little after the last parent is done: at 16 ms a frame, on the seventh frame
  // with 112 ms.
  if (endTimer < kEndDelayMs) return;
  if (tutorialOn) tutorialStep = 0;
  endTimer = 0;
  // Judged before the host hears of the end, so GetPrize already gives the final result when
  // LevelFinished runs.
  JudgePrize(*this);
  // The score must be above the goal; an equal score does not win.
  const bool won = !goals.empty() && GetScore() > GetGoal();
  if (cLevelHost* host = GetLevelHost()) host->LevelFinished(won);
}

// With new objects in the level, pausing starts the blink, and the level start is left to
// EndBlink. Without them the host shows the level start at once.
void cLevel::SetPaused(bool paused) {
  if (!paused) {
    frozen = 0;
    return;
  }
  if (hasNewObjects) {
    frozen = 1;
    return;
  }
  frozen = 0;
  if (cLevelHost* host = GetLevelHost()) host->ShowLevelStart();
}

// Starts the blink for a shop category. The marking of new objects is dropped, so a later
// SetPaused(true) does not start a blink for them.
void cLevel::PauseWithPurchase(int32_t category) {
  purchaseKind = category;
  frozen = 1;
  if (hasNewObjects) {
    for (cCell* cell : mainList) cell->SetFadeable(false);
    hasNewObjects = 0;
  }
}

void cLevel::SetDifficulty(int16_t n) {
  if (goals.empty()) return;
  // The sign is dropped and the rest wraps to 0..2: 5 gives 2 and -4 gives 1. Widening first
  // matters for -32768, whose absolute value does not fit in 16 bits.
  difficulty = static_cast<int16_t>(std::abs(static_cast<int32_t>(n)) % 3);
  // Must follow the new difficulty, since the thresholds start from GetGoal.
  MakeRankThresholds();
  if (panel && rankThresholds.size() == 3) {
    panel->Reset(rankThresholds[0], rankThresholds[1], rankThresholds[2]);
  }
}

// A score on a threshold already has the higher rank: with 1000, 1333 and 1666, a score of 1333
// gives 2. Without thresholds the rank is 0.
int16_t cLevel::GetRank() const {
  if (rankThresholds.size() < 3) return 0;
  const int32_t s = GetScore();
  if (s < rankThresholds[0]) return 0;
  if (s < rankThresholds[1]) return 1;
  if (s < rankThresholds[2]) return 2;
  return 3;
}

int32_t cLevel::GetGoal() const {
  if (goals.empty()) return 0;
  // A level with fewer goals than difficulties uses its last one: difficulty 2 with two goals
  // reads index 1. The empty case has returned above, so size() - 1 cannot wrap.
  const size_t index = std::min(static_cast<size_t>(std::max<int16_t>(difficulty, 0)), goals.size() - 1);
  return goals[index];
}

// A lost or absent prize gives false and fixed values, so the outputs are set in both cases.
bool cLevel::GetPrize(int32_t& type, int32_t& value, int32_t& typeOpen, int32_t& typeValue) const {
  if (prize.type == -1) {
    type = -1;
    value = 0;
    typeOpen = 0;
    typeValue = 0;
    return false;
  }
  type = prize.type;
  value = prize.value;
  typeOpen = prize.typeOpen;
  typeValue = prize.typeValue;
  return true;
}

int32_t cLevel::GetScore() const { return nanny ? nanny->GetScore() : 0; }

int32_t cLevel::GetElapsedSeconds() const { return static_cast<int32_t>(elapsed); }

void cLevel::MakeRankThresholds() {
  rankThresholds.clear();
  if (goals.empty()) return;
  const int32_t g = GetGoal();
  // The span up to masterPoints is cut in thirds, rounded toward zero: goal 1000 and 2000 points
  // give a step of 333 and thresholds 1000, 1333 and 1666.
  const int32_t d = (masterPoints - g) / 3;
  rankThresholds.push_back(g);
  rankThresholds.push_back(g + d);
  rankThresholds.push_back(g + 2 * d);
}

namespace {
// While the tutorial runs some parents wait at the door.
bool TutorialHoldsParent(const cLevel& level, size_t index) {
  // Kind 3 holds all but the first four parents throughout. Kinds 4 and 5 admit only the first
  // until their closing step. The first two kinds hold just the second parent, until step 17.
  if (!level.tutorialOn) return false;
  const int16_t step = level.tutorialStep;
  switch (level.tutorialKind) {
    case 3:
      return index > 3;
    case 4:
      return index > 0 && step < 202;
    case 5:
      return index > 0 && step < 307;
    default:
      return index == 1 && step < 17 && level.tutorialKind < 3;
  }
}

bool AllChildrenWaiting(const cParent& parent) {
  return parent.CountChildrenWaiting() == parent.GetChildCount();
}
}  // namespace

// Moves each parent through its visit, usually one state a frame. When a cell cannot be taken or
// released the state stays, and the same case tries again next frame.
void cLevel::UpdateParents() {
  bool someoneDone = false;
  for (size_t i = 0; i < parents.size(); ++i) {
    cParent* parent = parents[i];
    switch (parent->GetState()) {
      case kParentNotArrived:
        parent->TickArrival();
        break;
      case kParentArrived:
        // The tutorial is asked first, because SeatParent reserves a cell as a side effect and a
        // held parent must not occupy one.
        if (!TutorialHoldsParent(*this, i) && SeatParent(parent, kGivePoint)) parent->SetState(kParentAtGive);
        break;
      case kParentAtGive: {
        const int16_t left = parent->TakeGivenCount();
        if (left == 0 || !nanny) break;
        const cPoint at = parent->GetTextPoint();
        nanny->AwardChildUpset(left, at);
        // The extra call is for a parent whose whole group is in the count, not just part of it.
        if (left == parent->GetChildCount()) nanny->AwardParentScore(0, at);
        nanny->SetSlotsChanged(true);
        break;
      }
      case kParentGone:
        if (!ReleaseParentCell(parent)) break;
        if (!parent->WantsChildrenBack()) {
          parent->SetState(kParentAway);
        } else if (AllChildrenWaiting(*parent)) {
          // All the children are waiting already, so the parent is finished without a second
          // visit.
          parent->SetState(kParentDone);
          someoneDone = true;
        } else {
          parent->SetState(kParentComing);
        }
        break;
      case kParentComing:
        if (!SeatParent(parent, kTakePoint)) break;
        parent->SetState(kParentAtTake);
        // Nothing to wait for at the take point: the parent goes on at once, and the next frame
        // frees the cell.
        if (AllChildrenWaiting(*parent)) parent->SetState(kParentGoneWithChildren);
        break;
      case kParentGoneWithChildren:
        if (!ReleaseParentCell(parent)) break;
        parent->SetState(kParentDone);
        someoneDone = true;
        break;
      default:
        break;
    }
  }
  // The full check runs only in a frame where a parent finished. A level without parents therefore
  // does not end through here.
  if (!someoneDone) return;
  const bool allDone = std::all_of(parents.begin(), parents.end(),
                                   [](const cParent* parent) { return parent->GetState() == kParentDone; });
  if (allDone) allParentsGone = 1;
}

// The first cell that accepts the reservation gets the parent and joins mainList, where it stays
// until ReleaseParentCell. False means no cell is free for this kind, and nothing has changed.
bool cLevel::SeatParent(cParent* parent, int32_t kind) {
  for (cParentCell* cell : parentCells) {
    if (!cell->TryReserve(kind)) continue;
    cell->SetParent(parent);
    const cRect rect = cell->GetRect();
    parent->SetPosition(rect.left, rect.top);
    mainList.push_back(cell);
    // The new cell hears of her effects in this frame's notification.
    if (nanny) nanny->MarkEffectsChanged();
    return true;
  }
  return false;
}

// Undoes SeatParent: the cell that gives up the parent leaves mainList. False also covers a cell
// that was missing from the list, and UpdateParents then keeps the parent's state.
bool cLevel::ReleaseParentCell(cParent* parent) {
  for (cParentCell* cell : parentCells) {
    if (!cell->RemoveParent(parent)) continue;
    auto found = std::find(mainList.begin(), mainList.end(), cell);
    if (found == mainList.end()) {
      LOG_INFO("Warning! ParentCell not found in main list");
      return false;
    }
    mainList.erase(found);
    return true;
  }
  return false;
}

// Keeps mainList in step with the leaves: one that returns is taken out, and one that is due is
// put in. The loop runs over `leaves`, so changing mainList here does not disturb it.
void cLevel::UpdateLeaves() {
  for (cLeaf* leaf : leaves) {
    if (leaf->IsShown()) {
      // The objects hear of a landed leaf in this frame's notification.
      if (leaf->TakeLanded() && nanny) nanny->SetSlotsChanged(true);
      if (leaf->IsReturn()) RemoveFirst(mainList, leaf);
    } else if (leaf->IsPush()) {
      mainList.push_back(leaf);
    }
  }
}

void cLevel::UpdateBonuses() {
  for (cBonus* bonus : bonuses) {
    if (bonus->IsShown()) {
      if (bonus->IsReturn() && RemoveFirst(mainList, bonus)) {
        const cPoint at = bonus->GetPosition();
        for (cBonusSpot& spot : bonusSpots) {
          // Exact comparison works because the bonus was placed with the spot's own coordinates.
          if (spot.x == at.x && spot.y == at.y) {
            spot.used = 0;
            break;
          }
        }
      }
    } else if (bonus->IsPush()) {
      const auto free = std::count_if(bonusSpots.begin(), bonusSpots.end(),
                                      [](const cBonusSpot& spot) { return spot.used == 0; });
      // Every spot taken: it stays due and asks again next frame.
      if (free == 0) continue;
      // Picks the r-th free spot. A used spot is skipped before r is lowered: with used, free,
      // free and r = 1, the second spot lowers r to 0 and the third is taken.
      std::ptrdiff_t r = std::rand() % free;
      for (cBonusSpot& spot : bonusSpots) {
        if (spot.used != 0 || r-- != 0) continue;
        spot.used = 1;
        bonus->SetPosition(spot.x, spot.y);
        bonus->SetWaypoint(spot.waypoint);
        break;
      }
      bonus->Show();
      mainList.push_back(bonus);
    }
    if (cParticleEmitter* stars = bonus->GetEmitter()) stars->Update();
  }
}

// Acts at two moments: on arrival the front object is used, and when idle she sets out for the
// next one. While she walks, the front entry stays in the queue.
void cLevel::UpdateNannyQueue() {
  if (!nanny) return;
  nanny->Update();
  const int32_t state = nanny->GetState();
  if (state == kNannyArrived) {
    if (actionQueue.empty()) {
      // Nothing to use here: she waits for the next click.
      nanny->SetState(kNannyIdle);
      return;
    }
    cCell* front = actionQueue.front();
    // Asked again on arrival, since the object may have changed during the walk.
    if (front->IsActive(nanny)) {
      if (front->Interact(nanny)) {
        // The queue is checked again after Interact, because erasing from an empty one is
        // undefined.
        if (!actionQueue.empty()) actionQueue.erase(actionQueue.begin());
      } else {
        // A refused action cancels everything queued after it as well.
        actionQueue.clear();
      }
    } else {
      nanny->SetState(kNannyIdle);
      actionQueue.clear();
    }
    queueMarksDirty = 1;
    return;
  }
  if (state != kNannyIdle || actionQueue.empty()) return;

  // Has to come before the front is read, as it may replace it.
  RedirectToTakePoint(*this);
  cCell* front = actionQueue.front();
  cWaypoint* from = nanny->GetWaypoint();
  cWaypoint* to = front->GetWaypoint();
  queueMarksDirty = 1;
  if (!front->IsActive(nanny)) {
    actionQueue.clear();
    return;
  }
  if (from == to) {
    // She stands there already: the object is used in this tick.
    front->Interact(nanny);
    // Unlike on arrival, the entry goes whatever Interact returns, and the rest of the queue
    // stays.
    if (!actionQueue.empty()) actionQueue.erase(actionQueue.begin());
    return;
  }
  // The null checks stand before FindPath, and a path of fewer than two points gives her nowhere
  // to walk.
  if (!from || !to || !FindPath(from, to) || path.size() < 2) {
    // No way there: the queue goes and she stays where she is.
    actionQueue.clear();
    return;
  }
  nanny->WalkPath(path);
}

void cLevel::NotifyNannyMove() {
  if (!nanny) return;
  const cPoint position = nanny->GetPosition();
  const uint16_t aura = static_cast<uint16_t>(nanny->GetAuraSize());
  if (nanny->AreEffectsChanged()) {
    const std::vector<cBonusEffect>& effects = nanny->TakeEffects();
    // This call carries the position too, so no separate move is sent. lastNannyPos is left as it
    // was, so a move made in this frame is still reported by a later call.
    for (cCell* cell : mainList) cell->SetNannyEffects(effects, position.x, position.y, aura);
    return;
  }
  if (position.x == lastNannyPos.x && position.y == lastNannyPos.y) return;
  lastNannyPos = position;
  for (cCell* cell : mainList) cell->OnNannyMoved(position.x, position.y, aura);
}

void cLevel::NotifyNannyDone() {
  if (!nanny || !nanny->AreSlotsChanged()) return;
  // Cleared before the loop, so a change raised while the objects are being told is kept for the
  // next frame.
  nanny->SetSlotsChanged(false);
  for (cCell* cell : mainList) cell->OnNannyChanged(nanny);
}

void cLevel::UpdateTexts() {
  const int32_t ms = static_cast<int32_t>(FrameTimer.frameMs);
  const float rise = static_cast<float>(FrameTimer.frameSeconds) * kTextRise;
  // The index advances only past texts that stay; after an erase the next text has moved into the
  // same place.
  for (size_t i = 0; i < floatingTexts.size();) {
    cFloatingText& text = floatingTexts[i];
    text.age += ms;
    if (text.age > kTextLifeMs) {
      // The text owns its emitter, which must go before the erase ends the life of `text`.
      delete text.emitter;
      floatingTexts.erase(floatingTexts.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    text.y -= rise;
    if (text.emitter) {
      text.emitter->position = cPoint{text.x, text.y};
      text.emitter->Update();
    }
    text.scale = TextScale(text);
    // The particles of kind 3 stop once the size has settled, while the text itself stays until
    // 1700 ms.
    if (text.kind == 3 && text.age > 700 && text.emitter) text.emitter->state = cParticleEmitter::kStopped;
    ++i;
  }
  if (nanny) nanny->MoveFloatingTexts(floatingTexts);

  if (queueMarksDirty) PlaceQueueMarks(*this);
  for (cQueueMark& mark : queueMarks) {
    // Marks are filled from the front, so the first hidden one ends the list.
    if (!mark.shown) break;
    if (mark.sprite) mark.sprite->Update();
  }
}

void cLevel::UpdateHover() {
  if (draggedChild) return;
  bool any = false;
  for (cCell* cell : mainList) {
    // No early exit: the remaining objects must get the mouse position too, even when one has
    // already answered.
    if (cell->Hover(mousePos.x, mousePos.y, nanny)) any = true;
  }
  if (cLevelHost* host = GetLevelHost()) host->SetHover(any);
}

void cLevel::ApplyColor() {
  const uint32_t argb = static_cast<uint32_t>(tint);
  for (cGraphEntry& entry : graphs) {
    if (entry.sprite) entry.sprite->SetColor(argb);
  }
  // Hidden decorations are coloured as well, so they have the right tint when shown later without
  // a reload.
  for (std::vector<cUpgradeEntry>* list : {&backUpgrades, &labelUpgrades, &zoneUpgrades}) {
    for (cUpgradeEntry& entry : *list) {
      if (entry.sprite) entry.sprite->SetColor(argb);
    }
  }
  for (cParent* parent : parents) parent->SetColor(argb);
  if (nanny) nanny->SetColor(argb);
  for (cCell* cell : mainList) cell->SetColor(argb);
  // Leaves and bonuses off the field too, so they come back in the scene's colour.
  for (cLeaf* leaf : leaves) leaf->SetColor(argb);
  for (cBonus* bonus : bonuses) bonus->SetColor(argb);
}
