#pragma once
// Sprite-based widgets: a picture (or plain rectangle), a one-line text entry, a bar of ten
// segments, and the game's own mouse cursor with several shapes.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/sprite.h"
#include "gui/widgets/label.h"
#include "gui/widget.h"

class cResourceRef;

class cImage : public cWidget {
 public:
  explicit cImage(const std::string& name);
  ~cImage() override;

  void SetAlpha(float alpha) override;
  void SetOrder(uint16_t order) override;
  void LoadSource(const std::string& templateName) override;
  void UpdateAbsPos() override;
  void Draw(uint32_t layer) override;
  void Update() override;
  bool LoadInstance() override;

  cSprite& GetSprite() { return sprite_; }
  float GetColorAlpha() const { return colorAlpha_; }
  bool HasOwnLayer() const { return ownLayer_ != 0; }

 private:
  cSprite sprite_;
  float colorAlpha_ = 1.0f;
  uint8_t ownLayer_ = 0;
};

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
  bool LoadInstance() override;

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

constexpr int kProgressSegments = 10;

class cProgressBar : public cWidget {
 public:
  explicit cProgressBar(const std::string& name);
  ~cProgressBar() override;

  void SetAlpha(float alpha) override;
  void SetOrder(uint16_t order) override;
  void LoadSource(const std::string& templateName) override;
  void UpdateAbsPos() override;
  void Draw(uint32_t layer) override;
  bool LoadInstance() override;

  cSprite& GetSegment(int i) { return segments_[i]; }

 private:
  cSprite segments_[kProgressSegments];
};

class cMultiCursor : public cWidget {
 public:
  explicit cMultiCursor(const std::string& name);
  ~cMultiCursor() override;

  void SetAlpha(float alpha) override;
  void SetOrder(uint16_t order) override;
  void LoadSource(const std::string& templateName) override;
  void UpdateAbsPos() override;
  void Draw(uint32_t layer) override;
  void Update() override;
  bool LoadInstance() override;

  // An index at or beyond the number of shapes is ignored.
  void SetCursor(uint32_t shape);
  uint32_t GetCursor() const { return current_; }
  size_t GetShapeCount() const { return shapes_.size(); }
  const cPoint& GetHotSpot(size_t shape) const { return hotSpots_[shape]; }
  cSprite& GetSprite() { return sprite_; }

 private:
  cSprite sprite_;
  std::vector<cResourceRef*> shapes_;
  std::vector<cPoint> hotSpots_;
  uint32_t current_ = 0;
};
