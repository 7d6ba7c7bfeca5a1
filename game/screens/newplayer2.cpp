/*
 * Passes a name and a flag to cScreen; all behaviour is inherited.
 */
#include "game/screens/newplayer2.h"

cNewPlayer2::cNewPlayer2() : cScreen("NewPlayer2", true) {}

cNewPlayer2::~cNewPlayer2() = default;
