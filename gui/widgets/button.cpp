/*
 * Runs a push button as a small state machine over pressed_ and the mouse position, with the state
 * shown as one frame number given to both sprite and caption. A press inside arms the button,
 * moves change its look, and a release inside can fire the click while one outside cancels it.
 * SetText places the caption from size_, so the template has to be loaded first.
 */
#include "gui/widgets/button.h"

#include <cmath>

#include <tinyxml.h>

#include "gui/guimanager.h"

cButton::cButton(const std::string& name) : cWidget(name), caption_(NewPart<cLabel>(this)) {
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
  // Enabling brings no mouse event with it, so the last known position decides whether the button
  // comes back hovered.
  const bool over = g_GuiManager && HitTest(g_GuiManager->GetLastMouse());
  ShowState(over ? kFrameHover : kFrameNormal);
}

void cButton::SetAlpha(float alpha) { SetLookAlpha(sprite_, caption_, alpha); }

void cButton::SetOrder(uint16_t order) { SetLookOrder(sprite_, caption_, order); }

void cButton::LoadSource(const std::string& templateName) {
  LoadLook(templateName, "label", caption_, "spr", sprite_, size_);
  caption_->SetAlignment(1);
}

void cButton::UpdateAbsPos() {
  cWidget::UpdateAbsPos();
  PlaceLook(absPosition_, sprite_, caption_);
}

void cButton::Draw(uint32_t layer) { DrawLook(sprite_, caption_, layer); }

bool cButton::OnMouseMove(const cPoint& point) {
  const bool inside = HitTest(point);
  if (!inside) {
    // A held button keeps the hover look while the mouse is outside, because the press is still
    // armed: coming back and releasing inside clicks.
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
  // The manager clears the right-button flag after its forms have handled the release, so
  // releasing the right button finds it still set and fires no click. A left release clicks unless
  // the right button is held.
  if (!g_GuiManager || !g_GuiManager->IsRightButtonHeld()) {
    if (clickSound_ && g_GuiManager) g_GuiManager->PlayClickSound();
    FireEvent(kEventClick);
  }
  pressed_ = 0;
}

bool cButton::LoadInstance(const TiXmlElement* layout) {
  const TiXmlElement* element = FindInstanceElement(layout);
  if (!element) return true;
  LoadCommon(element);
  const char* text = RequiredText(element, name_);
  if (!text) return false;
  SetText(text);
  return true;
}

void cButton::SetText(const std::string& text) {
  caption_->SetText(text);
  // Truncation keeps x on a whole number: a width of 75 gives 37, not 37.5.
  caption_->SetPosition(cPoint{std::trunc(size_.x * 0.5f), CaptionY(caption_, size_.y)});
}
