#include "bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <typeinfo>

#include "characters/child.h"
#include "characters/nanny.h"
#include "characters/nannyslot.h"
#include "characters/parent.h"
#include "characters/wish.h"
#include "level/level.h"
#include "level/objects/bed.h"
#include "level/objects/bedcell.h"
#include "level/objects/bonus.h"
#include "level/objects/dustbin.h"
#include "level/objects/kitchwell.h"
#include "level/objects/leaf.h"
#include "level/objects/musinstr.h"
#include "level/objects/parentcell.h"
#include "level/objects/table.h"
#include "level/objects/toyplace.h"

namespace {

// Tags of the facts the bot waits to have seen.
enum eFact : int32_t {
  kFactAtGive = 1,
  kFactAtTake,
  kFactDish,
  kFactLeaf,
  kFactBonus,
  kFactToys,
  kFactWish = 100,  // + the wish's type
};

// Idle time before the bot does what a tutorial step has made active.
constexpr int32_t kTutorialPauseMs = 1000;
// How long a target that did not work is left alone.
constexpr int32_t kBackoffMs = 4000;
// Distance at which a bonus is on the nanny's way.
constexpr float kBonusReach = 260.0f;
// A parent this unhappy gets its bird seated even in a nest of the other kind...
constexpr int16_t kMismatchMood = 40;
// ...or once it has waited this long for a nest of the bird's kind.
constexpr int32_t kMismatchWaitMs = 8000;

cPoint Centre(const cRect& r) { return cPoint{(r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f}; }

float Distance(const cPoint& a, const cPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool Matches(const cBedCell* nest, const cChild* child) {
  return (nest->GetKind() == kNestBoys && child->IsBoy()) || (nest->GetKind() == kNestGirls && !child->IsBoy());
}

bool Contains(const std::vector<const void*>& list, const void* p) {
  return std::find(list.begin(), list.end(), p) != list.end();
}

}  // namespace

cCampaignBot::cCampaignBot(cLevel& level) : level_(level) {
  for (cCell* cell : level_.mainList) {
    if (auto* bed = dynamic_cast<cBed*>(cell)) {
      for (cBedCell* nest : bed->GetNests()) nests_.push_back(nest);
    } else if (auto* toys = dynamic_cast<cToyPlace*>(cell)) {
      if (!toyPlace_) toyPlace_ = toys;
    } else if (auto* instrument = dynamic_cast<cMusInstr*>(cell)) {
      if (!instrument_) instrument_ = instrument;
    } else if (auto* bin = dynamic_cast<cDustbin*>(cell)) {
      dustbin_ = bin;
    }
  }
}

// ---- looking ----

int32_t cCampaignBot::SeenFor(const void* object, int32_t tag) const {
  const auto it = seen_.find({object, tag});
  return it == seen_.end() ? 0 : now_ - it->second.first;
}

bool cCampaignBot::Seen(const void* object, int32_t tag) {
  auto [it, fresh] = seen_.try_emplace({object, tag}, now_, generation_);
  if (!fresh && it->second.second < generation_ - 1) it->second.first = now_;  // gone for a while: new again
  it->second.second = generation_;
  return now_ - it->second.first >= kReactionMs;
}

void cCampaignBot::Look() {
  ++generation_;
  // Facts are refreshed every frame so that one that went away starts its wait again.
  for (cBedCell* nest : nests_) {
    cChild* child = nest->GetChild();
    if (!child || child->GetState() != kChildWish) continue;
    const cWish* wish = child->GetCurrentWish();
    if (wish->shown) Seen(child, kFactWish + wish->type);
  }
  for (cParentCell* cell : level_.parentCells) {
    cParent* parent = cell->GetParent();
    if (!cell->IsReserved() || !parent || !parent->IsAtPoint()) continue;
    if (parent->GetState() == kParentAtGive) Seen(parent, kFactAtGive);
    if (parent->GetState() == kParentAtTake) Seen(parent, kFactAtTake);
  }
  if (level_.kitchWell) {
    for (const auto* tables : {&level_.kitchWell->GetKitchenTables(), &level_.kitchWell->GetWellTables()})
      for (const cTable* table : *tables)
        for (const cTablePlace& place : table->GetPlaces())
          if (place.dish) Seen(place.dish, kFactDish);
  }
  for (cLeaf* leaf : level_.leaves)
    if (leaf->IsShown() && leaf->IsLanded()) Seen(leaf, kFactLeaf);
  for (cBonus* bonus : level_.bonuses)
    if (bonus->IsShown() && bonus->GetState() == cBonus::kOnField) Seen(bonus, kFactBonus);
  if (toyPlace_ && toyPlace_->GetToys() > 0) Seen(toyPlace_, kFactToys);
  // Forget what has been gone for a while.
  for (auto it = seen_.begin(); it != seen_.end();) {
    if (it->second.second < generation_ - 50)
      it = seen_.erase(it);
    else
      ++it;
  }
}

cCampaignBot::cHands cCampaignBot::ReadHands() const {
  cHands hands;
  const cNanny* nanny = level_.nanny;
  hands.free = nanny->CountFreeSlots();
  for (int i = 0; i < 3; ++i) {
    const cNannySlot& slot = nanny->GetSlot(i);
    switch (slot.state) {
      case kSlotLeaf:
        ++hands.leaves;
        break;
      case kSlotChild:
        hands.child = slot.child;
        break;
      case kSlotBonusToy:
        ++hands.bonusToys;
        break;
      case kSlotItem:
        if (slot.item.Kind() == kItemFood)
          ++hands.food;
        else if (slot.item.Kind() == kItemWater)
          ++hands.water;
        else if (slot.item.Kind() == kItemToy)
          ++hands.toys;
        break;
      default:
        break;
    }
  }
  return hands;
}

bool cCampaignBot::Usable(cCell* cell) const {
  if (!cell || !cell->IsActive(level_.nanny)) return false;
  const auto it = backoff_.find(cell);
  return it == backoff_.end() || it->second <= now_;
}

std::vector<int32_t> cCampaignBot::Signature() const {
  const cHands h = ReadHands();
  std::vector<int32_t> s{level_.GetScore(), h.food, h.water, h.toys, h.leaves, h.bonusToys, h.free, h.child ? 1 : 0};
  if (level_.kitchWell) {
    s.push_back(level_.kitchWell->GetKitchenOrders() + (level_.kitchWell->IsCooking() ? 100 : 0));
    s.push_back(level_.kitchWell->GetWellOrders() + (level_.kitchWell->IsWellBusy() ? 100 : 0));
  }
  return s;
}

bool cCampaignBot::ClickPoint(cCell* cell, cPoint& at) const {
  const cRect r = cell->GetRect();
  // The centre first, then a grid over the rect: the first point whose click reaches the cell.
  std::vector<cPoint> tries{Centre(r)};
  for (float fy : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f})
    for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f})
      tries.push_back(cPoint{r.left + (r.right - r.left) * fx, r.top + (r.bottom - r.top) * fy});
  for (const cPoint& p : tries) {
    const float x = std::floor(p.x);
    const float y = std::floor(p.y);
    for (cCell* object : level_.mainList) {
      uint16_t code = 0;
      cCell* picked = object->Pick(x, y, &code);
      if (code == 1 && picked == cell) {
        at = cPoint{x, y};
        return true;
      }
      if (code == 1 || code == 0xFFFF) break;
    }
  }
  return false;
}

