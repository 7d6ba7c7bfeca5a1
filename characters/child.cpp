/*
 * Runs one child: loads its looks, sounds, mood and queue of wishes from XML, then steps a state
 * machine once per frame. While idle it waits out the front wish's delay. The open wish then shows
 * a bubble until SetState starts eating, drinking or sleeping, and these return to idle when their
 * time is up. Mood decays only while a wish is open, and it selects the icon frame, the animation
 * and the crying. Events for other objects wait in a single slot that TakeEvent empties.
 */
#include "characters/child.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "characters/bonuseffect.h"
#include "characters/loadhelpers.h"
#include "characters/parent.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "engine/xml.h"
#include "engine/xml_attributes.h"
#include "graphics/animation.h"
#include "graphics/sprite.h"
#include "platform/runtime.h"

namespace {

const char kWishesFile[] = "Data/Objects/wishes.xml";
const char kMoodFile[] = "Data/Objects/mood.xml";
constexpr uint32_t kLayer = 8;
constexpr uint32_t kPictureLayer = 10;
// At this rate alpha covers its full range in 500 ms, so 250 ms is 0.5. It has to agree with
// kFadeMs, or fades would start or end with a jump.
constexpr float kFadeAlphaPerMs = 0.002f;
constexpr int32_t kServeBonusDrinkEat = 20;
constexpr int32_t kServeBonusSleep = 30;
constexpr int32_t kPlayUndoneCost = 20;
constexpr int32_t kUnhappyMood = 25;
constexpr int32_t kDefaultWishMs = 5000;

void SetOrderKey(cSprite* sprite, float y) {
  if (sprite) sprite->item.orderKey = OrderKeyForY(y);
}

// The caller owns the returned sprite. Centring comes after loading because it depends on the
// loaded size.
cSprite* LoadCentred(const char* file, uint32_t layer) {
  auto* sprite = new cSprite;
  sprite->Load(file);
  sprite->CenterOrigin();
  sprite->layerId = layer;
  sprite->animator.frame = 0;
  return sprite;
}

// Takes the first corner as the colour of the whole sprite. SetColor uses it to read back the
// current alpha.
uint32_t ColorOf(const cSprite* sprite) { return sprite ? sprite->vertices[0].color : 0; }

// The highlight shows the figure's frame, within its own animation's frames.
void SyncHighlight(cSprite* highlight, const cSprite* figure) {
  if (!highlight || !figure) return;
  // The two can show different animations, since ShowAnim may change the figure alone. The frame
  // is therefore limited to what the highlight has, or 0 if it has none.
  const int32_t last = std::max(0, highlight->animator.frameCount - 1);
  highlight->animator.frame = std::min(figure->animator.frame, last);
}

}  // namespace


// Five bands of 20 points: 19 gives frame 0, 20 gives 1 and 99 gives 4. Without the first test,
// 100 would wrap round to frame 0.
int32_t MoodFrame(int32_t mood) {
  if (mood >= 100) return 4;
  if (mood < 0) return 0;
  return (mood / 20) % 5;
}

// Returns a sprite that the caller owns, or null after logging the reason. The document stays
// loaded, and LoadMood goes on to read other nodes from it.
cSprite* LoadMoodIcon(TiXmlDocument& document, cResourceRef& anim, uint32_t layer) {
  if (!LoadXml(&document, kMoodFile)) {
    LOG_ERROR("Can't load mood sprite %s", kMoodFile);
    return nullptr;
  }
  const TiXmlElement* mood = document.FirstChildElement("MOOD");
  if (!mood) {
    LOG_ERROR("Can't find MOOD node in file %s", kMoodFile);
    return nullptr;
  }
  const char* sprite = mood->Attribute("Sprite");
  if (!sprite) {
    LOG_ERROR("The MOOD node in file %s has no Sprite", kMoodFile);
    return nullptr;
  }
  anim.AcquireAnimation(sprite);
  auto* icon = new cSprite;
  icon->SetAnimation(&anim);
  icon->CenterOrigin();
  icon->layerId = layer;
  return icon;
}

// The sum is formed in 32 bits, so it can't overflow. The result stays between 1 and 100: 90 + 20
// gives 100, 10 - 20 gives 1, and 0 + 20 also gives 1. A mood of 0 therefore never comes from
// here; the decay produces it.
int16_t MovedMood(int16_t mood, int16_t delta) {
  const int32_t sum = static_cast<int32_t>(mood) + delta;
  if (sum >= 100) return 100;
  if (mood < 1 || sum < 1) return 1;
  return static_cast<int16_t>(sum);
}

