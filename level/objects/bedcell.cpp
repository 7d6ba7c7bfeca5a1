/*
 * Runs one nest: a bird is dropped in, voices wishes, is served by the nanny and finally leaves
 * with her. DropChild fills child_, Interact chooses the response to a visit, and HandToNanny
 * empties the nest again. The nest's kind and streak outlive each bird and decide whether the next
 * one earns or costs score. OnNannyChanged caches what the nanny can offer, and Update combines
 * that with the bird's wish to light the hint. Served wishes leave a code in pendingEvent_, which
 * TakeEvent passes on.
 */
#include "level/objects/bedcell.h"

#include <tinyxml.h>

#include <algorithm>

#include "characters/child.h"
#include "characters/loadhelpers.h"
#include "characters/nanny.h"
#include "characters/parent.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/xml.h"
#include "graphics/sprite.h"
#include "level/graph/waypoint.h"
#include "level/objects/objectfile.h"
#include "level/objects/rectpick.h"
#include "level/objects/wpdir.h"
#include "level/tips.h"

namespace {
constexpr uint32_t kNestLayer = 8;
constexpr uint32_t kHintLayer = 4;
constexpr int16_t kMismatchMood = -20;

// Codes that a successful visit leaves in pendingEvent_. They must be positive, because TakeEvent
// reads 0 or less as nothing pending.
constexpr int16_t kEventFood = 9;
constexpr int16_t kEventLullaby = 12;
constexpr int16_t kEventTakenToParent = 14;
constexpr int16_t kEventToy = 202;
constexpr int16_t kEventWater = 307;

float Sum(int16_t base, int offset) { return static_cast<float>(static_cast<int64_t>(base) + offset); }

// The action codes for which SetActiveFor activates a nest, provided that it holds a bird.
bool ActsOnABird(uint16_t action) {
  for (uint16_t a : {4, 8, 11, 13, 18, 20, 21, 22, 306})
    if (action == a) return true;
  return false;
}

int16_t KindOf(const cChild* child) { return child->IsBoy() ? kNestBoys : kNestGirls; }

void ClearWish(cWish* wish) {
  wish->type = kWishNone;
  wish->shown = false;
}

// A bonus toy goes to any awake bird that still has some mood.
bool TakesBonusToy(const cChild* child) { return child->GetState() != kChildSleeping && child->GetMood() > 0; }
}  // namespace

cBedCell::cBedCell() = default;

cBedCell::~cBedCell() { DeleteLoaded(); }

// Also run in the middle of Load, so each pointer is reset after its delete. The waypoint and the
// bird are left alone: the level owns the first, and a reload must not drop the second.
void cBedCell::DeleteLoaded() {
  for (cSoundEffect** sound : {&soundGet_, &soundPutRight_, &soundPutWrong_, &soundError_}) {
    delete *sound;
    *sound = nullptr;
  }
  for (cNestGraphic& graphic : graphics_) delete graphic.sprite;
  graphics_.clear();
  delete hint_;
  hint_ = nullptr;
}

// ---- loading ----

