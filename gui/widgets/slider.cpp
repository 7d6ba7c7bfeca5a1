/*
 * Maps a value range onto the travel of a thumb button along a bar. SetValue turns a value into a
 * thumb offset, and dragging turns the offset back into a value. A drag runs from OnMouseDown,
 * which records the starting points, through OnMouseMove to OnMouseUp.
 */
#include "gui/widgets/slider.h"

#include <tinyxml.h>

#include "gui/widgets/look.h"

cSlider::cSlider(const std::string& name) : cWidget(name), thumb_(NewPart<cButton>(this)) {
  thumb_->SetClickSound(false);
  eventMask_ = kEventChanged;
  free_ = 1;
}

cSlider::~cSlider() { delete thumb_; }

void cSlider::SetAlpha(float alpha) { SetLookAlpha(bar_, thumb_, alpha); }

void cSlider::SetOrder(uint16_t order) { SetLookOrder(bar_, thumb_, order); }

void cSlider::LoadSource(const std::string& templateName) {
  const TiXmlElement* source = LoadLook(templateName, "scroll", thumb_, "bar", bar_, size_);
  if (!source) return;
  horizontal_ = GetXmlBool(source, "vert") ? 0 : 1;
  const cPoint& thumbSize = thumb_->GetSize();
  // The travel is the bar less the thumb: a bar of 200 with a thumb of 20 leaves 180.
  length_ = horizontal_ ? size_.x - thumbSize.x : size_.y - thumbSize.y;
  minimum_ = static_cast<float>(GetXmlDouble(source, "min"));
  maximum_ = static_cast<float>(GetXmlDouble(source, "max"));
  value_ = Clamp(value_);
}

float cSlider::Clamp(float value) const {
  if (value < minimum_) value = minimum_;
  if (value > maximum_) value = maximum_;
  return value;
}

float cSlider::OffsetOf(float value) const {
  // An empty range or a thumb as long as the bar leaves the thumb at the start.
  const float range = maximum_ - minimum_;
  if (!(range > 0.0f) || !(length_ > 0.0f)) return 0.0f;
  // For a range of 0 to 100 and a travel of 180, the value 25 lies at offset 45; ValueAt is the
  // inverse.
  return (value - minimum_) / range * length_;
}

float cSlider::ValueAt(float offset) const {
  if (!(length_ > 0.0f)) return minimum_;
  return minimum_ + (maximum_ - minimum_) / length_ * offset;
}

void cSlider::PlaceThumb(float offset) {
  cPoint position = thumb_->GetPosition();
  if (horizontal_) position.x = offset;
  else position.y = offset;
  thumb_->SetPosition(position);
}

void cSlider::SetValue(float value) {
  // While the thumb is held the drag decides the value, so outside changes are ignored.
  if (IsHeld()) return;
  value_ = Clamp(value);
  PlaceThumb(OffsetOf(value_));
}

void cSlider::UpdateAbsPos() {
  cWidget::UpdateAbsPos();
  PlaceLook(absPosition_, bar_, thumb_);
}

void cSlider::Draw(uint32_t layer) { DrawLook(bar_, thumb_, layer); }

void cSlider::Update() { thumb_->Update(); }

bool cSlider::OnMouseMove(const cPoint& point) {
  const bool hover = thumb_->OnMouseMove(point);
  if (IsHeld()) {
    float offset = horizontal_ ? thumbStart_.x + (point.x - dragStart_.x)
                               : thumbStart_.y + (point.y - dragStart_.y);
    // The lower limit comes second, so a thumb longer than its bar, with a negative length_, ends
    // at 0.
    if (offset > length_) offset = length_;
    if (offset < 0.0f) offset = 0.0f;
    PlaceThumb(offset);
    value_ = ValueAt(offset);
    FireEvent(kEventChanged);
  }
  return hover;
}

void cSlider::OnMouseDown(const cPoint& point, int button) {
  if (IsHeld()) return;
  thumb_->OnMouseDown(point, button);
  // The thumb decides whether the press hit it; a press elsewhere on the bar starts no drag.
  if (!IsHeld()) return;
  // Offsets are measured from these two points, so the thumb does not jump to the mouse when
  // grabbed off its corner.
  thumbStart_ = thumb_->GetPosition();
  dragStart_ = point;
  FireEvent(kEventPress);
}

void cSlider::OnMouseUp(const cPoint& point, int button) {
  // Checked before the thumb sees the release, so kEventRelease follows only a real drag.
  if (!IsHeld()) return;
  thumb_->OnMouseUp(point, button);
  FireEvent(kEventRelease);
}

bool cSlider::LoadInstance(const TiXmlElement* layout) {
  LoadCommon(FindInstanceElement(layout));
  return true;
}
