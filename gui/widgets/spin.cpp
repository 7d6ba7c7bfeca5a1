/*
 * Runs a text chooser built from two step buttons and a caption. A press comes in through the
 * buttons' static callbacks to Step; SetIndex clamps the index and refreshes buttons and caption;
 * a change fires the event and starts the repeat that Update carries on. Mouse, draw and update
 * calls are handed down to the parts. The buttons must be loaded before SetWidth, which places
 * them by their size.
 */
#include "gui/widgets/spin.h"

#include <cmath>

#include <tinyxml.h>

#include "engine/timer.h"
#include "gui/guimanager.h"

namespace {
cButton* NewStepButton(cWidget* owner, WidgetCallback callback) {
  cButton* button = NewPart<cButton>(owner);
  button->SetEventMask(kEventPress);
  button->SetCallback(callback);
  return button;
}
}  // namespace

cSpin::cSpin(const std::string& name)
    : cWidget(name),
      prev_(NewStepButton(this, &cSpin::OnPrevButton)),
      next_(NewStepButton(this, &cSpin::OnNextButton)),
      caption_(NewPart<cLabel>(this)) {
  eventMask_ = kEventChanged;
  free_ = 1;
}

cSpin::~cSpin() {
  delete prev_;
  delete next_;
  delete caption_;
}

void cSpin::SetAlpha(float alpha) {
  prev_->SetAlpha(alpha);
  next_->SetAlpha(alpha);
  caption_->SetAlpha(alpha);
}

void cSpin::SetOrder(uint16_t order) {
  next_->SetOrder(order);
  prev_->SetOrder(order);
  caption_->SetOrder(order);
}

void cSpin::LoadSource(const std::string& templateName) {
  const TiXmlElement* source = FindTemplate(templateName);
  if (!source) return;
  const char* next = source->Attribute("next");
  const char* prev = source->Attribute("prev");
  const char* label = source->Attribute("label");
  if (next) next_->LoadSource(next);
  else LogMissingAttribute(templateName, "next");
  if (prev) prev_->LoadSource(prev);
  else LogMissingAttribute(templateName, "prev");
  if (label) caption_->LoadSource(label);
  else LogMissingAttribute(templateName, "label");
  caption_->SetAlignment(1);
  horizontal_ = GetXmlBool(source, "vert") ? 0 : 1;
  // Comes after the parts are loaded, because the size of next_ decides both where it goes and how
  // thick the spin is.
  SetWidth(static_cast<float>(GetXmlDouble(source, "width")));
}

void cSpin::SetWidth(float width) {
  const cPoint& nextSize = next_->GetSize();
  if (horizontal_) {
    // A width of 200 and a button 20 wide put next_ at x = 180, flush with the far end.
    next_->SetPosition(cPoint{width - nextSize.x, 0.0f});
    size_ = cPoint{width, nextSize.y};
  } else {
    next_->SetPosition(cPoint{0.0f, width - nextSize.y});
    size_ = cPoint{nextSize.x, width};
  }
  prev_->SetPosition(cPoint{0.0f, 0.0f});
  PlaceCaption();
}

void cSpin::PlaceCaption() {
  // Truncated to a whole coordinate: a width of 75 gives 37.
  caption_->SetPosition(cPoint{std::trunc(size_.x * 0.5f), CaptionY(caption_, size_.y)});
}

void cSpin::UpdateAbsPos() {
  cWidget::UpdateAbsPos();
  next_->UpdateAbsPos();
  prev_->UpdateAbsPos();
  caption_->UpdateAbsPos();
}

void cSpin::Draw(uint32_t layer) {
  next_->Draw(layer);
  prev_->Draw(layer);
  caption_->Draw(layer);
}

bool cSpin::LoadInstance(const TiXmlElement* layout) {
  const TiXmlElement* element = FindInstanceElement(layout);
  if (!element) return true;
  LoadCommon(element);
  if (!LoadItemTexts(element, name_, [this](const std::string& text) { AddItem(text); })) return false;
  // The index of a new spin is 0 already, so this call matters for its side effects: the first
  // text appears and the buttons get their states.
  if (!items_.empty()) SetIndex(0);
  return true;
}

