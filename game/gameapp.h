#pragma once
// The game's application object: the one subclass of cApplication, and the level's host.
#include <cstdint>
#include <string>

#include "app/application.h"
#include "level/levelhost.h"

class cGameApp : public cApplication, public cLevelHost {
 public:
  cGameApp();
  ~cGameApp() override;

  bool OnInit() override;
  void OnShutdown() override;
  void Update() override;
  void Render() override;

  // What the level asks for. Without the screens these keep what they were told, so the
  // level flow can be followed.
  void SetHover(bool hand) override;
  void ShowLevelStart() override;
  void ShowShop() override;
  void LevelFinished(bool won) override;
  bool TipsOn() const override;
  void ShowTip(const std::string& text, float seconds) override;
  int32_t GetLevelIndex() const override { return levelIndex; }

  // The level being played, as an index into the level set.
  int32_t levelIndex = 0;
  bool tips = false;
  bool shadow = false;

  bool levelHover = false;
  int32_t levelStartCount = 0;
  int32_t shopCount = 0;
  int32_t finishedCount = 0;
  bool lastWon = false;
  int32_t tipCount = 0;
  std::string lastTip;
  float lastTipSeconds = 0.0f;
};

cGameApp* GetGameApp();