bool cBedCell::Load(const std::string& file, int16_t x, int16_t y) {
  TiXmlDocument document;
  const TiXmlElement* root = OpenObjectFile(document, file, "CELL", "bed cell");
  if (!root) return false;
  offsetX_ = x;
  offsetY_ = y;
  cRect rect;
  int sprite = 0;
  if (!ReadObjectRect(root, x, y, rect) || !ReadRequiredInt(root, "Sprite", sprite)) return false;
  rect_ = rect;
  kind_ = kNestNoKind;
  streak_ = 0;
  // A number outside the known kinds is not fatal: the nest stays without a kind and takes it from
  // the first bird dropped in.
  if (sprite >= kNestNoKind && sprite <= kNestBoys) {
    kind_ = static_cast<int16_t>(sprite);
  } else {
    LOG_INFO("Wrong Sprite Number in BedCell file %s, setting to -1", file.c_str());
  }

  int xHint = 0;
  int yHint = 0;
  if (!ReadRequiredInt(root, "XHint", xHint) || !ReadRequiredInt(root, "YHint", yHint)) return false;
  const char* hintFile = root->Attribute("SpriteHint");
  if (!hintFile) {
    LOG_ERROR("The bed cell file %s has no SpriteHint", file.c_str());
    return false;
  }
  // The required attributes read so far are checked before the old sprites and sounds go. Later
  // failures leave the new, partial set in the members, where the destructor finds it.
  DeleteLoaded();
  hint_ = new cSprite;
  hint_->Load(hintFile);
  hint_->CenterOrigin();
  const float hintY = Sum(y, yHint);
  hint_->SetPositionXY(Sum(x, xHint), hintY);
  hint_->layerId = kHintLayer;
  hint_->item.orderKey = OrderKeyForY(hintY);

  soundGet_ = LoadSoundOrWarn(root, "SoundGet", "Sound Get from BedCell Not Loaded %s", file);
  soundPutRight_ = LoadSoundOrWarn(root, "SoundPutRight", "Sound PutRight from BedCell Not Loaded %s", file);
  soundPutWrong_ = LoadSoundOrWarn(root, "SoundPutWrong", "Sound PutWrong from BedCell Not Loaded %s", file);
  soundError_ = LoadSoundOrWarn(root, "SoundError", "Sound Error from BedCell Not Loaded %s", file);

  if (!LoadGraphics(root, file, x, y)) return false;
  // Needs the graphics just loaded, because the streak is shown as an animation frame of the
  // current kind's sprite.
  ShowStreak();

  eDirection facing = eDirection::Down;
  if (!ReadRequiredWaypointDir(root, file.c_str(), "WP direction in bedcell is unknown. Set to WD_DOWN", facing)) {
    LOG_ERROR("The bed cell file %s has a WP without Dir", file.c_str());
    return false;
  }
  // The level owns the node from here on; a second load turns the same node.
  if (!waypoint_) waypoint_ = new cWaypoint;
  waypoint_->SetDirection(facing);

  ReadTips({{"TOPARENT", &tipToParent_},
            {"BRINGFOOD", &tipBringFood_},
            {"BRINGWATER", &tipBringWater_},
            {"BRINGTOY", &tipBringToy_},
            {"ISEATING", &tipEating_},
            {"ISDRINKING", &tipDrinking_},
            {"ISSLEEPING", &tipSleeping_},
            {"NOWISHES", &tipNoWishes_},
            {"NESTEMPTY", &tipNestEmpty_}});
  return true;
}

bool cBedCell::LoadGraphics(const TiXmlElement* root, const std::string& file, int16_t x, int16_t y) {
  for (const TiXmlElement* graph = root->FirstChildElement("GRAPH"); graph;
       graph = graph->NextSiblingElement("GRAPH")) {
    int xDim = 0;
    int yDim = 0;
    if (!ReadRequiredInt(graph, "XDim", xDim) || !ReadRequiredInt(graph, "YDim", yDim)) return false;
    const char* name = graph->Attribute("SpriteFile");
    if (!name) {
      LOG_ERROR("The bed cell file %s has a GRAPH without SpriteFile", file.c_str());
      return false;
    }
    cNestGraphic graphic;
    graphic.x = Sum(x, xDim);
    graphic.y = Sum(y, yDim);
    graphic.sprite = new cSprite;
    graphic.sprite->Load(name);
    graphic.sprite->SetPositionXY(graphic.x, graphic.y);
    graphic.sprite->layerId = kNestLayer;
    graphic.sprite->item.orderKey = OrderKeyForY(graphic.y);
    graphics_.push_back(graphic);
  }
  // The kind picks the graphic by index: the girls' nest first, the boys' second.
  if (graphics_.size() < 2) {
    LOG_ERROR("The bed cell file %s has %d GRAPH elements; a nest needs two, the girls' and the boys'",
              file.c_str(), static_cast<int>(graphics_.size()));
    return false;
  }
  return true;
}

// ---- streak ----

int16_t cBedCell::StreakCap(int16_t kind) const {
  if (kind < 0 || static_cast<size_t>(kind) >= graphics_.size()) return 0;
  const int32_t frames = graphics_[static_cast<size_t>(kind)].sprite->animator.frameCount;
  return static_cast<int16_t>(std::clamp(frames - 1, 0, 0x7FFF));
}

// Call it after each change of kind_ or streak_, or the picture keeps the old frame. Without a
// kind there is no sprite to set, and it does nothing.
void cBedCell::ShowStreak() {
  if (kind_ < 0 || static_cast<size_t>(kind_) >= graphics_.size()) return;
  graphics_[static_cast<size_t>(kind_)].sprite->animator.frame = streak_;
}

// ---- dropping a bird ----