void AddMoodHearts(std::vector<cMoodHeart>& hearts, cResourceRef* mood, int16_t delta, float x, float y) {
  // One heart for each full ten points and at least one: 30 gives three, 5 gives one.
  const int32_t count = std::max(1, delta / 10);
  for (int32_t i = 0; i < count; ++i) hearts.emplace_back(mood, x, y);
}

bool PulseMoodIcon(cSprite* icon, float& pulse, float seconds) {
  if (pulse <= 0.0f) return false;
  const float p = pulse;
  if (icon) {
    // pulse counts down in seconds. The icon grows from scale 1 at 1.3 to 2 at 1.05, tilts in four
    // swings down to 0.25, then shrinks back to 1 at zero.
    if (p > 1.05f) icon->SetScale(cPoint{(1.3f - p) * 4.0f + 1.0f, (1.3f - p) * 4.0f + 1.0f});
    else if (p > 0.85f) icon->SetAngle((0.85f - p) * 150.0f);
    else if (p > 0.65f) icon->SetAngle((p - 0.65f) * 150.0f);
    else if (p > 0.45f) icon->SetAngle((0.65f - p) * -150.0f);
    else if (p > 0.25f) icon->SetAngle((p - 0.25f) * -150.0f);
    else icon->SetScale(cPoint{p * 4.0f + 1.0f, p * 4.0f + 1.0f});
  }
  pulse -= seconds;
  if (pulse > 0.0f) return true;
  pulse = 0.0f;
  // The last frame rarely lands exactly on zero, so scale and angle are put back explicitly.
  if (icon) {
    icon->SetAngle(0.0f);
    icon->SetScale(cPoint{1.0f, 1.0f});
  }
  return false;
}

cChild::cChild() = default;

cChild::~cChild() { ReleaseAll(); }

void cChild::ReleaseAll() {
  // The fading bubble belongs to its wish, which deletes it.
  fadingBubble_ = nullptr;
  current_ = cWish();
  queue_.clear();
  // The hearts were created with a pointer to moodAnim_, so they go before it is released.
  hearts_.clear();
  for (cSprite** sprite : {&highlightSprite_, &sprite_, &moodIcon_, &sexIcon_, &foodSprite_,
                           &waterSprite_, &waitBubble_}) {
    // Pointers are cleared after deletion because this runs again, from Load and from the
    // destructor.
    delete *sprite;
    *sprite = nullptr;
  }
  for (cSoundEffect** sound : {&soundMoodDown_, &soundMoodUp_, &soundWishAppear_, &soundCry_}) {
    delete *sound;
    *sound = nullptr;
  }
  // Released last, after the sprites that were set to show these animations.
  for (cResourceRef& anim : anims_) anim.ReleaseAnimation();
  moodAnim_.ReleaseAnimation();
}

// ---- loading ----

bool cChild::Load(const std::string& file) {
  ReleaseAll();
  // The order matters: the child's file fills the queue that LoadWishes gives bubbles to, and the
  // mood and sex that LoadMood needs. After a failure the parts already loaded stay until the next
  // Load or the destructor frees them.
  if (!LoadKinderFile(file) || !LoadWishes() || !LoadMood()) return false;
  state_ = kChildWithParent;
  ShowAnim(kNormal, true);
  return true;
}