cParentCell* cCampaignBot::TakePointOf(const cParent* parent) const {
  for (cParentCell* cell : level_.parentCells)
    if (cell->IsReserved() && cell->GetKind() == kTakePoint && cell->GetParent() == parent) return cell;
  return nullptr;
}

int cCampaignBot::DemandOf(int32_t wish) const {
  // Wishes still to come from the birds in the nests and those waiting with their parents.
  int n = 0;
  auto count = [&](cChild* child) {
    const cWish* current = child->GetCurrentWish();
    if (current->type == wish && !(child->GetState() == kChildEating || child->GetState() == kChildDrinking)) ++n;
    for (const cWish& next : child->GetWishQueue()) n += next.type == wish ? 1 : 0;
  };
  for (cBedCell* nest : nests_)
    if (nest->GetChild()) count(nest->GetChild());
  for (cParentCell* cell : level_.parentCells) {
    cParent* parent = cell->GetParent();
    if (!cell->IsReserved() || cell->GetKind() != kGivePoint || !parent) continue;
    for (int i = 0; i < parent->GetChildCount(); ++i)
      if (parent->GetChild(i)->GetState() == kChildWithParent) count(parent->GetChild(i));
  }
  return n;
}

// ---- deciding ----

void cCampaignBot::Frame(int32_t nowMs) {
  now_ = nowMs;
  if (!level_.loaded || !level_.nanny || level_.frozen) return;
  Look();
  if (dragged_) {
    // The bird follows the pointer until the button comes up over the nest.
    level_.SetMousePos(dropAt_.x, dropAt_.y);
    if (now_ < nextOp_) return;
    level_.OnMouseUp(0, static_cast<int16_t>(dropAt_.x), static_cast<int16_t>(dropAt_.y));
    Trace(dragged_->GetState() == kChildWithParent ? "drop back" : "drop in nest", dropAt_);
    dragged_ = nullptr;
    nextOp_ = now_ + kClickGapMs;
    return;
  }
  if (now_ < nextOp_) return;
  if (StartDrag()) return;
  if (!pending_.empty()) {
    cCell* next = pending_.front();
    pending_.erase(pending_.begin());
    if (level_.actionQueue.size() < kMaxQueued && Usable(next)) {
      if (!Click(next)) pending_.clear();
    } else {
      pending_.clear();
    }
    return;
  }
  if (!level_.actionQueue.empty()) return;
  pending_ = Plan();
  if (pending_.empty()) pending_ = TutorialTarget();
  if (pending_.empty()) return;
  const std::vector<int32_t> signature = Signature();
  if (pending_.front() == lastFirst_ && signature == lastSignature_) {
    Trace("gives up for a while on the last target", Centre(lastFirst_->GetRect()));
    backoff_[lastFirst_] = now_ + kBackoffMs;
    pending_ = Plan();
  }
  lastFirst_ = pending_.empty() ? nullptr : pending_.front();
  lastSignature_ = signature;
}

