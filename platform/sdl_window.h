#pragma once
// For platform/ only: the SDL window behind a WindowHandle of the SDL backend.
#include <SDL.h>

#include <string>

#include "platform/window.h"

namespace platform {
inline SDL_Window* SdlWindowFromHandle(WindowHandle window) { return static_cast<SDL_Window*>(window); }
// The SDL backend's live window behind a handle; null for a destroyed window or a handle
// of another backend.
SDL_Window* LiveSdlWindow(WindowHandle window);
// Makes sure SDL's video subsystem runs; false when no display could be opened. Unless
// SDL_VIDEODRIVER names one, SDL's invisible fallback drivers (offscreen, dummy) count as none.
bool EnsureSdlVideo();
// What the SDL backend's LastError() answers; the GL device tells its failures there too.
void SetSdlLastError(const std::string& text);
}  // namespace platform
