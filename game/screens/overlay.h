#pragma once
// The HUD over every form: the game's cursor, the frame rate, the game controls during play
// (menu button, level name, the score with its blink) and the tip panel that slides down from
// the top edge.
#include <cstdint>
#include <string>

#include "gui/screen.h"

class cButton;
class cCheckBox;
class cLabel;
class cLevelInfo;
class cMultiCursor;

class cOverlay : public cScreen {
 public:
  enum : uint8_t { kTipSlidingOut = 0, kTipSlidingIn = 1, kTipOff = 2, kTipResting = 3 };
  static constexpr float kBlinkSeconds = 0.3f * 3.14159265f;

  cOverlay();
  ~cOverlay() override;

  void Update() override;
  void OnWidgetEvent(cWidget* sender, int code) override;

  void ShowGameControls(bool show);
  void SetLevelName(const cLevelInfo& level);
  // A changed score blinks.
  void SetScore(int32_t score);
  void ShowTip(const std::string& tip, float seconds);
  void SetTipState(uint8_t state);
  void HideCursor();
  void ShowCursor();

  cMultiCursor* GetCursor() const { return cursor_; }
  cCheckBox* GetTipsCheck() const { return tipsCheck_; }
  cLabel* GetScoreLabel() const { return scoreLabel_; }
  cContainer* GetTipPanel() const { return tipPanel_; }
  cContainer* GetGameControls() const { return gameControls_; }
  uint8_t GetTipState() const { return tipState_; }
  float GetTipTime() const { return tipTime_; }
  float GetBlinkTime() const { return blinkTime_; }
  float GetTipHeight() const { return tipHeight_; }
  const std::string& GetCurrentTip() const { return currentTip_; }

 private:
  void UpdateBlink(float seconds);
  void UpdateTipPanel(float seconds);
  void MoveTipPanel(float y);
  void SetTipMessage(const std::string& text);

  cLabel* fpsLabel_ = nullptr;
  cLabel* scoreLabel_ = nullptr;
  float blinkTime_ = 0.0f;
  cLabel* mouseLabel_ = nullptr;
  cLabel* levelNameLabel_ = nullptr;
  cContainer* gameControls_ = nullptr;
  cButton* menuButton_ = nullptr;
  float tipTime_ = 0.0f;
  float tipHeight_ = 0.0f;
  float tipSpeed_ = 0.0f;
  cCheckBox* tipsCheck_ = nullptr;
  cContainer* tipPanel_ = nullptr;
  uint8_t tipState_ = kTipOff;
  std::string currentTip_;
  std::string lastTip_;
  cMultiCursor* cursor_ = nullptr;
  int32_t lastScore_ = -1;
};
