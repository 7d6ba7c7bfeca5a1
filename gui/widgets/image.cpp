#include "gui/widgets/image.h"

#include <cmath>

#include <tinyxml.h>

#include "engine/timer.h"
#include "graphics/resource.h"
#include "graphics/texture.h"
#include "gui/guimanager.h"
#include "platform/runtime.h"

namespace {
// The sprite's animation advances by the frame time.
void StepAnimation(cSprite& sprite) {
  if (sprite.GetAnimation()) sprite.animator.Update();
}
}  // namespace

// --- cImage ---

cImage::cImage(const std::string& name) : cWidget(name) { free_ = 1; }

cImage::~cImage() = default;

void cImage::SetAlpha(float alpha) { sprite_.SetAlpha(alpha * colorAlpha_); }

void cImage::SetOrder(uint16_t order) { sprite_.item.orderKey = order; }

void cImage::LoadSource(const std::string& templateName) {
  const TiXmlElement* source = FindTemplate(templateName);
  if (!source) return;
  if (const char* spr = source->Attribute("spr")) {
    sprite_.Load(spr);
  } else {
    // A plain rectangle in the sprite's colour.
    sprite_.SetTexture(&NullTextureRef);
    sprite_.SetSize(cPoint{static_cast<float>(GetXmlDouble(source, "width")),
                           static_cast<float>(GetXmlDouble(source, "height"))});
  }
  if (HasXmlAttribute(source, "color")) {
    const uint32_t color = GetXmlColor(source, "color");
    sprite_.SetColor(color);
    colorAlpha_ = static_cast<float>(color >> 24) / 255.0f;
  } else {
    colorAlpha_ = 1.0f;
  }
  // A "layer" that is not a number counts as missing.
  int layer = 0;
  if (platform::ParseInt(source->Attribute("layer"), layer)) {
    ownLayer_ = 1;
    sprite_.layerId = static_cast<uint32_t>(layer);
  }
  size_ = sprite_.GetSize();
}

void cImage::UpdateAbsPos() {
  cWidget::UpdateAbsPos();
  sprite_.SetPosition(absPosition_);
}

void cImage::Draw(uint32_t layer) {
  if (ownLayer_) sprite_.Draw();
  else sprite_.Draw(layer);
}

void cImage::Update() { StepAnimation(sprite_); }

bool cImage::LoadInstance() {
  LoadCommon(FindInstanceElement());
  return true;
}

// --- cEditBox ---

cEditBox::cEditBox(const std::string& name) : cWidget(name), caption_(new cLabel("")) {
  caption_->SetFree(false);
  caption_->SetParent(this);
  caption_->SetAlignment(0);
  eventMask_ = kEventChanged;
  free_ = 1;
  if (g_GuiManager) g_GuiManager->SetFocus(this);
}

cEditBox::~cEditBox() {
  delete caption_;
  if (g_GuiManager) g_GuiManager->SetFocus(nullptr);
}

void cEditBox::SetAlpha(float alpha) {
  sprite_.SetAlpha(alpha);
  caption_->SetAlpha(alpha);
}

void cEditBox::SetOrder(uint16_t order) {
  sprite_.item.orderKey = order;
  caption_->SetOrder(order);
}

void cEditBox::LoadSource(const std::string& templateName) {
  const TiXmlElement* source = FindTemplate(templateName);
  if (!source) return;
  if (const char* label = source->Attribute("label")) caption_->LoadSource(label);
  else LogMissingAttribute(templateName, "label");
  if (const char* spr = source->Attribute("spr")) {
    sprite_.Load(spr);
    size_ = sprite_.GetSize();
  } else {
    LogMissingAttribute(templateName, "spr");
  }
  caption_->SetAlignment(0);
  textX_ = static_cast<float>(GetXmlInt(source, "offset"));
  // Seven characters unless "max_chars" gives a number.
  limit_ = GetXmlInt(source, "max_chars", 7) + 1;
}

void cEditBox::ShowText(const std::string& text) {
  caption_->SetText(text);
  caption_->SetPosition(cPoint{textX_, CaptionY(caption_, size_.y)});
}

void cEditBox::UpdateAbsPos() {
  cWidget::UpdateAbsPos();
  caption_->UpdateAbsPos();
  sprite_.SetPosition(absPosition_);
}

void cEditBox::Draw(uint32_t layer) {
  sprite_.Draw(layer);
  caption_->Draw(layer);
}

void cEditBox::Update() {
  if (!g_GuiManager || g_GuiManager->GetFocus() != this) return;
  blinkTimer_ += static_cast<float>(FrameTimer.frameSeconds);
  if (blinkTimer_ > 1.0f) {
    blinkTimer_ -= 1.0f;
    return;
  }
  // The caret shows in the second half of each second.
  ShowText(blinkTimer_ > 0.5f ? text_ + "|" : text_);
}