void cCampaignBot::Trace(const char* what, const cPoint& at) const {
  if (!trace) return;
  const cHands h = ReadHands();
  std::fprintf(stderr, "%7.2f %-28s at %4.0f,%4.0f  queue %zu  hands f%d w%d t%d l%d b%d free %d%s  score %d\n",
               now_ / 1000.0, what, at.x, at.y, level_.actionQueue.size(), h.food, h.water, h.toys, h.leaves,
               h.bonusToys, h.free, h.child ? " bird" : "", level_.GetScore());
  if (const cKitchWell* kitchen = level_.kitchWell) {
    int food = 0, water = 0, foodFree = 0, waterFree = 0;
    for (const cTable* table : kitchen->GetKitchenTables()) {
      food += table->CountOccupied();
      foodFree += table->CountFree();
    }
    for (const cTable* table : kitchen->GetWellTables()) {
      water += table->CountOccupied();
      waterFree += table->CountFree();
    }
    std::fprintf(stderr, "          kitchen: food %d free %d orders %d%s, water %d free %d orders %d%s\n", food,
                 foodFree, kitchen->GetKitchenOrders(), kitchen->IsCooking() ? " cooking" : "", water, waterFree,
                 kitchen->GetWellOrders(), kitchen->IsWellBusy() ? " busy" : "");
  }
  for (cBedCell* nest : nests_) {
    cChild* child = nest->GetChild();
    if (!child) continue;
    const cWish* wish = child->GetCurrentWish();
    std::fprintf(stderr, "          nest %4.0f,%4.0f: state %d wish %d%s mood %d, then", nest->GetRect().left,
                 nest->GetRect().top, child->GetState(), wish->type, wish->shown ? " shown" : "", child->GetMood());
    for (const cWish& next : child->GetWishQueue()) std::fprintf(stderr, " %d", next.type);
    std::fprintf(stderr, "\n");
  }
}

