// The SDL window backend where no window can be had: no display, a dead one, SDL's
// invisible drivers. What went wrong is told through LastError() for the game to log.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/window.h"

namespace {

// Runs in a process of its own (SDL's video driver is chosen once per process): tries for a
// window and says on stderr what came of it; exits 10 with a window, 11 without.
[[noreturn]] void TryForAWindow(const char* display, const char* driver) {
  if (display) setenv("DISPLAY", display, 1);
  else unsetenv("DISPLAY");
  if (driver) setenv("SDL_VIDEODRIVER", driver, 1);
  else unsetenv("SDL_VIDEODRIVER");
  unsetenv("WAYLAND_DISPLAY");
  platform::WindowSystem& ws = platform::Windows();
  ws.RegisterWindowClass("PelloryFallbackTest", nullptr, 0);
  platform::WindowHandle w =
      ws.CreateMainWindow("PelloryFallbackTest", "PelloryFallbackTest", platform::kStyleWindowed, 0, 0, 64, 64);
  std::fprintf(stderr, "window: %s; reason: [%s]\n", w ? "made" : "none", ws.LastError().c_str());
  std::fflush(stderr);
  std::_Exit(w ? 10 : 11);
}

}  // namespace

TEST(WindowFallback, WithoutADisplayThereIsNoWindowAndSdlsReasonIsTold) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* name;
    const char* display;
    const char* driver;
    int exitCode;
    const char* stderrPattern;
  } cases[] = {
      {"no display", nullptr, nullptr, 11,
       "window: none; reason: \\[SDL video: x11 not available.*\\(DISPLAY is not set\\)\\]"},
      {"a dead display", ":59999", nullptr, 11,
       "window: none; reason: \\[SDL video: x11 not available.*\\(DISPLAY=:59999\\)\\]"},
      {"x11 asked for by name, no display", nullptr, "x11", 11,
       "window: none; reason: \\[SDL video: x11 not available\\]"},
      // SDL's own refusal of the window: the dummy driver has no OpenGL.
      {"the dummy driver asked for by name", nullptr, "dummy", 11, "window: none; reason: \\[SDL_CreateWindow: .+\\]"},
      {"the offscreen driver asked for by name", nullptr, "offscreen", 10, "window: made; reason: \\[\\]"},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(TryForAWindow(c.display, c.driver), ::testing::ExitedWithCode(c.exitCode), c.stderrPattern)
        << c.name;
  }
}
