#pragma once
// The renderer the tests and benches run: a window of the given size over the 800x600
// logical screen, one back buffer, windowed, on whatever device the installed factory makes.
#include <cstdint>

#include "graphics/render.h"
#include "platform/window.h"

namespace test {

inline cVideoSettings WindowedVideo(uint32_t width = 800, uint32_t height = 600) {
  cVideoSettings video;
  video.windowWidth = width;
  video.windowHeight = height;
  video.logicalWidth = 800;
  video.logicalHeight = 600;
  video.backBufferCount = 1;
  video.flags = 1;
  return video;
}

// A new renderer in g_Render with those settings; what its Init says.
inline bool StartRender(platform::WindowHandle window = nullptr, uint32_t width = 800, uint32_t height = 600) {
  g_Render = new cRender();
  g_Render->SetSettings(WindowedVideo(width, height));
  return g_Render->Init(window);
}

// Deletes the renderer StartRender made (with every layer and resource it still holds).
inline void StopRender() {
  delete g_Render;
  g_Render = nullptr;
}

}  // namespace test
