/*
 * Runs the HUD once per frame: it refreshes the labels, moves the cursor to the mouse, steps the
 * score blink and, during play, the tip panel. The panel is a small state machine: ShowTip records
 * what should be shown, SetTipState enters a state, and UpdateTipPanel moves or times the panel
 * until the next state is due. currentTip_ is the tip shown or waiting, lastTip_ the one sliding
 * out. Outside play the panel and the game controls are disabled and the tip stands still.
 */
#include "game/screens/overlay.h"

#include <cmath>
#include <cstdio>

#include "engine/timer.h"
#include "engine/xml_attributes.h"
#include "game/gameapp.h"
#include "game/levelset.h"
#include "game/screens/gamemenu.h"
#include "game/screens/layout.h"
#include "game/screens/options.h"
#include "gui/guimanager.h"
#include "gui/widgets/button.h"
#include "gui/widgets/checkbox.h"
#include "gui/widgets/label.h"
#include "gui/widgets/multicursor.h"

namespace {
const char kLayout[] = "GUI\\Overlay.xml";

bool ShowTipsOption() {
  const cGameApp* app = GetGameApp();
  return app && app->showTips;
}
}  // namespace

cOverlay::cOverlay() : cScreen("Overlay", false) {
  fpsLabel_ = BindWidget<cLabel>(this, "FPS", kLayout);
  gameControls_ = BindWidget<cContainer>(this, "GameControls", kLayout);
  scoreLabel_ = BindWidget<cLabel>(gameControls_, "Scores", kLayout);
  mouseLabel_ = BindWidget<cLabel>(gameControls_, "MouseInfo", kLayout);
  levelNameLabel_ = BindWidget<cLabel>(gameControls_, "LevelName", kLayout);
  menuButton_ = BindWidget<cButton>(gameControls_, "Menu", kLayout);
  if (menuButton_) menuButton_->SetCallback(ForwardWidgetEvent);
  if (gameControls_) gameControls_->SetVisible(false);
  tipPanel_ = BindWidget<cContainer>(this, "GameTip", kLayout);
  tipsCheck_ = BindWidget<cCheckBox>(tipPanel_, "TipsCheck", kLayout);
  if (tipsCheck_) {
    tipsCheck_->SetCallback(ForwardWidgetEvent);
    tipsCheck_->SetChecked(ShowTipsOption());
  }
  cursor_ = BindWidget<cMultiCursor>(this, "Cursor", kLayout);
  if (g_GuiManager) {
    // Height and speed come from the GUI sources; the height is also the distance above the top
    // edge at which the panel starts and ends.
    const TiXmlElement* tips = FindChildElement(g_GuiManager->GetSourcesRoot(), "GameTips");
    tipHeight_ = static_cast<float>(GetXmlDouble(tips, "height"));
    tipSpeed_ = static_cast<float>(GetXmlDouble(tips, "speed"));
  }
  if (tipPanel_) tipPanel_->SetVisible(false);
  tipState_ = kTipOff;
}

cOverlay::~cOverlay() = default;

void cOverlay::ShowGameControls(bool show) {
  if (gameControls_) gameControls_->SetVisible(show);
  // Hiding the controls also drops the current tip at once, without a slide.
  if (!show) SetTipState(kTipOff);
}

void cOverlay::SetLevelName(const cLevelInfo& level) { SetTextOf(levelNameLabel_, level.name); }

void cOverlay::SetScore(int32_t score) {
  // lastScore_ starts at -1, so a first score of 0 is still written and blinks.
  if (score == lastScore_) return;
  lastScore_ = score;
  blinkTime_ = kBlinkSeconds;
  SetTextOf(scoreLabel_, FormatThousands(score));
}

void cOverlay::HideCursor() {
  if (cursor_) cursor_->GetSprite().SetAlpha(0.0f);
}

void cOverlay::ShowCursor() {
  if (cursor_) cursor_->GetSprite().SetAlpha(1.0f);
}

void cOverlay::Update() {
  cContainer::Update();
  const cGameApp* app = GetGameApp();
  if (fpsLabel_ && fpsLabel_->IsVisible()) {
    char text[32];
    std::snprintf(text, sizeof text, "%u FPS", static_cast<unsigned>(FrameTimer.Fps()));
    fpsLabel_->SetText(text);
  }
  // Without an application the cursor goes to the origin.
  const cPoint mouse = app ? app->logicalMouse : cPoint{};
  if (gameControls_ && gameControls_->IsVisible() && mouseLabel_ && mouseLabel_->IsVisible()) {
    char text[48];
    std::snprintf(text, sizeof text, "x=%d\ny=%d", static_cast<int>(mouse.x), static_cast<int>(mouse.y));
    mouseLabel_->SetText(text);
  }
  if (cursor_) {
    cursor_->SetPosition(mouse);
    cursor_->UpdateAbsPos();
  }
  const float seconds = static_cast<float>(FrameTimer.FrameSeconds());
  UpdateBlink(seconds);
  if (app && app->state == kStatePlaying) {
    if (tipPanel_ && !tipPanel_->IsEnabled()) tipPanel_->SetEnabled(true);
    if (gameControls_ && !gameControls_->IsEnabled()) gameControls_->SetEnabled(true);
    UpdateTipPanel(seconds);
    // The tip clock and slide advance only in the playing state, so a tip interrupted by a menu
    // goes on afterwards with the time it had left.
    return;
  }
  if (tipPanel_ && tipPanel_->IsEnabled()) tipPanel_->SetEnabled(false);
  if (gameControls_ && gameControls_->IsEnabled()) gameControls_->SetEnabled(false);
  // A disabled button would keep its hover look until the mouse came back.
  if (gameControls_ && !gameControls_->IsEnabled() && menuButton_) menuButton_->OnMouseMove(cPoint{0.0f, 0.0f});
}

