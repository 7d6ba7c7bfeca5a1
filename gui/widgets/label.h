#pragma once
// One text in a bitmap font, with a colour per state (normal, hover, pressed, disabled).
// A widget of its own and the caption of every compound widget.
#include <cstdint>
#include <string>

#include "gui/widget.h"

class cText;

class cLabel : public cWidget {
 public:
  explicit cLabel(const std::string& name);
  ~cLabel() override;

  void SetEnabled(bool enabled) override;
  void SetAlpha(float alpha) override;
  void SetOrder(uint16_t order) override;
  void LoadSource(const std::string& templateName) override;
  void Draw(uint32_t layer) override;
  bool LoadInstance(const TiXmlElement* layout) override;

  void SetText(const std::string& text);
  const std::string& GetText() const { return text_; }
  void SetColor(uint32_t color) { color_ = color; }
  uint32_t GetColor() const { return color_; }
  void SetShadowColor(uint32_t color) { shadowColor_ = color; }
  uint32_t GetShadowColor() const { return shadowColor_; }
  uint32_t GetStateColor(int state) const { return colors_[state & 3]; }
  // 0 normal, 1 hover, 2 pressed, 3 disabled.
  void SetState(uint8_t state);
  uint8_t GetState() const { return state_; }
  float GetAlpha() const { return alpha_; }
  // 0 left, 1 centred, 2 right, about the label's x.
  void SetAlignment(uint8_t alignment);
  uint8_t GetAlignment() const;
  float GetLineHeight() const;
  float GetKy() const { return ky_; }
  int GetCapacity() const { return capacity_; }
  cText* GetTextObject() const { return textObject_; }

 private:
  cText* textObject_;
  std::string text_;
  int32_t capacity_ = 0;
  float alpha_ = 1.0f;
  uint32_t color_ = 0;
  uint32_t shadowColor_ = 0;
  uint32_t colors_[4] = {0, 0, 0, 0};
  uint8_t state_ = 0;
  float ky_ = 0.0f;
};

// The caption y of a widget of that height: the label's line height x its ky + half the height.
float CaptionY(const cLabel* caption, float height);
