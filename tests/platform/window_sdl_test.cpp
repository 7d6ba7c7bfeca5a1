// The SDL window backend against a real X server (a private Xvfb): input arrives as the
// Win32 messages the game handles. Skipped without Xvfb or xdotool.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/d3d8.h"
#include "platform/window.h"
#include "support/xserver.h"

using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

using Clock = std::chrono::steady_clock;

struct Got {
  uint32_t id;
  uintptr_t wparam;
  intptr_t lparam;
};

bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Shell("command -v xdotool >/dev/null 2>&1")) GTEST_SKIP() << "no xdotool";
    if (!test::SharedXServer()) GTEST_SKIP() << "no Xvfb";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    platform::WindowSystem& ws = platform::Windows();
    ws.RegisterWindowClass("PelloryWindowTest", nullptr, 0);
    window_ = ws.CreateMainWindow("PelloryWindowTest", "PelloryWindowTest", platform::kStyleWindowed, 100, 100, 320, 240);
    if (!window_) GTEST_SKIP() << "no SDL window on this display";
    Drain(std::chrono::milliseconds(300));
    messages_.clear();
  }
  void TearDown() override {
    if (window_) platform::Windows().DestroyWindow(window_);
  }

  // Takes messages until `until` has been seen or time is up.
  void Drain(Clock::duration patience, uint32_t until = 0) {
    platform::WindowSystem& ws = platform::Windows();
    const Clock::time_point end = Clock::now() + patience;
    while (Clock::now() < end) {
      platform::Message m;
      if (ws.PeekMessage(m, window_)) {
        messages_.push_back({m.id, m.wparam, m.lparam});
        if (until && m.id == until) return;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
  }
  // The cursor as the game polls it: after the frame's messages have been pumped.
  void Cursor(int& x, int& y) {
    Drain(std::chrono::milliseconds(100));
    ASSERT_TRUE(platform::Windows().GetCursorPos(window_, x, y));
  }
  std::vector<uint32_t> Only(std::initializer_list<uint32_t> ids) const {
    std::vector<uint32_t> out;
    for (const Got& g : messages_)
      for (uint32_t id : ids)
        if (g.id == id) out.push_back(g.wparam);
    return out;
  }
  // xdotool aimed at our window, found by its title.
  bool Xdo(const std::string& actions) {
    return Shell("xdotool search --sync --name '^PelloryWindowTest$' windowfocus --sync " + actions +
               " >/dev/null 2>&1");
  }

  platform::WindowHandle window_ = nullptr;
  std::vector<Got> messages_;
};

TEST_F(SdlWindowTest, KeysBecomeVirtualKeysAndTextBecomes1252Chars) {
  ASSERT_TRUE(Xdo("key --delay 20 a shift+b 5 space Return Escape BackSpace Tab F1 F12 Left Down"));
  Drain(std::chrono::seconds(1), 0);
  EXPECT_THAT(Only({platform::WM_KEYDOWN}),
              ElementsAre(65u, 16u, 66u, 53u, 32u, 13u, 27u, 8u, 9u, 112u, 123u, 37u, 40u));
  // Only printable text becomes characters; Return, Escape and the rest are keys only.
  EXPECT_THAT(Only({platform::WM_CHAR}), ElementsAre('a', 'B', '5', ' '));
}

TEST_F(SdlWindowTest, ButtonsArriveWithClientCoordinates) {
  ASSERT_TRUE(Xdo("mousemove --window %1 30 40 click 1 mousemove --window %1 50 60 click 3 click 2"));
  Drain(std::chrono::seconds(2), platform::WM_MBUTTONUP);
  std::vector<Got> buttons;
  for (const Got& g : messages_)
    if (g.id >= platform::WM_LBUTTONDOWN && g.id <= platform::WM_MBUTTONUP) buttons.push_back(g);
  ASSERT_EQ(buttons.size(), 6u);
  const uint32_t ids[] = {platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP, platform::WM_RBUTTONDOWN,
                          platform::WM_RBUTTONUP, platform::WM_MBUTTONDOWN, platform::WM_MBUTTONUP};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(buttons[i].id, ids[i]) << i;
    EXPECT_EQ(platform::PointParamX(buttons[i].lparam), i < 2 ? 30 : 50) << i;
    EXPECT_EQ(platform::PointParamY(buttons[i].lparam), i < 2 ? 40 : 60) << i;
  }
  int x = 0, y = 0;
  Cursor(x, y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 60);
}

