#pragma once
// A bar with a draggable thumb that sets a decimal value between a minimum and a maximum.
#include <cstdint>
#include <string>

#include "graphics/sprite.h"
#include "gui/widgets/button.h"

class cSlider : public cWidget {
 public:
  explicit cSlider(const std::string& name);
  ~cSlider() override;

  void SetAlpha(float alpha) override;
  void SetOrder(uint16_t order) override;
  void LoadSource(const std::string& templateName) override;
  void UpdateAbsPos() override;
  void Draw(uint32_t layer) override;
  void Update() override;
  bool OnMouseMove(const cPoint& point) override;
  void OnMouseDown(const cPoint& point, int button) override;
  void OnMouseUp(const cPoint& point, int button) override;
  bool LoadInstance(const TiXmlElement* layout) override;

  float GetValue() const { return value_; }
  // Ignored while the thumb is held; clamps and moves the thumb; no event.
  void SetValue(float value);
  float GetMinimum() const { return minimum_; }
  float GetMaximum() const { return maximum_; }
  float GetLength() const { return length_; }
  bool IsHorizontal() const { return horizontal_ != 0; }
  bool IsHeld() const { return thumb_->IsPressed(); }
  cButton* GetThumb() const { return thumb_; }
  cSprite& GetBar() { return bar_; }

 private:
  float Clamp(float value) const;
  // The thumb's travel along the axis for a value, and back.
  float OffsetOf(float value) const;
  float ValueAt(float offset) const;
  void PlaceThumb(float offset);

  cSprite bar_;
  cButton* thumb_;
  uint8_t horizontal_ = 0;
  cPoint dragStart_;
  cPoint thumbStart_;
  float length_ = 0.0f;
  float value_ = 0.0f;
  float maximum_ = 1.0f;
  float minimum_ = 0.0f;
};