void cOverlay::UpdateBlink(float seconds) {
  if (blinkTime_ <= 0.0f) return;
  blinkTime_ -= seconds;
  if (!scoreLabel_) return;
  // The blink lasts 0.3 pi, about 0.94 seconds, so the sine runs through three half waves of about
  // 0.31 seconds: the top colour byte is cleared, set and cleared again. A small last step below
  // zero makes the sine negative and leaves the byte set.
  const uint32_t rgb = scoreLabel_->GetColor() & 0x00FFFFFFu;
  scoreLabel_->SetColor(std::sin(10.0f * blinkTime_) >= 0.0f ? rgb : rgb | 0xFF000000u);
}

void cOverlay::UpdateTipPanel(float seconds) {
  const float y = tipPanel_ ? tipPanel_->GetPosition().y : 0.0f;
  switch (tipState_) {
    case kTipResting:
      // The display time runs only at rest; sliding does not use it up.
      tipTime_ -= seconds;
      if (tipTime_ <= 0.0f) SetTipState(kTipSlidingOut);
      break;
    case kTipSlidingIn: {
      // With a speed of 200 and a frame of 0.02 seconds the panel moves 4 units. A step that would
      // pass 0 goes to the resting state, which places it exactly at 0.
      const float next = y + tipSpeed_ * seconds;
      if (next >= 0.0f) SetTipState(kTipResting);
      else MoveTipPanel(next);
      break;
    }
    case kTipSlidingOut: {
      const float next = y - tipSpeed_ * seconds;
      if (next > -tipHeight_) MoveTipPanel(next);
      else SetTipState(currentTip_.empty() ? kTipOff : kTipSlidingIn);
      break;
    }
    default:
      break;
  }
}

void cOverlay::MoveTipPanel(float y) {
  if (!tipPanel_) return;
  tipPanel_->SetPosition(cPoint{tipPanel_->GetPosition().x, y});
  tipPanel_->UpdateAbsPos();
}

void cOverlay::SetTipMessage(const std::string& text) {
  SetTextOf(tipPanel_ ? dynamic_cast<cLabel*>(tipPanel_->GetChild("Msg")) : nullptr, text);
}

void cOverlay::SetTipState(uint8_t state) {
  // A second request during the slide would copy the waiting tip over lastTip_ and change the text
  // on the panel while it is still visible.
  if (tipState_ == kTipSlidingOut && state == kTipSlidingOut) return;
  if (tipState_ == kTipOff && state != kTipOff && tipPanel_) tipPanel_->SetVisible(true);
  switch (state) {
    case kTipSlidingOut:
      // The copy has to come before the clear, as the outgoing text stays on the panel during the
      // slide.
      lastTip_ = currentTip_;
      currentTip_.clear();
      tipState_ = kTipSlidingOut;
      SetTipMessage(lastTip_);
      break;
    case kTipSlidingIn:
      SetTipMessage(currentTip_);
      if (tipPanel_) {
        tipPanel_->SetPosition(cPoint{0.0f, -tipHeight_});
        tipPanel_->UpdateAbsPos();
      }
      tipState_ = kTipSlidingIn;
      break;
    case kTipOff:
      if (tipPanel_) tipPanel_->SetVisible(false);
      currentTip_.clear();
      tipState_ = kTipOff;
      break;
    case kTipResting:
      if (tipPanel_) {
        tipPanel_->SetPosition(cPoint{0.0f, 0.0f});
        tipPanel_->UpdateAbsPos();
      }
      tipState_ = kTipResting;
      break;
    default:
      break;
  }
}

void cOverlay::ShowTip(const std::string& tip, float seconds) {
  if (!ShowTipsOption()) return;
  if (!currentTip_.empty() && currentTip_ != tip) {
    // Has to precede the assignment, because entering this state clears currentTip_. An empty new
    // tip therefore just slides the old one out and ends in kTipOff.
    SetTipState(kTipSlidingOut);
    currentTip_ = tip;
    tipTime_ = seconds;
    return;
  }
  if (currentTip_.empty() && !tip.empty()) {
    if (tipState_ == kTipSlidingOut && tip == lastTip_) {
      // Turns round where it is and slides back in with the same text.
      tipTime_ = seconds;
      // Sets the state directly, since SetTipState would first put the panel back at -tipHeight_
      // and make it jump.
      currentTip_ = lastTip_;
      tipState_ = kTipSlidingIn;
      return;
    }
    currentTip_ = tip;
    // While another tip slides out the new one only waits in currentTip_; UpdateTipPanel brings it
    // in later.
    if (tipState_ != kTipSlidingOut) SetTipState(kTipSlidingIn);
  }
  // Also reached when the same tip is asked for again: the panel stays as it is and only its time
  // starts anew.
  tipTime_ = seconds;
}

void cOverlay::OnWidgetEvent(cWidget* sender, int code) {
  cGameApp* app = GetGameApp();
  if (!sender || !app) return;
  if (sender == tipsCheck_ && code == kEventChanged) {
    app->SetShowTips(tipsCheck_->IsChecked());
    if (cCheckBox* optionsTips = app->options ? app->options->GetTipsCheck() : nullptr)
      optionsTips->SetChecked(tipsCheck_->IsChecked());
  } else if (sender == menuButton_ && code == kEventClick) {
    app->SetState(kStateScreen);
    if (app->gameMenu) app->gameMenu->Show(false);
  }
}
