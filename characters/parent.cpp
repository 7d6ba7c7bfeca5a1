/*
 * Runs one parent who walks in from the left, stands while the mood drains, and walks out again,
 * taking along the children in its keeping. SetState starts a walk and Update carries it on; when
 * the walk out ends, Update calls SetState again and only then does the state change to gone. The
 * flags facingRight_ and atPoint_ tell walking in, standing and walking out apart, while state_
 * says whether this is the give or the take visit. Every move goes through SetPosition, which also
 * places the sprites, the mood icon and the children. Load must succeed before any of this is
 * used.
 */
#include "characters/parent.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "characters/bonuseffect.h"
#include "characters/child.h"
#include "characters/loadhelpers.h"
#include "characters/moodheart.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "engine/xml.h"
#include "engine/xml_attributes.h"
#include "graphics/animation.h"
#include "graphics/sprite.h"

namespace {

const char kParentCellFile[] = "Data/Objects/Parentcell.xml";
constexpr uint32_t kLayer = 8;
constexpr int16_t kDefaultSpeed = 50;
// At this mood and below the parent looks unhappy.
constexpr int16_t kEvilMood = 25;

// A walking child counts as with the parent because StartWalkIn and StartWalkOut move it along;
// checks for kChildWithParent alone mean a child standing at its side.
bool IsWithParent(const cChild* child) {
  const int32_t state = child->GetState();
  return state == kChildWithParent || state == kChildWalking;
}

}  // namespace

cParent::cParent() = default;

cParent::~cParent() {
  ReleaseAll();
  for (cChild* child : children_) delete child;
}

// Hearts are made with a pointer to moodAnim_ and the sprites point into anims_, so both go before
// the animations are released. Children are left alone here; the destructor deletes them.
void cParent::ReleaseAll() {
  delete sprite_;
  delete highlightSprite_;
  delete moodIcon_;
  sprite_ = highlightSprite_ = moodIcon_ = nullptr;
  hearts_.clear();
  for (cSoundEffect*& sound : sounds_) {
    delete sound;
    sound = nullptr;
  }
  for (cResourceRef& anim : anims_) anim.ReleaseAnimation();
  moodAnim_.ReleaseAnimation();
}

// ---- loading ----

bool cParent::Load(const std::string& file, bool readChildren) {
  ReleaseAll();
  // The order matters: LoadMood picks the icon frame from the mood that LoadParentFile has just
  // read. The first failure stops the chain.
  return LoadParentFile(file, readChildren) && LoadMood() && LoadSpeed();
}

