#pragma once
// Tells that the name asked for belongs to a player already; Back returns to the name.
#include "gui/screen.h"

class cNewPlayer2 : public cScreen {
 public:
  cNewPlayer2();
  ~cNewPlayer2() override;
};