bool cCampaignBot::Click(cCell* cell) {
  cPoint at;
  if (!ClickPoint(cell, at)) {
    Trace((std::string("no click point: ") + typeid(*cell).name()).c_str(), Centre(cell->GetRect()));
    return false;
  }
  Trace((std::string("click ") + typeid(*cell).name()).c_str(), at);
  level_.SetMousePos(at.x, at.y);
  level_.OnMouseUp(0, static_cast<int16_t>(at.x), static_cast<int16_t>(at.y));
  nextOp_ = now_ + kClickGapMs;
  return true;
}

bool cCampaignBot::StartDrag() {
  // The tutorial lets a bird be picked up only at some steps.
  if (level_.tutorialOn) {
    const int16_t step = level_.tutorialStep;
    const bool allowed = step == 1 || step == 17 || (step == 101 && level_.tutorialKind == 3) ||
                         level_.tutorialKind == 4 || level_.tutorialKind == 5;
    if (!allowed) return false;
  }
  // The unhappiest waiting parent first.
  cParentCell* best = nullptr;
  for (cParentCell* cell : level_.parentCells) {
    cParent* parent = cell->GetParent();
    if (!cell->IsReserved() || cell->GetKind() == kTakePoint || !parent) continue;
    if (parent->GetState() != kParentAtGive || !parent->IsAtPoint() || !Seen(parent, kFactAtGive)) continue;
    if (parent->CountChildrenWaiting() == 0) continue;
    if (!best || parent->GetMood() < best->GetParent()->GetMood()) best = cell;
  }
  if (!best) return false;
  cParent* parent = best->GetParent();
  for (int i = 0; i < parent->GetChildCount(); ++i) {
    cChild* child = parent->GetChild(i);
    if (child->GetState() != kChildWithParent) continue;
    cBedCell* nest = NestFor(child, parent);
    if (!nest) continue;
    const cPoint at = child->GetPosition();
    level_.SetMousePos(at.x, at.y);
    level_.OnMouseDown(0, static_cast<int16_t>(at.x), static_cast<int16_t>(at.y));
    if (!level_.draggedChild) continue;
    // A bird standing over this one may have come up instead: it goes to a nest of its own,
    // or back to its parent.
    dragged_ = level_.draggedChild;
    cBedCell* target = dragged_ == child ? nest : NestFor(dragged_, parent);
    dropAt_ = target ? Centre(target->GetRect()) : at;
    Trace(dragged_->IsBoy() ? "drag boy" : "drag girl", at);
    nextOp_ = now_ + kClickGapMs;
    return true;
  }
  return false;
}

cBedCell* cCampaignBot::NestFor(const cChild* child, const cParent* parent) const {
  // A nest of its kind, else one without a kind, else (when the parent is running out of
  // patience, or a wrong nest costs nothing) any free nest.
  const bool onlyLastBed = level_.tutorialOn && level_.tutorialStep == 1 && level_.lastBed;
  cBedCell* best = nullptr;
  int bestRank = 3;
  for (cBedCell* nest : nests_) {
    // A drop is offered to every nest whatever the tutorial's step makes active.
    if (nest->GetChild()) continue;
    if (onlyLastBed) {
      const auto& own = level_.lastBed->GetNests();
      if (std::find(own.begin(), own.end(), nest) == own.end()) continue;
    }
    const int rank = Matches(nest, child) ? 0 : nest->GetKind() == kNestNoKind ? 1 : 2;
    if (rank < bestRank) {
      best = nest;
      bestRank = rank;
    }
  }
  if (bestRank == 2 && !onlyLastBed && level_.difficulty != 0 && parent->GetMood() > kMismatchMood &&
      SeenFor(parent, kFactAtGive) < kMismatchWaitMs)
    return nullptr;
  return best;
}

