/*
 * Keeps a text, its fade and its colours, and turns them into glyphs only when drawn. LoadSource
 * prepares the text object with font, capacity and state colours; LoadInstance then takes the text
 * and alignment from the layout. State and enabled changes merely pick color_ from the four state
 * colours, and Draw prints the text afresh with whatever is current.
 */
#include "gui/widgets/label.h"

#include <cmath>

#include <tinyxml.h>

#include "engine/color.h"
#include "engine/log.h"
#include "graphics/font.h"
#include "gui/guimanager.h"

cLabel::cLabel(const std::string& name) : cWidget(name), textObject_(new cText()) { free_ = 1; }

cLabel::~cLabel() { delete textObject_; }

void cLabel::SetText(const std::string& text) {
  // The capacity only grows here: a text of 12 characters raises a capacity of 8 to 12, and a
  // later text of 3 leaves it at 12.
  if (static_cast<int64_t>(text.size()) > capacity_) {
    textObject_->SetCapacity(static_cast<uint32_t>(text.size()));
    capacity_ = static_cast<int32_t>(text.size());
  }
  text_ = text;
  size_ = cPoint{10.0f, 10.0f};
}

void cLabel::SetState(uint8_t state) {
  // Stored even while disabled, so that SetEnabled(true) can show the colour of the latest state.
  state_ = state;
  if (IsEnabled()) color_ = colors_[state_ & 3];
}

void cLabel::SetEnabled(bool enabled) {
  cWidget::SetEnabled(enabled);
  color_ = enabled ? colors_[state_ & 3] : colors_[3];
}

void cLabel::SetAlpha(float alpha) { alpha_ = alpha; }

void cLabel::SetOrder(uint16_t order) { textObject_->item.orderKey = order; }

void cLabel::SetAlignment(uint8_t alignment) { textObject_->alignment = alignment; }

uint8_t cLabel::GetAlignment() const { return textObject_->alignment; }

float cLabel::GetLineHeight() const {
  const cFont* font = textObject_->GetFont();
  return font ? font->lineHeight : 0.0f;
}

void cLabel::LoadSource(const std::string& templateName) {
  const TiXmlElement* source = FindTemplate(templateName);
  if (!source) return;
  capacity_ = GetXmlInt(source, "lenght");
  // One text is one render item: its glyphs (and their shadows) must fit its vertex count.
  if (capacity_ < 0) capacity_ = 0;
  // Half the maximum, because shadows double the count passed to Init: a capacity of 40 asks for
  // 80. The limit holds without shadows too.
  if (capacity_ > static_cast<int32_t>(kMaxTextGlyphs) / 2) capacity_ = static_cast<int32_t>(kMaxTextGlyphs) / 2;
  const bool shadows = GetXmlBool(source, "shadows");
  const char* fontName = source->Attribute("font");
  if (!fontName) LogMissingAttribute(templateName, "font");
  cFont* font = fontName && g_FontManager ? g_FontManager->Find(fontName) : nullptr;
  if (fontName && !font) LOG_WARNING("GUI: %s names the font %s, which is not loaded.", templateName.c_str(), fontName);
  textObject_->Init(font, static_cast<uint32_t>(shadows ? capacity_ * 2 : capacity_), 0, 0);
  textObject_->shadow = shadows;
  textObject_->indent = static_cast<float>(GetXmlDouble(source, "dx"));
  ky_ = static_cast<float>(GetXmlDouble(source, "ky"));
  static const char* const kColors[4] = {"color1", "color2", "color3", "color4"};
  for (int i = 0; i < 4; ++i) colors_[i] = GetXmlColor(source, kColors[i]);
  color_ = colors_[0];
  shadowColor_ = GetXmlColor(source, "shadowcolor");
}

void cLabel::Draw(uint32_t layer) {
  if (!textObject_->GetFont()) return;
  uint32_t color = color_;
  if (alpha_ < 1.0f) {
    // The label's alpha replaces the colour's own, it does not scale it.
    cColor c = ArgbToColor(color);
    // 0x80FF0000 with alpha_ 0.25 is printed at 0.25, not at 0.125; with alpha_ 1 this branch is
    // skipped and the colour keeps its 0x80.
    c.a = alpha_;
    color = ColorToArgb(c);
  }
  textObject_->layerId = layer;
  textObject_->Clear();
  textObject_->Print(absPosition_, color, text_);
  textObject_->Draw();
}

bool cLabel::LoadInstance(const TiXmlElement* layout) {
  const TiXmlElement* element = FindInstanceElement(layout);
  // A layout without an element for this label is no failure; an element without its text is.
  if (!element) return true;
  LoadCommon(element);
  const char* text = RequiredText(element, name_);
  if (!text) return false;
  SetText(text);
  int align = GetXmlInt(element, "align");
  SetAlignment(static_cast<uint8_t>(align));
  return true;
}

float CaptionY(const cLabel* caption, float height) {
  // Line height 20, ky -0.5 and height 31 give -10 + 15.5 = 5.5, cut to 5 so that the y is a whole
  // number.
  return std::trunc(caption->GetLineHeight() * caption->GetKy() + height * 0.5f);
}
