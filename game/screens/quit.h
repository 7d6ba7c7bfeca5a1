#pragma once
// Asks before the game ends: "Yes" quits, Back returns.
#include "gui/screen.h"

class cQuit : public cScreen {
 public:
  cQuit();
  ~cQuit() override;

  void OnWidgetEvent(cWidget* sender, int code) override;
};
