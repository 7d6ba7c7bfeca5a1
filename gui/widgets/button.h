/*
 * Declares a button that owns a caption label and embeds a sprite, and whose overrides pass alpha,
 * order, placement and drawing on to both so that they stay together.
 */
#pragma once
// A push button whose looks are the frames of one animation, one frame per state, with a
// caption whose colour follows the state.
#include <cstdint>
#include <string>

#include "graphics/sprite.h"
#include "gui/widgets/label.h"
#include "gui/widgets/look.h"
#include "gui/widget.h"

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
  bool LoadInstance(const TiXmlElement* layout) override;

  void SetText(const std::string& text);
  cLabel* GetCaption() const { return caption_; }
  cSprite& GetSprite() { return sprite_; }
  int32_t GetFrame() const { return sprite_.animator.frame; }
  bool IsPressed() const { return pressed_ != 0; }
  void SetClickSound(bool on) { clickSound_ = on ? 1 : 0; }

 protected:
  void ShowState(int32_t frame);

  // Created by the constructor and deleted by the destructor; cWidget's deleted copy operations
  // keep two buttons from sharing one.
  cLabel* caption_;
  cSprite sprite_;
  // Set by a press inside the rectangle, cleared by a release or by disabling.
  uint8_t pressed_ = 0;
  // Governs the click sound alone; the hover sound ignores it.
  uint8_t clickSound_ = 1;
};
