// The application drives the renderer: made at Init, checked on activation, reset for a new
// video mode, deleted at Shutdown.
#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "engine/userfolder.h"
#include "graphics/render.h"
#include "platform/d3d8_recording.h"
#include "platform/window_scripted.h"
#include "support/sandbox.h"
#include "support/services.h"

using namespace platform;

namespace {

class TestApp : public cApplication {
 public:
  // The name given here is also the folder under the sandbox's documents where LogText looks for
  // the log, so the two must change together.
  TestApp() : cApplication("PelloryRenderTest") {}
};

class AppRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A scripted window has no GL surface: the renderer draws on the recording device.
    Backends backends = test::RecordingDevice();
    // The recording device covers the drawing side, and the scripted windows are put in before the
    // table is installed. Both must be in place before a test calls Init.
    backends.windows = &windows_;
    InstallBackends(backends);
  }
  // The installed table points at windows_, so it is emptied before the fixture's members are
  // destroyed.
  void TearDown() override { InstallBackends({}); }
  std::string LogText() { return test::ReadFile(sandbox_.docs + "/PelloryRenderTest/LogFile.txt"); }
  // Needs a live g_Render, so call it between Init and Shutdown.
  RecordingDevice& Device() { return *dynamic_cast<RecordingDevice*>(g_Render->device); }

  test::Sandbox sandbox_;
  ScriptedWindowSystem windows_;
};

}  // namespace

TEST_F(AppRenderTest, InitMakesTheRendererAndShutdownDeletesIt) {
  TestApp app;
  ASSERT_TRUE(app.Init(nullptr));
  ASSERT_NE(g_Render, nullptr);
  EXPECT_EQ(g_Render->deviceWindow, app.window);
  EXPECT_EQ(g_Render->settings.windowWidth, 800u);
  EXPECT_EQ(g_Render->settings.flags, 1u);
  std::string log = LogText();
  size_t window = log.find("  Window. OK.");
  size_t render = log.find("  Render. OK.");
  ASSERT_NE(window, std::string::npos);
  ASSERT_NE(render, std::string::npos);
  // Position in the log stands for order of work: the window has to exist before a device can be
  // bound to it.
  EXPECT_LT(window, render);
  app.Shutdown();
  EXPECT_EQ(g_Render, nullptr);
}

TEST_F(AppRenderTest, ActivationWithALostDeviceStaysPausedUntilItCanBeReset) {
  TestApp app;
  ASSERT_TRUE(app.Init(nullptr));
  app.OnActivate(false);
  // The loss outlasts one activation. The first OnActivate(true) leaves the application paused,
  // the second gets the device back, and the two together record a single Reset.
  Device().LoseDevice(1);
  app.OnActivate(true);
  EXPECT_FALSE(app.active);
  EXPECT_TRUE(FrameTimer.Paused());
  app.OnActivate(true);
  EXPECT_TRUE(app.active);
  EXPECT_FALSE(FrameTimer.Paused());
  EXPECT_EQ(Device().Count(D3DCall::Reset), 1u);
  app.Shutdown();
}

TEST_F(AppRenderTest, NewVideoModeResetsTheDeviceWithTheNewSize) {
  TestApp app;
  ASSERT_TRUE(app.Init(nullptr));
  // ApplyVideoMode takes the new size from these fields, so they are set before the call.
  app.windowWidth = 640;
  app.windowHeight = 480;
  app.ApplyVideoMode();
  auto resets = Device().Find(D3DCall::Reset);
  ASSERT_EQ(resets.size(), 1u);
  EXPECT_EQ(resets[0]->args[0], 640u);
  EXPECT_EQ(resets[0]->args[1], 480u);
  EXPECT_EQ(g_Render->settings.windowWidth, 640u);
  EXPECT_NE(g_Render->vertexBuffer.buffer, nullptr);
  app.Shutdown();
}

TEST_F(AppRenderTest, RendererThatCannotStartFailsInitAndIsStillDeleted) {
  // This replaces the factory that SetUp installed, so it has to come before Init.
  test::UseDirect3D([]() {
    auto* d3d = new RecordingDirect3D();
    d3d->createResult = D3DERR_NOTAVAILABLE;
    return static_cast<IDirect3D8*>(d3d);
  });
  TestApp app;
  EXPECT_FALSE(app.Init(nullptr));
  // A failed Init leaves the renderer object in place, so Shutdown is still owed after it.
  EXPECT_NE(g_Render, nullptr);
  std::string log = LogText();
  EXPECT_NE(log.find("  Error! Render device creation (D3DERR_NOTAVAILABLE)."), std::string::npos);
  EXPECT_EQ(log.find("Render. OK."), std::string::npos);
  app.Shutdown();
  EXPECT_EQ(g_Render, nullptr);
}
