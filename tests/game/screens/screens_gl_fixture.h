#pragma once
// The game's screens drawn on OpenGL from the built game data over a plain backdrop, read back
// for checks and kept as build/<prefix><screen>.ppm for a look. Needs a display (Xvfb).
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/render.h"
#include "game/screens/screens_fixture.h"

namespace test {

constexpr uint32_t kClear = 0xFF7FB069u;  // leaf green, so the dim and the panels show

class ScreensOnOpenGL : public GameScreensTest {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    GameScreensTest::SetUp();
    // The real window and device; only the sound is recorded.
    platform::Backends backends;
    backends.audio = &audio;
    platform::InstallBackends(backends);
  }

  // The screen current and settled, one frame drawn; its pixels, also saved for a look.
  std::vector<uint32_t> Shoot(const std::string& name) {
    Settle();
    g_GuiManager->Update();
    g_Render->Clear(kClear);
    g_Render->BeginScene();
    g_GuiManager->Draw();
    g_Render->Flush();
    g_Render->EndScene();
    std::vector<uint32_t> pixels(800 * 600);
    EXPECT_EQ(g_Render->device->ReadBackBuffer(0, 0, 800, 600, pixels.data()), platform::D3D_OK);
    g_Render->Flip();
    std::ofstream out(std::string(PELLORY_GAME_DIR) + "/../" + prefix_ + name + ".ppm", std::ios::binary);
    out << "P6\n800 600\n255\n";
    for (uint32_t p : pixels) {
      const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
      out.write(rgb, 3);
    }
    return pixels;
  }

  static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) {
    return pixels[static_cast<size_t>(y * 800 + x)] & 0xFFFFFFu;
  }
  static int Red(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
  static int Green(uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
  static int Blue(uint32_t p) { return static_cast<int>(p & 0xFF); }
  // Cream: light and warm.
  static bool Cream(uint32_t p) { return Red(p) > 0xE0 && Green(p) > 0xD0 && Blue(p) > 0xB0 && Red(p) >= Blue(p); }
  // Ink-dark pixels in a rectangle, as a share.
  static double Ink(const std::vector<uint32_t>& pixels, int x0, int y0, int w, int h) {
    int ink = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const uint32_t p = At(pixels, x, y);
        if (Red(p) < 0x90 && Green(p) < 0x80 && Blue(p) < 0x80) ++ink;
      }
    return static_cast<double>(ink) / (w * h);
  }

  // Names the kept frames.
  std::string prefix_ = "ingame_";
};

}  // namespace test
