// The static objects built before the entry point, in the order the game relies on; they
// are destroyed in reverse order at exit. The game object itself comes first (game/main.cpp).
#include "engine/timer.h"
#include "graphics/texture.h"

__attribute__((init_priority(104))) cTimer FrameTimer;
__attribute__((init_priority(106))) cTexture NullTexture("");
__attribute__((init_priority(106))) cResourceRef NullTextureRef;