void cEditBox::OnChar(int character) {
  const int8_t c = static_cast<int8_t>(character);
  if (c < 32 || c == 127) return;
  if (static_cast<int64_t>(text_.size()) >= static_cast<int64_t>(limit_) - 1) return;
  text_.push_back(static_cast<char>(c));
  FireEvent(kEventChanged);
}

void cEditBox::OnKeyDown(int key) {
  if (key != 8 || text_.empty()) return;
  text_.pop_back();
  FireEvent(kEventChanged);
}

bool cEditBox::LoadInstance() {
  LoadCommon(FindInstanceElement());
  return true;
}

// --- cProgressBar ---

cProgressBar::cProgressBar(const std::string& name) : cWidget(name) { free_ = 1; }

cProgressBar::~cProgressBar() = default;

void cProgressBar::SetAlpha(float alpha) {
  for (cSprite& segment : segments_) segment.SetAlpha(alpha);
}

void cProgressBar::SetOrder(uint16_t order) {
  for (cSprite& segment : segments_) segment.item.orderKey = order;
}

void cProgressBar::LoadSource(const std::string& templateName) {
  const TiXmlElement* source = FindTemplate(templateName);
  if (!source) return;
  const char* spr = source->Attribute("spr");
  if (!spr) {
    LogMissingAttribute(templateName, "spr");
    return;
  }
  for (cSprite& segment : segments_) {
    segment.LoadAnimation(spr);
    // Frame 1 shows; an animation of a single frame shows that one.
    segment.animator.frame = segment.animator.frameCount > 1 ? 1 : 0;
  }
  const cPoint& segmentSize = segments_[0].GetSize();
  size_ = cPoint{segmentSize.x * kProgressSegments, segmentSize.y};
  UpdateAbsPos();
}

void cProgressBar::UpdateAbsPos() {
  cWidget::UpdateAbsPos();
  for (int i = 0; i < kProgressSegments; ++i) {
    const float width = segments_[i].GetSize().x;
    segments_[i].SetPosition(cPoint{absPosition_.x + i * width, absPosition_.y});
  }
}

void cProgressBar::Draw(uint32_t layer) {
  for (cSprite& segment : segments_) segment.Draw(layer);
}

bool cProgressBar::LoadInstance() {
  LoadCommon(FindInstanceElement());
  return true;
}

// --- cMultiCursor ---

cMultiCursor::cMultiCursor(const std::string& name) : cWidget(name) {}

cMultiCursor::~cMultiCursor() {
  // The sprite only borrows the shapes.
  sprite_.SetAnimation(nullptr);
  for (cResourceRef* shape : shapes_) {
    shape->ReleaseAnimation();
    delete shape;
  }
}

void cMultiCursor::SetAlpha(float alpha) { sprite_.SetAlpha(alpha); }

void cMultiCursor::SetOrder(uint16_t order) { sprite_.item.orderKey = order; }

void cMultiCursor::LoadSource(const std::string& templateName) {
  const TiXmlElement* source = FindTemplate(templateName);
  if (!source) return;
  for (const TiXmlElement* shape = source->FirstChildElement(); shape; shape = shape->NextSiblingElement()) {
    const char* ani = shape->Attribute("ani");
    cResourceRef* handle = new cResourceRef();
    // A shape without a picture keeps its place, so the shapes after it keep their numbers.
    if (ani) handle->AcquireAnimation(ani);
    else LogMissingAttribute(templateName + "/" + shape->Value(), "ani");
    shapes_.push_back(handle);
    hotSpots_.push_back(cPoint{static_cast<float>(GetXmlDouble(shape, "ox")),
                               static_cast<float>(GetXmlDouble(shape, "oy"))});
  }
  if (!shapes_.empty()) SetCursor(0);
}

void cMultiCursor::SetCursor(uint32_t shape) {
  if (shape >= shapes_.size()) return;
  current_ = shape;
  sprite_.SetAnimation(shapes_[shape]);
  sprite_.SetOrigin(hotSpots_[shape]);
  size_ = sprite_.GetSize();
}

void cMultiCursor::UpdateAbsPos() {
  cWidget::UpdateAbsPos();
  sprite_.SetPosition(absPosition_);
}

void cMultiCursor::Draw(uint32_t layer) { sprite_.Draw(layer); }

void cMultiCursor::Update() { StepAnimation(sprite_); }

bool cMultiCursor::LoadInstance() {
  LoadCommon(FindInstanceElement());
  return true;
}
