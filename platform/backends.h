#pragma once
// Which backend each stand-in runs on. The game runs on the real ones (SDL window, SDL
// audio, OpenGL device); tests and tools install others (the scripted window, the recording
// audio and device) all in one call, and restore the real ones the same way.
#include "platform/audio.h"
#include "platform/d3d8.h"
#include "platform/window.h"

namespace platform {

struct Backends {
  WindowSystem* windows = nullptr;     // not owned; null: the SDL window system
  AudioSystem* audio = nullptr;        // not owned; null: SDL audio
  Direct3DFactory direct3d = nullptr;  // empty: the OpenGL device
};

// Replaces all three; Backends{} restores the real ones.
void InstallBackends(const Backends& backends);
const Backends& InstalledBackends();

}  // namespace platform