std::vector<cCampaignBot::cNeed> cCampaignBot::Needs() {
  std::vector<cNeed> needs;
  for (cBedCell* nest : nests_) {
    cChild* child = nest->GetChild();
    if (!child || child->GetState() != kChildWish) continue;
    const cWish* wish = child->GetCurrentWish();
    if (!wish->shown || !Seen(child, kFactWish + wish->type)) continue;
    // A song under way puts it to sleep anyway.
    if (wish->type == kWishSleep && (child->IsBeingSungTo() || (instrument_ && instrument_->IsPlaying()))) continue;
    cNeed need{nest, child, wish->type, child->GetMood(), Usable(nest)};
    // A wish to play runs out when the next one is due.
    if (wish->type == kWishPlay) need.urgency -= 20;
    if (wish->type == kWishParent) {
      cParent* parent = child->GetParent();
      if (!parent || parent->GetState() != kParentAtTake || !parent->IsAtPoint() || !Seen(parent, kFactAtTake))
        continue;
      // A waiting parent's patience counts too.
      need.urgency = std::min<int32_t>(child->GetMood(), parent->GetMood()) - 10;
    }
    needs.push_back(need);
  }
  std::stable_sort(needs.begin(), needs.end(), [](const cNeed& a, const cNeed& b) { return a.urgency < b.urgency; });
  return needs;
}

cTable* cCampaignBot::TableWith(int32_t dishKind) {
  if (!level_.kitchWell) return nullptr;
  const auto& tables = dishKind == kDishFood ? level_.kitchWell->GetKitchenTables() : level_.kitchWell->GetWellTables();
  for (cTable* table : tables) {
    if (!Usable(table)) continue;
    for (const cTablePlace& place : table->GetPlaces()) {
      if (!place.dish || place.kind != dishKind || Contains(claimed_, place.dish) || !Seen(place.dish, kFactDish))
        continue;
      claimed_.push_back(place.dish);
      return table;
    }
  }
  return nullptr;
}

bool cCampaignBot::Serve(const cNeed& need, cHands& hands, std::vector<cCell*>& task) {
  const size_t room = kMaxQueued - task.size();
  auto fetchAndServe = [&](int& held, cCell* source) {
    if (held > 0) {
      if (room < 1) return false;
      --held;
      task.push_back(need.nest);
      return true;
    }
    // The hand it takes is free again once the bird has it.
    if (!source || room < 2 || hands.free < 1) return false;
    task.push_back(source);
    task.push_back(need.nest);
    return true;
  };
  if (hands.child) return false;
  // Only the instrument serves a bird whose nest the tutorial has not made active.
  if (!need.nestActive && need.wish != kWishSleep) return false;
  switch (need.wish) {
    case kWishEat: {
      if (hands.food > 0) return fetchAndServe(hands.food, nullptr);
      if (room < 2 || hands.free < 1) return false;
      return fetchAndServe(hands.food, TableWith(kDishFood));
    }
    case kWishDrink: {
      if (hands.water > 0) return fetchAndServe(hands.water, nullptr);
      if (room < 2 || hands.free < 1) return false;
      return fetchAndServe(hands.water, TableWith(kDishWater));
    }
    case kWishPlay: {
      cCell* shelf = toyPlace_ && Usable(toyPlace_) && toyPlace_->GetToys() > 0 && Seen(toyPlace_, kFactToys)
                         ? toyPlace_
                         : nullptr;
      return fetchAndServe(hands.toys, shelf);
    }
    case kWishSleep: {
      if (std::find(task.begin(), task.end(), instrument_) != task.end()) return true;
      if (room < 1) return false;
      // One song for every sleepy bird when two or more wait and the instrument is rested.
      if (instrument_ && Usable(instrument_) && !instrument_->IsPlaying() && instrument_->GetTimer() <= 0) {
        int sleepy = 0;
        for (const cNeed& other : Needs()) sleepy += other.wish == kWishSleep ? 1 : 0;
        if (sleepy >= 2) {
          task.push_back(instrument_);
          return true;
        }
      }
      if (!need.nestActive) return false;
      task.push_back(need.nest);
      return true;
    }
    case kWishParent: {
      // The bird is taken up; the parent is clicked at once unless the tutorial holds it back.
      cParentCell* take = TakePointOf(need.child->GetParent());
      if (!take || room < 1) return false;
      task.push_back(need.nest);
      if (Usable(take) && room >= 2) task.push_back(take);
      hands.child = need.child;
      return true;
    }
    default:
      return false;
  }
}

