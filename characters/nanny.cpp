/*
 * Runs the nanny: her walk between waypoints, her three hand slots, combo scoring and a bar of
 * timed bonus effects. Load has to succeed before play, because it fills the animations, slot
 * sprites and point values that the rest relies on. Each frame Update ages the effects first, then
 * moves her or her timed action, then the icons; Draw paints the result. Scoring queues texts in
 * texts_ until MoveFloatingTexts hands them over. The running effects decide slotEffect_,
 * extraEffect_ and speedBonus_, and through them whether the third slot is open, how a lullaby
 * plays out and how fast she walks.
 */
#include "characters/nanny.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "characters/child.h"
#include "characters/loadhelpers.h"
#include "characters/parent.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "engine/xml.h"
#include "engine/xml_attributes.h"
#include "graphics/animation.h"
#include "graphics/particles.h"
#include "graphics/sprite.h"
#include "level/graph/waypoint.h"
#include "level/tips.h"
#include "platform/runtime.h"

namespace {

// Effect times come from bonus files and add up; they stop at the ends of an int.
int32_t AddClamped(int32_t a, int64_t b) {
  // The 64-bit b widens the sum, so two int-sized values cannot wrap before the clamp: 2147483000
  // plus 1000 gives 2147483647.
  return static_cast<int32_t>(std::clamp<int64_t>(a + b, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

const char kSlotsFile[] = "Data/Objects/slot.xml";
const char kScoresFile[] = "Data/Objects/scores.xml";
const char kBonusesFile[] = "Data/Objects/Bonuses/bonuses.xml";
const char kStarFile[] = "Data/Gfx/Animations/Effects/star.ani";

// White stars that fade in over the first tenth of their life and out after 0.3 of it.
void SetStarColors(cParticleEmitter& emitter) {
  emitter.colorTrack.SetMode(1);
  // The keys are fractions of a star's life, and the first colour component is the alpha. With a
  // lifetime of 2 the stars are fully visible from 0.2 to 0.6.
  emitter.colorTrack.AddKey(0.0f, cColor{0.0f, 1.0f, 1.0f, 1.0f});
  emitter.colorTrack.AddKey(0.1f, cColor{1.0f, 1.0f, 1.0f, 1.0f});
  emitter.colorTrack.AddKey(0.3f, cColor{1.0f, 1.0f, 1.0f, 1.0f});
  emitter.colorTrack.AddKey(1.0f, cColor{0.0f, 1.0f, 1.0f, 1.0f});
  emitter.layer = 1;
  emitter.item.vertexFormat = &AdditiveFormat;
  emitter.item.orderKey = 30;
  emitter.rate = 25;
  emitter.endless = true;
}

// Starts emitting at once, since it sets the state itself. The caller owns the emitter; AwardFor
// stores it in a floating text, which carries it on.
cParticleEmitter* MakeAwardBurst(const cPoint& at) {
  auto* emitter = new cParticleEmitter(kStarFile, 500);
  SetStarColors(*emitter);
  emitter->lifetime = 2.0f;
  emitter->speedMin = 50.0f;
  emitter->speedMax = 90.0f;
  emitter->spread = 360.0f;
  emitter->position = at;
  emitter->state = 1;
  return emitter;
}

// Returned without a position or a start state. LayOutBar supplies both once the icon it surrounds
// has been placed.
cParticleEmitter* MakeBarStars() {
  auto* emitter = new cParticleEmitter(kStarFile, 200);
  SetStarColors(*emitter);
  emitter->lifetime = 3.0f;
  emitter->speedMin = -1.0f;
  emitter->fixedVelocity = cPoint{};
  return emitter;
}

}  // namespace

// The third slot stays blocked until a Slot effect opens it in RecomputeEffects.
cNanny::cNanny() { slots_[2].state = kSlotBlocked; }

cNanny::~cNanny() { ReleaseAll(); }

// Used by both Load and the destructor, so pointers are set to null and lists cleared to let it
// run again. The containers hold raw pointers, which is why each owned object is deleted by hand
// before its list is emptied.
void cNanny::ReleaseAll() {
  delete sprite_;
  sprite_ = nullptr;
  for (cNannyDecoration& decoration : decorations_) delete decoration.sprite;
  decorations_.clear();
  for (cDroppedIcon& icon : dropped_) delete icon.clone;
  dropped_.clear();
  for (cSoundEffect** sound : {&soundEndBonus_, &soundFree_, &soundAwardGood_, &soundAwardGreat_,
                               &soundAwardSuper_, &soundSong_}) {
    delete *sound;
    *sound = nullptr;
  }
  for (cBonusEffect& effect : effects_) delete effect.icon;
  effects_.clear();
  for (cBarEntry& entry : barEntries_) {
    delete entry.backing;
    delete entry.emitter;
  }
  barEntries_.clear();
  for (cParticleEmitter* emitter : finishedEmitters_) delete emitter;
  finishedEmitters_.clear();
  for (cFloatingText& text : texts_) delete text.emitter;
  texts_.clear();
  for (cNannySlot& slot : slots_) {
    delete slot.icon;
    delete slot.glow;
    slot.icon = slot.glow = nullptr;
    // This points at an entry of slotAnims_ and is not owned, so it is only forgotten here.
    slot.keptAnimation = nullptr;
  }
  // Released last, because the sprites deleted above were showing these animations.
  for (cResourceRef& figure : figures_) figure.ReleaseAnimation();
  for (cResourceRef& anim : slotAnims_) anim.ReleaseAnimation();
  barBacking_.ReleaseAnimation();
}

// ---- loading ----

bool cNanny::Load(const std::string& file) {
  ReleaseAll();
  // The first failing step ends the load. Whatever was acquired up to then stays in the members
  // until the next ReleaseAll.
  if (!LoadNannyFile(file)) return false;
  if (!LoadSlots(file)) return false;
  if (!LoadScores(file)) return false;
  if (!LoadBonuses(file)) return false;
  ReadTips({{"GOOD", &awardTexts_[0]}, {"GREAT", &awardTexts_[1]}, {"SUPER", &awardTexts_[2]}});
  state_ = kNannyIdle;
  return true;
}

bool cNanny::LoadNannyFile(const std::string& file) {
  TiXmlDocument document;
  if (!LoadXml(&document, file)) {
    LOG_INFO("Can't open XML file with nanny %s", file.c_str());
    return false;
  }
  const TiXmlElement* root = document.FirstChildElement("NANNY");
  if (!root) {
    LOG_INFO("Can't find XML NANNY tag in %s", file.c_str());
    return false;
  }
  // The order has to match the figure constants, since figures_ is indexed by them elsewhere, and
  // the spelling has to match the attributes in the XML. A missing figure fails the load.
  static const char* const kFigureNames[kFigureCount] = {
      "SpriteUp",  "SpriteDown",  "SpriteLeft",  "SpriteRight",  "SpriteIddle",  "SpriteAction",
      "SpriteLAction", "SpriteCUp", "SpriteCDown", "SpriteCLeft", "SpriteCRight", "SpriteCIddle"};
  for (int32_t i = 0; i < kFigureCount; ++i) {
    const char* name = root->Attribute(kFigureNames[i]);
    if (!name) {
      LOG_INFO("Can't find %s in nanny file %s", kFigureNames[i], file.c_str());
      return false;
    }
    figures_[i].AcquireAnimation(name);
  }
  sprite_ = new cSprite;
  sprite_->SetAnimation(&figures_[kIdle]);
  sprite_->layerId = 8;

  struct cSoundSlot {
    const char* attribute;
    const char* warning;
    cSoundEffect** sound;
  };
  const cSoundSlot sounds[] = {
      {"SoundEndBonus", "Sound EndBonus from Nanny Not Loaded %s", &soundEndBonus_},
      {"SoundFree", "Sound Free from Nanny Not Loaded %s", &soundFree_},
      {"SoundAwardGood", "Sound AwardGood from Nanny Not Loaded %s", &soundAwardGood_},
      {"SoundAwardGreat", "Sound AwardGreat from Nanny Not Loaded %s", &soundAwardGreat_},
      {"SoundAwardSuper", "Sound AwardSuper from Nanny Not Loaded %s", &soundAwardSuper_},
      {"SoundSong", nullptr, &soundSong_},
  };
  // Sounds are optional: a missing one leaves its pointer null and the load goes on. The song has
  // no warning text, so its absence is not logged.
  for (const cSoundSlot& slot : sounds) {
    const char* name = root->Attribute(slot.attribute);
    if (name) {
      *slot.sound = new cSoundEffect(name, 32);
    } else if (slot.warning) {
      LOG_WARNING(slot.warning, file.c_str());
    }
  }

  cPoint origin;
  if (const TiXmlElement* offset = root->FirstChildElement("OFFSET")) {
    if (!ReadRequiredInt(offset, "XDim", origin.x) || !ReadRequiredInt(offset, "YDim", origin.y)) {
      LOG_INFO("Can't find XDim or YDim of OFFSET in nanny file %s", file.c_str());
      return false;
    }
  } else {
    cPoint size;
    if (const cAnimation* idle = figures_[kIdle].GetAnimation()) idle->GetFrameSize(size, 0);
    // Without an OFFSET the origin is the bottom centre of the first idle frame, for example (40,
    // 120) for a frame of 80 by 120. Her position then marks her feet.
    origin = cPoint{size.x * 0.5f, size.y};
  }
  sprite_->SetOrigin(origin);

  if (!ReadRequiredInt(root, "Speed", speed_) || !ReadRequiredInt(root, "LullabyTime", lullabyTime_) ||
      !ReadRequiredInt(root, "AuraSize", auraSize_) || !ReadRequiredInt(root, "CollSize", collSize_)) {
    return false;
  }

  for (const TiXmlElement* graph = root->FirstChildElement("GRAPH"); graph;
       graph = graph->NextSiblingElement("GRAPH")) {
    const char* name = graph->Attribute("Sprite");
    int x = 0, y = 0;
    // Checked before the sprite is created, so this early return leaves nothing allocated outside
    // decorations_.
    if (!name || !ReadRequiredInt(graph, "XDim", x) || !ReadRequiredInt(graph, "YDim", y)) {
      LOG_INFO("Can't find Sprite, XDim or YDim of GRAPH in nanny file %s", file.c_str());
      return false;
    }
    cNannyDecoration decoration;
    decoration.x = static_cast<float>(x);
    decoration.y = static_cast<float>(y);
    decoration.sprite = new cSprite;
    decoration.sprite->Load(name);
    decoration.sprite->SetPositionXY(decoration.x, decoration.y);
    decoration.sprite->layerId = 8;
    // A larger y gives a smaller key: y 450 becomes 150 and y 500 becomes 100.
    decoration.sprite->item.orderKey = static_cast<uint16_t>(600 - y);
    decorations_.push_back(decoration);
  }
  return true;
}

// The nanny file name serves only the log messages here; the data comes from the shared slots
// file, as it does for scores and bonuses from theirs.
bool cNanny::LoadSlots(const std::string& nannyFile) {
  TiXmlDocument document;
  if (!LoadXml(&document, kSlotsFile)) {
    LOG_INFO("Can't open XML file with slots sprites %s", nannyFile.c_str());
    return false;
  }
  const TiXmlElement* root = document.FirstChildElement("SLOTS");
  if (!root) {
    LOG_INFO("Can't find SLOTS XML tag in file %s", nannyFile.c_str());
    return false;
  }
  iconSpeed_ = static_cast<int16_t>(GetXmlInt(root, "Speed", 50));
  cPoint positions[3];
  // LEFT, RIGHT and ADD become slots_[0], slots_[1] and slots_[2]. ADD is the extra slot that only
  // a Slot effect opens.
  const char* const kPlaces[3] = {"LEFT", "RIGHT", "ADD"};
  for (int i = 0; i < 3; ++i) {
    const TiXmlElement* place = root->FirstChildElement(kPlaces[i]);
    if (!ReadRequiredInt(place, "XDim", positions[i].x) || !ReadRequiredInt(place, "YDim", positions[i].y)) {
      LOG_INFO("Can't find %s with XDim and YDim in %s", kPlaces[i], kSlotsFile);
      return false;
    }
  }
  const TiXmlElement* sprites = root->FirstChildElement("SPRITES");
  if (!sprites) {
    LOG_INFO("Can't find SPRITES XML tag in file %s", nannyFile.c_str());
    return false;
  }
  // The order has to match the slot animation constants, because slotAnims_ is indexed by kBack,
  // kLeaf, kFood and the others.
  static const char* const kIcons[kSlotAnimCount] = {"BACK", "LEAF",      "CHILD",    "BLOCKED", "WATER",
                                                     "FOOD", "WISHWATER", "WISHFOOD", "TOY",     "TOYB"};
  for (int32_t i = 0; i < kSlotAnimCount; ++i) {
    const TiXmlElement* icon = sprites->FirstChildElement(kIcons[i]);
    const char* name = icon ? icon->Attribute("File") : nullptr;
    if (!name) {
      LOG_INFO("Can't find %s with a File in %s", kIcons[i], kSlotsFile);
      return false;
    }
    slotAnims_[i].AcquireAnimation(name);
  }
  // Half the size of the first leaf frame is passed to all three slots, whatever they come to
  // hold. It can be read only after the loop above has acquired the animation.
  cPoint leaf;
  if (const cAnimation* animation = slotAnims_[kLeaf].GetAnimation()) animation->GetFrameSize(leaf, 0);
  for (int i = 0; i < 3; ++i) {
    slots_[i].MakeSprites(positions[i], cPoint{leaf.x * 0.5f, leaf.y * 0.5f}, &slotAnims_[kBack]);
  }
  return true;
}

bool cNanny::LoadScores(const std::string& nannyFile) {
  TiXmlDocument document;
  if (!LoadXml(&document, kScoresFile)) {
    LOG_ERROR("Can't open XML file with scores %s", nannyFile.c_str());
    return false;
  }
  const TiXmlElement* root = document.FirstChildElement("SCORES");
  if (!root) {
    LOG_ERROR("Can't find SCORES XML tag in file %s", nannyFile.c_str());
    return false;
  }
  cPointValues& p = points_;
  // The chain stops at the first value that cannot be read, so a failed load may have replaced
  // some of the points already.
  return ReadRequiredInt(root, "WishScore", p.wish) && ReadRequiredInt(root, "FoodScore", p.food) &&
         ReadRequiredInt(root, "WaterScore", p.water) && ReadRequiredInt(root, "ToyScore", p.toy) &&
         ReadRequiredInt(root, "SleepScore", p.sleep) && ReadRequiredInt(root, "ChildScore", p.child) &&
         ReadRequiredInt(root, "ParentScore", p.parent) && ReadRequiredInt(root, "PlayUndone", p.playUndone) &&
         ReadRequiredInt(root, "ChildUpset", p.childUpset) && ReadRequiredInt(root, "ParentUpset", p.parentUpset) &&
         ReadRequiredInt(root, "BedCellScore", bedCellScore_);
}

bool cNanny::LoadBonuses(const std::string& nannyFile) {
  TiXmlDocument document;
  if (!LoadXml(&document, kBonusesFile)) {
    LOG_ERROR("Can't open XML file with bonuses common items %s", nannyFile.c_str());
    return false;
  }
  const TiXmlElement* root = document.FirstChildElement("BONUS");
  if (!root) {
    LOG_ERROR("Can't find BONUS XML tag in file %s", kBonusesFile);
    return false;
  }
  // The backing picture is optional, but the speed of the bar icons is required.
  if (const char* back = root->Attribute("Back")) barBacking_.AcquireAnimation(back);
  return ReadRequiredInt(root, "Speed", barIconSpeed_);
}

// ---- place, walk and states ----

void cNanny::SetWaypoint(cWaypoint* waypoint) {
  // Puts her at the waypoint at once, without walking. A null waypoint keeps the old position and
  // only refreshes the sprite.
  waypoint_ = waypoint;
  if (waypoint) position_ = waypoint->GetPosition();
  PlaceSprite();
}

void cNanny::PlaceSprite() {
  if (!sprite_) return;
  sprite_->SetPosition(position_);
  sprite_->item.orderKey = OrderKeyForY(position_.y);
}

// Paths are meant to run along one axis at a time. Only an exactly equal x counts as vertical; any
// difference in x makes the leg horizontal, whatever y does.
void cNanny::Face(const cPoint& from, const cPoint& to) {
  if (from.x == to.x) direction_ = from.y < to.y ? kFaceDown : kFaceUp;
  else direction_ = from.x < to.x ? kFaceRight : kFaceLeft;
}

void cNanny::WalkPath(std::vector<cWaypoint*>& path) {
  // Nothing to walk to; the level never asks for this.
  if (path.size() < 2 || !path[0] || !path[1]) return;
  // The direction has to be set before SetState, which picks the walking figure from it.
  Face(path[0]->GetPosition(), path[1]->GetPosition());
  // The first waypoint is where she stands, so only the rest is kept. The waypoints themselves are
  // not owned.
  path_.assign(path.begin() + 1, path.end());
  SetState(kNannyWalking);
}

// Unlike TakeChild, this also asks for a non-null child, and it decides between the plain and the
// carrying figures.
bool cNanny::IsCarrying() const {
  return (slots_[0].state == kSlotChild && slots_[0].child) ||
         (slots_[1].state == kSlotChild && slots_[1].child);
}

// Also restarts the action clock, so entering kNannyAction begins a full LullabyTime. PutChild and
// TakeChild do not touch the figure; a change of load shows only at the next call here.
void cNanny::SetState(int32_t state) {
  state_ = state;
  actionTime_ = 0;
  auto show = [this](int32_t figure) {
    if (sprite_) sprite_->SetAnimation(&figures_[figure]);
  };
  const bool carrying = IsCarrying();
  switch (state) {
    case kNannyIdle:
      show(carrying ? kCIdle : kIdle);
      break;
    case kNannyWalking: {
      static const int32_t kWalks[4][2] = {{kDown, kCDown}, {kLeft, kCLeft}, {kRight, kCRight}, {kUp, kCUp}};
      if (direction_ >= 0 && direction_ < 4) show(kWalks[direction_][carrying ? 1 : 0]);
      break;
    }
    case kNannyAction:
      // There are three ways to act. With the Extra effect and a chosen child, the child sleeps
      // now and she is idle again. With the effect alone, the timer runs towards a song for all
      // parents' children. Without the effect, the timer runs with the right or left action
      // figure.
      if (extraEffect_ && lullabyChild_) {
        // The bird falls asleep at once; no points on this path.
        lullabyChild_->SetState(kChildSleeping);
        show(kIdle);
        state_ = kNannyIdle;
      } else if (extraEffect_) {
        // She keeps her current figure; state_ and the cleared clock are already set, so
        // UpdateAction takes over from the next Update.
        return;  // the timed action runs
      } else {
        show(actionRight_ ? kAction : kLAction);
      }
      break;
    default:
      return;
  }
  PlaceSprite();
}

void cNanny::Update() {
  const float seconds = static_cast<float>(FrameTimer.FrameSeconds());
  const int32_t ms = FrameTimer.FrameMs();
  // Effects go first, so a speed bonus that ends in this frame no longer counts for the walk
  // below.
  UpdateEffects(seconds, ms);
  if (state_ == kNannyWalking) UpdateWalk(seconds);
  if (state_ == kNannyAction) UpdateAction(ms);
  if (sprite_) sprite_->animator.Advance(ms);
  for (cNannySlot& slot : slots_) slot.Update(seconds, ms);
  UpdateDroppedIcons(seconds);
  // TakeChild(false) only looks the child up and leaves it in the slot.
  if (cChild* carried = TakeChild(false)) carried->UpdateWishFade();
}

void cNanny::UpdateWalk(float seconds) {
  // An empty path or a null waypoint ends the walk where she stands.
  if (path_.empty() || !path_.front()) {
    path_.clear();
    state_ = kNannyArrived;
    return;
  }
  // A slowing bonus never stops her.
  const float speed = std::max(1.0f, static_cast<float>(speed_ + speedBonus_));
  const float step = speed * seconds;
  const cPoint target = path_.front()->GetPosition();
  bool arrived = false;
  // Only the coordinate along the direction moves and is tested. Snapping to the target on arrival
  // settles the other coordinate too.
  switch (direction_) {
    case kFaceDown:
      position_.y += step;
      arrived = position_.y >= target.y;
      break;
    case kFaceLeft:
      position_.x -= step;
      arrived = position_.x <= target.x;
      break;
    case kFaceRight:
      position_.x += step;
      arrived = position_.x >= target.x;
      break;
    default:
      position_.y -= step;
      arrived = position_.y <= target.y;
      break;
  }
  if (arrived) {
    waypoint_ = path_.front();
    path_.erase(path_.begin());
    position_ = target;  // the rest of the step is lost
    if (path_.empty()) {
      state_ = kNannyArrived;  // the walking figure keeps playing
    } else {
      // At most one waypoint is reached per frame. The next leg may turn, so both direction and
      // figure are chosen again.
      Face(target, path_.front()->GetPosition());
      SetState(kNannyWalking);
    }
  }
  PlaceSprite();
}

// Counts milliseconds up to LullabyTime. Then either the one chosen child sleeps and scores as
// kind 3, or the song goes to all parents and the sleepers are scored together.
void cNanny::UpdateAction(int32_t ms) {
  actionTime_ += ms;
  if (actionTime_ < lullabyTime_) return;
  if (lullabyChild_) {
    lullabyChild_->SetState(kChildSleeping);
    AwardScore(3);
    SetState(kNannyIdle);
  } else {
    // The song reaches every bird that wishes to sleep.
    std::vector<cPoint> points;
    int32_t count = 0;
    // Each parent returns how many children it put to sleep, and the shared list gathers points
    // for the score texts in AwardLullaby.
    for (cParent* parent : parents_) count += parent->PutWishingChildrenToSleep(&points);
    if (static_cast<int16_t>(count) > 0) AwardLullaby(points);
    SetState(kNannyIdle);
    slotsChanged_ = true;
  }
}

// Moves and fades the clones left behind by removed items. The index advances only when nothing
// was erased, so the icon that slides into the gap is not skipped.
void cNanny::UpdateDroppedIcons(float seconds) {
  for (size_t i = 0; i < dropped_.size();) {
    cDroppedIcon& icon = dropped_[i];
    icon.life -= seconds;
    if (icon.life <= 0.0f) {
      delete icon.clone;
      dropped_.erase(dropped_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Alpha is twice the remaining life, so 0.25 seconds left gives 0.5 and the icon fades during
    // its last half second.
    icon.clone->SetAlpha(2.0f * icon.life);
    const cPoint at = icon.clone->GetPosition();
    if (at.x != icon.target.x || at.y != icon.target.y) {
      const float stepX = icon.velocity.x * seconds;
      // The x distance alone tells whether this step would pass the target; if so, the clone lands
      // exactly on it.
      if (std::fabs(stepX) > std::fabs(icon.target.x - at.x)) icon.clone->SetPosition(icon.target);
      else icon.clone->SetPositionXY(at.x + stepX, at.y + icon.velocity.y * seconds);
    }
    ++i;
  }
}

void cNanny::Draw() {
  if (sprite_) sprite_->Draw();
  slots_[0].Draw(slots_[0].state != kSlotEmpty && slots_[0].state != kSlotChild);
  slots_[1].Draw(slots_[1].state != kSlotEmpty);
  // Without a Slot effect a blocked third slot is not drawn. It still appears while it holds an
  // item that outlived the effect.
  if (slotEffect_ || slots_[2].state != kSlotBlocked) slots_[2].Draw(slots_[2].state != kSlotEmpty);
  // effects_ and barEntries_ run in parallel: the same index means the same bonus.
  for (size_t k = 0; k < effects_.size() && k < barEntries_.size(); ++k) {
    if (!effects_[k].icon) continue;
    effects_[k].icon->Draw();
    if (barEntries_[k].backing) barEntries_[k].backing->Draw();
    if (barEntries_[k].emitter) barEntries_[k].emitter->Draw();
  }
  for (cParticleEmitter* emitter : finishedEmitters_) emitter->Draw();
  for (cDroppedIcon& icon : dropped_) icon.clone->Draw();
  if (cChild* carried = TakeChild(false)) carried->DrawWishFade();
}

// Keeps the pointers only; the parents are not deleted here and have to outlive their use in
// UpdateAction and CheerParents.
void cNanny::SetParents(std::vector<cParent*>& parents) { parents_ = parents; }

void cNanny::SetColor(uint32_t argb) {
  if (sprite_) sprite_->SetColor(argb);
}

void cNanny::PlaySong() { PlaySound(soundSong_); }

void cNanny::PlayFree() { PlaySound(soundFree_); }

// Reading consumes the event: the next call gives 0 until a new one is pending. Kinds other than 5
// get 0 and leave it in place.
int16_t cNanny::TakeEvent(uint16_t kind) {
  if (kind != 5 || pendingEvent_ < 1) return 0;
  const int16_t code = pendingEvent_;
  pendingEvent_ = 0;
  return code;
}

// ---- hand slots ----

int16_t cNanny::CountFreeSlots() const {
  // The third slot needs no special case, since it is blocked rather than empty while no Slot
  // effect runs.
  int16_t free = 0;
  for (const cNannySlot& slot : slots_) free += slot.state == kSlotEmpty ? 1 : 0;
  return free;
}

// A carried child counts as two here when both its own slot and the one it blocks are in view. The
// third slot counts only during a Slot effect.
int16_t cNanny::CountUsedSlots() const {
  int16_t used = 0;
  used += slots_[0].state != kSlotEmpty ? 1 : 0;
  used += slots_[1].state != kSlotEmpty ? 1 : 0;
  used += slotEffect_ && slots_[2].state != kSlotEmpty ? 1 : 0;
  return used;
}

// Slots fill in the order first, second, third.
cNannySlot* cNanny::FirstFreeSlot() {
  for (cNannySlot& slot : slots_) {
    if (slot.state == kSlotEmpty) return &slot;
  }
  return nullptr;
}

cNannySlot* cNanny::FindSlot(int32_t state) {
  for (cNannySlot& slot : slots_) {
    if (slot.state == state) return &slot;
  }
  return nullptr;
}

// Shared by the Take methods. Returns false and changes nothing when no slot is empty; otherwise
// the icon flies from her position to the slot.
bool cNanny::TakeInto(int32_t state, uint32_t kind, int32_t anim) {
  cNannySlot* slot = FirstFreeSlot();
  if (!slot) return false;
  slot->state = state;
  slot->item.SetKind(kind);
  // A leaf starts as not ready, while everything else is ready at once. GiveItem accepts only
  // ready items and TakeUnflagged only those that are not.
  slot->ready = state != kSlotLeaf;
  slot->StartFlight(position_, &slotAnims_[anim], iconSpeed_);
  slotsChanged_ = true;
  return true;
}

bool cNanny::TakeLeaf() { return TakeInto(kSlotLeaf, 0, kLeaf); }
bool cNanny::TakeFood() { return TakeInto(kSlotItem, kItemFood, kFood); }
bool cNanny::TakeWater() { return TakeInto(kSlotItem, kItemWater, kWater); }
bool cNanny::TakeToy() { return TakeInto(kSlotItem, kItemToy, kToy); }

bool cNanny::TakeBonusToy(int16_t value) {
  if (!TakeInto(kSlotBonusToy, 0, kToyB)) return false;
  // Stored only after a slot was found, so a failed take leaves the earlier value alone.
  bonusToyValue_ = value;
  return true;
}

// Call this after removing something from the third slot. It stays usable while the Slot effect
// runs and is blocked otherwise, which is how a slot still full at the end of the effect finally
// closes.
void cNanny::EmptyThird() { slots_[2].state = slotEffect_ ? kSlotEmpty : kSlotBlocked; }

void cNanny::RemoveFrom(cNannySlot& slot) {
  DropSlotItem(slot);
  // Slot 3 is blocked again unless the Slot effect still runs.
  if (&slot == &slots_[2]) EmptyThird();
  PlayFree();
  slotsChanged_ = true;
}

// Takes the first ready item of that kind in slot order. With remove false it only reports whether
// there is one, so a caller can ask before committing; the other Give methods share this rule.
bool cNanny::GiveItem(uint32_t kind, bool remove) {
  for (cNannySlot& slot : slots_) {
    if (slot.state != kSlotItem || slot.item.Kind() != kind || !slot.ready) continue;
    if (remove) RemoveFrom(slot);
    return true;
  }
  return false;
}

bool cNanny::GiveFood(bool remove) { return GiveItem(kItemFood, remove); }
bool cNanny::GiveWater(bool remove) { return GiveItem(kItemWater, remove); }
bool cNanny::GiveToy(bool remove) { return GiveItem(kItemToy, remove); }

// Returns the value stored by TakeBonusToy, or 0 when no slot holds a bonus toy. Removing the toy
// leaves the stored value readable, so it can be returned afterwards.
int16_t cNanny::GiveBonusToy(bool remove) {
  cNannySlot* slot = FindSlot(kSlotBonusToy);
  if (!slot) return 0;
  if (remove) RemoveFrom(*slot);
  return bonusToyValue_;
}

bool cNanny::HasLeaf(bool remove) {
  cNannySlot* slot = FindSlot(kSlotLeaf);
  if (!slot) return false;
  if (remove) RemoveFrom(*slot);
  return true;
}

bool cNanny::GiveLeaf(cSlotItem& out, bool remove) {
  cNannySlot* slot = FindSlot(kSlotLeaf);
  if (!slot) return false;
  if (remove) {
    // Copied before the removal, because RemoveFrom clears the slot. When remove is false, out is
    // left untouched.
    out = slot->item;
    RemoveFrom(*slot);
  }
  return true;
}

bool cNanny::TakeUnflagged(uint32_t kind, bool remove) {
  for (cNannySlot& slot : slots_) {
    if (slot.state != kSlotItem || slot.item.Kind() != kind || slot.ready) continue;
    if (remove) {
      // Cleared directly instead of through RemoveFrom, so no fading clone is left behind.
      slot.Clear();
      if (slot.icon) slot.icon->SetAnimation(&slotAnims_[kBack]);
      if (&slot == &slots_[2]) EmptyThird();
      PlayFree();
      slotsChanged_ = true;
    }
    return true;
  }
  return false;
}

bool cNanny::TakeUnflaggedFood(bool remove) { return TakeUnflagged(kItemFood, remove); }
bool cNanny::TakeUnflaggedWater(bool remove) { return TakeUnflagged(kItemWater, remove); }

void cNanny::SetSlotState(cNannySlot& slot, int32_t state, int32_t anim) {
  slot.state = state;
  slot.ShowOnSlot(&slotAnims_[anim]);
}

// A child needs two slots: one carries it and the next one free is blocked. With both hands empty
// that is slots 1 and 2; if one hand is full, the other carries and the third slot is blocked,
// which the check for two free slots guarantees is open.
bool cNanny::PutChild(cChild* child) {
  if (CountFreeSlots() < 2) return false;
  cNannySlot* carrying = &slots_[0];
  cNannySlot* blocked = &slots_[1];
  if (slots_[0].state != kSlotEmpty) {
    carrying = &slots_[1];
    blocked = &slots_[2];
  } else if (slots_[1].state != kSlotEmpty) {
    blocked = &slots_[2];
  }
  SetSlotState(*carrying, kSlotChild, kChild);
  carrying->child = child;
  SetSlotState(*blocked, kSlotBlocked, kBlocked);
  slotsChanged_ = true;
  return true;
}

// Undoes BackupSlots for one slot. With something kept, its state and picture return and the child
// pointer is dropped; otherwise the slot becomes empty.
void cNanny::RestoreKept(cNannySlot& slot) {
  if (slot.keptState != kSlotEmpty && slot.keptAnimation) {
    slot.state = slot.keptState;
    slot.child = nullptr;
    slot.ShowOnSlot(slot.keptAnimation);
    slot.SetGlowAlpha(1.0f);
  } else {
    slot.Clear();
    slot.ShowOnSlot(&slotAnims_[kBack]);
  }
  // Kept once: a later carry without a backup must not bring it back.
  slot.keptState = kSlotEmpty;
  slot.keptAnimation = nullptr;
}

// Only the first two slots can hold a child. With remove it also frees the partner slot that
// PutChild blocked, then returns the child, or null if there is none.
cChild* cNanny::TakeChild(bool remove) {
  for (int i = 0; i < 2; ++i) {
    cNannySlot& slot = slots_[i];
    if (slot.state != kSlotChild) continue;
    cChild* child = slot.child;
    if (!remove) return child;
    // Child in the first slot and second blocked: both hands were used, so what either held before
    // comes back.
    if (i == 0 && slots_[1].state == kSlotBlocked) {
      RestoreKept(slots_[1]);
    } else if (slotEffect_) {
      // Otherwise the third slot was the blocked one. It reopens only if the Slot effect still
      // runs; if the effect ended meanwhile, it stays blocked.
      SetSlotState(slots_[2], kSlotEmpty, kBack);
    }
    if (i == 0) {
      RestoreKept(slot);
    } else {
      slot.Clear();
      slot.ShowOnSlot(&slotAnims_[kBack]);
    }
    PlayFree();
    slotsChanged_ = true;
    return child;
  }
  return nullptr;
}

// Copies the look of the icon, so the slot can be cleared at once while the picture fades on its
// own. The clone belongs to dropped_.
void cNanny::AddDroppedClone(const cNannySlot& slot) {
  if (!slot.icon) return;
  cDroppedIcon dropped;
  dropped.clone = new cSprite;
  dropped.clone->SetAnimation(slot.icon->GetAnimationRef());
  dropped.clone->animator.frame = slot.icon->animator.frame;
  dropped.clone->SetOrigin(slot.icon->GetOrigin());
  dropped.clone->SetPosition(slot.icon->GetPosition());
  dropped.clone->layerId = slot.icon->layerId;
  dropped.clone->item.orderKey = slot.icon->item.orderKey;
  // Velocity and target come along, so an icon removed in mid-flight carries on towards its slot.
  dropped.velocity = slot.iconVelocity;
  dropped.target = slot.position;
  dropped_.push_back(dropped);
}

// Sets the contents of both hands aside to make room for a child. Refuses while one is already
// carried, because that would overwrite what was kept. The third slot is not included.
bool cNanny::BackupSlots() {
  if (slots_[0].state == kSlotChild || slots_[1].state == kSlotChild) return false;
  for (int i = 0; i < 2; ++i) {
    cNannySlot& slot = slots_[i];
    if (slot.state == kSlotEmpty) continue;
    AddDroppedClone(slot);
    slot.keptState = slot.state;
    slot.keptAnimation = slot.icon ? slot.icon->GetAnimationRef() : nullptr;
    // Kind and ready stay for the way back.
    SetSlotState(slot, kSlotEmpty, kBack);
  }
  return true;
}

// Children and blocked slots are spared, because only TakeChild can undo the pair that PutChild
// set up.
void cNanny::DropAllItems(bool keepThird) {
  auto droppable = [](const cNannySlot& slot) {
    return slot.state != kSlotEmpty && slot.state != kSlotChild && slot.state != kSlotBlocked;
  };
  for (int i = 0; i < 2; ++i) {
    if (!droppable(slots_[i])) continue;
    DropSlotItem(slots_[i]);
    slotsChanged_ = true;
  }
  if (!keepThird && droppable(slots_[2])) {
    DropSlotItem(slots_[2]);
    EmptyThird();
    slotsChanged_ = true;
  }
  if (slotsChanged_) PlayFree();
}

void cNanny::DropSlotItem(cNannySlot& slot) {
  AddDroppedClone(slot);
  slot.Clear();
  if (slot.icon) slot.icon->SetAnimation(&slotAnims_[kBack]);
}

// ---- score ----

void cNanny::AdvanceCombo(int32_t kind) {
  // The same kind in a row raises the combo; another kind starts again at 1. Scoring calls this
  // first, so the current award is already counted.
  if (kind == awardKind_) {
    ++combo_;
  } else {
    awardKind_ = kind;
    combo_ = 1;
  }
}

// A combo of 3 gives kind 1, 4 gives 2, and 5 or more gives 3 with a star burst; below 3 it
// returns 0 and leaves the text alone. The kind less one indexes both the sounds and awardTexts_.
int16_t cNanny::AwardFor(int16_t combo, const cPoint& at, cFloatingText& text) {
  if (combo < 3) return 0;
  const int16_t kind = combo >= 5 ? 3 : static_cast<int16_t>(combo - 2);
  cSoundEffect* sounds[3] = {soundAwardGood_, soundAwardGreat_, soundAwardSuper_};
  PlaySound(sounds[kind - 1]);
  text.kind = kind;
  text.scale = 0.0f;
  if (kind == 3) text.emitter = MakeAwardBurst(at);
  return kind;
}

void cNanny::QueueText(const cPoint& at, const std::string& text, bool positive) {
  cFloatingText floating;
  floating.x = at.x;
  floating.y = at.y;
  floating.text = text;
  floating.positive = positive;
  texts_.push_back(floating);
}

cPoint cNanny::TextPoint() const { return cPoint{position_.x + textOffset_.x, position_.y + textOffset_.y}; }

// Points are multiplied by the combo. A third food in a row at 10 points adds 30 and shows
// "+3*10", followed by the award text on a second line. Kinds without a case earn the wish points.
void cNanny::AwardScore(int32_t kind) {
  int16_t points = points_.wish;
  switch (kind) {
    case 1: points = points_.food; break;
    case 2: points = points_.water; break;
    case 3: points = points_.sleep; break;
    case 5: points = points_.toy; break;
    default: break;
  }
  AdvanceCombo(kind);
  score_ += combo_ * points;
  std::string line = "+";
  if (combo_ > 1) line += std::to_string(combo_) + "*";
  line += std::to_string(points);
  const cPoint at = TextPoint();
  QueueText(at, line, true);
  // texts_.back() is the entry QueueText has just added, so nothing may be queued in between.
  if (AwardFor(combo_, at, texts_.back())) texts_.back().text += "\n" + awardTexts_[texts_.back().kind - 1];
}

void cNanny::AwardChildScore(int16_t mood, const cPoint& at) {
  AdvanceCombo(4);
  // Mood counts in whole steps of 20: a mood of 59 gives 3 times the child points and 60 gives 4
  // times. The combo adds wish points and the level its number. At mood 0 only the upset value
  // applies, though the combo has still advanced.
  const int32_t points = mood == 0 ? points_.childUpset
                                   : (mood / 20 + 1) * points_.child + combo_ * points_.wish + levelNumber_;
  score_ += points;
  QueueText(at, points > 0 ? "+" + std::to_string(points) : std::to_string(points), points > 0);
  if (points > 0 && AwardFor(combo_, at, texts_.back())) {
    texts_.back().text += "\n" + awardTexts_[texts_.back().kind - 1];
  }
}

void cNanny::AwardParentScore(int16_t mood, const cPoint& at) {
  // For example, mood 45 on level 2 with 100 parent points gives 3 * 100 + 8 = 308. Parents
  // neither use nor break the combo.
  const int32_t points = mood == 0 ? points_.parentUpset : (mood / 20 + 1) * points_.parent + 4 * levelNumber_;
  score_ += points;
  QueueText(at, points > 0 ? "+" + std::to_string(points) : std::to_string(points), points > 0);
}

void cNanny::AwardChildUpset(int16_t count, const cPoint& at) {
  // The text shows the single value as it is, with its own sign: three children at -50 take 150
  // off and show "3*-50".
  score_ += static_cast<int16_t>(count * points_.childUpset);
  std::string line = count > 1 ? std::to_string(count) + "*" : std::string();
  QueueText(at, line + std::to_string(points_.childUpset), false);
}

void cNanny::AwardBedCellScore(int16_t count, const cPoint& at) {
  score_ += count * bedCellScore_;
  const int32_t magnitude = std::abs(static_cast<int32_t>(count));
  std::string line = count > 0 ? "+" : "-";
  if (magnitude > 1) line += std::to_string(magnitude) + "*";
  QueueText(at, line + std::to_string(bedCellScore_), count > 0);
}

void cNanny::AwardPoints(int16_t points) {
  score_ += points;
  const std::string line = points > 0 ? "+" + std::to_string(points) : "-" + std::to_string(std::abs(points));
  QueueText(TextPoint(), line, points > 0);
}

void cNanny::AddFloatingText(const std::string& text) { QueueText(TextPoint(), text, true); }

// Scores each sleeper as its own combo step. From a fresh combo, three children at 10 points give
// 10 + 20 + 30 = 60 and leave the combo at 3. The list should not be empty, since the final combo
// is worked out from its size.
void cNanny::AwardLullaby(std::vector<cPoint>& points) {
  // Continues a running streak of sleep awards: after a combo of 2 the first child here counts as
  // 3.
  const int16_t first = awardKind_ == 3 ? static_cast<int16_t>(combo_ + 1) : 1;
  awardKind_ = 3;
  int32_t total = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const int32_t c = first + static_cast<int32_t>(i);
    total += c * points_.sleep;
    std::string line = "+";
    if (c > 1) line += std::to_string(c) + "*";
    QueueText(points[i], line + std::to_string(points_.sleep), true);
  }
  score_ += total;
  combo_ = static_cast<int16_t>(first + static_cast<int32_t>(points.size()) - 1);
  const cPoint at = TextPoint();
  // An extra entry at the nanny carries the award, because the point texts stand at the children.
  // It stays empty when the combo is below 3.
  QueueText(at, std::string(), true);
  if (AwardFor(combo_, at, texts_.back())) texts_.back().text = awardTexts_[texts_.back().kind - 1];
}

// Hands the queued texts to the caller's list and moves them apart on the way. Each is pushed
// after its own check, so later ones also keep clear of those queued before them.
void cNanny::MoveFloatingTexts(std::vector<cFloatingText>& texts) {
  for (cFloatingText& q : texts_) {
    for (const cFloatingText& t : texts) {
      if (q.x != t.x) continue;
      // Only texts with exactly the same x are compared. With t.y at 100, a text at 90 moves up to
      // 80, while one at 100 moves down to 120, or to 145 if the other text has a second line.
      const float d = t.y - q.y;
      if (d > 0.0f && d < 20.0f) {
        q.y = t.y - 20.0f;
      } else if (d > -20.0f && d <= 0.0f) {
        q.y = t.y + (t.text.find('\n') != std::string::npos ? 45.0f : 20.0f);
      }
    }
    // The burst has to follow its moved text. The emitter pointer passes on with the copy, which
    // is why texts_ is cleared below without deleting it.
    if (q.emitter) q.emitter->position = cPoint{q.x, q.y};
    texts.push_back(q);
  }
  texts_.clear();
}

// ---- bonus effects ----

void cNanny::AddBonus(const cBonusEffect& effect, const std::string& iconFile, const cPoint& at) {
  for (cBonusEffect& active : effects_) {
    if (!active.SameKind(effect)) continue;
    // A bonus of a kind already running only lengthens it: 5000 left plus 10000 gives 15000. No
    // second icon is made.
    active.timeLeft = AddClamped(active.timeLeft, effect.timeLeft);
    return;
  }
  cBonusEffect added = effect;
  added.iconFile = iconFile;
  added.icon = new cSprite;
  added.icon->Load(iconFile);
  added.icon->layerId = 4;
  added.icon->CenterOrigin();
  const cPoint origin = added.icon->GetOrigin();
  // The point given is the icon's top left corner; adding the centred origin keeps the picture
  // where it was before flying to the bar.
  added.icon->SetPositionXY(at.x + origin.x, at.y + origin.y);
  added.icon->item.orderKey = OrderKeyForY(at.y + origin.y);
  cBarEntry entry;
  entry.backing = new cSprite;
  entry.backing->SetAnimation(&barBacking_);
  entry.backing->layerId = 4;
  entry.backing->CenterOrigin();
  entry.emitter = MakeBarStars();
  effects_.push_back(added);
  barEntries_.push_back(entry);
  // Both lists have to be filled by now, since LayOutBar pairs them by index.
  RecomputeEffects();
  effectsChanged_ = true;
  LayOutBar(true);
}

void cNanny::LayOutBar(bool placeEmitters) {
  for (size_t k = 0; k < effects_.size() && k < barEntries_.size(); ++k) {
    cSprite* icon = effects_[k].icon;
    cBarEntry& entry = barEntries_[k];
    if (!icon) continue;
    // Places in the bar are 64 apart, so the third icon heads for barOrigin_.x + 128.
    const cPoint slot{barOrigin_.x + 64.0f * static_cast<float>(k), barOrigin_.y};
    entry.backing->SetPosition(slot);
    entry.backing->item.orderKey = static_cast<uint16_t>(static_cast<int32_t>(barOrigin_.y) + 1);
    const cPoint at = icon->GetPosition();
    const float dx = slot.x - at.x, dy = slot.y - at.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Scales the direction to the bar speed: an offset of (30, 40) has length 50, so at speed 100
    // the velocity is (60, 80). An icon already in place gets none, which avoids dividing by zero.
    entry.velocity = distance > 0.0f ? cPoint{dx * barIconSpeed_ / distance, dy * barIconSpeed_ / distance} : cPoint{};
    if (placeEmitters && entry.emitter) {
      const cPoint origin = icon->GetOrigin();
      const cPoint size = icon->GetSize();
      entry.emitter->position = at;
      entry.emitter->spawnMode = cParticleEmitter::kInRectangle;
      // The rectangle is relative to the emitter, so starting at minus the origin makes it cover
      // the icon exactly.
      entry.emitter->spawnA = -origin.x;
      entry.emitter->spawnB = -origin.y;
      entry.emitter->spawnC = size.x;
      entry.emitter->spawnD = size.y;
      entry.emitter->state = 1;
    }
  }
}

void cNanny::UpdateEffects(float seconds, int32_t ms) {
  bool ended = false;
  for (size_t k = 0; k < effects_.size();) {
    cBonusEffect& effect = effects_[k];
    // Widened before the minus sign, so the negation itself cannot overflow.
    effect.timeLeft = AddClamped(effect.timeLeft, -int64_t{ms});
    if (effect.timeLeft >= 1) {
      ++k;
      continue;
    }
    if (k < barEntries_.size()) {
      cBarEntry& entry = barEntries_[k];
      delete entry.backing;
      if (entry.emitter) {
        entry.emitter->state = cParticleEmitter::kStopped;
        // So it reports finished once its last stars are gone.
        entry.emitter->endless = false;
        // The emitter outlives its bar entry, so stars already in the air can finish. The loop at
        // the end of this method deletes it once it reports finished.
        finishedEmitters_.push_back(entry.emitter);
      }
      // Erased at the same index as the effect below to keep the lists paired. k stays put,
      // because the next effect has moved into this place.
      barEntries_.erase(barEntries_.begin() + static_cast<std::ptrdiff_t>(k));
    }
    delete effect.icon;
    effects_.erase(effects_.begin() + static_cast<std::ptrdiff_t>(k));
    PlaySound(soundEndBonus_);
    effectsChanged_ = true;
    ended = true;
  }
  if (ended) {
    // Done once after all removals. The flags are rebuilt from what is left, and the remaining
    // icons get new velocities to close the gap.
    RecomputeEffects();
    LayOutBar(false);
  }
  for (size_t k = 0; k < effects_.size() && k < barEntries_.size(); ++k) {
    cSprite* icon = effects_[k].icon;
    cBarEntry& entry = barEntries_[k];
    if (!icon) continue;
    icon->animator.Advance(ms);
    const cPoint slot{barOrigin_.x + 64.0f * static_cast<float>(k), barOrigin_.y};
    const cPoint at = icon->GetPosition();
    if (at.x != slot.x || at.y != slot.y) {
      const float stepX = entry.velocity.x * seconds;
      // With >= an icon that has no x distance left goes straight to its place, whatever its y.
      if (std::fabs(stepX) >= std::fabs(slot.x - at.x)) icon->SetPosition(slot);
      else icon->SetPositionXY(at.x + stepX, at.y + entry.velocity.y * seconds);
    }
    if (entry.emitter) {
      entry.emitter->position = icon->GetPosition();
      entry.emitter->Step(seconds, ms);
    }
  }
  for (size_t i = 0; i < finishedEmitters_.size();) {
    cParticleEmitter* emitter = finishedEmitters_[i];
    emitter->Step(seconds, ms);
    if (emitter->IsFinished()) {
      delete emitter;
      finishedEmitters_.erase(finishedEmitters_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// Reaches only parents that have arrived at their giving or taking point; the others keep their
// mood.
void cNanny::CheerParents(int16_t delta) {
  for (cParent* parent : parents_) {
    const int32_t state = parent->GetState();
    if ((state == kParentAtGive || state == kParentAtTake) && parent->IsAtPoint()) parent->ChangeMood(delta);
  }
}

// Mirrors PutChild: the third slot is the blocked partner when the child is in the second slot, or
// in the first while the second is not blocked.
bool cNanny::IsThirdHeldForChild() const {
  return slots_[1].state == kSlotChild || (slots_[0].state == kSlotChild && slots_[1].state != kSlotBlocked);
}

// Works from the whole list instead of adjusting for one change, so overlapping effects add up and
// ending one leaves the others in force.
void cNanny::RecomputeEffects() {
  slotEffect_ = false;
  extraEffect_ = false;
  int32_t speed = 0;
  for (const cBonusEffect& effect : effects_) {
    slotEffect_ = slotEffect_ || effect.slot;
    extraEffect_ = extraEffect_ || effect.extra;
    speed += effect.speed;
  }
  speedBonus_ = static_cast<int16_t>(speed);
  cNannySlot& third = slots_[2];
  // A third slot blocked on behalf of a child stays shut even when the effect starts; TakeChild
  // opens it later.
  if (slotEffect_ && third.state == kSlotBlocked && !IsThirdHeldForChild()) {
    SetSlotState(third, kSlotEmpty, kBack);
  } else if (!slotEffect_ && third.state == kSlotEmpty) {
    // Only an empty slot closes here. An item still in it stays until it is removed, and then
    // EmptyThird closes the slot.
    third.state = kSlotBlocked;
  }
}

// Clears the changed flag, so the caller reacts once per change. The reference is to the live
// list, whose icons stay owned by the nanny and are deleted when their effect ends.
const std::vector<cBonusEffect>& cNanny::TakeEffects() {
  effectsChanged_ = false;
  return effects_;
}
