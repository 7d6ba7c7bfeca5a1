/*
 * Gives GUI elements their default behaviour: mostly empty handlers, plus the position, event and
 * loading code that subclasses build on. LoadCommon fills a widget from its layout element and
 * ends in UpdateAbsPos, which adds the parent's absolute position to the local one. FireEvent
 * hands an event to the single callback if the mask admits it.
 */
#include "gui/widget.h"

#include <tinyxml.h>

#include "engine/log.h"

cWidget::cWidget(const std::string& name) : name_(name) {}

cWidget::~cWidget() = default;

void cWidget::SetPosition(const cPoint& position) {
  position_ = position;
  UpdateAbsPos();
}

void cWidget::SetEnabled(bool enabled) { enabled_ = enabled ? 1 : 0; }
void cWidget::SetAlpha(float) {}
void cWidget::SetOrder(uint16_t) {}
void cWidget::LoadSource(const std::string&) {}

void cWidget::UpdateAbsPos() {
  if (parent_) {
    // The parent's absolute position must already be up to date: a parent at 100,50 and a local
    // 20,10 give 120,60.
    const cPoint& base = parent_->GetAbsPosition();
    absPosition_.x = base.x + position_.x;
    absPosition_.y = base.y + position_.y;
  } else {
    absPosition_ = position_;
  }
}

void cWidget::Draw(uint32_t) {}
void cWidget::Update() {}
bool cWidget::OnMouseMove(const cPoint&) { return false; }
void cWidget::OnMouseDown(const cPoint&, int) {}
void cWidget::OnMouseUp(const cPoint&, int) {}
void cWidget::OnKeyDown(int) {}
void cWidget::OnChar(int) {}
bool cWidget::LoadInstance(const TiXmlElement*) { return true; }
void cWidget::Reload(const TiXmlElement*) {}

void cWidget::FireEvent(int code) {
  // The mask filters by bit: a button's default kEventClick (4) drops kEventPress (1), because 4 &
  // 1 is 0.
  if (!callback_ || (eventMask_ & code) == 0) return;
  callback_(this, code);
}

bool cWidget::HitTest(const cPoint& point) const {
  cRect rect{absPosition_.x, absPosition_.y, absPosition_.x + size_.x, absPosition_.y + size_.y};
  return RectContains(rect, point);
}

cPoint cWidget::GetCentre() const {
  return cPoint{absPosition_.x + size_.x * 0.5f, absPosition_.y + size_.y * 0.5f};
}

void cWidget::LoadCommon(const TiXmlElement* element) {
  if (!element) return;
  position_.x = static_cast<float>(GetXmlInt(element, "x"));
  position_.y = static_cast<float>(GetXmlInt(element, "y"));
  // Runs before SetOrder and UpdateAbsPos, so that the parts set up from the template then receive
  // this element's order and place.
  if (const char* src = element->Attribute("src")) LoadSource(src);
  SetOrder(static_cast<uint16_t>(GetXmlInt(element, "z")));
  // An absent attribute leaves the flag as it was, such as the free_ = 1 that a button's
  // constructor sets.
  if (HasXmlAttribute(element, "free")) free_ = GetXmlBool(element, "free") ? 1 : 0;
  if (HasXmlAttribute(element, "visible")) visible_ = GetXmlBool(element, "visible") ? 1 : 0;
  UpdateAbsPos();
}

const TiXmlElement* cWidget::FindInstanceElement(const TiXmlElement* layout) const {
  return FindChildElement(layout, name_);
}

const TiXmlElement* FindChildElement(const TiXmlElement* parent, const std::string& tag) {
  if (!parent) return nullptr;
  return parent->FirstChildElement(tag.c_str());
}

void LogMissingAttribute(const std::string& widget, const char* attribute) {
  LOG_WARNING("GUI: %s has no \"%s\" attribute.", widget.c_str(), attribute);
}

const char* RequiredText(const TiXmlElement* element, const std::string& owner) {
  const char* text = element->Attribute("text");
  if (!text) LogMissingAttribute(owner, "text");
  return text;
}

bool LoadItemTexts(const TiXmlElement* element, const std::string& owner,
                   const std::function<void(const std::string&)>& add) {
  // An element without child elements yields true and add is not called.
  for (const TiXmlElement* item = element->FirstChildElement(); item; item = item->NextSiblingElement()) {
    const char* text = RequiredText(item, owner + "/" + item->Value());
    if (!text) return false;
    add(text);
  }
  return true;
}
