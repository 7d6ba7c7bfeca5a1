/*
 * A bonus passes through three states, waiting, on the field and gone, and one timer measures
 * first the wait and then the time on the field. Load reads the file, SetPosition moves picture
 * and rectangle together, and Show starts the field time and the stars. IsPush and IsReturn are
 * polls that advance the timer themselves by one frame, so calling either twice in a frame makes
 * time run double. Interact hands the rewards to the nanny and only marks the bonus as gone; the
 * next IsReturn takes it off the field.
 */
#include "level/objects/bonus.h"

#include <tinyxml.h>

#include <algorithm>
#include <limits>

#include "characters/loadhelpers.h"
#include "characters/nanny.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "engine/xml.h"
#include "engine/xml_attributes.h"
#include "graphics/particles.h"
#include "graphics/render.h"
#include "graphics/sprite.h"

namespace {
constexpr char kStarFile[] = "Data/Gfx/Animations/Effects/star.ani";
constexpr uint16_t kMaxStars = 200;
constexpr uint32_t kSpriteLayer = 12;
constexpr uint32_t kStarLayer = 1;
constexpr uint16_t kStarOrder = 30;
constexpr uint16_t kClickEndsHere = 0xFFFF;

// Limits a number to what 16 bits hold instead of letting it wrap: 40000 becomes 32767, where a
// plain cast would turn it negative.
int16_t Saturate16(int value) {
  return static_cast<int16_t>(std::clamp(value, static_cast<int>(std::numeric_limits<int16_t>::min()),
                                         static_cast<int>(std::numeric_limits<int16_t>::max())));
}

// A timer that runs for as long as a bonus waits must not wrap.
int32_t AddMs(int32_t timer, int32_t ms) {
  // Adding in 64 bits keeps the sum exact before it is limited; a timer at the 32-bit maximum
  // stays there and still compares as past its delay.
  const int64_t sum = static_cast<int64_t>(timer) + ms;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// When the attribute is missing, out keeps its value and nothing is logged, so Load fails silently
// on a missing factor.
bool ReadReal(const TiXmlElement* element, const char* attribute, float& out) {
  if (!HasXmlAttribute(element, attribute)) return false;
  out = static_cast<float>(GetXmlDouble(element, attribute));
  return true;
}
}  // namespace

// The emitter exists from construction on, so the other methods use stars_ without a null check,
// while sprite_ stays null until a Load succeeds in reaching it. The stars start out stopped and
// wait for Show.
cBonus::cBonus() {
  stars_ = new cParticleEmitter(kStarFile, kMaxStars);
  stars_->rate = 25;
  stars_->lifetime = 3.0f;
  stars_->endless = true;
  // Each star stays where it appeared.
  stars_->speedMin = -1.0f;
  stars_->fixedVelocity = cPoint{0.0f, 0.0f};
  stars_->colorTrack.SetMode(1);
  // The first component climbs from 0 to 1 by key 0.1, holds until 0.3 and falls back to 0 at 1,
  // while the other three stay at 1.
  stars_->colorTrack.AddKey(0.0f, cColor{0.0f, 1.0f, 1.0f, 1.0f});
  stars_->colorTrack.AddKey(0.1f, cColor{1.0f, 1.0f, 1.0f, 1.0f});
  stars_->colorTrack.AddKey(0.3f, cColor{1.0f, 1.0f, 1.0f, 1.0f});
  stars_->colorTrack.AddKey(1.0f, cColor{0.0f, 1.0f, 1.0f, 1.0f});
  stars_->item.vertexFormat = &AdditiveFormat;
  stars_->layer = kStarLayer;
  stars_->item.orderKey = kStarOrder;
  stars_->state = cParticleEmitter::kStopped;
}

cBonus::~cBonus() {
  delete sprite_;
  delete stars_;
  delete soundGet_;
}

// Leaves the bonus at position (0, 0), so SetPosition has to come after it. A failure part way
// keeps what was already stored, such as the new rectangle and name, but the old picture and sound
// are replaced only once every required attribute has been read.
bool cBonus::Load(const std::string& file, int16_t, int16_t) {
  TiXmlDocument document;
  if (!LoadXml(&document, file)) {
    LOG_INFO("Can't open XML file with bonus %s", file.c_str());
    return false;
  }
  const TiXmlElement* root = document.FirstChildElement("BONUS");
  if (!root) {
    LOG_INFO("Can't find XML BONUS tag in %s", file.c_str());
    return false;
  }
  position_ = cPoint{0.0f, 0.0f};
  const int left = GetXmlInt(root, "X");
  const int top = GetXmlInt(root, "Y");
  rectOffset_ = cPoint{static_cast<float>(left), static_cast<float>(top)};
  int width = 0;
  int height = 0;
  if (!ReadRequiredInt(root, "Width", width) || !ReadRequiredInt(root, "Height", height)) return false;
  // Wide sums: the file's numbers may be anything an int holds.
  SetRect(rectOffset_.x, rectOffset_.y, static_cast<float>(static_cast<int64_t>(left) + width),
          static_cast<float>(static_cast<int64_t>(top) + height));

  const char* name = root->Attribute("Name");
  name_ = name ? name : "";

  // Filled as a local and copied to effect_ only after the last required number, so a failed load
  // never leaves a half-read effect there.
  cBonusEffect effect;
  int slot = 0;
  int extra = 0;
  int speed = 0;
  if (!ReadRequiredInt(root, "Slot", slot) || !ReadRequiredInt(root, "Extra", extra) ||
      !ReadRequiredInt(root, "Speed", speed) || !ReadReal(root, "Charm", effect.charm) ||
      !ReadReal(root, "Attractive", effect.attractive) || !ReadReal(root, "Music", effect.music) ||
      !ReadReal(root, "Cook", effect.cook))
    return false;
  effect.slot = slot != 0;
  effect.extra = extra != 0;
  effect.speed = Saturate16(speed);
  // An effect counts when a flag is set, the speed is above 0 or a factor differs from the neutral
  // 1. A file with both flags 0, speed -5 and all factors 1 therefore has none, and Interact adds
  // nothing to the nanny.
  hasEffect_ = effect.slot || effect.extra || effect.speed > 0 || effect.charm != 1.0f ||
                       effect.attractive != 1.0f || effect.music != 1.0f || effect.cook != 1.0f
                   ? 1
                   : 0;

  points_ = Saturate16(GetXmlInt(root, "Scores"));
  toyValue_ = Saturate16(GetXmlInt(root, "Toy"));
  parentsMood_ = Saturate16(GetXmlInt(root, "Parents"));

  // LiveTime from the file overwrites liveTime_, so a call to SetLiveTime lasts only when made
  // after Load.
  if (!ReadRequiredInt(root, "Time", effectTime_) || !ReadRequiredInt(root, "LiveTime", liveTime_)) return false;
  effect.timeLeft = effectTime_;
  effect_ = effect;

  const char* spriteFile = root->Attribute("Sprite");
  if (!spriteFile) {
    LOG_ERROR("The bonus file %s has no Sprite", file.c_str());
    return false;
  }
  spriteFile_ = spriteFile;
  delete sprite_;
  sprite_ = new cSprite;
  sprite_->Load(spriteFile_);
  sprite_->SetPositionXY(0.0f, 0.0f);
  sprite_->layerId = kSpriteLayer;
  sprite_->item.orderKey = 0;

  delete soundGet_;
  soundGet_ = LoadSoundOrWarn(root, "SoundGet", "Sound Get from Bonus Not Loaded %s", file);
  return true;
}

// Size comes from the current rectangle and the offset from the file, so repeated moves do not add
// up. With X -20 and Width 40, a move to x 100 gives a rectangle from 80 to 120.
void cBonus::SetPosition(float x, float y) {
  position_ = cPoint{x, y};
  const float width = rect_.right - rect_.left;
  const float height = rect_.bottom - rect_.top;
  const float left = x + rectOffset_.x;
  const float top = y + rectOffset_.y;
  SetRect(left, top, left + width, top + height);
  if (sprite_) sprite_->SetPositionXY(x, y);
}

// Needs the final position first, because the drawing order and the place of the stars are taken
// from it here and not updated by a later SetPosition.
void cBonus::Show() {
  if (sprite_) sprite_->item.orderKey = OrderKeyForY(position_.y);
  timer_ = 0;
  state_ = kOnField;
  shown_ = 1;
  // Stars anywhere over the picture.
  const cPoint at = sprite_ ? sprite_->GetPosition() : position_;
  const cPoint origin = sprite_ ? sprite_->GetOrigin() : cPoint{};
  const cPoint size = sprite_ ? sprite_->GetSize() : cPoint{};
  stars_->position = at;
  stars_->spawnMode = cParticleEmitter::kInRectangle;
  // The spawn corner is relative to the emitter, which sits at the sprite's position; subtracting
  // the origin moves it to the picture's top left. An origin of (32, 48) gives a corner at (-32,
  // -48).
  stars_->spawnA = -origin.x;
  stars_->spawnB = -origin.y;
  stars_->spawnC = size.x;
  stars_->spawnD = size.y;
  stars_->remaining = 0.0f;
  stars_->state = 1;
}

// Once the delay has passed this stays true on every call until Show changes the state, so a
// caller without a spot to offer can ask again later.
bool cBonus::IsPush() {
  if (shown_) LOG_INFO("Wrong function call IsPush - Bonus");
  if (state_ != kWaiting) return false;
  timer_ = AddMs(timer_, FrameTimer.FrameMs());
  return timer_ >= appearDelay_;
}

// Handles both ways off the field: the live time running out, or a pick-up that has already set
// the gone state. Either way the stars stop and shown_ is cleared. For a gone bonus it keeps
// answering true.
bool cBonus::IsReturn() {
  if (!shown_) LOG_INFO("Wrong function call IsReturn - Bonus");
  if (state_ == kOnField) {
    timer_ = AddMs(timer_, FrameTimer.FrameMs());
    if (timer_ < liveTime_) return false;
    timer_ = 0;
    state_ = kGone;
    shown_ = 0;
    stars_->state = cParticleEmitter::kStopped;
    return true;
  }
  if (state_ == kGone) {
    shown_ = 0;
    stars_->state = cParticleEmitter::kStopped;
    return true;
  }
  return false;
}

cParticleEmitter* cBonus::GetEmitter() const {
  if (state_ != kGone) return nullptr;
  return stars_->IsFinished() ? nullptr : stars_;
}

// She goes idle even when refused. The toy check stands before every reward, so a refusal leaves
// the bonus on the field with nothing handed out, and she can come back for it.
bool cBonus::Interact(cNanny* nanny) {
  if (!nanny) return false;
  nanny->SetState(kNannyIdle);
  if (toyValue_ > 0) {
    if (nanny->CountFreeSlots() <= 0) return false;
    nanny->TakeBonusToy(toyValue_);
  }
  if (hasEffect_) nanny->AddBonus(effect_, spriteFile_, sprite_ ? sprite_->GetPosition() : position_);
  if (parentsMood_ > 0) nanny->CheerParents(parentsMood_);
  // A file without a Name has nothing to float up.
  if (!name_.empty()) nanny->AddFloatingText(name_);
  // shown_ stays set here on purpose of the state machine: IsReturn still has to see the gone
  // state, stop the stars and report the spot as free.
  state_ = kGone;
  nanny->AwardPoints(points_ > 0 ? points_ : kDefaultPoints);
  PlaySound(soundGet_);
  picked_ = 1;
  return true;
}

cCell* cBonus::Pick(float x, float y, uint16_t* code) {
  if (!rect_.Contains(x, y)) {
    if (code) *code = 0;
    return nullptr;
  }
  const bool onField = state_ == kOnField;
  if (code) *code = onField ? 1 : kClickEndsHere;
  return onField ? this : nullptr;
}

bool cBonus::IsActive(cNanny*) { return state_ == kOnField; }

// Neither Draw nor Update looks at the state, so the caller decides in which states they run.
void cBonus::Draw() {
  if (sprite_) sprite_->Draw();
  stars_->Draw();
}

void cBonus::Update() {
  if (sprite_) sprite_->animator.Update();
  stars_->Update();
}

void cBonus::SetColor(uint32_t argb) {
  if (sprite_) sprite_->SetColor(argb);
}
