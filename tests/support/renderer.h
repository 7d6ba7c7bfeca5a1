#pragma once
// The renderer the tests and benches run: a window of the given size over the 800x600
// logical screen, one back buffer, windowed, on whatever device the installed factory makes.
#include <cstdint>

#include "app/services.h"
#include "graphics/render.h"
#include "platform/window.h"

namespace test {

inline cVideoSettings WindowedVideo(uint32_t width = 800, uint32_t height = 600) {
  return cServiceOptions::WindowedVideo(width, height);
}

// Starts the renderer service with those settings; what its Init says.
inline bool StartRender(platform::WindowHandle window = nullptr, uint32_t width = 800, uint32_t height = 600) {
  cServiceOptions options;
  options.services = kServiceRender;
  options.window = window;
  options.video = WindowedVideo(width, height);
  return StartServices(options);
}

// Stops the renderer (with every layer and resource it still holds).
inline void StopRender() { StopServices(kServiceRender); }

}  // namespace test