bool cChild::LoadKinderFile(const std::string& file) {
  TiXmlDocument document;
  if (!LoadXml(&document, file)) {
    LOG_INFO("Can't open XML file with childs %s", file.c_str());
    return false;
  }
  const TiXmlElement* root = document.FirstChildElement("KINDER");
  if (!root) {
    LOG_INFO("Can't find XML KINDER tag in %s", file.c_str());
    return false;
  }
  int32_t width = 0;
  int32_t height = 0;
  int32_t moodFactor = 0;
  if (!ReadRequiredInt(root, "Width", width) || !ReadRequiredInt(root, "Height", height) ||
      !ReadRequiredInt(root, "Mood", mood_) || !ReadRequiredInt(root, "MoodStatus", moodStep_) ||
      !ReadRequiredInt(root, "MoodFactor", moodFactor)) {
    return false;
  }
  size_ = cPoint{static_cast<float>(width), static_cast<float>(height)};
  // Measured from the top left corner of the child's box, as SetPosition shows. The defaults put
  // the icon at the bottom right corner.
  heartOffset_ = cPoint{static_cast<float>(GetXmlInt(root, "HeartX", width)),
                        static_cast<float>(GetXmlInt(root, "HeartY", height))};
  if (!ReadRequiredInt(root, "EatTime", eatTime_) || !ReadRequiredInt(root, "DrinkTime", drinkTime_) ||
      !ReadRequiredInt(root, "SleepTime", sleepTime_)) {
    return false;
  }
  const std::string& name = file;
  soundMoodDown_ = LoadSoundOrWarn(root, "SoundMoodDown", "Sound MoodDown from Child Not Loaded %s", name);
  soundMoodUp_ = LoadSoundOrWarn(root, "SoundMoodUp", "Sound MoodUp from Child Not Loaded %s", name);
  soundWishAppear_ =
      LoadSoundOrWarn(root, "SoundWishAppear", "Sound WishAppear from Child Not Loaded %s", name);
  soundCry_ = LoadSoundOrWarn(root, "SoundCry", "Sound Cry from Child Not Loaded %s", name);
  cryInterval_ = GetXmlInt(root, "CryInterval", 5000);

  const char* sex = root->Attribute("Sex");
  if (!sex) return false;
  // The match is exact, and any other value counts as a girl.
  boy_ = std::strcmp(sex, "boy") == 0;

  // anims_ is filled by position, so this list must keep the order of the animation constants.
  static const char* const kAnimNames[kAnimCount] = {"Sprite",      "SpriteEvil",  "SpriteCry",
                                                     "SpriteEat",   "SpriteDrink", "SpriteSleep",
                                                     "SpriteMove",  "SpriteMoveL"};
  for (int32_t i = 0; i < kAnimCount; ++i) {
    const char* anim = root->Attribute(kAnimNames[i]);
    if (!anim) return false;
    anims_[i].AcquireAnimation(anim);
  }
  sprite_ = new cSprite;
  sprite_->SetAnimation(&anims_[kNormal]);
  sprite_->CenterOrigin();
  sprite_->layerId = kLayer;
  // An animation without frames (the fall-back) starts at frame 0.
  const int32_t frames = sprite_->animator.frameCount;
  // The test also prevents a remainder by zero.
  sprite_->animator.frame = frames > 0 ? platform::Rand() % frames : 0;
  highlightSprite_ = new cSprite;
  highlightSprite_->SetAnimation(&anims_[kNormal]);
  // Uses the figure's origin and not a centre of its own, so that the two images cover each other.
  highlightSprite_->SetOrigin(sprite_->GetOrigin());
  highlightSprite_->animator.frame = sprite_->animator.frame;
  highlightSprite_->layerId = kLayer;
  MakeHighlight(*highlightSprite_);

  const char* food = root->Attribute("SpriteFood");
  const char* water = root->Attribute("SpriteWater");
  if (!food || !water) return false;
  foodSprite_ = LoadCentred(food, kPictureLayer);
  waterSprite_ = LoadCentred(water, kPictureLayer);
  int32_t xFood = 0;
  int32_t yFood = 0;
  if (!ReadRequiredInt(root, "XFood", xFood) || !ReadRequiredInt(root, "YFood", yFood)) return false;
  foodOffset_ = cPoint{static_cast<float>(xFood), static_cast<float>(yFood)};

  // A wish with no type or an unknown one is skipped and does not fail the load.
  for (const TiXmlElement* wish = root->FirstChildElement("WISH"); wish;
       wish = wish->NextSiblingElement("WISH")) {
    const char* type = wish->Attribute("Type");
    if (!type) continue;
    int32_t kind = kWishNone;
    if (std::strcmp(type, "eat") == 0) kind = kWishEat;
    else if (std::strcmp(type, "drink") == 0) kind = kWishDrink;
    else if (std::strcmp(type, "play") == 0) kind = kWishPlay;
    else continue;
    queue_.emplace_back(kind, GetXmlInt(wish, "Time", kDefaultWishMs));
  }
  // Sleep and parent always close the queue, so a file with eat and drink gives eat, drink, sleep,
  // parent. The parent wish has no delay and opens on the next idle update once no wish is
  // current.
  queue_.emplace_back(kWishSleep, kDefaultWishMs);
  queue_.emplace_back(kWishParent, 0);
  SetIndex(index_);
  return true;
}

bool cChild::LoadWishes() {
  TiXmlDocument document;
  if (!LoadXml(&document, kWishesFile)) {
    LOG_ERROR("Can't load wishes files %s", kWishesFile);
    return false;
  }
  const TiXmlElement* root = document.FirstChildElement("WISHES");
  if (!root) {
    LOG_ERROR("Can't find WISHES Xml tag in files %s", kWishesFile);
    return false;
  }
  auto loadBubble = [root](const char* element) -> cSprite* {
    const TiXmlElement* node = root->FirstChildElement(element);
    const char* file = node ? node->Attribute("File") : nullptr;
    if (!file) {
      LOG_ERROR("Can't load wish");
      return nullptr;
    }
    auto* bubble = new cSprite;
    bubble->Load(file);
    bubble->SetOrigin(cPoint{bubble->GetSize().x * 0.7f, bubble->GetSize().y * 0.7f});
    bubble->layerId = kLayer;
    return bubble;
  };
  // Indexed by the wish type, so the order must follow the values of those constants.
  static const char* const kElements[] = {"", "EAT", "DRINK", "SLEEP", "PARENT", "PLAY"};
  for (cWish& wish : queue_) {
    wish.bubble = loadBubble(kElements[wish.type]);
    // One missing bubble fails the whole load. Those already loaded belong to their wishes.
    if (!wish.bubble) return false;
  }
  waitBubble_ = loadBubble("WISHWAIT");
  return waitBubble_ != nullptr;
}

