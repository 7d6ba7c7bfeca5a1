#pragma once
// The game's application object: the one subclass of cApplication.
#include "app/application.h"

class cGameApp : public cApplication {
 public:
  cGameApp();
  ~cGameApp() override;

  bool OnInit() override;
  void OnShutdown() override;
  void Update() override;
  void Render() override;

  bool tips = false;
  bool shadow = false;
};

cGameApp* GetGameApp();
