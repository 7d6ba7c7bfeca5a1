#pragma once
// A square check box: an animation with an unchecked, a hover and a checked frame, and a
// caption beside, over or before the box.
#include <cstdint>
#include <string>

#include "graphics/sprite.h"
#include "gui/widgets/label.h"
#include "gui/widgets/look.h"
#include "gui/widget.h"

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
  bool LoadInstance(const TiXmlElement* layout) override;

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

// Unchecks every check box of a range of check-box pointers.
template <typename It>
void UncheckAll(It first, It last) {
  for (; first != last; ++first)
    if (*first) (*first)->SetChecked(false);
}