bool cChild::LoadMood() {
  TiXmlDocument document;
  moodIcon_ = LoadMoodIcon(document, moodAnim_, kLayer);
  if (!moodIcon_) return false;
  // The mood was read before the icon existed, so it is set again to bring the icon to the right
  // frame.
  SetMood(mood_);

  const TiXmlElement* sex = document.FirstChildElement(boy_ ? "BOY" : "GIRL");
  const char* sexSprite = sex ? sex->Attribute("Sprite") : nullptr;
  if (!sexSprite) {
    LOG_ERROR("Can't find BOY or GIRL node in file %s", kMoodFile);
    return false;
  }
  sexIcon_ = LoadCentred(sexSprite, kLayer);
  sexIcon_->SetScale(cPoint{0.7f, 0.7f});

  const TiXmlElement* serve = document.FirstChildElement("SERVE");
  if (!serve) {
    LOG_ERROR("Can't find SERVE node in file %s", kMoodFile);
    return false;
  }
  // The time in ms within which serving a wish still earns the mood bonus.
  return ReadRequiredInt(serve, "Time", serveLength_);
}

// ---- mood ----

void cChild::SetMood(int16_t mood) {
  // Stores the value as given, without limits, hearts, sound or pulse. ChangeMood is the way to
  // get those.
  mood_ = mood;
  if (moodIcon_) moodIcon_->animator.frame = MoodFrame(mood_);
}

void cChild::ChangeMood(int16_t delta) {
  const int32_t frameBefore = moodIcon_ ? moodIcon_->animator.frame : 0;
  mood_ = MovedMood(mood_, delta);
  if (moodIcon_) moodIcon_->animator.frame = MoodFrame(mood_);
  // Restarts the decay clock, so the next point is lost only after a full moodStep_.
  moodTime_ = 0;
  if (delta < 1) {
    // A drop shows only when the icon changes frame, as from 45 to 35. A pulse already running is
    // not restarted, and then the sound is left out as well.
    if (MoodFrame(mood_) != frameBefore && pulse_ <= 0.0f) {
      StartPulse();
      Play(soundMoodDown_);
    }
    return;
  }
  AddMoodHearts(hearts_, &moodAnim_, delta, position_.x, position_.y - size_.y * 2.0f / 3.0f);
  Play(soundMoodUp_);
}

void cChild::StartPulse() { pulse_ = kPulseLength; }

void cChild::StopPulse() {
  pulse_ = 0.0f;
  if (moodIcon_) {
    moodIcon_->SetScale(cPoint{1.0f, 1.0f});
    moodIcon_->SetAngle(0.0f);
  }
}

void cChild::DecayMood(int32_t ms, int32_t frameBefore) {
  // A larger divisor slows the decay. The result is cut to whole milliseconds: 16 ms at 1.5 counts
  // as 10.
  moodTime_ += static_cast<int32_t>(static_cast<float>(ms) / decayDivisor_);
  if (moodTime_ < moodStep_ || mood_ <= 0) return;
  // Reset before the checks below, so time spent waiting or being sung to does not build up into a
  // sudden loss afterwards.
  moodTime_ = 0;
  // The mood holds while the child waits for a parent who has not reached the taking stage.
  const bool waitsForParent =
      current_.type == kWishParent && !(parent_ && parent_->GetState() == kParentAtTake);
  if (waitsForParent || sungTo_) return;
  --mood_;
  if (mood_ == 0) {
    ShowAnim(kCry, true);
    // Has to come before the parent is handled, because it hides the wish that the branch for a
    // parent already at the point shows again.
    if (current_.type != kWishParent) DropQueueForParent();
    if (parent_) {
      if (parent_->GetState() == kParentAway) parent_->SetState(kParentComing);
      else if (parent_->GetState() == kParentAtTake && parent_->IsAtPoint()) current_.shown = true;
      else if (parent_->GetState() == kParentAtGive) parent_->SetState(kParentGone);
    }
    Play(soundCry_);
  } else if (mood_ == kUnhappyMood) {
    // The mood falls one point at a time here, so the step from 26 to 25 can't be missed.
    // AnimByMood draws the line at the same value.
    ShowAnim(kEvil, true);
  }
  if (moodIcon_) moodIcon_->animator.frame = MoodFrame(mood_);
  // frameBefore was read at the start of Update, so this also notices a change made earlier in the
  // same frame.
  if (MoodFrame(mood_) != frameBefore && pulse_ <= 0.0f) {
    StartPulse();
    Play(soundMoodDown_);
  }
}