bool cBedCell::DropChild(cChild* child, float x, float y, cNanny* nanny, uint16_t difficulty) {
  // One bird per nest: an occupied nest refuses, so the bird already there is never overwritten.
  if (!child || child_ || !rect_.Contains(x, y)) return false;
  child_ = child;
  child->SetState(kChildIdle);
  const bool match = (kind_ == kNestBoys && child->IsBoy()) || (kind_ == kNestGirls && !child->IsBoy());
  if (match) {
    // The streak grows by one per matching bird and then stays at the cap. With 4 frames,
    // successive matches give 1, 2, 3, 3, and the award is still made at the cap.
    streak_ = std::min<int16_t>(static_cast<int16_t>(streak_ + 1), StreakCap(kind_));
    // A nest graphic of one frame (or none) keeps the streak at 0: nothing to pay or show.
    if (nanny && streak_ > 0) nanny->AwardBedCellScore(streak_, cPoint{rect_.left, rect_.top});
    ShowStreak();
    PlaySound(soundPutRight_);
  } else {
    // The penalty has to come first, since it judges the old kind and the old streak. Only then
    // does the nest adopt the bird's kind and start again from 0.
    PenaliseMismatch(child, nanny, difficulty);
    kind_ = KindOf(child);
    streak_ = 0;
    ShowStreak();
  }
  child->SetPosition(rect_.left + (rect_.right - rect_.left) * 0.5f, rect_.top + (rect_.bottom - rect_.top) * 0.5f,
                     bubbleRight_ != 0);
  // The bird starts with the factors the bed last sent, so it need not wait for the nanny's next
  // move to feel her effects.
  child->SetFactors(charm_, music_);
  child->SetHighlight(true);
  // The drop point lies inside the nest, so the pointer counts as over it. Without the flag, Hover
  // would not remove the highlight when the pointer leaves.
  hovered_ = 1;
  cParent* parent = child->GetParent();
  if (parent && parent->CountChildrenWaiting() == 0) parent->SetState(kParentGone);
  return true;
}

void cBedCell::PenaliseMismatch(cChild* child, cNanny* nanny, uint16_t difficulty) {
  // A nest without a kind yet takes the first bird as it comes.
  if (kind_ == kNestNoKind) {
    PlaySound(soundPutRight_);
    return;
  }
  // Other difficulties let the mismatch pass without mood loss, score or sound, though DropChild
  // still resets the streak.
  if (difficulty != 1 && difficulty != 2) return;
  if (difficulty == 2) {
    // The step up makes the charge one more than the streak built so far: a streak of 3 costs 4,
    // and even a streak of 0 costs 1. DropChild clears the raised value right afterwards.
    streak_ = static_cast<int16_t>(streak_ + 1);
    if (nanny) nanny->AwardBedCellScore(static_cast<int16_t>(-streak_), cPoint{rect_.left, rect_.top});
  }
  // One more from 100, so the mood face drops a step.
  child->ChangeMood(child->GetMood() == 100 ? kMismatchMood - 1 : kMismatchMood);
  PlaySound(soundPutWrong_);
}

// ---- the nanny at the nest ----

bool cBedCell::Refuse(const std::string& tip) {
  ShowRefusalTip(tip, soundError_);
  return false;
}

// Despite its name it refuses in both cases. The bird in the nanny's arms only changes the tip,
// from what this nest lacks to taking that bird to its parent.
bool cBedCell::RefuseUnlessCarrying(cNanny* nanny, const std::string& tip) {
  return Refuse(nanny->TakeChild(false) ? tipToParent_ : tip);
}

bool cBedCell::Interact(cNanny* nanny) {
  if (!nanny) return false;
  nanny->SetState(kNannyIdle);
  // The code below reads child_ freely, so an empty nest has to be turned away here.
  if (!child_) return Refuse(nanny->TakeChild(false) ? tipToParent_ : tipNestEmpty_);
  // The bonus toy goes before any wish, and giving one ends the visit with the wish still open. A
  // value of 0 means she had none to give, and the visit carries on.
  if (TakesBonusToy(child_)) {
    const int16_t value = nanny->GiveBonusToy(true);
    if (value != 0) {
      child_->ChangeMood(value);
      return true;
    }
  }
  if (child_->GetState() == kChildWish) return ServeWish(nanny);
  return RefuseByState();
}

