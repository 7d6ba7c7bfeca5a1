/*
 * Copies the application's settings into the controls when shown and writes changes back by two
 * routes. Volumes and tips go straight to the audio object or the application as their controls
 * change. The video controls are only compared with the mode, depth and full-screen values
 * remembered in Show, until Apply stores them and makes them the new basis of comparison.
 */
#include "game/screens/options.h"

#include "engine/audio.h"
#include "game/gameapp.h"
#include "game/screens/gamemenu.h"
#include "game/screens/layout.h"
#include "game/screens/overlay.h"
#include "gui/guimanager.h"
#include "gui/widgets/button.h"
#include "gui/widgets/checkbox.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/spin.h"

namespace {

struct cVideoMode {
  int16_t width;
  int16_t height;
};
constexpr cVideoMode kModes[] = {{640, 480}, {800, 600}};

// A box missing from the layout counts as unchecked.
bool IsChecked(const cCheckBox* box) { return box && box->IsChecked(); }

}  // namespace

cOptions::cOptions() : cScreen("Options", true) {
  const std::string& layout = GetName();
  musicSlider_ = BindListened<cSlider>(this, "Music", layout);
  sfxSlider_ = BindListened<cSlider>(this, "SFX", layout);
  modeSpin_ = BindListened<cSpin>(this, "Mode", layout);
  tipsCheck_ = BindListened<cCheckBox>(this, "TipsCheck", layout);
  bppCheck_ = BindListened<cCheckBox>(this, "BPP", layout);
  fullScreenCheck_ = BindListened<cCheckBox>(this, "FS", layout);
  applyButton_ = BindListened<cButton>(this, "Apply", layout);
  // Press and release are needed besides the change event, because they start and stop the looping
  // click.
  if (sfxSlider_) sfxSlider_->SetEventMask(kEventPress | kEventRelease | kEventChanged);
  if (applyButton_) applyButton_->SetEnabled(false);
  clickSound_ = new cSoundEffect("Data\\Sfx\\OptionsClick.wav", true);
}

cOptions::~cOptions() { delete clickSound_; }

void cOptions::Show(bool instant) {
  if (const cGameApp* app = GetGameApp()) {
    // Only a width of 800 selects entry 1; another width, such as 1024, falls back to entry 0.
    mode_ = app->windowWidth == kModes[1].width ? 1 : 0;
    bits32_ = app->fullScreenFormat == kFormat32 ? 1 : 0;
    fullScreen_ = app->fullScreen ? 1 : 0;
    if (tipsCheck_) tipsCheck_->SetChecked(app->showTips);
  }
  if (modeSpin_) modeSpin_->SetIndex(mode_);
  if (bppCheck_) {
    bppCheck_->SetChecked(bits32_ != 0);
    bppCheck_->SetEnabled(fullScreen_ != 0);
  }
  if (fullScreenCheck_) fullScreenCheck_->SetChecked(fullScreen_ != 0);
  if (g_Audio) {
    if (sfxSlider_) sfxSlider_->SetValue(g_Audio->sampleVolume);
    if (musicSlider_) musicSlider_->SetValue(g_Audio->musicVolume);
  }
  cScreen::Show(instant);
}

void cOptions::Close() {
  // A release never seen (the window lost) must not leave the click looping.
  if (clickSound_) clickSound_->Stop();
  CloseOverGame(*this);
}

void cOptions::UpdateApply() {
  if (!applyButton_) return;
  const bool full = IsChecked(fullScreenCheck_);
  // Compared with the remembered mode, not with the last event: going from 640x480 to 800x600
  // enables Apply, and going back disables it again.
  const bool modeChanged = modeSpin_ && modeSpin_->GetIndex() != mode_;
  const bool depthChanged = full && IsChecked(bppCheck_) != (bits32_ != 0);
  applyButton_->SetEnabled(modeChanged || depthChanged || full != (fullScreen_ != 0));
}

void cOptions::Apply() {
  cGameApp* app = GetGameApp();
  if (!app) return;
  // An index other than 1 becomes 0, so kModes cannot be read out of range; index 1 gives 800 by
  // 600.
  mode_ = modeSpin_ && modeSpin_->GetIndex() == 1 ? 1 : 0;
  // The depth is stored in windowed mode too, although there it cannot enable Apply by itself.
  bits32_ = IsChecked(bppCheck_) ? 1 : 0;
  fullScreen_ = IsChecked(fullScreenCheck_) ? 1 : 0;
  app->windowWidth = kModes[mode_].width;
  app->windowHeight = kModes[mode_].height;
  app->fullScreenFormat = bits32_ ? kFormat32 : kFormat16;
  app->fullScreen = fullScreen_ != 0;
  // The main loop changes the mode after this frame.
  app->videoModeChanged = true;
  app->SaveConfig();
  if (applyButton_) applyButton_->SetEnabled(false);
}

void cOptions::OnWidgetEvent(cWidget* sender, int code) {
  cGameApp* app = GetGameApp();
  if (!sender) return;
  if (code == kEventClick && sender == applyButton_) {
    Apply();
  } else if (code == kEventChanged) {
    if (sender == modeSpin_ || sender == bppCheck_) {
      UpdateApply();
    } else if (sender == fullScreenCheck_) {
      // Follows the box as it stands now, not the mode in force, so the depth can be chosen
      // together with full screen before Apply.
      if (bppCheck_) bppCheck_->SetEnabled(IsChecked(fullScreenCheck_));
      UpdateApply();
    } else if (sender == sfxSlider_) {
      if (g_Audio) g_Audio->SetSampleVolume(sfxSlider_->GetValue());
    } else if (sender == musicSlider_) {
      if (g_Audio) g_Audio->SetMusicVolume(musicSlider_->GetValue());
    } else if (sender == tipsCheck_ && app) {
      app->SetShowTips(tipsCheck_->IsChecked());
      // The HUD has its own tips box, which is kept equal to this one; cOverlay does the same in
      // the other direction.
      if (cCheckBox* hudTips = app->hud ? app->hud->GetTipsCheck() : nullptr)
        hudTips->SetChecked(tipsCheck_->IsChecked());
    }
  } else if (sender == sfxSlider_ && clickSound_) {
    if (code == kEventPress) clickSound_->Play();
    else if (code == kEventRelease) clickSound_->Stop();
  }
}