// ---- wishes ----

void cChild::SetIndex(int16_t index) {
  // Gives each wish an id from the child and its place in the queue: the second wish of child 3
  // gets 31. Ids stay distinct between children as long as a queue holds no more than ten.
  index_ = index;
  for (size_t i = 0; i < queue_.size(); ++i)
    queue_[i].id = static_cast<int16_t>(index * 10 + static_cast<int32_t>(i));
}

void cChild::CapNextWishDelay() {
  // A delay above 500000 ms is replaced by five seconds from now: with stateTime_ at 2000 the wish
  // opens at 7000.
  if (!queue_.empty() && queue_.front().time > 500000) queue_.front().time = stateTime_ + 5000;
}

void cChild::DeleteCurrentBubble() {
  // Deleting the bubble ends its fade.
  if (fadingBubble_ && fadingBubble_ == current_.bubble) {
    fadingBubble_ = nullptr;
    fadeOutTime_ = 0;
  }
  current_.DeleteBubble();
}

// The queue must not be empty; both paths in this file that lead here test for that. The old
// bubble is deleted before its wish is overwritten.
void cChild::TakeFrontWish() {
  DeleteCurrentBubble();
  current_ = std::move(queue_.front());
  queue_.erase(queue_.begin());
  state_ = kChildWish;
  stateTime_ = 0;
}

void cChild::StartNextWish() {
  TakeFrontWish();
  PlaceSprite();
  switch (current_.type) {
    case kWishParent:
      // The parent wish stays hidden until the parent is ready to take the child. If that is not
      // yet so, ShowParentWish reveals it later.
      current_.shown = false;
      if (parent_ && parent_->GetState() == kParentAway) parent_->SetState(kParentComing);
      if (parent_ && parent_->GetState() == kParentAtTake) {
        current_.shown = true;
        Play(soundWishAppear_);
      }
      break;
    case kWishSleep:
      // Starts the bonus clock, which Update runs down. SetState grants the bonus only while it is
      // above zero.
      serveTime_ = serveLength_;
      current_.shown = true;
      Play(soundWishAppear_);
      // There is only one slot, so a new event replaces one that was not collected.
      pendingEvent_ = 11;
      break;
    case kWishPlay:
      current_.shown = true;
      Play(soundWishAppear_);
      pendingEvent_ = 201;
      break;
    case kWishEat:
      current_.shown = true;
      serveTime_ = serveLength_;
      Play(soundWishAppear_);
      pendingEvent_ = 5;
      break;
    case kWishDrink:
      current_.shown = true;
      serveTime_ = serveLength_;
      Play(soundWishAppear_);
      pendingEvent_ = 301;
      break;
    default:
      break;
  }
  // A hidden parent wish gets no fade yet, since ShowParentWish starts one when it appears.
  if (current_.type != kWishParent || current_.shown) fadeInTime_ = kFadeMs;
  if (current_.bubble) current_.bubble->SetAlpha(0.0f);
}

void cChild::RunOutPlayWish() {
  // Costs 20 points but never goes below 1: 50 becomes 30 and 15 becomes 1. Written directly, so
  // no sound or pulse follows.
  mood_ = mood_ <= kPlayUndoneCost ? 1 : static_cast<int16_t>(mood_ - kPlayUndoneCost);
  TakeFrontWish();
  // Straight on, without a fade of its own.
  fadeInTime_ = 0;
  switch (current_.type) {
    case kWishParent:
      if (parent_ && parent_->GetState() == kParentAway) parent_->SetState(kParentComing);
      current_.shown = parent_ && parent_->GetState() == kParentAtTake;
      break;
    case kWishSleep:
    case kWishEat:
    case kWishDrink:
      current_.shown = true;
      break;
    default:
      current_.shown = false;
      break;
  }
  // With no fade-in running, nothing would raise the alpha later, so it is set to full at once.
  if (current_.bubble) current_.bubble->SetAlpha(1.0f);
}