// Each wish for an item follows the same order: the item is taken from the nanny first, and only
// if that succeeds do the bird's state, the wish, the score and the event change. A refusal
// therefore leaves the bird still wishing.
bool cBedCell::ServeWish(cNanny* nanny) {
  cWish* wish = child_->GetCurrentWish();
  // A wish the player cannot see yet is not served, and no tip gives it away.
  if (!wish->shown) return false;
  switch (wish->type) {
    case kWishEat:
      if (!nanny->GiveFood(true)) return RefuseUnlessCarrying(nanny, tipBringFood_);
      child_->SetState(kChildEating);
      ClearWish(wish);
      nanny->AwardScore(kWishEat);
      pendingEvent_ = kEventFood;
      return true;
    case kWishDrink:
      if (!nanny->GiveWater(true)) return RefuseUnlessCarrying(nanny, tipBringWater_);
      child_->SetState(kChildDrinking);
      ClearWish(wish);
      nanny->AwardScore(kWishDrink);
      pendingEvent_ = kEventWater;
      return true;
    case kWishSleep:
      return SingLullaby(nanny);
    case kWishParent:
      return HandToNanny(nanny);
    case kWishPlay:
      if (!nanny->GiveToy(true)) return RefuseUnlessCarrying(nanny, tipBringToy_);
      child_->SetState(kChildIdle);
      ClearWish(wish);
      nanny->AwardScore(kWishPlay);
      child_->ChangeMood(40);
      child_->CapNextWishDelay();
      pendingEvent_ = kEventToy;
      return true;
    default:
      return false;
  }
}

bool cBedCell::SingLullaby(cNanny* nanny) {
  // With a bird in her arms she cannot sing; the player sees why.
  if (nanny->TakeChild(false)) return false;
  // A nest without a waypoint counts as not facing right, so the animation call gets true for it.
  const bool facesRight = waypoint_ && waypoint_->GetDirection() == eDirection::Right;
  nanny->SetActionAnim(!facesRight);
  nanny->SetLullabyChild(child_);
  nanny->PlaySong();
  nanny->SetState(kNannyAction);
  nanny->SetSlotsChanged(true);
  // Clearing the wish keeps a second visit from starting the song again through ServeWish. The
  // bird stays in the nest, and the nanny is given a pointer to it.
  ClearWish(child_->GetCurrentWish());
  child_->FadeWishBubble();
  child_->SetBeingSungTo();
  pendingEvent_ = kEventLullaby;
  return true;
}

// Tests everything it can before changing the nest, so a failed handover leaves the bird where it
// was. The nanny needs two free slots. With fewer she may set her items aside through BackupSlots,
// but not while she carries another bird.
bool cBedCell::HandToNanny(cNanny* nanny) {
  const bool roomForBird = nanny->CountFreeSlots() >= 2;
  if (!roomForBird && nanny->TakeChild(false)) return Refuse(tipToParent_);
  const cParent* parent = child_->GetParent();
  // The bird leaves only when its parent is at the collecting place; until then the visit fails
  // without a tip.
  if (!parent || parent->GetState() != kParentAtTake) return false;
  if (!roomForBird && !nanny->BackupSlots()) {
    LOG_ERROR("Nanny can't backup slots");
    return false;
  }
  if (!nanny->PutChild(child_)) {
    LOG_ERROR("Nanny can't put child");
    return false;
  }
  if (hovered_) child_->SetHighlight(false);
  child_->SetState(kChildCarried);
  child_->FadeWishBubble();
  // The factors belong to the place in the nest, so a carried bird goes back to neutral ones.
  child_->SetFactors(1.0f, 1.0f);
  // Must be read before child_ is cleared. The streak is left as it is, so the next matching bird
  // continues it.
  kind_ = KindOf(child_);
  child_ = nullptr;
  nanny->SetState(kNannyIdle);
  PlaySound(soundGet_);
  pendingEvent_ = kEventTakenToParent;
  return true;
}

// Reached when no bonus toy was given and the bird is not in its wish state. States without a tip
// of their own fail silently.
bool cBedCell::RefuseByState() {
  switch (child_->GetState()) {
    case kChildEating:
      return Refuse(tipEating_);
    case kChildDrinking:
      return Refuse(tipDrinking_);
    case kChildSleeping:
      return Refuse(tipSleeping_);
    case kChildIdle:
      return Refuse(tipNoWishes_);
    default:
      return false;
  }
}

cCell* cBedCell::Pick(float x, float y, uint16_t* code) { return PickRect(this, rect_, x, y, code); }

bool cBedCell::IsActive(cNanny*) { return active_; }

