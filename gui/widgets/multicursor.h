#pragma once
// The game's own mouse cursor: several shapes, each an animation with its hot spot.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/sprite.h"
#include "gui/widget.h"

class cResourceRef;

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
  bool LoadInstance(const TiXmlElement* layout) override;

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