bool cCampaignBot::Background(cHands& hands, std::vector<cCell*>& task, size_t room) {
  const cPoint at = level_.nanny->GetPosition();
  // A bonus anywhere, or only on her way while she holds a toy for a bird about to wish to
  // play: that wish runs out before she would be back from a long walk.
  const bool playSoon = hands.toys > 0 && PlayIsNext();
  for (cBonus* bonus : level_.bonuses) {
    if (!bonus->IsShown() || bonus->GetState() != cBonus::kOnField || !Usable(bonus) || !Seen(bonus, kFactBonus))
      continue;
    if (bonus->GetToyValue() > 0 && hands.free < 1) continue;
    if (!playSoon || Distance(Centre(bonus->GetRect()), at) < kBonusReach) {
      task.push_back(bonus);
      return true;
    }
  }
  cKitchWell* kitchen = level_.kitchWell;
  if (kitchen && Usable(kitchen)) {
    // Water ahead: leaves for every drink still to come that no dish or order covers.
    int water = hands.water + kitchen->GetWellOrders() + (kitchen->IsWellBusy() ? 1 : 0);
    for (cTable* table : kitchen->GetWellTables()) water += table->CountOccupied();
    const int thirst = DemandOf(kWishDrink) - water - hands.leaves;
    // Food ahead, while the kitchen tables have room.
    int food = hands.food + kitchen->GetKitchenOrders() + (kitchen->IsCooking() ? 1 : 0);
    int free = -kitchen->GetKitchenOrders() - (kitchen->IsCooking() ? 1 : 0);
    for (cTable* table : kitchen->GetKitchenTables()) {
      food += table->CountOccupied();
      free += table->CountFree();
    }
    int orders = std::min(DemandOf(kWishEat) - food, free);
    cLeaf* nearest = nullptr;
    if (thirst > 0 && hands.free > 0) {
      for (cLeaf* leaf : level_.leaves) {
        if (!leaf->IsShown() || !leaf->IsLanded() || !Usable(leaf) || !Seen(leaf, kFactLeaf)) continue;
        if (!nearest || Distance(Centre(leaf->GetRect()), at) < Distance(Centre(nearest->GetRect()), at))
          nearest = leaf;
      }
    }
    // A leaf, the visit that hands the leaves in, then one visit per meal ordered: a visit
    // without leaves is one order, and the next one follows where she stands.
    if (nearest && task.size() < room) task.push_back(nearest);
    if ((nearest || hands.leaves > 0) && task.size() < room) task.push_back(kitchen);
    while (orders-- > 0 && task.size() < room) task.push_back(kitchen);
    if (!task.empty()) return true;
  }
  // One toy ahead, for a bird whose next wish is to play: a wish to play runs out, so a toy
  // fetched long before would only fill a hand.
  if (toyPlace_ && Usable(toyPlace_) && hands.free > 1 && hands.toys == 0 && toyPlace_->GetToys() > 0 &&
      Seen(toyPlace_, kFactToys) && PlayIsNext()) {
    task.push_back(toyPlace_);
    return true;
  }
  // Full hands of things nobody wants, or that no wish shown now wants while a wish waits for
  // a free hand, go in the bin, unless the prize forbids it.
  if (dustbin_ && Usable(dustbin_) && hands.free == 0 && !hands.child && level_.prize.type != 4) {
    const bool useless = (hands.food > 0 && DemandOf(kWishEat) == 0) ||
                         (hands.water > 0 && DemandOf(kWishDrink) == 0) || (hands.toys > 0 && DemandOf(kWishPlay) == 0);
    bool served = false;
    bool waiting = false;
    for (const cNeed& need : Needs()) {
      served = served || (need.wish == kWishEat && hands.food > 0) || (need.wish == kWishDrink && hands.water > 0) ||
               (need.wish == kWishPlay && hands.toys > 0);
      waiting = waiting || need.wish == kWishEat || need.wish == kWishDrink || need.wish == kWishPlay;
    }
    if (useless || (waiting && !served)) {
      task.push_back(dustbin_);
      return true;
    }
  }
  return false;
}

