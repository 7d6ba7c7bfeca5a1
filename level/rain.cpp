/*
 * Runs a single shower as a state machine: waiting, fading in, raining, fading out, off. Start
 * draws the random wait and length, builds the tint track and resets the emitter; Update then
 * moves through the states, while GetTint and Draw expose the result. One clock, time_, runs from
 * the start of the fade-in to the end of the fade-out, and both the tint and the state changes are
 * read from it. After the last fade the rain stays off until Start is called again.
 */
#include "level/rain.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/color.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "graphics/particles.h"
#include "graphics/render.h"
#include "platform/runtime.h"

namespace {
constexpr char kDropFile[] = "Data/Gfx/Animations/Effects/rain.ani";
constexpr uint16_t kMaxDrops = 100;
constexpr uint32_t kLayer = 5;
constexpr uint16_t kOrder = 5;
constexpr int32_t kFirstRate = 50;
constexpr int32_t kWaitWhenNegative = 10000;
constexpr int32_t kLengthWhenNegative = 20000;
constexpr uint8_t kRunning = 1;

// from + r * (to - from) / 1024 for a draw r of 0..1023; the product is taken in 64 bits,
// so wide ranges do not wrap, and the division truncates toward zero.
int32_t DrawBetween(int32_t from, int32_t to) {
  // The draw stops at 1023, so the upper bound itself is not reached: 1000 to 5000 gives 3000 for
  // r = 512 and 4996 at most.
  const int64_t r = platform::Rand() % 1024;
  return static_cast<int32_t>(from + r * (static_cast<int64_t>(to) - from) / 1024);
}

cColor White() { return cColor{1.0f, 1.0f, 1.0f, 1.0f}; }
}  // namespace

cRain::cRain() {
  drops_ = new cParticleEmitter(kDropFile, kMaxDrops);
  drops_->layer = kLayer;
  drops_->item.orderKey = kOrder;
  drops_->item.vertexFormat = &AdditiveFormat;
  drops_->lifetime = 1.0f;
  drops_->endless = true;
  drops_->rate = kFirstRate;
  // Along the top edge of the screen, straight down.
  drops_->spawnMode = cParticleEmitter::kOnSegment;
  drops_->spawnA = 0.0f;
  drops_->spawnB = 0.0f;
  drops_->spawnC = 800.0f;
  drops_->spawnD = 0.0f;
  drops_->position = cPoint{0.0f, 0.0f};
  drops_->speedMin = 240.0f;
  drops_->speedMax = 800.0f;
  drops_->angle = 90.0f;
  drops_->spread = 0.0f;
  drops_->colorTrack.SetMode(1);
  drops_->colorTrack.AddKey(0.0f, cColor{1.0f, 0.5f, 0.5f, 1.0f});
  drops_->colorTrack.AddKey(0.7f, cColor{1.0f, 1.0f, 1.0f, 1.0f});
  drops_->colorTrack.AddKey(1.0f, cColor{1.0f, 0.5f, 0.5f, 1.0f});
  drops_->state = cParticleEmitter::kStopped;
}

cRain::~cRain() {
  if (sound_) sound_->Stop();
  delete sound_;
  delete drops_;
}

void cRain::Start(int32_t startFrom, int32_t startTo, int32_t lengthFrom, int32_t lengthTo, uint32_t argb,
                  int32_t frequency, const char* sound) {
  startFrom_ = startFrom;
  startTo_ = startTo;
  lengthFrom_ = lengthFrom;
  lengthTo_ = lengthTo;
  wait_ = DrawBetween(startFrom, startTo);
  if (wait_ < 0) wait_ = kWaitWhenNegative;
  length_ = DrawBetween(lengthFrom, lengthTo);
  if (length_ < 0) length_ = kLengthWhenNegative;

  if (frequency < 0 || frequency > kMaxFrequency) {
    LOG_WARNING("Rain frequency %d is outside 0..%d; %d is used", frequency, kMaxFrequency,
                std::clamp(frequency, 0, kMaxFrequency));
    frequency = std::clamp(frequency, 0, kMaxFrequency);
  }
  frequency_ = frequency;
  drops_->rate = frequency;
  // A new shower starts dry and silent, even when the last one was not stopped.
  drops_->state = cParticleEmitter::kStopped;
  drops_->Clear();
  if (sound_) sound_->Stop();
  state_ = kWaiting;
  tint_ = kNoTint;
  time_ = 0.0f;

  // With a length of 20000 ms the keys lie at 0, 4, 24 and 28 s, and total_ is 28. The length is
  // thus the time at full tint between the two fades.
  const float seconds = static_cast<float>(length_) / 1000.0f;
  track_.times.clear();
  track_.values.clear();
  track_.SetMode(1);
  track_.AddKey(0.0f, White());
  track_.AddKey(kFadeSeconds, ArgbToColor(argb));
  track_.AddKey(seconds + kFadeSeconds, ArgbToColor(argb));
  track_.AddKey(seconds + 2.0f * kFadeSeconds, White());
  total_ = seconds + 2.0f * kFadeSeconds;

  if (sound) {
    delete sound_;
    sound_ = new cSoundEffect(sound, true);
  }
}

// Also drops the sound, so a later Start without a sound name is silent.
void cRain::Stop() {
  state_ = kOff;
  drops_->state = cParticleEmitter::kStopped;
  drops_->Clear();
  wait_ = 0;
  length_ = 0;
  tint_ = kNoTint;
  track_.times.clear();
  track_.values.clear();
  if (sound_) sound_->Stop();
  delete sound_;
  sound_ = nullptr;
}

void cRain::Update() {
  const float seconds = static_cast<float>(FrameTimer.FrameSeconds());
  switch (state_) {
    case kWaiting:
      // The subtraction is capped at what is left, so the wait ends on exactly 0 however long the
      // frame.
      wait_ -= std::min(FrameTimer.FrameMs(), wait_);
      if (wait_ <= 0) {
        state_ = kFadingIn;
        wait_ = 0;
        time_ = 0.0f;
        tint_ = kNoTint;
        if (sound_) sound_->Play();
        return;
      }
      break;
    case kFadingIn:
      time_ += seconds;
      tint_ = ColorToArgb(track_.Evaluate(time_));
      if (time_ >= kFadeSeconds) {
        // time_ is not reset here or on entering the fade-out, as the track covers the whole
        // shower.
        state_ = kRaining;
        drops_->remaining = 0.0f;
        drops_->state = kRunning;
        return;
      }
      break;
    case kRaining:
      time_ += seconds;
      tint_ = ColorToArgb(track_.Evaluate(time_));
      // This is the time of the track's third key, where the tint starts back to white; the sound
      // stops here, not at the end of the fade.
      if (time_ >= total_ - kFadeSeconds) {
        state_ = kFadingOut;
        if (sound_) sound_->Stop();
        // Drops already in the air are still updated and drawn until the fade ends.
        drops_->state = cParticleEmitter::kStopped;
        return;
      }
      break;
    case kFadingOut:
      time_ += seconds;
      // Tested before the tint is evaluated, so the track is not read past its last key.
      if (time_ >= total_) {
        state_ = kOff;
        time_ = 0.0f;
        tint_ = kNoTint;
        drops_->Clear();
        return;
      }
      tint_ = ColorToArgb(track_.Evaluate(time_));
      break;
    default:
      return;
  }
  // Frames that change state return before this, so the drops skip one step there.
  drops_->Update();
}

void cRain::Draw() {
  if (state_ == kFadingIn || state_ == kRaining || state_ == kFadingOut) drops_->Draw();
}
