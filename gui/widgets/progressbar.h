/*
 * Declares a bar that holds its segments by value in a fixed array, so they live exactly as long
 * as the bar.
 */
#pragma once
// A bar of ten segments of one animation.
#include <cstdint>
#include <string>

#include "graphics/sprite.h"
#include "gui/widget.h"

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
  bool LoadInstance(const TiXmlElement* layout) override;

  // The index is not checked: it must be from 0 to 9.
  cSprite& GetSegment(int i) { return segments_[i]; }

 private:
  cSprite segments_[kProgressSegments];
};