bool cParent::LoadParentFile(const std::string& file, bool readChildren) {
  TiXmlDocument document;
  if (!LoadXml(&document, file)) {
    LOG_INFO("Can't open XML file with parent %s", file.c_str());
    return false;
  }
  const TiXmlElement* root = document.FirstChildElement("PARENT");
  if (!root) {
    LOG_INFO("Can't find XML PARENT tag in %s", file.c_str());
    return false;
  }
  int16_t mood = 0;
  if (!ReadRequiredInt(root, "Width", width_) || !ReadRequiredInt(root, "Height", height_) ||
      !ReadRequiredInt(root, "Mood", mood) || !ReadRequiredInt(root, "TakeStatus", takeStep_) ||
      !ReadRequiredInt(root, "GiveStatus", giveStep_) || !ReadRequiredInt(root, "X", offset_.x) ||
      !ReadRequiredInt(root, "Y", offset_.y)) {
    return false;
  }
  // The place of a name in this list is its index into anims_, so the order has to match the enum
  // that kStand, kEvil, kWalkRight and kWalkLeft belong to.
  static const char* const kAnimNames[kAnimCount] = {"Sprite", "SpriteEvil", "SpriteM", "SpriteML"};
  for (int32_t i = 0; i < kAnimCount; ++i) {
    const char* name = root->Attribute(kAnimNames[i]);
    if (!name) return false;
    anims_[i].AcquireAnimation(name);
  }
  SetMood(mood);

  sprite_ = new cSprite;
  highlightSprite_ = new cSprite;
  for (cSprite* sprite : {sprite_, highlightSprite_}) {
    sprite->SetAnimation(&anims_[kStand]);
    sprite->layerId = kLayer;
  }
  MakeHighlight(*highlightSprite_);

  cPoint frame;
  if (const cAnimation* stand = anims_[kStand].GetAnimation()) stand->GetFrameSize(frame, 0);
  // The mood icon's offset defaults to the size of the first standing frame; HeartX and HeartY
  // each replace one axis on their own.
  heartOffset_ = frame;
  if (HasXmlAttribute(root, "HeartX")) heartOffset_.x = static_cast<float>(GetXmlInt(root, "HeartX"));
  if (HasXmlAttribute(root, "HeartY")) heartOffset_.y = static_cast<float>(GetXmlInt(root, "HeartY"));

  struct cSoundSlot {
    eSound sound;
    const char* attribute;
    const char* warning;
  };
  static const cSoundSlot kSounds[] = {
      {kIn, "SoundIn", "Sound In from Parent Not Loaded %s"},
      {kNormalOut, "SoundNormalOut", "Sound Normal Out from Parent Not Loaded %s"},
      {kBadOut, "SoundBadOut", "Sound Bad Out from Parent Not Loaded %s"},
      {kGetChild, "SoundGetChild", "Sound GetChild from Parent Not Loaded %s"},
      {kMoodDown, "SoundMoodDown", "Sound MoodDown from Parent Not Loaded %s"},
      {kMoodUp, "SoundMoodUp", "Sound MoodUp from Parent Not Loaded %s"},
  };
  // The results are not checked, so a sound that fails to load does not make the parent fail.
  for (const cSoundSlot& slot : kSounds)
    sounds_[slot.sound] = LoadSoundOrWarn(root, slot.attribute, slot.warning, file);

  if (!readChildren) return true;
  for (const TiXmlElement* kinder = root->FirstChildElement("KINDER"); kinder;
       kinder = kinder->NextSiblingElement("KINDER")) {
    const char* childFile = kinder->Attribute("File");
    const std::string name = childFile ? childFile : "";
    auto* child = new cChild;
    // Added before loading so that the parent already owns the child, and its destructor frees it,
    // if Load fails.
    AddChild(child);
    if (!child->Load(name)) {
      LOG_ERROR("Can't load child from file %s", name.c_str());
      return false;
    }
    child->SetParent(this);
    const int childMood = GetXmlInt(kinder, "Mood");
    // Zero or a negative Mood leaves the child with the mood it got from its own Load.
    if (childMood > 0) child->SetMood(static_cast<int16_t>(childMood));
  }
  return true;
}

bool cParent::LoadMood() {
  TiXmlDocument document;
  moodIcon_ = LoadMoodIcon(document, moodAnim_, kLayer);
  if (!moodIcon_) return false;
  moodIcon_->animator.frame = MoodFrame(mood_);
  return true;
}

bool cParent::LoadSpeed() {
  TiXmlDocument document;
  if (!LoadXml(&document, kParentCellFile)) {
    LOG_ERROR("Can't load parentcell file %s", kParentCellFile);
    return false;
  }
  const TiXmlElement* root = document.FirstChildElement("PARENTCELL");
  if (!root) {
    LOG_ERROR("Can't find PARENTCELL node in file %s", kParentCellFile);
    return false;
  }
  speed_ = static_cast<int16_t>(GetXmlInt(root, "ParentSpeed", kDefaultSpeed));
  return true;
}

// ---- children ----

void cParent::AddChild(cChild* child) {
  if (child) children_.push_back(child);
}

// Child 1 of parent 2 gets 21. The numbers stay distinct between parents only while each has at
// most ten children.
void cParent::SetIndex(int16_t index) {
  for (size_t j = 0; j < children_.size(); ++j)
    children_[j]->SetIndex(static_cast<int16_t>(index * 10 + static_cast<int32_t>(j)));
}

int16_t cParent::CountChildrenWaiting() const {
  int16_t count = 0;
  for (const cChild* child : children_)
    if (child->GetState() == kChildWithParent) ++count;
  return count;
}