// A press keeps the mouse, so the release arrives also when it happens outside.
TEST_F(SdlWindowTest, ReleaseOutsideTheWindowArrivesWithItsCoordinates) {
  ASSERT_TRUE(Xdo("mousemove --window %1 --sync 30 40 mousedown 1 mousemove --sync 1000 20"));
  int x = 0, y = 0;
  Cursor(x, y);
  ASSERT_GT(x, 320);  // right of the window
  ASSERT_TRUE(Xdo("mouseup 1"));
  Drain(std::chrono::seconds(2), platform::WM_LBUTTONUP);
  ASSERT_FALSE(messages_.empty());
  const Got& up = messages_.back();
  ASSERT_EQ(up.id, platform::WM_LBUTTONUP);
  EXPECT_EQ(platform::PointParamX(up.lparam), x);
  EXPECT_EQ(platform::PointParamY(up.lparam), y);
}

TEST_F(SdlWindowTest, CursorIsPolledAlsoOutsideTheWindow) {
  ASSERT_TRUE(Xdo("mousemove --window %1 --sync 0 0"));
  int wx = -1, wy = -1;
  Cursor(wx, wy);
  ASSERT_EQ(wx, 0);
  ASSERT_EQ(wy, 0);
  ASSERT_TRUE(Xdo("mousemove --sync 700 600"));
  int x = 0, y = 0;
  Cursor(x, y);
  ASSERT_TRUE(Xdo("mousemove --sync 10 20"));
  int x2 = 0, y2 = 0;
  Cursor(x2, y2);
  EXPECT_EQ(x - x2, 690);
  EXPECT_EQ(y - y2, 580);
  EXPECT_LT(x2, 0);  // left of the window
  EXPECT_GT(y, 240); // below it
}

TEST_F(SdlWindowTest, ShowCursorCountsLikeWin32) {
  platform::WindowSystem& ws = platform::Windows();
  int start = ws.ShowCursor(false);
  EXPECT_EQ(ws.ShowCursor(true), start + 1);
  EXPECT_EQ(ws.ShowCursor(true), start + 2);
  EXPECT_EQ(ws.ShowCursor(false), start + 1);
}

// After the window is gone, calls with its old handle fail instead of touching it.
TEST_F(SdlWindowTest, DefaultHandlingOfCloseDestroysTheWindow) {
  platform::WindowSystem& ws = platform::Windows();
  platform::WindowHandle old = window_;
  EXPECT_EQ(ws.DefWindowProc(window_, platform::WM_CLOSE, 0, 0), 0);
  window_ = nullptr;
  int x = 0, y = 0;
  EXPECT_FALSE(ws.GetCursorPos(old, x, y));
  ws.ShowWindow(old, platform::kShowRestore);
  ws.SetWindowPos(old, 0, 0, 100, 100);
  ws.SetWindowStyle(old, platform::kStylePopup);
  ws.DestroyWindow(old);
  platform::Message m;
  for (int i = 0; i < 100 && ws.PeekMessage(m, old); ++i) {
  }
}

// A device made for the window keeps a working window under it after the window is destroyed
// (a closed game releases its renderer only at shutdown), and the window leaves the screen.
TEST_F(SdlWindowTest, ADeviceOutlivesItsDestroyedWindow) {
  platform::IDirect3D8* d3d = platform::Direct3DCreate8(platform::D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  platform::D3DPRESENT_PARAMETERS params;
  params.BackBufferWidth = 320;
  params.BackBufferHeight = 240;
  params.BackBufferCount = 1;
  params.hDeviceWindow = window_;
  params.Windowed = 1;
  platform::IDirect3DDevice8* device = nullptr;
  if (platform::Failed(d3d->CreateDevice(platform::D3DADAPTER_DEFAULT, platform::D3DDEVTYPE_HAL, window_, 0, &params,
                                         &device))) {
    d3d->Release();
    GTEST_SKIP() << "no GL on this display";
  }
  ASSERT_TRUE(Xdo("getwindowname %1"));
  platform::Windows().DestroyWindow(window_);
  window_ = nullptr;
  EXPECT_FALSE(Shell("xdotool search --onlyvisible --name '^PelloryWindowTest$' >/dev/null 2>&1"));
  EXPECT_EQ(device->Reset(&params), platform::D3D_OK);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), platform::D3D_OK);
  device->Release();
  d3d->Release();
}

}  // namespace
