#pragma once
// After the last level: the player's average rank under bursts of coloured stars.
#include <vector>

#include "engine/keytrack.h"
#include "gui/screen.h"

class cImage;
class cParticleEmitter;

class cWin : public cScreen {
 public:
  static constexpr int kEmitters = 3;

  cWin();
  ~cWin() override;

  void Draw(uint32_t layer) override;
  // Steps the stars and fires a burst when its wait is over.
  void Update() override;
  void OnWidgetEvent(cWidget* sender, int code) override;
  void Close() override;

  void ShowGameWon();

  bool IsRunning() const { return running_; }
  float GetBurstTimer() const { return burstTimer_; }
  const std::vector<cParticleEmitter*>& GetEmitters() const { return emitters_; }
  const cColorTrack& GetPalette() const { return palette_; }

 private:
  void FireBurst();
  void Stop();

  cImage* rankImage_ = nullptr;
  std::vector<cParticleEmitter*> emitters_;
  bool running_ = false;
  float burstTimer_ = 0.0f;
  cColorTrack palette_{1};
};
