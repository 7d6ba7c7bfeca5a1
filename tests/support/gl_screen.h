#pragma once
// An 800x600 window with the renderer on the OpenGL device, working in the built game data
// folder, and a read-back of what one flush draws. Tests skip when Open gives a reason.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/render.h"
#include "platform/window.h"
#include "support/services.h"

namespace test {

class GlScreen {
 public:
  GlScreen() = default;
  GlScreen(const GlScreen&) = delete;
  GlScreen& operator=(const GlScreen&) = delete;
  ~GlScreen() {
    if (started_) StopServices();
    if (window_) platform::Windows().DestroyWindow(window_);
    if (moved_) std::filesystem::current_path(old_);
  }

  // Empty when the screen is ready; otherwise why it is not. `needed` is a data file that
  // must have been built.
  std::string Open(const char* windowClass, uint32_t services, const std::string& needed,
                   const std::string& fontFolder = "") {
    if (!std::getenv("DISPLAY")) return "no display";
    const std::string game = PELLORY_GAME_DIR;
    if (!std::filesystem::exists(game + "/" + needed)) return "game data not built";
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(game);
    moved_ = true;
    platform::WindowSystem& win = platform::Windows();
    win.RegisterWindowClass(windowClass, &PassOn, 0);
    window_ = win.CreateMainWindow(windowClass, windowClass, platform::kStyleWindowed, 0, 0, 800, 600);
    if (!window_) return "no window";
    win.ShowWindow(window_, platform::kShowNormal);
    cServiceOptions options = Options(services | kServiceRender);
    options.window = window_;
    options.fontFolder = fontFolder;
    started_ = StartServices(options);
    return started_ ? "" : "no OpenGL device";
  }

  // The folder the test ran in, before Open moved to the game data.
  const std::filesystem::path& StartFolder() const { return old_; }

  // Flushes every layer over `clear` and reads the frame back as ARGB, row by row.
  std::vector<uint32_t> Shoot(uint32_t clear) {
    g_Render->Clear(clear);
    g_Render->BeginScene();
    g_Render->Flush();
    g_Render->EndScene();
    std::vector<uint32_t> argb(800 * 600);
    read_ = g_Render->device->ReadBackBuffer(0, 0, 800, 600, argb.data());
    g_Render->Flip();
    return argb;
  }
  // What the last read-back answered.
  platform::HRESULT LastRead() const { return read_; }

 private:
  static intptr_t PassOn(platform::WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    return platform::Windows().DefWindowProc(window, message, wparam, lparam);
  }

  platform::WindowHandle window_ = nullptr;
  std::filesystem::path old_;
  bool moved_ = false;
  bool started_ = false;
  platform::HRESULT read_ = platform::D3D_OK;
};

}  // namespace test
