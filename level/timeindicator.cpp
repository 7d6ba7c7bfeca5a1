/*
 * Spreads a sprite's frames over the level time: Load reads the image and position and then calls
 * Start, which derives the step that Update counts frame milliseconds against. Before the first
 * successful Load, Update returns at once and Draw does nothing.
 */
#include "level/timeindicator.h"

#include <tinyxml.h>

#include "engine/log.h"
#include "engine/timer.h"
#include "engine/xml.h"
#include "graphics/sprite.h"
#include "platform/runtime.h"

namespace {
constexpr uint32_t kLayer = 1;
constexpr uint16_t kOrder = 30;
}  // namespace

cTimeIndicator::cTimeIndicator(int32_t levelTimeMs) : levelTime_(levelTimeMs) {}

cTimeIndicator::~cTimeIndicator() { delete sprite_; }

bool cTimeIndicator::Load() {
  TiXmlDocument document;
  if (!LoadXml(&document, kFile)) {
    LOG_INFO("Can't open XML file with time indicator %s", kFile);
    return false;
  }
  const TiXmlElement* root = document.FirstChildElement("INDICATOR");
  if (!root) {
    LOG_INFO("Can't find XML INDICATOR tag in %s", kFile);
    return false;
  }
  int x = 0;
  int y = 0;
  if (!platform::ParseInt(root->Attribute("X"), x) || !platform::ParseInt(root->Attribute("Y"), y)) return false;

  delete sprite_;
  sprite_ = new cSprite;
  const char* file = root->Attribute("Sprite");
  sprite_->Load(file ? file : "");
  sprite_->CenterOrigin();
  sprite_->SetPositionXY(static_cast<float>(x), static_cast<float>(y));
  sprite_->layerId = kLayer;
  sprite_->item.orderKey = kOrder;

  const int32_t count = sprite_->animator.frameCount;
  // A count above 32767 would turn negative in the 16-bit field and stop Update from stepping.
  frameCount_ = static_cast<int16_t>(count > 0x7FFF ? 0x7FFF : count);
  Start(levelTime_);
  return true;
}

void cTimeIndicator::Start(int32_t levelTimeMs) {
  frame_ = 0;
  elapsed_ = 0;
  levelTime_ = levelTimeMs;
  if (sprite_) sprite_->animator.frame = 0;
  // The steps are the gaps between frames, so the last frame appears at the end: 60000 ms over 13
  // frames gives 5000 ms.
  if (frameCount_ > 1) frameTime_ = levelTime_ / (frameCount_ - 1);
}

void cTimeIndicator::Update() {
  if (frame_ >= frameCount_ - 1) return;
  elapsed_ += FrameTimer.FrameMs();
  if (elapsed_ <= frameTime_) return;
  // The remainder carries over: 5016 ms against a step of 5000 leaves 16 for the next one.
  elapsed_ -= frameTime_;
  ++frame_;
  if (sprite_) sprite_->animator.frame = frame_;
}

void cTimeIndicator::Draw() {
  if (sprite_) sprite_->Draw();
}
