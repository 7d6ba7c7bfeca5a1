// The entry point and the one game object, built before anything else that is static.
#include "game/gameapp.h"

__attribute__((init_priority(101))) static cGameApp TheGame;

int main() { return static_cast<int>(RunApplication(GetApp(), nullptr)); }
