#pragma once
// A check box whose press area is a circle around its centre.
#include <string>

#include "gui/widgets/checkbox.h"

class cRoundCheckBox : public cCheckBox {
 public:
  explicit cRoundCheckBox(const std::string& name);

  bool OnMouseMove(const cPoint& point) override;
  void OnMouseDown(const cPoint& point, int button) override;
  bool LoadInstance(const TiXmlElement* layout) override;

  bool HitTest(const cPoint& point) const;
  void SetRadius(float radius) { radius_ = radius; }
  float GetRadius() const { return radius_; }

 private:
  float radius_ = 0.0f;
};
