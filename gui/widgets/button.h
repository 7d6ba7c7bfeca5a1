#pragma once
// Clickable widgets whose looks are the frames of one animation, one frame per state, with a
// caption whose colour follows the state: the push button and the square and round check boxes.
#include <cstdint>
#include <string>

#include "graphics/sprite.h"
#include "gui/widgets/label.h"
#include "gui/widget.h"

// Frames of a button's animation.
constexpr int32_t kFrameNormal = 0;
constexpr int32_t kFrameHover = 1;
constexpr int32_t kFramePressed = 2;
constexpr int32_t kFrameDisabled = 3;
// Frames of a check box's animation.
constexpr int32_t kFrameUnchecked = 0;
constexpr int32_t kFrameChecked = 2;

class cButton : public cWidget {
 public:
  explicit cButton(const std::string& name);
  ~cButton() override;

  void SetEnabled(bool enabled) override;
  void SetAlpha(float alpha) override;
  void SetOrder(uint16_t order) override;
  void LoadSource(const std::string& templateName) override;
  void UpdateAbsPos() override;
  void Draw(uint32_t layer) override;
  bool OnMouseMove(const cPoint& point) override;
  void OnMouseDown(const cPoint& point, int button) override;
  void OnMouseUp(const cPoint& point, int button) override;
  bool LoadInstance() override;

  void SetText(const std::string& text);
  cLabel* GetCaption() const { return caption_; }
  cSprite& GetSprite() { return sprite_; }
  int32_t GetFrame() const { return sprite_.animator.frame; }
  bool IsPressed() const { return pressed_ != 0; }
  void SetClickSound(bool on) { clickSound_ = on ? 1 : 0; }

 protected:
  void ShowState(int32_t frame);

  cLabel* caption_;
  cSprite sprite_;
  uint8_t pressed_ = 0;
  uint8_t clickSound_ = 1;
};

class cCheckBox : public cWidget {
 public:
  explicit cCheckBox(const std::string& name);
  ~cCheckBox() override;

  void SetEnabled(bool enabled) override;
  void SetAlpha(float alpha) override;
  void SetOrder(uint16_t order) override;
  void LoadSource(const std::string& templateName) override;
  void UpdateAbsPos() override;
  void Draw(uint32_t layer) override;
  bool OnMouseMove(const cPoint& point) override;
  void OnMouseDown(const cPoint& point, int button) override;
  void OnMouseUp(const cPoint& point, int button) override;
  bool LoadInstance() override;

  void SetText(const std::string& text);
  // No event, no sound.
  void SetChecked(bool checked);
  bool IsChecked() const { return checked_ != 0; }
  bool IsPressed() const { return pressed_ != 0; }
  cLabel* GetCaption() const { return caption_; }
  cSprite& GetSprite() { return sprite_; }
  int32_t GetFrame() const { return sprite_.animator.frame; }

 protected:
  void SetFrame(int32_t frame) { sprite_.animator.frame = frame; }
  // Toggles, plays the check sound and reports the change.
  void Toggle();

  cLabel* caption_;
  cSprite sprite_;
  uint8_t checked_ = 0;
  uint8_t pressed_ = 0;
};

// A check box whose press area is a circle around its centre.
class cRoundCheckBox : public cCheckBox {
 public:
  explicit cRoundCheckBox(const std::string& name);

  bool OnMouseMove(const cPoint& point) override;
  void OnMouseDown(const cPoint& point, int button) override;
  bool LoadInstance() override;

  bool HitTest(const cPoint& point) const;
  void SetRadius(float radius) { radius_ = radius; }
  float GetRadius() const { return radius_; }

 private:
  float radius_ = 0.0f;
};

// Unchecks every check box of a range of check-box pointers.
template <typename It>
void UncheckAll(It first, It last) {
  for (; first != last; ++first)
    if (*first) (*first)->SetChecked(false);
}
