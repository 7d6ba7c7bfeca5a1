#pragma once
// The message over the main menu after a game was left: the progress is saved. Back closes it.
#include "gui/screen.h"

class cSave : public cScreen {
 public:
  cSave();
  ~cSave() override;
};