// The box is centred on the child's position. Where two boxes overlap, the child earlier in the
// list wins.
cChild* cParent::ChildAt(float x, float y) const {
  for (cChild* child : children_) {
    if (child->GetState() != kChildWithParent) continue;
    const cPoint at = child->GetPosition();
    const cPoint size = child->GetSize();
    const cRect box{at.x - size.x * 0.5f, at.y - size.y * 0.5f, at.x + size.x * 0.5f,
                    at.y + size.y * 0.5f};
    if (box.Contains(x, y)) return child;
  }
  return nullptr;
}

float cParent::FirstChildWidth() const { return children_.empty() ? 0.0f : children_[0]->GetSize().x; }

// Counts every child, wherever it is now, unlike the walk distances in SetState that use
// CountChildrenWaiting.
cPoint cParent::GetGroupWidth() const {
  float width = width_;
  for (const cChild* child : children_) width += child->GetSize().x;
  return cPoint{width, height_};
}

cPoint cParent::GetTextPoint() const {
  return cPoint{position_.x + width_ * 2.0f / 3.0f, position_.y + height_ * 0.5f};
}

// Reading the count clears it, so children left behind by one walk out are reported once.
int16_t cParent::TakeGivenCount() {
  const int16_t count = leftCount_;
  leftCount_ = 0;
  return count;
}

bool cParent::WantsChildrenBack() const {
  if (mood_ < 1) return true;
  for (cChild* child : children_)
    if (child->GetCurrentWish()->type == kWishParent) return true;
  return false;
}

void cParent::ShowChildrenParentWish() {
  for (cChild* child : children_) child->ShowParentWish();
}

bool cParent::HasChildMoodBelow(int16_t mood) const {
  for (const cChild* child : children_)
    if (child->GetMood() < mood) return true;
  return false;
}

int16_t cParent::PutWishingChildrenToSleep(std::vector<cPoint>* points) {
  int16_t count = 0;
  for (cChild* child : children_) {
    cWish* wish = child->GetCurrentWish();
    if (child->GetState() != kChildWish || wish->type != kWishSleep) continue;
    child->SetState(kChildSleeping);
    // Clearing the wish along with the state keeps the child from being counted again by a second
    // call.
    wish->type = kWishNone;
    wish->shown = false;
    if (points) points->push_back(child->GetPosition());
    ++count;
  }
  return count;
}

// ---- placing ----

float cParent::SpriteFrameHeight() const {
  cPoint size;
  if (const cAnimation* stand = anims_[kStand].GetAnimation()) stand->GetFrameSize(size, 0);
  return size.y;
}

bool cParent::SetPosition(float x, float y) {
  // position_ already includes the offset from the file, so a caller passes the plain point and
  // must not feed position_ back in; Replace takes the offset off first for that reason.
  position_ = cPoint{x + offset_.x, y + offset_.y};
  const uint16_t key = OrderKeyForY(position_.y + SpriteFrameHeight() / 3.0f);
  if (sprite_) {
    sprite_->SetPosition(position_);
    sprite_->item.orderKey = key;
  }
  if (highlightSprite_) {
    highlightSprite_->SetPosition(position_);
    // The three sprites take neighbouring keys, highlight one below the parent and mood icon two
    // below, so their order among themselves stays fixed at any height.
    highlightSprite_->item.orderKey = static_cast<uint16_t>(key - 1);
  }
  if (moodIcon_) {
    moodIcon_->SetPositionXY(position_.x + heartOffset_.x, position_.y + heartOffset_.y);
    moodIcon_->item.orderKey = static_cast<uint16_t>(key - 2);
  }
  return LayoutChildren();
}

void cParent::Replace() { SetPosition(position_.x - offset_.x, position_.y - offset_.y); }

