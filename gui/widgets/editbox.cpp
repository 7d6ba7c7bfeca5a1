/*
 * Collects typed characters in text_ and copies them to the caption in Update, so an edit shows up
 * at a later update, and only while this box has the focus. OnChar appends and OnKeyDown deletes,
 * each firing kEventChanged when the text changes.
 */
#include "gui/widgets/editbox.h"

#include <tinyxml.h>

#include "engine/timer.h"
#include "gui/guimanager.h"
#include "gui/widgets/look.h"

cEditBox::cEditBox(const std::string& name) : cWidget(name), caption_(NewPart<cLabel>(this)) {
  caption_->SetAlignment(0);
  eventMask_ = kEventChanged;
  free_ = 1;
  if (g_GuiManager) g_GuiManager->SetFocus(this);
}

cEditBox::~cEditBox() {
  delete caption_;
  if (g_GuiManager) g_GuiManager->SetFocus(nullptr);
}

void cEditBox::SetAlpha(float alpha) { SetLookAlpha(sprite_, caption_, alpha); }

void cEditBox::SetOrder(uint16_t order) { SetLookOrder(sprite_, caption_, order); }

void cEditBox::LoadSource(const std::string& templateName) {
  const TiXmlElement* source = LoadLook(templateName, "label", caption_, "spr", sprite_, size_);
  if (!source) return;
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
  PlaceLook(absPosition_, sprite_, caption_);
}

void cEditBox::Draw(uint32_t layer) { DrawLook(sprite_, caption_, layer); }

void cEditBox::Update() {
  if (!g_GuiManager || g_GuiManager->GetFocus() != this) return;
  blinkTimer_ += static_cast<float>(FrameTimer.frameSeconds);
  if (blinkTimer_ > 1.0f) {
    // Subtracting instead of zeroing carries the excess over, so 1.02 becomes about 0.02 and the
    // blink does not drift.
    blinkTimer_ -= 1.0f;
    return;
  }
  // The caret shows in the second half of each second.
  ShowText(blinkTimer_ > 0.5f ? text_ + "|" : text_);
}

void cEditBox::OnChar(int character) {
  // Narrowing to a signed byte makes codes 128 to 255 negative, so the next test rejects them
  // along with the control characters: 200 becomes -56.
  const int8_t c = static_cast<int8_t>(character);
  if (c < 32 || c == 127) return;
  // limit_ is one above the allowed count: the default 8 accepts seven characters and refuses the
  // eighth.
  if (static_cast<int64_t>(text_.size()) >= static_cast<int64_t>(limit_) - 1) return;
  text_.push_back(static_cast<char>(c));
  FireEvent(kEventChanged);
}

void cEditBox::OnKeyDown(int key) {
  // The empty check is needed because pop_back on an empty string is undefined.
  if (key != 8 || text_.empty()) return;
  text_.pop_back();
  FireEvent(kEventChanged);
}

bool cEditBox::LoadInstance(const TiXmlElement* layout) {
  LoadCommon(FindInstanceElement(layout));
  return true;
}
