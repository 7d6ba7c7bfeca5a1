// The window icon from the game's data, on a private X server: an icon too large for the
// server is shrunk, and what had to give is told through LastError() for the game to log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/window.h"
#include "support/image_files.h"
#include "support/xserver.h"

namespace {

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t n) {
  bytes.resize(bytes.size() - n);
  return bytes;
}

class WindowIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::SharedXServer()) GTEST_SKIP() << "no Xvfb";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    char pattern[] = "/tmp/pellory_icon_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::filesystem::create_directories(dir_ + "/Data/Gfx");
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    platform::WindowSystem& ws = platform::Windows();
    ws.RegisterWindowClass("PelloryIconTest", nullptr, 0);
    window_ = ws.CreateMainWindow("PelloryIconTest", "PelloryIconTest", platform::kStyleWindowed, 0, 0, 64, 64);
    if (!window_) GTEST_SKIP() << "no SDL window on this display: " << ws.LastError();
  }
  void TearDown() override {
    if (window_) platform::Windows().DestroyWindow(window_);
    if (!old_.empty()) std::filesystem::current_path(old_);
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  void WriteIcon(const std::vector<uint8_t>& bytes) {
    std::ofstream out(dir_ + "/Data/Gfx/Icon.png", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Long enough for the X server's answer to a bad request, which Xlib would end us over.
  void Pump() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    platform::Message m;
    while (std::chrono::steady_clock::now() < end)
      if (!platform::Windows().PeekMessage(m, window_)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  std::string dir_;
  std::filesystem::path old_;
  platform::WindowHandle window_ = nullptr;
};

}  // namespace

TEST_F(WindowIconTest, AnIconTooLargeForTheXServerIsShrunkWithAWarning) {
  // 4.5 million pixels: a property of 18 MB, past the server's largest request.
  WriteIcon(testimg::Png(testimg::Pattern(3000, 1500)));
  platform::Windows().SetWindowIcon(window_, 1);
  Pump();
  EXPECT_EQ(platform::Windows().LastError(), "Window icon Data/Gfx/Icon.png is 3000x1500, shown at 256x128");
}

TEST_F(WindowIconTest, IconsThatFitOrFailSayWhat) {
  const struct {
    const char* name;
    bool write;
    std::vector<uint8_t> bytes;
    std::string warning;  // the whole of it, or how it starts when it ends in libpng's words
  } cases[] = {
      {"a 64x64 icon", true, testimg::Png(testimg::Pattern(64, 64)), ""},
      {"a 256x256 icon", true, testimg::Png(testimg::Pattern(256, 256)), ""},
      {"a 300x200 icon", true, testimg::Png(testimg::Pattern(300, 200)),
       "Window icon Data/Gfx/Icon.png is 300x200, shown at 256x171"},
      {"a damaged icon", true, Cut(testimg::Png(testimg::Pattern(8, 8)), 40), "Window icon Data/Gfx/Icon.png: PNG: "},
      {"an empty icon", true, {}, "Window icon Data/Gfx/Icon.png: empty image data"},
      {"no icon", false, {}, "Window icon: no Data/Gfx/Icon.png"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir_ + "/Data/Gfx/Icon.png");
    if (c.write) WriteIcon(c.bytes);
    platform::Windows().SetWindowIcon(window_, 1);
    Pump();
    const std::string got = platform::Windows().LastError();
    if (!c.warning.empty() && c.warning.back() == ' ')
      EXPECT_EQ(got.rfind(c.warning, 0), 0u) << c.name << ": " << got;
    else
      EXPECT_EQ(got, c.warning) << c.name;
  }
  // The system's own icon is not ours to load.
  platform::Windows().SetWindowIcon(window_, 32512);
  EXPECT_EQ(platform::Windows().LastError(), "");
}
