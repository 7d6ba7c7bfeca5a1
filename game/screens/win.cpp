/*
 * Shows the player's average rank while stars burst at random places from a small fixed pool of
 * emitters. ShowGameWon sets the rank, shows the screen and starts the bursts; Update then counts
 * burstTimer_ down and lets FireBurst restart an idle emitter. Close and the Exit button both go
 * through Stop, which ends the bursts and the one-shot sound.
 */
#include "game/screens/win.h"

#include "engine/audio.h"
#include "engine/timer.h"
#include "game/gameapp.h"
#include "game/profile/profile.h"
#include "game/screens/layout.h"
#include "game/screens/levelover.h"
#include "graphics/particles.h"
#include "gui/widgets/image.h"
#include "platform/runtime.h"

namespace {
constexpr char kStarFile[] = "Data/Gfx/Animations/Effects/star.ani";
constexpr uint16_t kStarsPerEmitter = 120;
constexpr float kBurstSeconds = 0.25f;

float RandUnit() { return static_cast<float>(platform::Rand()) / platform::kRandMax; }

cParticleEmitter* MakeStars() {
  auto* stars = new cParticleEmitter(kStarFile, kStarsPerEmitter);
  stars->rate = 240;
  stars->item.orderKey = 8;
  stars->item.vertexFormat = &AdditiveFormat;
  stars->endless = false;
  stars->acceleration = cPoint{0.0f, 30.0f};
  stars->speedMin = 1.0f;
  stars->speedMax = 100.0f;
  stars->angle = 0.0f;
  stars->spread = 360.0f;
  stars->lifetime = 1.0f;
  // The first component fades in from 0 to 0.5 and back out to 0; FireBurst later replaces the
  // other three, so the white here is just a start value.
  stars->colorTrack.SetMode(1);
  stars->colorTrack.AddKey(0.0f, cColor{0.0f, 1.0f, 1.0f, 1.0f});
  stars->colorTrack.AddKey(0.15f, cColor{0.5f, 1.0f, 1.0f, 1.0f});
  stars->colorTrack.AddKey(0.7f, cColor{0.5f, 1.0f, 1.0f, 1.0f});
  stars->colorTrack.AddKey(1.0f, cColor{0.0f, 1.0f, 1.0f, 1.0f});
  stars->state = cParticleEmitter::kStopped;
  return stars;
}
}  // namespace

cWin::cWin() : cScreen("Win", false) {
  rankImage_ = BindWidget<cImage>(this, "Rang", GetName());
  ListenTo(this, "Exit", GetName());
  for (int i = 0; i < kEmitters; ++i) emitters_.push_back(MakeStars());
  // FireBurst reads this track at a random point from 0 to 1, so a wide gap between keys makes its
  // colours more frequent than a narrow one.
  palette_.AddKey(0.0f, cColor{1.0f, 1.0f, 0.0f, 0.0f});
  palette_.AddKey(0.4f, cColor{1.0f, 1.0f, 1.0f, 0.0f});
  palette_.AddKey(0.8f, cColor{1.0f, 0.0f, 1.0f, 0.0f});
  palette_.AddKey(0.9f, cColor{1.0f, 0.0f, 1.0f, 1.0f});
  palette_.AddKey(1.0f, cColor{1.0f, 0.0f, 0.0f, 1.0f});
  FreezeRankImage(rankImage_);
}

cWin::~cWin() {
  for (cParticleEmitter* stars : emitters_) delete stars;
}

void cWin::Draw(uint32_t layer) {
  cForm::Draw(layer);
  for (cParticleEmitter* stars : emitters_) {
    stars->layer = layer;
    stars->Draw();
  }
}

void cWin::Update() {
  cContainer::Update();
  // The emitters step even when no bursts are due, so stars already in flight finish after Stop.
  for (cParticleEmitter* stars : emitters_) stars->Update();
  if (!running_) return;
  burstTimer_ -= static_cast<float>(FrameTimer.FrameSeconds());
  if (burstTimer_ > 0.0f) return;
  FireBurst();
  // The next wait is random, up to one second. It is drawn even if no emitter was free, and that
  // burst is then skipped.
  burstTimer_ = RandUnit();
}

void cWin::FireBurst() {
  for (cParticleEmitter* stars : emitters_) {
    // The first idle emitter takes the burst; with all of them busy nothing happens.
    if (!stars->IsFinished()) continue;
    const float x = RandUnit() * 800.0f;
    const float y = RandUnit() * 600.0f;
    stars->position = cPoint{x, y};
    stars->remaining = kBurstSeconds;
    stars->state = 1;
    const cColor color = palette_.Evaluate(RandUnit());
    stars->colorTrack.SetRgb(color.r, color.g, color.b);
    return;
  }
}

void cWin::OnWidgetEvent(cWidget* sender, int) {
  cGameApp* app = GetGameApp();
  if (!sender || !app || sender->GetName() != "Exit") return;
  // The menus replace this screen at once, without a close: the stars end here.
  Stop();
  for (cParticleEmitter* stars : emitters_) stars->Clear();
  app->BackToMenu(true);
}

void cWin::Close() {
  Stop();
  cScreen::Close();
}

void cWin::Stop() {
  if (g_Audio) g_Audio->ClearOneShot();
  running_ = false;
  burstTimer_ = 0.0f;
}

void cWin::ShowGameWon() {
  if (g_Audio) g_Audio->PlayRandomFrom("Win");
  cGameApp* app = GetGameApp();
  const cProfile* profile = app ? app->currentProfile : nullptr;
  ShowRank(rankImage_, profile ? profile->AverageRank(app->difficulty) : 0);
  Show(false);
  // A wait of 0 makes the next Update fire the first burst at once.
  burstTimer_ = 0.0f;
  running_ = true;
}