// Throws away the wishes ahead of the parent wish and makes that one current, still hidden.
// Erasing a wish here also gives up its place in the queue for good.
void cChild::DropQueueForParent() {
  DeleteCurrentBubble();
  while (!queue_.empty() && queue_.front().type != kWishParent) queue_.erase(queue_.begin());
  if (queue_.empty()) {
    // This stand-by wish has no bubble, which is one reason why the bubble is tested for null
    // before use.
    current_ = cWish(kWishParent, 0);
  } else {
    current_ = std::move(queue_.front());
    queue_.erase(queue_.begin());
  }
  current_.shown = false;
  fadeInTime_ = 0;
  if (current_.bubble) current_.bubble->SetAlpha(1.0f);
}

void cChild::ShowParentWish() {
  // A second call does nothing, so the fade and the sound don't start again.
  if (state_ != kChildWish || current_.type != kWishParent || current_.shown) return;
  current_.shown = true;
  fadeInTime_ = kFadeMs;
  if (current_.bubble) current_.bubble->SetAlpha(0.0f);
  Play(soundWishAppear_);
}

void cChild::FadeWishBubble() {
  fadingBubble_ = current_.bubble;
  // Continues from the alpha the fade-in had reached. With 300 ms left to fade out, the bubble
  // starts at 0.6 and not at full strength.
  fadeOutTime_ = kFadeMs - fadeInTime_;
  fadeInTime_ = 0;
  if (fadingBubble_) fadingBubble_->SetAlpha(static_cast<float>(fadeOutTime_) * kFadeAlphaPerMs);
}

void cChild::AdvanceFade(int32_t ms) {
  if (!fadingBubble_) return;
  fadeOutTime_ -= ms;
  if (fadeOutTime_ < 0) {
    fadeOutTime_ = 0;
    // Only forgets the pointer; the bubble itself still belongs to its wish.
    fadingBubble_ = nullptr;
  } else {
    fadingBubble_->SetAlpha(static_cast<float>(fadeOutTime_) * kFadeAlphaPerMs);
  }
}

// Update advances the fade as well, so calling both in one frame would make it run twice as fast.
void cChild::UpdateWishFade() { AdvanceFade(FrameTimer.FrameMs()); }

void cChild::DrawWishFade() {
  if (fadingBubble_) fadingBubble_->Draw();
}

// ---- states ----

int32_t cChild::AnimByMood() const {
  // 26 and above is normal, 1 to 25 is evil, and below 1 is crying.
  if (mood_ > kUnhappyMood) return kNormal;
  if (mood_ < 1) return kCry;
  return kEvil;
}

void cChild::ShowAnim(int32_t anim, bool withHighlight) {
  if (sprite_) sprite_->SetAnimation(&anims_[anim]);
  if (withHighlight && highlightSprite_) highlightSprite_->SetAnimation(&anims_[anim]);
}

// Moves only the figure. The highlight, bubbles, icons and pictures follow in SetPosition.
void cChild::PlaceSprite() {
  if (!sprite_) return;
  sprite_->SetPositionXY(position_.x, position_.y);
  SetOrderKey(sprite_, position_.y);
}

// Applies the entry effects of a state: animation, bonus and fade. States without a case here only
// place the figure and store the value.
void cChild::SetState(int32_t state) {
  switch (state) {
    case kChildDrinking:
    case kChildEating:
      ShowAnim(state == kChildDrinking ? kDrink : kEat, true);
      FadeWishBubble();
      // Coming from an eat or drink wish, stateTime_ is still 0, because TakeFrontWish cleared it
      // and only a play wish counts it up. That is why it isn't reset here.
      if (serveTime_ > 0) ChangeMood(kServeBonusDrinkEat);
      break;
    case kChildSleeping:
      ShowAnim(kSleep, true);
      stateTime_ = 0;
      sungTo_ = false;
      if (serveTime_ > 0) ChangeMood(kServeBonusSleep);
      break;
    case kChildWithParent:
      ShowAnim(kNormal, true);
      // The mood icon isn't drawn in this state, so an unfinished pulse is ended and the icon put
      // straight.
      if (pulse_ > 0.0f) StopPulse();
      break;
    case kChildWalking:
      ShowAnim(parent_ && parent_->IsFacingRight() ? kMove : kMoveL, false);
      break;
    case kChildIdle:
      ShowAnim(AnimByMood(), true);
      break;
    default:
      break;
  }
  PlaceSprite();
  state_ = state;
}

void cChild::FinishService(int32_t ms, int32_t length, cSprite* picture, int16_t event) {
  stateTime_ += ms;
  if (stateTime_ < length) {
    // Spreads four frames over the service: 1500 of 4000 ms gives frame 1. The product is formed
    // in 64 bits so that long times can't overflow, and the early test keeps the frame at 3 or
    // below.
    if (picture && length > 0)
      picture->animator.frame = static_cast<int32_t>(static_cast<int64_t>(stateTime_) * 4 / length);
    return;
  }
  ShowAnim(AnimByMood(), true);
  PlaceSprite();
  state_ = kChildIdle;
  stateTime_ = 0;
  // An event of 0 leaves the slot alone, so finishing a drink doesn't wipe out a waiting event.
  if (event) pendingEvent_ = event;
}

