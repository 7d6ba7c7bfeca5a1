#pragma once
// For platform/ only: the SDL window behind a WindowHandle of the SDL backend.
#include <SDL.h>

#include "platform/window.h"

namespace platform {
inline SDL_Window* SdlWindowFromHandle(WindowHandle window) { return static_cast<SDL_Window*>(window); }
// Makes sure SDL's video subsystem runs; false when no display could be opened.
bool EnsureSdlVideo();
}  // namespace platform