// Lines up the children in the parent's keeping to its right, edge to edge, and returns whether
// none is missing. With the parent at x 100, width 60 and children 40 wide, the first two are
// centred at 180 and 220; the third goes back to 180, 20 higher. Absent children leave no gap.
bool cParent::LayoutChildren() {
  cPoint cursor{position_.x + width_, position_.y + SpriteFrameHeight() * 2.0f / 3.0f};
  const uint16_t depth = OrderKeyForY(position_.y);
  bool allBack = true;
  int32_t placed = 0;
  for (cChild* child : children_) {
    if (!IsWithParent(child)) {
      allBack = false;
      continue;
    }
    const float half = child->GetSize().x * 0.5f;
    // The third child starts a second row, a little higher, that takes all the rest.
    if (placed == 2) {
      cursor.y -= half;
      cursor.x = position_.x + width_;
    }
    cursor.x += half;
    child->SetPosition(cursor.x, cursor.y, false);
    cursor.x += half;
    child->SetDepth(depth);
    ++placed;
  }
  return allBack;
}

// ---- states ----

void cParent::ShowAnim(int32_t anim, bool withHighlight) {
  if (sprite_) sprite_->SetAnimation(&anims_[anim]);
  if (withHighlight && highlightSprite_) highlightSprite_->SetAnimation(&anims_[anim]);
}

void cParent::ShowAnimByMood() { ShowAnim(mood_ <= kEvilMood ? kEvil : kStand, true); }

void cParent::StartWalkIn(float groupWidth) {
  // The present position becomes the stopping point, so the parent must be placed where it is to
  // stand before the walk in is requested. From x 200 with a group width of 150 it jumps to -350
  // and walks 550 pixels back.
  target_ = position_;
  facingRight_ = true;
  position_.x = -groupWidth - std::fabs(position_.x);
  Replace();
  ShowAnim(kWalkRight, false);
  atPoint_ = false;
}

void cParent::StartWalkOut(float targetX) {
  target_ = cPoint{targetX, position_.y};
  facingRight_ = false;
  ShowAnim(kWalkLeft, false);
  if (atPoint_) {
    // Switched off directly, because SetHighlight ignores calls once atPoint_ is false and the
    // highlight would otherwise stay on for the whole walk.
    highlight_ = false;
    if (highlightSprite_ && sprite_) highlightSprite_->animator.frame = sprite_->animator.frame;
  }
  atPoint_ = false;
}

void cParent::SetState(int32_t state) {
  // Leaving takes two calls with the same state. The first starts the walk and keeps state_, so
  // Update goes on moving the parent; the second comes from Update at the far end, finds this flag
  // true and stores the final state.
  const bool walkOutEnded = !facingRight_ && atPoint_;
  // Told again to leave while already walking out: the walk and its count stand.
  const bool walkingOut = !facingRight_ && !atPoint_ && (state_ == kParentAtGive || state_ == kParentAtTake);
  switch (state) {
    case kParentAtGive:
      StartWalkIn(GetGroupWidth().x);
      for (cChild* child : children_) child->SetState(kChildWalking);
      state_ = kParentAtGive;
      PlaySound(kIn);
      return;
    case kParentGone: {
      if (walkOutEnded) {
        state_ = kParentGone;
        return;
      }
      if (walkingOut) return;
      // Counted before the loop below turns these children to walking, after which
      // CountChildrenWaiting would give 0.
      const int16_t waiting = CountChildrenWaiting();
      StartWalkOut(-width_ - waiting * FirstChildWidth() - std::fabs(position_.x));
      leftCount_ = waiting;
      for (cChild* child : children_) {
        if (child->GetState() != kChildWithParent) continue;
        child->SetHighlight(false);
        child->SetState(kChildWalking);
      }
      return;
    }
    case kParentAtTake:
      StartWalkIn(width_ + CountChildrenWaiting() * FirstChildWidth());
      // Only children still in the parent's keeping walk in for the take visit; at the give visit
      // all of them do.
      for (cChild* child : children_)
        if (child->GetState() == kChildWithParent) child->SetState(kChildWalking);
      state_ = kParentAtTake;
      return;
    case kParentGoneWithChildren:
      if (walkOutEnded) {
        state_ = kParentGoneWithChildren;
        return;
      }
      if (walkingOut) return;
      StartWalkOut(-GetGroupWidth().x - std::fabs(position_.x));
      for (cChild* child : children_)
        if (child->GetState() == kChildWithParent) child->SetState(kChildWalking);
      return;
    default:
      state_ = state;
      return;
  }
}