void cChild::Update() {
  const int32_t ms = FrameTimer.FrameMs();
  const float seconds = static_cast<float>(FrameTimer.FrameSeconds());
  // Runs down in each state and stops at 0, where the bonus is lost.
  if (serveTime_ != 0) serveTime_ = std::max(0, serveTime_ - ms);
  const int32_t frameBefore = moodIcon_ ? moodIcon_->animator.frame : 0;

  switch (state_) {
    case kChildDrinking:
      FinishService(ms, drinkTime_, waterSprite_, 0);
      break;
    case kChildEating:
      FinishService(ms, eatTime_, foodSprite_, 10);
      break;
    case kChildSleeping:
      // A factor of 2 halves the time asleep.
      stateTime_ += static_cast<int32_t>(static_cast<float>(ms) * sleepFactor_);
      if (stateTime_ >= sleepTime_) {
        ShowAnim(AnimByMood(), true);
        PlaceSprite();
        pendingEvent_ = 13;
        state_ = kChildIdle;
        stateTime_ = 0;
        // A lullaby for a bird that already slept must not stop its mood for good.
        sungTo_ = false;
      }
      break;
    case kChildIdle:
      // The delay counts only when no wish is current; until then the queue stands still.
      if (current_.type == kWishNone && !queue_.empty()) {
        stateTime_ += ms;
        if (stateTime_ >= queue_.front().time) StartNextWish();
      }
      break;
    case kChildWish:
      UpdateWish(ms, frameBefore);
      break;
    default:
      break;
  }

  if (sprite_) {
    sprite_->animator.Advance(ms);
    // Done after the figure has advanced, or the highlight would lag one frame behind.
    SyncHighlight(highlightSprite_, sprite_);
  }
  if (current_.type != kWishNone && current_.shown && current_.bubble)
    current_.bubble->animator.Advance(ms);
  // In the wish state UpdateWish advances the fade itself.
  if (state_ != kChildWish) AdvanceFade(ms);
  UpdateHearts(hearts_, seconds);
  PulseMoodIcon(moodIcon_, pulse_, seconds);
}

void cChild::UpdateWish(int32_t ms, int32_t frameBefore) {
  if (fadeInTime_ > 0) {
    fadeInTime_ = std::max(0, fadeInTime_ - ms);
    if (current_.shown && current_.bubble)
      current_.bubble->SetAlpha(1.0f - static_cast<float>(fadeInTime_) * kFadeAlphaPerMs);
  }
  AdvanceFade(ms);
  // A play wish lasts for the delay of the wish behind it in the queue, not for its own. If
  // nothing follows, it doesn't run out.
  if (current_.type == kWishPlay && !queue_.empty()) {
    stateTime_ += ms;
    if (stateTime_ >= queue_.front().time) RunOutPlayWish();
  }
  // At mood 0 the cry repeats each time more than cryInterval_ has passed, for as long as the
  // parent wish is open.
  if (current_.type == kWishParent && mood_ == 0) {
    cryTime_ += ms;
    if (cryTime_ > cryInterval_) {
      cryTime_ = 0;
      Play(soundCry_);
    }
  }
  // Runs last, so a play wish that just ran out is already replaced and the decay sees the new
  // wish.
  DecayMood(ms, frameBefore);
}

void cChild::SetFactors(float decayDivisor, float sleepFactor) {
  decayDivisor_ = SaneEffectFactor(decayDivisor);
  sleepFactor_ = SaneEffectFactor(sleepFactor);
}

void cChild::SetHighlight(bool on) {
  highlight_ = on;
  SyncHighlight(highlightSprite_, sprite_);
  // While the parent wish is visible, the parent lights up along with the child.
  if (state_ == kChildWish && current_.type == kWishParent && current_.shown && parent_)
    parent_->SetHighlight(on);
}

// ---- placing and drawing ----

void cChild::PlaceBubble(cSprite* bubble) {
  if (!bubble) return;
  const float halfWidth = size_.x * 0.5f;
  const float y = position_.y - size_.y * 0.5f;
  const cPoint size = bubble->GetSize();
  // The picture is mirrored on the right side, so its origin is mirrored too, from 0.6 to 0.4 of
  // the width.
  if (bubbleRight_) {
    bubble->SetPositionXY(position_.x + halfWidth, y);
    bubble->SetUV(MirrorUVSetH);
    bubble->SetOrigin(cPoint{size.x * 0.4f, size.y * 0.7f});
  } else {
    bubble->SetPositionXY(position_.x - halfWidth, y);
    bubble->SetUV(DefaultUVSet);
    bubble->SetOrigin(cPoint{size.x * 0.6f, size.y * 0.7f});
  }
  SetOrderKey(bubble, y);
}

