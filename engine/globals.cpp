// The static objects built before the entry point, in the order the game relies on; they
// are destroyed in reverse order at exit. The game object itself comes first (game/main.cpp).
#include "engine/timer.h"
#include "graphics/animation.h"
#include "graphics/quad.h"
#include "graphics/texture.h"

__attribute__((init_priority(103))) cAnimation DefaultAnimation("");
__attribute__((init_priority(104))) cTimer FrameTimer;
__attribute__((init_priority(105))) cUVSet DefaultUVSet = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
__attribute__((init_priority(105))) cUVSet MirrorUVSetH = {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}};
__attribute__((init_priority(105))) cUVSet MirrorUVSetV = {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}};
__attribute__((init_priority(106))) cTexture NullTexture("");
__attribute__((init_priority(106))) cResourceRef NullTextureRef;
