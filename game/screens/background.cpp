/*
 * Animates a menu backdrop of a sun glow, blinking eyes and 18 drifting clouds. The constructor
 * binds the sun and eyes from the layout and creates the clouds, which have no parent and so are
 * placed, drawn and deleted here. Update passes one frame time to the sun, fade, cloud and eye
 * steps, and Draw puts the results on screen. The sun's angle and phase are static, so they
 * outlive a background, while the fade, clouds and blink timer start anew with each one.
 */
#include "game/screens/background.h"

#include <algorithm>
#include <cmath>

#include "engine/timer.h"
#include "game/screens/layout.h"
#include "graphics/render.h"
#include "gui/widgets/image.h"
#include "platform/runtime.h"

float cBackground::sunAngle_ = 0.0f;
float cBackground::sunPhase_ = 0.0f;

namespace {
const char kIdle[] = "Data\\Gfx\\Animations\\Interface\\Eyes\\Eyes.ani";
const char* const kBlinks[] = {"Data\\Gfx\\Animations\\Interface\\Eyes\\Eyes01.ani",
                               "Data\\Gfx\\Animations\\Interface\\Eyes\\Eyes02.ani",
                               "Data\\Gfx\\Animations\\Interface\\Eyes\\Eyes03.ani"};
constexpr float kScreenWidth = 800.0f;
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kSunDegreesPerSecond = 5.0f;
constexpr float kSunPulsesPerSecond = 3.0f;  // radians of the pulse phase
constexpr float kFadePerSecond = 0.5f;
constexpr float kMiddleAlpha = 0.85f;
constexpr float kFarAlpha = 0.7f;

// A share of the generator's range, 0..1.
float RandShare() { return static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax); }

// Between 3 and 20 seconds.
float BlinkWait() { return 3.0f + 17.0f * RandShare(); }

// Clouds enter anywhere between just above the top edge and the upper sky.
float CloudY() { return 120.0f * RandShare() - 20.0f; }

// The width on screen: a 200 pixel picture at scale 0.5 counts as 100.
float CloudWidth(cImage* image) { return image->GetSize().x * image->GetSprite().GetScale().x; }

float BandAlpha(uint8_t band) {
  if (band == cBackground::kMiddleBand) return kMiddleAlpha;
  if (band == cBackground::kFarBand) return kFarAlpha;
  return 1.0f;
}

void Place(cImage* image, float x, float y) {
  image->SetPosition(cPoint{x, y});
  image->UpdateAbsPos();
}
}  // namespace

cBackground::cBackground(const std::string& fileName) : cForm(fileName) {
  LoadXml();
  // The sun and the eyes may be null, so every later use checks them.
  sun_ = BindWidget<cImage>(this, "SunShine", fileName);
  if (sun_) {
    // It turns about its middle and brightens what lies behind it.
    sun_->GetSprite().CenterOrigin();
    sun_->GetSprite().item.vertexFormat = &AdditiveFormat;
  }
  blinkWait_ = BlinkWait();
  eyes_ = BindWidget<cImage>(this, "Eyes", fileName);
  idle_.AcquireAnimation(kIdle);
  for (size_t i = 0; i < 3; ++i) blinks_[i].AcquireAnimation(kBlinks[i]);
  if (eyes_) eyes_->GetSprite().SetAnimation(&idle_);
  for (int i = 0; i < 10; ++i) AddCloud(kFarBand);
  for (int i = 0; i < 5; ++i) AddCloud(kMiddleBand);
  for (int i = 0; i < 3; ++i) AddCloud(kNearBand);
}

cBackground::~cBackground() {
  // The images belong to no container, so nothing else deletes them.
  for (cCloud* cloud : clouds_) {
    delete cloud->image;
    delete cloud;
  }
  clouds_.clear();
  // The eyes are deleted with the form, after the handles they point at.
  if (eyes_) eyes_->GetSprite().SetAnimation(nullptr);
}

