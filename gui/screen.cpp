/*
 * Builds a screen from its layout file on construction, then lets Show and Close swap it with the
 * form it replaced. Widget events climb the parent chain to OnWidgetEvent, while the "Back"
 * button's callback closes the screen directly.
 */
#include "gui/screen.h"

#include "engine/log.h"
#include "gui/guimanager.h"

cScreen::cScreen(const std::string& name, bool hasBackButton) : cForm("GUI\\" + name + ".xml") {
  LoadXml();
  if (!hasBackButton) return;
  backButton_ = GetChild("Back");
  if (backButton_) backButton_->SetCallback(OnBackButton);
  else LOG_ERROR("Screen %s has no \"Back\" button.", name_.c_str());
}

cScreen::~cScreen() = default;

void cScreen::OnWidgetEvent(cWidget*, int) {}

void cScreen::Show(bool instant) {
  if (!g_GuiManager) return;
  // Must be read before SetForm, which overwrites the current form.
  previousScreen_ = g_GuiManager->GetCurrent();
  g_GuiManager->SetForm(this, instant ? 0.0f : kScreenFadeSeconds);
}

void cScreen::Close() {
  if (g_GuiManager) g_GuiManager->SetForm(previousScreen_, kScreenFadeSeconds);
}

void ForwardWidgetEvent(cWidget* sender, int code) {
  if (!sender) return;
  cWidget* top = sender;
  while (top->GetParent()) top = top->GetParent();
  if (cScreen* screen = dynamic_cast<cScreen*>(top)) screen->OnWidgetEvent(sender, code);
}

void OnBackButton(cWidget* sender, int code) {
  if (code != kEventClick || !sender) return;
  // Tests the direct parent alone, unlike ForwardWidgetEvent, which climbs to the top.
  if (cScreen* screen = dynamic_cast<cScreen*>(sender->GetParent())) screen->Close();
}