bool cCampaignBot::PlayIsNext() const {
  for (cBedCell* nest : nests_) {
    cChild* child = nest->GetChild();
    if (!child) continue;
    const cWish* current = child->GetCurrentWish();
    if (current->type == kWishPlay && !current->shown) return true;
    const std::vector<cWish>& queue = child->GetWishQueue();
    if (!queue.empty() && queue.front().type == kWishPlay) return true;
  }
  return false;
}

std::vector<cCell*> cCampaignBot::TutorialTarget() {
  // In the tutorials that switch the objects per step, the object the step has made active
  // is what the page asks for, once nothing else is to be done for a moment.
  std::vector<cCell*> task;
  if (!level_.tutorialOn || level_.tutorialKind < 1 || level_.tutorialKind > 3) return task;
  if (now_ - nextOp_ < kTutorialPauseMs) return task;
  std::vector<cCell*> candidates;
  if (cKitchWell* kitchen = level_.kitchWell) {
    candidates.push_back(kitchen);
    for (const auto* tables : {&kitchen->GetKitchenTables(), &kitchen->GetWellTables()})
      for (cTable* table : *tables)
        if (table->CountOccupied() > 0) candidates.push_back(table);
  }
  if (instrument_) candidates.push_back(instrument_);
  for (cCell* cell : candidates) {
    if (!Usable(cell)) continue;
    task.push_back(cell);
    break;
  }
  return task;
}

std::vector<cCell*> cCampaignBot::Plan() {
  std::vector<cCell*> task;
  claimed_.clear();
  cHands hands = ReadHands();
  // A bird in her arms goes to its parent first.
  if (hands.child) {
    cParentCell* take = TakePointOf(hands.child->GetParent());
    if (take && Usable(take)) task.push_back(take);
    return task;
  }
  const std::vector<cNeed> needs = Needs();
  for (const cNeed& need : needs) {
    if (task.size() >= kMaxQueued) break;
    // Nothing after a bird is taken up: her hands are full until it is home.
    if (hands.child) break;
    Serve(need, hands, task);
  }
  // A dish fetched for one bird while a second bird wants the same: both dishes in one walk,
  // the second served on the next plan.
  if (task.size() == 2 && dynamic_cast<cTable*>(task[0]) && hands.free > 0) {
    const auto* table = static_cast<cTable*>(task[0]);
    const bool food =
        !table->GetPlaces().empty() && std::any_of(table->GetPlaces().begin(), table->GetPlaces().end(),
                                                   [](const cTablePlace& p) { return p.dish && p.kind == kDishFood; });
    const int32_t wish = food ? kWishEat : kWishDrink;
    int wanting = 0;
    for (const cNeed& need : needs) wanting += need.wish == wish && need.nestActive ? 1 : 0;
    if (wanting >= 2) {
      if (cTable* second = TableWith(food ? kDishFood : kDishWater)) {
        task.insert(task.begin() + 1, second);
        --hands.free;
        ++(food ? hands.food : hands.water);
      }
    }
  }
  if (task.size() < kMaxQueued && !hands.child) {
    // Whatever the nanny can do on the side, ahead of the wishes to come.
    std::vector<cCell*> extra;
    if (Background(hands, extra, kMaxQueued - task.size())) {
      // A bonus far away waits until nothing else does.
      const bool farBonus = !task.empty() && dynamic_cast<cBonus*>(extra.front()) &&
                            Distance(Centre(extra.front()->GetRect()), level_.nanny->GetPosition()) >= kBonusReach;
      if (!farBonus) task.insert(task.end(), extra.begin(), extra.end());
    }
  }
  return task;
}
