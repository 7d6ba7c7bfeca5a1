/*
 * Narrows a check box to a circle: hover and press both go through HitTest, with the radius from
 * the layout.
 */
#include "gui/widgets/roundcheckbox.h"

cRoundCheckBox::cRoundCheckBox(const std::string& name) : cCheckBox(name) {}

bool cRoundCheckBox::HitTest(const cPoint& point) const {
  const cPoint centre = GetCentre();
  return PointInCircle(cCircle{centre.x, centre.y, radius_}, point);
}

bool cRoundCheckBox::OnMouseMove(const cPoint& point) {
  const bool inside = HitTest(point);
  // A checked box keeps its frame under the mouse; only an unchecked one shows hover.
  if (!checked_) SetFrame(inside ? kFrameHover : kFrameUnchecked);
  return inside;
}

void cRoundCheckBox::OnMouseDown(const cPoint& point, int) {
  if (HitTest(point)) Toggle();
}

bool cRoundCheckBox::LoadInstance(const TiXmlElement* layout) {
  if (!cCheckBox::LoadInstance(layout)) return false;
  radius_ = static_cast<float>(GetXmlDouble(FindInstanceElement(layout), "radius"));
  return true;
}
