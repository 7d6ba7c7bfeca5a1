#include "gui/widget.h"

#include <strings.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <tinyxml.h>

#include "engine/log.h"
#include "gui/guimanager.h"
#include "platform/runtime.h"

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
bool cWidget::LoadInstance() { return true; }
void cWidget::Reload() {}

void cWidget::FireEvent(int code) {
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
  if (const char* src = element->Attribute("src")) LoadSource(src);
  SetOrder(static_cast<uint16_t>(GetXmlInt(element, "z")));
  if (HasXmlAttribute(element, "free")) free_ = GetXmlBool(element, "free") ? 1 : 0;
  if (HasXmlAttribute(element, "visible")) visible_ = GetXmlBool(element, "visible") ? 1 : 0;
  UpdateAbsPos();
}

const TiXmlElement* cWidget::FindInstanceElement() const {
  if (!g_GuiManager) return nullptr;
  return FindChildElement(g_GuiManager->GetBuildElement(), name_);
}

bool GetXmlBool(const TiXmlElement* element, const char* attribute) {
  if (!element) return false;
  const char* text = element->Attribute(attribute);
  return text && strcasecmp(text, "true") == 0;
}

double GetXmlDouble(const TiXmlElement* element, const char* attribute) {
  if (!element) return 0.0;
  const char* text = element->Attribute(attribute);
  if (!text) return 0.0;
  // strtod would also take hexadecimal; only decimal numbers count here, so "0x10" reads as 0.
  const char* digits = text;
  while (std::isspace(static_cast<unsigned char>(*digits))) ++digits;
  if (*digits == '+' || *digits == '-') ++digits;
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return 0.0;
  char* end = nullptr;
  double value = std::strtod(text, &end);
  // Infinities and NaN would only poison sizes and positions further on.
  if (end == text || !std::isfinite(value)) return 0.0;
  return value;
}

uint32_t GetXmlColor(const TiXmlElement* element, const char* attribute) {
  if (!element) return 0;
  const char* text = element->Attribute(attribute);
  if (!text) return 0;
  const size_t length = std::strlen(text);
  uint32_t result = 0;
  // Only the last eight digits fit into 32 bits; anything before them is ignored.
  for (size_t n = 0; n < length && n < 8; ++n) {
    int c = static_cast<unsigned char>(text[length - 1 - n]);
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    const int digit = c >= 'a' ? c - 87 : c - '0';
    result |= static_cast<uint32_t>(digit) << (4 * n);
  }
  return result;
}

int GetXmlInt(const TiXmlElement* element, const char* attribute, int fallback) {
  if (!element) return fallback;
  int value = 0;
  if (!platform::ParseInt(element->Attribute(attribute), value)) return fallback;
  return value;
}

bool HasXmlAttribute(const TiXmlElement* element, const char* attribute) {
  return element && element->Attribute(attribute) != nullptr;
}

const TiXmlElement* FindChildElement(const TiXmlElement* parent, const std::string& tag) {
  if (!parent) return nullptr;
  return parent->FirstChildElement(tag.c_str());
}

const TiXmlElement* FindTemplate(const std::string& name) {
  if (!g_GuiManager || name.empty()) return nullptr;
  return FindChildElement(g_GuiManager->GetSourcesRoot(), name);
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
  for (const TiXmlElement* item = element->FirstChildElement(); item; item = item->NextSiblingElement()) {
    const char* text = RequiredText(item, owner + "/" + item->Value());
    if (!text) return false;
    add(text);
  }
  return true;
}
