// The graphics statics, built before the entry point in the order the game relies on and
// destroyed in reverse at exit: the game object comes first (101, game/main.cpp), then the
// fall-back animation (103), the frame timer (104, engine/timer.cpp), the quad UV tables (105)
// and the fall-back texture with its handle (106). The priorities order them across files.
#include "graphics/animation.h"
#include "graphics/quad.h"
#include "graphics/texture.h"

__attribute__((init_priority(103))) cAnimation DefaultAnimation("");
__attribute__((init_priority(105))) cUVSet DefaultUVSet = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
__attribute__((init_priority(105))) cUVSet MirrorUVSetH = {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}};
__attribute__((init_priority(105))) cUVSet MirrorUVSetV = {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}};
__attribute__((init_priority(106))) cTexture NullTexture("");
__attribute__((init_priority(106))) cResourceRef NullTextureRef;
