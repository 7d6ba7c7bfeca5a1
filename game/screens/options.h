#pragma once
// The options: music and effects volumes and game tips take effect at once; the video mode
// (640x480 or 800x600), 16- or 32-bit colour and full screen wait for Apply, which also
// writes config.xml.
#include <cstdint>

#include "gui/screen.h"

class cButton;
class cCheckBox;
class cSlider;
class cSoundEffect;
class cSpin;

class cOptions : public cScreen {
 public:
  // Back-buffer formats of a full-screen mode.
  static constexpr uint32_t kFormat32 = 22;  // X8R8G8B8
  static constexpr uint32_t kFormat16 = 23;  // R5G6B5

  cOptions();
  ~cOptions() override;

  // The controls follow the application's settings, then the screen fades in.
  void Show(bool instant) override;
  // Shows the HUD's level name again: the game menu hid it under this screen.
  void Close() override;
  void OnWidgetEvent(cWidget* sender, int code) override;
  // Apply is enabled while a control differs from the mode in force; a colour depth
  // counts only in full screen.
  void UpdateApply();

  cButton* GetApplyButton() const { return applyButton_; }
  cSlider* GetMusicSlider() const { return musicSlider_; }
  cSlider* GetSfxSlider() const { return sfxSlider_; }
  cSpin* GetModeSpin() const { return modeSpin_; }
  cCheckBox* GetBppCheck() const { return bppCheck_; }
  cCheckBox* GetFullScreenCheck() const { return fullScreenCheck_; }
  cCheckBox* GetTipsCheck() const { return tipsCheck_; }
  const cSoundEffect* GetClickSound() const { return clickSound_; }

 private:
  void Apply();

  cButton* applyButton_ = nullptr;
  cSlider* musicSlider_ = nullptr;
  cSlider* sfxSlider_ = nullptr;
  cSpin* modeSpin_ = nullptr;
  cCheckBox* bppCheck_ = nullptr;
  cCheckBox* fullScreenCheck_ = nullptr;
  // The mode at the last Show or Apply: 0 640x480, 1 800x600.
  uint8_t mode_ = 0;
  uint8_t bits32_ = 0;
  uint8_t fullScreen_ = 0;
  // Loops while the effects thumb is held, so the player hears the volume.
  cSoundEffect* clickSound_ = nullptr;
  cCheckBox* tipsCheck_ = nullptr;
};