void cBackground::AddCloud(uint8_t band) {
  auto* cloud = new cCloud;
  cloud->band = band;
  cloud->image = new cImage("");
  cloud->image->LoadSource("CloudImg0" + std::to_string(platform::Rand() % 3));
  cloud->image->SetFree(false);
  cloud->image->SetOrder(band);
  cSprite& sprite = cloud->image->GetSprite();
  if (band == kNearBand) {
    cloud->speed = 25.0f + 5.0f * RandShare();
  } else if (band == kMiddleBand) {
    sprite.SetAlpha(kMiddleAlpha);
    sprite.SetScale(cPoint{0.8f, 0.8f});
    cloud->speed = 20.0f + 5.0f * RandShare();
  } else {
    sprite.SetAlpha(kFarAlpha);
    sprite.SetScale(cPoint{0.5f, 0.5f});
    cloud->speed = 5.0f + 10.0f * RandShare();
  }
  // Comes after the scale is set, because the width depends on it. A cloud 100 wide starts
  // anywhere from -100 to 700, so the sky is filled from the first frame.
  cloud->x = kScreenWidth * RandShare() - CloudWidth(cloud->image);
  Place(cloud->image, cloud->x, CloudY());
  clouds_.push_back(cloud);
}

void cBackground::Draw(uint32_t layer) {
  cForm::Draw(layer);
  // Within a layer the form goes first, then the eyes, then the clouds.
  if (eyes_) eyes_->Draw(layer);
  for (cCloud* cloud : clouds_) cloud->image->Draw(layer);
}

void cBackground::Update() {
  cContainer::Update();
  const float seconds = static_cast<float>(FrameTimer.FrameSeconds());
  UpdateSun(seconds);
  UpdateFade(seconds);
  UpdateClouds(seconds);
  UpdateEyes(seconds);
}

void cBackground::UpdateSun(float seconds) {
  if (sun_) sun_->GetSprite().SetAngle(sunAngle_);
  sunAngle_ += kSunDegreesPerSecond * seconds;
  // A long frame may turn it more than once.
  while (sunAngle_ > 360.0f) sunAngle_ -= 360.0f;
  // The scale swings between 1.0 and 1.2, one pulse taking about 2.1 seconds (two pi / 3).
  const float scale = 1.1f + 0.1f * std::sin(sunPhase_);
  if (sun_) sun_->GetSprite().SetScale(cPoint{scale, scale});
  sunPhase_ += kSunPulsesPerSecond * seconds;
  while (sunPhase_ > kTwoPi) sunPhase_ -= kTwoPi;
}

void cBackground::UpdateFade(float seconds) {
  // Once full, the alphas are left alone until something lowers fade again.
  if (fade >= 1.0f) return;
  // A full fade takes 2 seconds, and a negative level starts from 0. The clouds scale it by their
  // band's own alpha: at 0.5 a middle cloud gets 0.425.
  fade = std::min(1.0f, std::max(0.0f, fade) + kFadePerSecond * seconds);
  if (sun_) sun_->GetSprite().SetAlpha(fade);
  if (eyes_) eyes_->GetSprite().SetAlpha(fade);
  for (cCloud* cloud : clouds_) cloud->image->GetSprite().SetAlpha(fade * BandAlpha(cloud->band));
}

void cBackground::UpdateClouds(float seconds) {
  for (cCloud* cloud : clouds_) {
    cloud->x += cloud->speed * seconds;
    float y = cloud->image->GetPosition().y;
    // A cloud is moved back only when its left edge has passed the right side, and re-enters just
    // hidden on the left at a new height. Otherwise it keeps its y.
    if (cloud->x > kScreenWidth) {
      cloud->x = -CloudWidth(cloud->image);
      y = CloudY();
    }
    Place(cloud->image, cloud->x, y);
  }
}

void cBackground::UpdateEyes(float seconds) {
  if (!eyes_) return;
  cSprite& sprite = eyes_->GetSprite();
  // The wait doubles as the state: above 0 it counts down to the next blink, at 0 or below a blink
  // is playing. It stays there until the blink has no steps left, and only then is a new wait
  // drawn.
  if (blinkWait_ <= 0.0f) {
    // A blink that cannot step (no frames, no speed) counts as played through.
    if (sprite.animator.steps != 0 && sprite.animator.msPerFrame != 0) return;
    sprite.SetAnimation(&idle_);
    sprite.animator.SetSteps(-1);
    blinkWait_ = BlinkWait();
    return;
  }
  blinkWait_ -= seconds;
  if (blinkWait_ > 0.0f) return;
  // One of the three blinks at random; the idle animation returns when it has played.
  sprite.SetAnimation(&blinks_[platform::Rand() % 3]);
  // From its first frame, once: it stops on its last.
  sprite.animator.frame = 0;
  sprite.animator.accumulatedMs = 0;
  // Set after the animation is switched, since the step count has to be the blink's own frame
  // count.
  sprite.animator.SetSteps(sprite.animator.frameCount);
}