// ---- hint, hover and the bed's factors ----

void cBedCell::Update() {
  if (child_) child_->Update();
  // Once lit, the hint is only animated here; putting it out is left to OnNannyChanged.
  if (hintShown_) {
    if (hint_ && hint_->GetAnimation()) hint_->animator.Update();
    return;
  }
  if (!child_) return;
  const cWish* wish = child_->GetCurrentWish();
  // Covers the wishes OnNannyChanged does not look at, so a hint it has just put out can return on
  // the next update. Going to the parent counts only once shown and with two free slots, while a
  // sleep wish lights the hint even before it is shown. The slot count and the toy flag are the
  // values cached at the nanny's last change.
  if ((wish->type == kWishParent && wish->shown && freeSlots_ >= 2) || wish->type == kWishSleep ||
      (TakesBonusToy(child_) && bonusToy_))
    hintShown_ = 1;
}

// To be called whenever the nanny's load changes, since the hint and Update rely on the values
// stored here. The false arguments only ask what she has; the true ones used during a visit hand
// it over.
void cBedCell::OnNannyChanged(cNanny* nanny) {
  if (!nanny) return;
  freeSlots_ = nanny->CountFreeSlots();
  bonusToy_ = nanny->GiveBonusToy(false) != 0 ? 1 : 0;
  bool on = false;
  if (child_) {
    const int32_t wish = child_->GetCurrentWish()->type;
    on = (wish == kWishEat && nanny->GiveFood(false)) || (wish == kWishDrink && nanny->GiveWater(false)) ||
         (TakesBonusToy(child_) && bonusToy_);
  } else {
    cChild* carried = nanny->TakeChild(false);
    // An empty nest invites the bird she carries, except one that wants its parent and should not
    // be put back.
    on = carried && carried->GetCurrentWish()->type != kWishParent;
  }
  hintShown_ = on ? 1 : 0;
}

bool cBedCell::Hover(float x, float y, cNanny* nanny) {
  // An inactive nest is treated as if the pointer were outside, so a highlight left from before
  // goes out on the next call. The bird is told only when the state flips, not on each frame.
  if (IsActive(nanny) && rect_.Contains(x, y)) {
    if (!hovered_) {
      hovered_ = 1;
      if (child_) child_->SetHighlight(true);
    }
    return true;
  }
  if (hovered_) {
    hovered_ = 0;
    if (child_) child_->SetHighlight(false);
  }
  return false;
}

void cBedCell::SetNannyFactors(float charm, float music) {
  // Kept even while the nest is empty, because DropChild hands them to the next bird.
  charm_ = charm;
  music_ = music;
  if (child_) child_->SetFactors(charm, music);
}

// ---- tutorial ----

bool cBedCell::SetActiveFor(uint16_t action) {
  // With kAnyAction even an empty nest is active; a specific action needs both a bird and a code
  // from the list.
  active_ = action == kAnyAction || (child_ && ActsOnABird(action));
  return active_;
}

int16_t cBedCell::TakeEvent(uint16_t kind) {
  // The nest's own event comes first, and the bird's are passed through only when none is pending.
  if (pendingEvent_ <= 0) return child_ ? child_->TakeEvent(kind) : 0;
  const int16_t code = pendingEvent_;
  switch (kind) {
    case 1:
    case 3:
    case 4:
    case 5:
      pendingEvent_ = 0;
      return code;
    case 2:
      // The tutorial's own codes for a meal and a lullaby at a nest.
      if (code != kEventFood && code != kEventLullaby) return 0;
      pendingEvent_ = 0;
      active_ = false;
      return code == kEventFood ? 21 : 22;
    default:
      return 0;
  }
}

// ---- drawing ----

void cBedCell::Draw() {
  // The nest picture is drawn only while the nest is empty; with a bird inside, the bird is drawn
  // instead. An empty nest without a kind shows nothing but its hint.
  if (!child_ && (kind_ == kNestGirls || kind_ == kNestBoys) && static_cast<size_t>(kind_) < graphics_.size())
    graphics_[static_cast<size_t>(kind_)].sprite->Draw();
  if (child_) child_->Draw();
  if (hintShown_ && hint_) hint_->Draw();
}

// Tints the graphics of both kinds, so the colour still holds after the kind changes. The bird and
// the hint keep theirs.
void cBedCell::SetColor(uint32_t argb) {
  for (cNestGraphic& graphic : graphics_) graphic.sprite->SetColor(argb);
}
