#pragma once
// A one-line text entry with a blinking caret; the newest box has the keyboard focus.
#include <cstdint>
#include <string>

#include "graphics/sprite.h"
#include "gui/widgets/label.h"
#include "gui/widget.h"

class cEditBox : public cWidget {
 public:
  // Takes the keyboard focus.
  explicit cEditBox(const std::string& name);
  // Gives the focus up, whichever widget has it.
  ~cEditBox() override;

  void SetAlpha(float alpha) override;
  void SetOrder(uint16_t order) override;
  void LoadSource(const std::string& templateName) override;
  void UpdateAbsPos() override;
  void Draw(uint32_t layer) override;
  void Update() override;
  void OnKeyDown(int key) override;
  void OnChar(int character) override;
  bool LoadInstance(const TiXmlElement* layout) override;

  void ShowText(const std::string& text);
  // Empties the text; no event.
  void Clear() { text_.clear(); }
  const std::string& GetText() const { return text_; }
  // The most characters the box takes.
  int32_t GetMaxChars() const { return limit_ - 1; }
  cLabel* GetCaption() const { return caption_; }
  float GetBlinkTimer() const { return blinkTimer_; }

 private:
  cSprite sprite_;
  cLabel* caption_;
  float blinkTimer_ = 0.0f;
  std::string text_;
  int32_t limit_ = 8;
  float textX_ = 0.0f;
};