void cParent::TickArrival() {
  if (state_ != kParentNotArrived) return;
  // The clock is shared: milliseconds until arrival here, then milliseconds towards the next mood
  // loss in DecayMood, which is why it goes back to 0.
  clock_ += FrameTimer.FrameMs();
  if (clock_ < arrivalTime_) return;
  state_ = kParentArrived;
  clock_ = 0;
}

// ---- per frame ----

bool cParent::Walk(float seconds) {
  const float step = static_cast<float>(speed_) * seconds;
  bool arrived = false;
  if (facingRight_) {
    position_.x += step;
    arrived = position_.x >= target_.x;
  } else {
    position_.x -= step;
    arrived = position_.x <= target_.x;
  }
  if (arrived) {
    // The last step usually overshoots, so the parent is put exactly on the target. With atPoint_
    // set, Update stops calling Walk, so true is returned once per walk.
    position_.x = target_.x;
    atPoint_ = true;
  }
  Replace();
  return arrived;
}

// Also run at the end of a walk out, so children left over from the give visit are waiting with
// the parent again and can walk in with it at the take visit.
void cParent::StandChildrenUp() {
  for (cChild* child : children_)
    if (child->GetState() == kChildWalking) child->SetState(kChildWithParent);
}

void cParent::UpdateChildrenWithIt() {
  for (cChild* child : children_)
    if (IsWithParent(child)) child->Update();
}

void cParent::StartPulse() {
  pulse_ = cChild::kPulseLength;
  PlaySound(kMoodDown);
}

// Takes at most one point of mood per frame and carries the remaining time over. With a step of
// 1000, a clock at 990 and a frame of 20 ms at divisor 1, the clock goes to 1010, then 10, and a
// mood of 80 drops to 79. A divisor of 2 would add only 10 ms.
void cParent::DecayMood(int32_t ms, int32_t step, bool atGive) {
  // A tiny divisor must not overflow the clock.
  const double advance = std::min(static_cast<double>(ms) / decayDivisor_, 1e9);
  clock_ += static_cast<int32_t>(advance);
  if (clock_ < step) return;
  // At the take point the clock runs on at 0 too; at the give point a parent at 0 has left.
  if (!atGive || mood_ != 0) clock_ -= step;
  if (mood_ <= 0) {
    if (!atGive) mood_ = 0;
    return;
  }
  const int32_t frameBefore = MoodFrame(mood_);
  --mood_;
  // Mood falls by single points here, so the equality catches the moment it sinks to the limit and
  // switches the animation once.
  if (mood_ == kEvilMood) ShowAnim(kEvil, true);
  // At the give point a mood of 0 sends the parent away with the children still waiting; at the
  // take point it stays and the mood rests at 0.
  if (atGive && mood_ == 0) SetState(kParentGone);
  SetIconFrame(MoodFrame(mood_));
  if (MoodFrame(mood_) == frameBefore) return;
  // At the give point a running pulse is left alone; at the take point it starts over.
  if (!atGive || pulse_ <= 0.0f) StartPulse();
}

void cParent::Update() {
  const float seconds = static_cast<float>(FrameTimer.FrameSeconds());
  const int32_t ms = FrameTimer.FrameMs();
  if (state_ == kParentAtGive || state_ == kParentAtTake) {
    const bool atGive = state_ == kParentAtGive;
    // Children update before the walk at the give point but after it at the take point, so state
    // changes made by an arrival reach their update in the same frame only at the take point.
    if (atGive) UpdateChildrenWithIt();
    if (!atPoint_) {
      if (Walk(seconds)) {
        // Children are stood up first, then SetState is called with atPoint_ already true, which
        // makes it finish the departure instead of starting another.
        if (!facingRight_) {
          StandChildrenUp();
          SetState(atGive ? kParentGone : kParentGoneWithChildren);
        } else {
          if (atGive) {
            for (cChild* child : children_) child->SetState(kChildWithParent);
          } else {
            StandChildrenUp();
            ShowChildrenParentWish();
          }
          ShowAnimByMood();
        }
      }
    } else if (facingRight_) {
      // Mood drains only while standing after a walk in, never during either walk.
      DecayMood(ms, atGive ? giveStep_ : takeStep_, atGive);
    }
    if (sprite_) {
      sprite_->animator.Update();
      // The highlight does not animate by itself; it copies the frame so that its outline fits the
      // figure.
      if (highlight_ && highlightSprite_) highlightSprite_->animator.frame = sprite_->animator.frame;
    }
    if (!atGive) UpdateChildrenWithIt();
  }
  // Outside the state check, so hearts still rise and a pulse still finishes after the parent has
  // gone.
  UpdateHearts(hearts_, seconds);
  if (pulse_ > 0.0f) PulseMoodIcon(moodIcon_, pulse_, seconds);
}

