/*
 * Passes frame updates, drawing and input to the background, current, previous and overlay forms.
 * SetForm starts a switch, Update runs the fade down by the frame time and sets the alphas, and
 * Draw picks layers by which form pointers are set. During a fade, key input is dropped and the
 * current form gets no button events, though overlay and background still do. The forms are plain
 * pointers that nothing here deletes.
 */
#include "gui/guimanager.h"

#include <cmath>

#include "engine/timer.h"
#include "graphics/render.h"
#include "engine/xml.h"
#include "gui/form.h"
#include "gui/widget.h"

cGuiManager* g_GuiManager = nullptr;

namespace {
constexpr uint32_t kSoundVoices = 32;
}  // namespace

cGuiManager::cGuiManager() {
  // The renderer must exist before the manager does: this constructor is the one place in the
  // class that requests the GUI layers.
  if (!g_Render) return;
  g_Render->GetLayer(kGuiLayerBack, true, true);
  g_Render->GetLayer(kGuiLayerFading, true, true);
  g_Render->GetLayer(kGuiLayerFront, true, true);
}

cGuiManager::~cGuiManager() {}

void cGuiManager::LoadSources(const std::string& fileName) {
  // Cleared first, so that after a failed load FindTemplate finds nothing instead of following a
  // pointer into the replaced document.
  sourcesRoot_ = nullptr;
  if (!LoadXml(&sources_, fileName)) return;
  sourcesRoot_ = sources_.RootElement();
  const TiXmlElement* sounds = FindChildElement(sourcesRoot_, "Sounds");
  if (!sounds) return;
  if (const char* file = sounds->Attribute("button_click")) clickSound_.Load(file, kSoundVoices, false);
  if (const char* file = sounds->Attribute("button_on")) hoverSound_.Load(file, kSoundVoices, false);
  if (const char* file = sounds->Attribute("check")) checkSound_.Load(file, kSoundVoices, false);
}

void cGuiManager::SetForm(cForm* form, float seconds) {
  // A NaN or infinite rest never falls below 0: the fade, and the input it blocks, would never end.
  if (!std::isfinite(seconds)) seconds = 0.0f;
  fadeTotal_ = seconds;
  fadeRest_ = seconds;
  if (seconds > 0.0f) {
    previous_ = current_;
    current_ = form;
    // Feeds in the screen corner, so that widgets elsewhere drop a hover look left from the last
    // time the form was shown.
    if (current_) current_->OnMouseMove(cPoint{0.0f, 0.0f});
    fading_ = 1;
    return;
  }
  // An instant switch; a running fade ends at the next Update with a frame time above zero.
  if (form) form->SetAlpha(1.0f);
  current_ = form;
  if (current_) current_->OnMouseMove(cPoint{0.0f, 0.0f});
}

void cGuiManager::Update() {
  if (fading_) {
    fadeRest_ -= static_cast<float>(FrameTimer.frameSeconds);
    // The test is strict: a rest of exactly 0 keeps the fade running until a later frame takes it
    // below.
    if (fadeRest_ < 0.0f) {
      fadeRest_ = 0.0f;
      if (previous_) previous_->SetAlpha(1.0f);
      previous_ = nullptr;
      fading_ = 0;
    }
    // With a 0.5 s fade and 0.25 s left, k is 0.5, so the new form gets alpha 0.75 and the old one
    // 0.25. The guard avoids 0 / 0 when an instant switch has zeroed both values during a running
    // fade.
    const float k = fadeTotal_ > 0.0f ? fadeRest_ / fadeTotal_ : 0.0f;
    if (current_) current_->SetAlpha(1.0f - k * k);
    if (previous_) previous_->SetAlpha(k * k);
  }
  if (current_) current_->Update();
  if (previous_) previous_->Update();
  if (overlay_) overlay_->Update();
  if (background_) background_->Update();
}

void cGuiManager::Draw() {
  if (background_) background_->Draw(kGuiLayerBack);
  if (current_ && previous_) {
    // Higher layer ids are drawn first, so the outgoing form lies beneath the incoming one.
    previous_->Draw(kGuiLayerFading);
    current_->Draw(kGuiLayerFront);
  } else if (current_) {
    current_->Draw(kGuiLayerFront);
  } else if (previous_) {
    previous_->Draw(kGuiLayerFront);
  }
  if (overlay_) overlay_->Draw(kGuiLayerFront);
}

bool cGuiManager::OnMouseMove(const cPoint& point) {
  bool hover = false;
  // Each field is read only when it is reached: a handler may switch forms meanwhile.
  if (current_ && current_->OnMouseMove(point)) hover = true;
  if (overlay_ && overlay_->OnMouseMove(point)) hover = true;
  if (background_ && background_->OnMouseMove(point)) hover = true;
  lastMouse_ = point;
  return hover;
}

void cGuiManager::OnMouseDown(const cPoint& point, int button) {
  if (!fading_ && current_) current_->OnMouseDown(point, button);
  if (overlay_) overlay_->OnMouseDown(point, button);
  if (background_) background_->OnMouseDown(point, button);
  if (button == 1) rightButtonHeld_ = 1;
}

void cGuiManager::OnMouseUp(const cPoint& point, int button) {
  if (!fading_ && current_) current_->OnMouseUp(point, button);
  if (overlay_) overlay_->OnMouseUp(point, button);
  if (background_) background_->OnMouseUp(point, button);
  // Cleared after the forms have handled the release, so a button's OnMouseUp still sees the flag
  // set when the right button itself goes up.
  if (button == 1) rightButtonHeld_ = 0;
}

void cGuiManager::OnKeyDown(int key) {
  if (focus_ && !fading_) focus_->OnKeyDown(key);
}

void cGuiManager::OnChar(int character) {
  if (focus_ && !fading_) focus_->OnChar(character);
}

void cGuiManager::ReleaseButtons() { rightButtonHeld_ = 0; }

void cGuiManager::PlayClickSound() { clickSound_.Play(); }
void cGuiManager::PlayHoverSound() { hoverSound_.Play(); }
void cGuiManager::PlayCheckSound() { checkSound_.Play(); }

const TiXmlElement* FindTemplate(const std::string& name) {
  if (!g_GuiManager || name.empty()) return nullptr;
  return FindChildElement(g_GuiManager->GetSourcesRoot(), name);
}