void cSpin::StopRepeat() {
  repeating_ = 0;
  repeatTimer_ = 0;
}

// Reaching either end turns off the button that leads past it and ends the repeat. With 3 items,
// SetIndex(5) gives 2: next_ goes off and prev_ stays on. A lone item turns both off.
bool cSpin::SetIndex(int32_t index) {
  const int32_t before = index_;
  const int32_t count = GetCount();
  const int32_t last = count > 0 ? count - 1 : 0;
  index_ = index < 0 ? 0 : (index > last ? last : index);
  if (index_ == 0) {
    prev_->SetEnabled(false);
    StopRepeat();
  } else {
    prev_->SetEnabled(true);
  }
  if (index_ == count - 1) {
    next_->SetEnabled(false);
    StopRepeat();
  } else {
    next_->SetEnabled(true);
  }
  if (count > 0) {
    caption_->SetText(items_[static_cast<size_t>(index_)]);
    PlaceCaption();
  }
  return index_ != before;
}

void cSpin::SetCount(int32_t count) {
  if (count < 0) count = 0;
  items_.resize(static_cast<size_t>(count));
  // Going from 8 items to 5 moves index 7 to 4. Caption and buttons follow at the next SetIndex.
  if (index_ >= count) index_ = count - 1;
}

void cSpin::Step(bool forward) {
  // Presses made while the right button is held are not steps.
  if (g_GuiManager && g_GuiManager->IsRightButtonHeld()) return;
  // A step swallowed by the clamp fires no event and starts no repeat.
  if (!SetIndex(index_ + (forward ? 1 : -1))) return;
  FireEvent(kEventChanged);
  repeating_ = 1;
  repeatForward_ = forward ? 1 : 0;
}

void cSpin::OnPrevButton(cWidget* sender, int) {
  // Being static, the callback finds its spin as the sender's parent; with any other kind of
  // parent the press does nothing.
  if (cSpin* spin = sender ? dynamic_cast<cSpin*>(sender->GetParent()) : nullptr) spin->Step(false);
}

void cSpin::OnNextButton(cWidget* sender, int) {
  if (cSpin* spin = sender ? dynamic_cast<cSpin*>(sender->GetParent()) : nullptr) spin->Step(true);
}

void cSpin::Update() {
  next_->Update();
  prev_->Update();
  caption_->Update();
  if (!repeating_) return;
  // A negative frame time cast to unsigned would turn huge and set off a long run of steps.
  if (FrameTimer.frameMs > 0) repeatTimer_ += static_cast<uint32_t>(FrameTimer.frameMs);
  // Taking off 250 instead of clearing leaves 1000 of 1250, so the next step is 250 ms away. A
  // long frame that brings the timer to 1600 makes two steps and leaves 1100. The flag is tested
  // every round because SetIndex clears it at an end.
  while (repeating_ && repeatTimer_ >= kSpinRepeatDelayMs) {
    repeatTimer_ -= kSpinRepeatIntervalMs;
    if (SetIndex(index_ + (repeatForward_ ? 1 : -1))) FireEvent(kEventChanged);
  }
}

bool cSpin::OnMouseMove(const cPoint& point) {
  // Both enabled buttons get the move even when the first reports a hit, and the caption's answer
  // does not count.
  bool hover = false;
  if (next_->IsEnabled() && next_->OnMouseMove(point)) hover = true;
  if (prev_->IsEnabled() && prev_->OnMouseMove(point)) hover = true;
  caption_->OnMouseMove(point);
  return hover;
}

void cSpin::OnMouseDown(const cPoint& point, int button) {
  if (next_->IsEnabled()) next_->OnMouseDown(point, button);
  if (prev_->IsEnabled()) prev_->OnMouseDown(point, button);
  caption_->OnMouseDown(point, button);
}

void cSpin::OnMouseUp(const cPoint& point, int button) {
  if (next_->IsEnabled()) next_->OnMouseUp(point, button);
  if (prev_->IsEnabled()) prev_->OnMouseUp(point, button);
  caption_->OnMouseUp(point, button);
  StopRepeat();
}
