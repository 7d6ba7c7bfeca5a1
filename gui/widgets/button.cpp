#include "gui/widgets/button.h"

#include <cmath>

#include <tinyxml.h>

#include "gui/guimanager.h"

namespace {

// The disabled frame, or the first one when the animation has no disabled frame.
int32_t DisabledFrame(const cSprite& sprite) {
  return sprite.animator.frameCount < 4 ? kFrameNormal : kFrameDisabled;
}

cLabel* NewCaption(cWidget* owner) {
  cLabel* caption = new cLabel("");
  caption->SetFree(false);
  caption->SetParent(owner);
  return caption;
}

// The caption template and the state animation of a button or check box template.
void LoadLook(const std::string& templateName, cLabel* caption, cSprite& sprite, cPoint& size) {
  const TiXmlElement* source = FindTemplate(templateName);
  if (!source) return;
  if (const char* label = source->Attribute("label")) caption->LoadSource(label);
  else LogMissingAttribute(templateName, "label");
  if (const char* spr = source->Attribute("spr")) {
    sprite.Load(spr);
    size = sprite.GetSize();
  } else {
    LogMissingAttribute(templateName, "spr");
  }
}

// The state sprite and the caption fade, sort and move together.
void SetLookAlpha(cSprite& sprite, cLabel* caption, float alpha) {
  sprite.SetAlpha(alpha);
  caption->SetAlpha(alpha);
}

void SetLookOrder(cSprite& sprite, cLabel* caption, uint16_t order) {
  sprite.item.orderKey = order;
  caption->SetOrder(order);
}

void PlaceLook(const cPoint& absPosition, cSprite& sprite, cLabel* caption) {
  caption->UpdateAbsPos();
  sprite.SetPosition(absPosition);
}

}  // namespace

// --- cButton ---

cButton::cButton(const std::string& name) : cWidget(name), caption_(NewCaption(this)) {
  eventMask_ = kEventClick;
  free_ = 1;
}

cButton::~cButton() { delete caption_; }

void cButton::ShowState(int32_t frame) {
  sprite_.animator.frame = frame;
  caption_->SetState(static_cast<uint8_t>(frame));
}

void cButton::SetEnabled(bool enabled) {
  cWidget::SetEnabled(enabled);
  caption_->SetEnabled(enabled);
  if (!enabled) {
    // A press cut short by disabling must not survive into the next enable.
    pressed_ = 0;
    sprite_.animator.frame = DisabledFrame(sprite_);
    caption_->SetState(kFrameDisabled);
    return;
  }
  const bool over = g_GuiManager && HitTest(g_GuiManager->GetLastMouse());
  ShowState(over ? kFrameHover : kFrameNormal);
}

void cButton::SetAlpha(float alpha) { SetLookAlpha(sprite_, caption_, alpha); }

void cButton::SetOrder(uint16_t order) { SetLookOrder(sprite_, caption_, order); }

void cButton::LoadSource(const std::string& templateName) {
  LoadLook(templateName, caption_, sprite_, size_);
  caption_->SetAlignment(1);
}

void cButton::UpdateAbsPos() {
  cWidget::UpdateAbsPos();
  PlaceLook(absPosition_, sprite_, caption_);
}

void cButton::Draw(uint32_t layer) {
  sprite_.Draw(layer);
  caption_->Draw(layer);
}

bool cButton::OnMouseMove(const cPoint& point) {
  const bool inside = HitTest(point);
  if (!inside) {
    ShowState(pressed_ ? kFrameHover : kFrameNormal);
  } else if (pressed_) {
    ShowState(kFramePressed);
  } else {
    // The mouse has just entered.
    if (sprite_.animator.frame != kFrameHover && g_GuiManager) g_GuiManager->PlayHoverSound();
    ShowState(kFrameHover);
  }
  return inside;
}

void cButton::OnMouseDown(const cPoint& point, int) {
  if (!HitTest(point)) return;
  pressed_ = 1;
  ShowState(kFramePressed);
  FireEvent(kEventPress);
}

void cButton::OnMouseUp(const cPoint& point, int) {
  if (!pressed_) return;
  if (!HitTest(point)) {
    ShowState(kFrameNormal);
    pressed_ = 0;
    return;
  }
  ShowState(kFrameHover);
  if (!g_GuiManager || !g_GuiManager->IsRightButtonHeld()) {
    if (clickSound_ && g_GuiManager) g_GuiManager->PlayClickSound();
    FireEvent(kEventClick);
  }
  pressed_ = 0;
}

bool cButton::LoadInstance() {
  const TiXmlElement* element = FindInstanceElement();
  if (!element) return true;
  LoadCommon(element);
  const char* text = RequiredText(element, name_);
  if (!text) return false;
  SetText(text);
  return true;
}

