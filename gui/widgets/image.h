#pragma once
// A picture, or a plain rectangle in the template's colour, in its form's layer or its own.
#include <cstdint>
#include <string>

#include "graphics/sprite.h"
#include "gui/widget.h"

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
  bool LoadInstance(const TiXmlElement* layout) override;

  cSprite& GetSprite() { return sprite_; }
  float GetColorAlpha() const { return colorAlpha_; }
  bool HasOwnLayer() const { return ownLayer_ != 0; }

 private:
  cSprite sprite_;
  float colorAlpha_ = 1.0f;
  uint8_t ownLayer_ = 0;
};