void cChild::SetPosition(float x, float y, bool bubbleRight) {
  position_ = cPoint{x, y};
  bubbleRight_ = bubbleRight;
  PlaceSprite();
  if (highlightSprite_) {
    highlightSprite_->SetPositionXY(x, y);
    // One key below the figure's, so the highlight sorts directly after it and covers it.
    highlightSprite_->item.orderKey = static_cast<uint16_t>(OrderKeyForY(y) - 1);
  }
  PlaceBubble(current_.bubble);
  // Queued bubbles are placed as well, because opening a wish positions only the figure.
  for (cWish& wish : queue_) PlaceBubble(wish.bubble);
  const float iconX = x - size_.x * 0.5f + heartOffset_.x;
  const float iconY = y - size_.y * 0.5f + heartOffset_.y;
  for (cSprite* icon : {moodIcon_, sexIcon_}) {
    if (!icon) continue;
    icon->SetPositionXY(iconX, iconY);
    SetOrderKey(icon, y);
  }
  for (cSprite* picture : {foodSprite_, waterSprite_}) {
    if (!picture) continue;
    // Counted from the child's position itself, unlike the icons above, which start from the
    // corner of the box.
    picture->SetPositionXY(x + foodOffset_.x, y + foodOffset_.y);
    SetOrderKey(picture, y);
  }
}

void cChild::SetDepth(uint16_t orderKey) {
  // Holds only until the figure is next placed, when its key is worked out from y again.
  if (sprite_) sprite_->item.orderKey = orderKey;
}

void cChild::Draw() {
  if (sprite_) sprite_->Draw();
  if (highlight_ && highlightSprite_) highlightSprite_->Draw();
  if (current_.type != kWishNone && current_.shown && current_.bubble) current_.bubble->Draw();
  if (fadingBubble_) fadingBubble_->Draw();
  if (state_ == kChildDrinking && waterSprite_) waterSprite_->Draw();
  if (state_ == kChildEating && foodSprite_) foodSprite_->Draw();
  // With the parent or walking, the child shows its sex icon if enabled; otherwise the mood icon
  // takes that place.
  if (state_ == kChildWithParent || state_ == kChildWalking) {
    if (showSexIcon_ && sexIcon_) sexIcon_->Draw();
  } else if (moodIcon_) {
    moodIcon_->Draw();
  }
  for (cMoodHeart& heart : hearts_) heart.Draw();
}

void cChild::SetColor(uint32_t argb) {
  for (cMoodHeart& heart : hearts_) heart.SetColor(argb);
  for (cWish& wish : queue_)
    if (wish.bubble) wish.bubble->SetColor(argb);
  for (cSprite* sprite : {sprite_, moodIcon_, foodSprite_, waterSprite_, sexIcon_})
    if (sprite) sprite->SetColor(argb);
  const uint32_t rgb = argb & 0x00FFFFFFu;
  // Takes only the colour and keeps the bubble's own alpha, which the fade-in controls.
  if (current_.bubble) current_.bubble->SetColor((ColorOf(current_.bubble) & 0xFF000000u) | rgb);
  if (fadingBubble_) {
    // Combining the alphas bit by bit gives a value no higher than either: 0x80 with 0xFF stays
    // 0x80, and an alpha of 0 hides the bubble.
    const uint32_t alpha = ColorOf(fadingBubble_) & argb & 0xFF000000u;
    fadingBubble_->SetColor(alpha | rgb);
  }
}

int16_t cChild::TakeEvent(uint16_t kind) {
  if (pendingEvent_ < 1) return 0;
  const int16_t event = pendingEvent_;
  // Asking uses the event up, even if the kind below has no interest in it: kind 2 gets 0 for
  // event 11, and the event is gone.
  pendingEvent_ = 0;
  switch (kind) {
    case 1:
    case 4:
      return event;
    case 2:
      // Some kinds receive a number of their own: 5 is passed on as 19 here, and 11 as 102 for
      // kind 3, while kinds 1 and 4 get the event unchanged.
      return event == 5 ? 19 : 0;
    case 3:
      return event == 11 ? 102 : 0;
    case 5:
      return event == 301 ? event : 0;
    default:
      return 0;
  }
}

void cChild::Play(cSoundEffect* sound) { PlaySound(sound); }