void cButton::SetText(const std::string& text) {
  caption_->SetText(text);
  caption_->SetPosition(cPoint{std::trunc(size_.x * 0.5f), CaptionY(caption_, size_.y)});
}

// --- cCheckBox ---

cCheckBox::cCheckBox(const std::string& name) : cWidget(name), caption_(NewCaption(this)) {
  eventMask_ = kEventChanged;
  free_ = 1;
}

cCheckBox::~cCheckBox() { delete caption_; }

void cCheckBox::SetEnabled(bool enabled) {
  cWidget::SetEnabled(enabled);
  caption_->SetEnabled(enabled);
  if (enabled) SetFrame(checked_ ? kFrameChecked : kFrameUnchecked);
  else SetFrame(DisabledFrame(sprite_));
}

void cCheckBox::SetAlpha(float alpha) { SetLookAlpha(sprite_, caption_, alpha); }

void cCheckBox::SetOrder(uint16_t order) { SetLookOrder(sprite_, caption_, order); }

void cCheckBox::LoadSource(const std::string& templateName) {
  LoadLook(templateName, caption_, sprite_, size_);
}

void cCheckBox::UpdateAbsPos() {
  cWidget::UpdateAbsPos();
  PlaceLook(absPosition_, sprite_, caption_);
}

void cCheckBox::Draw(uint32_t layer) {
  // Without a disabled frame the box itself disappears while disabled.
  if (IsEnabled() || sprite_.animator.frameCount >= 4) sprite_.Draw(layer);
  caption_->Draw(layer);
}

bool cCheckBox::OnMouseMove(const cPoint& point) {
  const bool inside = HitTest(point);
  if (!checked_) SetFrame(inside ? kFrameHover : kFrameUnchecked);
  if (pressed_) caption_->SetState(inside ? 2 : 1);
  else caption_->SetState(inside ? 1 : 0);
  return inside;
}

void cCheckBox::Toggle() {
  checked_ = checked_ ? 0 : 1;
  SetFrame(checked_ ? kFrameChecked : kFrameUnchecked);
  if (g_GuiManager) g_GuiManager->PlayCheckSound();
  FireEvent(kEventChanged);
}

void cCheckBox::OnMouseDown(const cPoint& point, int) {
  if (!HitTest(point)) return;
  Toggle();
  pressed_ = 1;
  caption_->SetState(2);
}

void cCheckBox::OnMouseUp(const cPoint& point, int) {
  pressed_ = 0;
  const bool inside = HitTest(point);
  caption_->SetState(inside ? 1 : 0);
  if (!checked_) SetFrame(inside ? kFrameHover : kFrameUnchecked);
}

bool cCheckBox::LoadInstance() {
  const TiXmlElement* element = FindInstanceElement();
  if (!element) return true;
  LoadCommon(element);
  caption_->SetAlignment(static_cast<uint8_t>(GetXmlInt(element, "align")));
  const char* text = RequiredText(element, name_);
  if (!text) return false;
  SetText(text);
  return true;
}

void cCheckBox::SetText(const std::string& text) {
  caption_->SetText(text);
  float x = 0.0f;
  switch (caption_->GetAlignment()) {
    case 0: x = std::trunc(size_.x); break;
    case 1: x = std::trunc(std::trunc(size_.x) / 2.0f); break;
    default: x = 0.0f; break;  // 2: the text ends at the box's left edge
  }
  caption_->SetPosition(cPoint{x, CaptionY(caption_, size_.y)});
}

void cCheckBox::SetChecked(bool checked) {
  checked_ = checked ? 1 : 0;
  SetFrame(checked_ ? kFrameChecked : kFrameUnchecked);
}

// --- cRoundCheckBox ---

cRoundCheckBox::cRoundCheckBox(const std::string& name) : cCheckBox(name) {}

bool cRoundCheckBox::HitTest(const cPoint& point) const {
  const cPoint centre = GetCentre();
  return PointInCircle(cCircle{centre.x, centre.y, radius_}, point);
}

bool cRoundCheckBox::OnMouseMove(const cPoint& point) {
  const bool inside = HitTest(point);
  if (!checked_) SetFrame(inside ? kFrameHover : kFrameUnchecked);
  return inside;
}

void cRoundCheckBox::OnMouseDown(const cPoint& point, int) {
  if (HitTest(point)) Toggle();
}

bool cRoundCheckBox::LoadInstance() {
  if (!cCheckBox::LoadInstance()) return false;
  radius_ = static_cast<float>(GetXmlDouble(FindInstanceElement(), "radius"));
  return true;
}