// ---- mood ----

void cParent::SetIconFrame(int32_t frame) {
  if (moodIcon_) moodIcon_->animator.frame = frame;
}

void cParent::SetMood(int16_t mood) {
  mood_ = mood;
  SetIconFrame(MoodFrame(mood_));
}

void cParent::ChangeMood(int16_t delta) {
  const int32_t frameBefore = MoodFrame(mood_);
  mood_ = MovedMood(mood_, delta);
  SetIconFrame(MoodFrame(mood_));
  // Any change, even one of 0, restarts the wait for the next mood loss from the full step.
  clock_ = 0;
  if (delta < 1) {
    // Pulses without the sound that StartPulse would add, and only when the icon's frame changed
    // and no pulse is running.
    if (MoodFrame(mood_) != frameBefore && pulse_ <= 0.0f) pulse_ = cChild::kPulseLength;
    return;
  }
  AddMoodHearts(hearts_, &moodAnim_, delta, position_.x + width_ * 2.0f / 3.0f, position_.y + height_ / 3.0f);
  PlaySound(kMoodUp);
}

void cParent::SetAuraFactor(float factor) {
  // A factor that would stop the clock or run it backwards means no aura.
  decayDivisor_ = SaneEffectFactor(factor);
}

// ---- highlight, sound, colour, drawing ----

void cParent::SetHighlight(bool on) {
  // Ignored while walking, for switching off as well as on.
  if (!atPoint_) return;
  highlight_ = on;
  if (highlightSprite_ && sprite_) highlightSprite_->animator.frame = sprite_->animator.frame;
}

// Covers the children handed over to the nursery, leaving out those with the parent and any being
// carried.
void cParent::SetNurseryChildrenHighlight(bool on) {
  for (cChild* child : children_) {
    const int32_t state = child->GetState();
    if (state != kChildWithParent && state != kChildWalking && state != kChildCarried)
      child->SetHighlight(on);
  }
}

void cParent::SetWaitingChildrenHighlight(bool on) {
  for (cChild* child : children_)
    if (child->GetState() == kChildWithParent) child->SetHighlight(on);
}

void cParent::PlayReactionSound(bool leaving) {
  if (!leaving) PlaySound(kGetChild);
  else PlaySound(mood_ < 1 ? kBadOut : kNormalOut);
}

// The leading :: reaches the free function, which this member's name would otherwise hide.
void cParent::PlaySound(int32_t sound) { ::PlaySound(sounds_[sound]); }

void cParent::SetColor(uint32_t argb) {
  if (state_ == kParentDone) return;
  for (cMoodHeart& heart : hearts_) heart.SetColor(argb);
  for (cChild* child : children_) child->SetColor(argb);
  if (sprite_) sprite_->SetColor(argb);
  if (moodIcon_) moodIcon_->SetColor(argb);
}

void cParent::Draw() {
  if (state_ == kParentAtGive || state_ == kParentAtTake) {
    if (sprite_) sprite_->Draw();
    // Goes from last to first, the reverse of the order in which ChildAt tests them.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
      if (IsWithParent(*it)) (*it)->Draw();
    if (moodIcon_) moodIcon_->Draw();
    if (highlight_ && highlightSprite_) highlightSprite_->Draw();
  }
  for (cMoodHeart& heart : hearts_) heart.Draw();
}
