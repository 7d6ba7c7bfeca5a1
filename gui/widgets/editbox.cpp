#include "gui/widgets/editbox.h"

#include <tinyxml.h>

#include "engine/timer.h"
#include "gui/guimanager.h"

cEditBox::cEditBox(const std::string& name) : cWidget(name), caption_(new cLabel("")) {
  caption_->SetFree(false);
  caption_->SetParent(this);
  caption_->SetAlignment(0);
  eventMask_ = kEventChanged;
  free_ = 1;
  if (g_GuiManager) g_GuiManager->SetFocus(this);
}

cEditBox::~cEditBox() {
  delete caption_;
  if (g_GuiManager) g_GuiManager->SetFocus(nullptr);
}

void cEditBox::SetAlpha(float alpha) {
  sprite_.SetAlpha(alpha);
  caption_->SetAlpha(alpha);
}

void cEditBox::SetOrder(uint16_t order) {
  sprite_.item.orderKey = order;
  caption_->SetOrder(order);
}

void cEditBox::LoadSource(const std::string& templateName) {
  const TiXmlElement* source = FindTemplate(templateName);
  if (!source) return;
  if (const char* label = source->Attribute("label")) caption_->LoadSource(label);
  else LogMissingAttribute(templateName, "label");
  if (const char* spr = source->Attribute("spr")) {
    sprite_.Load(spr);
    size_ = sprite_.GetSize();
  } else {
    LogMissingAttribute(templateName, "spr");
  }
  caption_->SetAlignment(0);
  textX_ = static_cast<float>(GetXmlInt(source, "offset"));
  // Seven characters unless "max_chars" gives a number.
  limit_ = GetXmlInt(source, "max_chars", 7) + 1;
}

void cEditBox::ShowText(const std::string& text) {
  caption_->SetText(text);
  caption_->SetPosition(cPoint{textX_, CaptionY(caption_, size_.y)});
}

void cEditBox::UpdateAbsPos() {
  cWidget::UpdateAbsPos();
  caption_->UpdateAbsPos();
  sprite_.SetPosition(absPosition_);
}

void cEditBox::Draw(uint32_t layer) {
  sprite_.Draw(layer);
  caption_->Draw(layer);
}

void cEditBox::Update() {
  if (!g_GuiManager || g_GuiManager->GetFocus() != this) return;
  blinkTimer_ += static_cast<float>(FrameTimer.frameSeconds);
  if (blinkTimer_ > 1.0f) {
    blinkTimer_ -= 1.0f;
    return;
  }
  // The caret shows in the second half of each second.
  ShowText(blinkTimer_ > 0.5f ? text_ + "|" : text_);
}

void cEditBox::OnChar(int character) {
  const int8_t c = static_cast<int8_t>(character);
  if (c < 32 || c == 127) return;
  if (static_cast<int64_t>(text_.size()) >= static_cast<int64_t>(limit_) - 1) return;
  text_.push_back(static_cast<char>(c));
  FireEvent(kEventChanged);
}

void cEditBox::OnKeyDown(int key) {
  if (key != 8 || text_.empty()) return;
  text_.pop_back();
  FireEvent(kEventChanged);
}

bool cEditBox::LoadInstance(const TiXmlElement* layout) {
  LoadCommon(FindInstanceElement(layout));
  return true;
}
