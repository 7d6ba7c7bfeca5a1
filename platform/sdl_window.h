#pragma once
// For platform/ only: the SDL window behind a WindowHandle of the SDL backend.
#include <SDL.h>

#include "platform/window.h"

namespace platform {
inline SDL_Window* SdlWindowFromHandle(WindowHandle window) { return static_cast<SDL_Window*>(window); }
// The SDL backend's live window behind a handle; null for a destroyed window or a handle
// of another backend.
SDL_Window* LiveSdlWindow(WindowHandle window);
// Makes sure SDL's video subsystem runs; false when no display could be opened.
bool EnsureSdlVideo();
}  // namespace platform
