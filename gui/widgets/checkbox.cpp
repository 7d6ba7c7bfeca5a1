/*
 * Keeps a checked flag and mirrors it in the sprite's frame, while the caption's state follows
 * hovering and pressing. The flag flips on mouse down, through Toggle, which also plays the sound
 * and fires the event. SetChecked changes flag and frame silently, so UncheckAll can clear a group
 * without setting off callbacks. LoadInstance sets the alignment before the text because SetText
 * positions the caption by it.
 */
#include "gui/widgets/checkbox.h"

#include <cmath>

#include <tinyxml.h>

#include "gui/guimanager.h"

cCheckBox::cCheckBox(const std::string& name) : cWidget(name), caption_(NewPart<cLabel>(this)) {
  eventMask_ = kEventChanged;
  free_ = 1;
}

cCheckBox::~cCheckBox() { delete caption_; }

void cCheckBox::SetEnabled(bool enabled) {
  cWidget::SetEnabled(enabled);
  caption_->SetEnabled(enabled);
  // Disabling leaves checked_ alone, so a checked box gets its checked frame back here.
  if (enabled) SetFrame(checked_ ? kFrameChecked : kFrameUnchecked);
  else SetFrame(DisabledFrame(sprite_));
}

void cCheckBox::SetAlpha(float alpha) { SetLookAlpha(sprite_, caption_, alpha); }

void cCheckBox::SetOrder(uint16_t order) { SetLookOrder(sprite_, caption_, order); }

void cCheckBox::LoadSource(const std::string& templateName) {
  LoadLook(templateName, "label", caption_, "spr", sprite_, size_);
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
  // Hovering shows on an unchecked box only; a checked one must keep its frame, or it would look
  // unchecked under the mouse.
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
  // Set after Toggle, so the callback of a first press still reads IsPressed() as false.
  pressed_ = 1;
  caption_->SetState(2);
}

void cCheckBox::OnMouseUp(const cPoint& point, int) {
  // Cleared wherever the release lands: the toggle has already happened, so leaving the box
  // cancels nothing.
  pressed_ = 0;
  const bool inside = HitTest(point);
  caption_->SetState(inside ? 1 : 0);
  if (!checked_) SetFrame(inside ? kFrameHover : kFrameUnchecked);
}

bool cCheckBox::LoadInstance(const TiXmlElement* layout) {
  const TiXmlElement* element = FindInstanceElement(layout);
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
  // For a box 25 wide, alignment 0 puts the caption's x at 25, the box's right edge, and alignment
  // 1 puts it at 12, the truncated middle.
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
