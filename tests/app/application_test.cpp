// The application frame with a scripted window: input scaling, the loop, Init and Shutdown.
#include "app/application.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "engine/userfolder.h"
#include "graphics/render.h"
#include "platform/audio_recording.h"
#include "platform/d3d8_recording.h"
#include "platform/window_scripted.h"
#include "support/sandbox.h"
#include "support/services.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Contains;
using platform::MakePointParam;
using platform::ScriptedWindowSystem;

namespace {

// A button event as the handler received it, in logical pixels; button 0 is left, 1 right, 2
// middle. Coordinates are signed because a release can lie left of or above the window.
struct Click {
  uint8_t button;
  int16_t x, y;
  bool operator==(const Click& o) const { return button == o.button && x == o.x && y == o.y; }
};

// Records what the frame calls into the trace of the scripted window, so that messages,
// frames and handlers appear in one order.
class TestApp : public cApplication {
 public:
  explicit TestApp(ScriptedWindowSystem& ws) : cApplication("Pellory"), ws_(ws) {}

  void Update() override {
    ++frames;
    // Recorded before the hook runs, so whatever the hook causes, such as "Destroy" from Quit(),
    // follows "Frame" in the trace.
    ws_.calls.push_back("Frame");
    if (onFrame) onFrame(frames);
  }
  // The entry depends on the active flag at the moment of drawing, which tells a paint while
  // inactive from a normal frame.
  void Render() override { ws_.calls.push_back(active ? "Render" : "RenderInactive"); }
  void OnMouseDown(uint8_t b, int16_t x, int16_t y) override { downs.push_back({b, x, y}); }
  void OnMouseUp(uint8_t b, int16_t x, int16_t y) override { ups.push_back({b, x, y}); }
  void OnMouseMove(uint16_t x, uint16_t y) override {
    // Moves are counted and not traced, so Trace() shows an Enter or Leave without a move entry
    // beside it.
    ++moves;
    cApplication::OnMouseMove(x, y);
  }
  void OnMouseLeave() override {
    ws_.calls.push_back("Leave");
    cApplication::OnMouseLeave();
  }
  void OnMouseEnter() override {
    ws_.calls.push_back("Enter");
    cApplication::OnMouseEnter();
  }
  // Codes are written in decimal: 'A' arrives as "Key 65" and VK_ESCAPE as "Key 27".
  void OnKeyDown(uint32_t key) override { ws_.calls.push_back("Key " + std::to_string(key)); }
  void OnChar(uint32_t c) override { ws_.calls.push_back("Char " + std::to_string(c)); }
  void Pause() override {
    ws_.calls.push_back("Pause");
    cApplication::Pause();
  }
  void Resume() override {
    ws_.calls.push_back("Resume");
    cApplication::Resume();
  }
  // Since Init reaches this only after the window and the renderer are up, a missing "OnInit" in
  // the trace shows that it stopped earlier.
  bool OnInit() override {
    ws_.calls.push_back("OnInit");
    return true;
  }
  void OnShutdown() override { ws_.calls.push_back("OnShutdown"); }

  int frames = 0;
  int moves = 0;
  std::vector<Click> downs, ups;
  // Gets the number of the current frame, counted from 1. Tests use it to post WM_CLOSE, without
  // which Run() would go on drawing frames.
  std::function<void(int)> onFrame;

 private:
  ScriptedWindowSystem& ws_;
};

// Gives each test a fresh sandbox, window, audio system and application. The application is
// constructed but not initialised, so a test can change its settings or make the window fail
// before it calls Init or RunApplication.
class ApplicationTest : public ::testing::Test {
 protected:
  // The backends go in before the application is made, so that Windows() answers with the scripted
  // window and not the SDL one.
  void SetUp() override {
    // A scripted window has no GL surface: the renderer draws on the recording device.
    platform::InstallBackends(test::Recording(ws_, audio_));
    app_ = std::make_unique<TestApp>(ws_);
  }
  void TearDown() override {
    // RunApplication shuts the application down itself; tests that use it set the flag so that
    // this does not happen twice.
    if (!shutDown_) app_->Shutdown();
    // The application is deleted while its backends are still installed, and the backends are
    // removed before the members they point to are destroyed.
    app_.reset();
    platform::InstallBackends({});
    // The timer is global, so a pause left by one test would carry over into the next.
    FrameTimer.SetPaused(false);
  }
  // Sets the size before initialising, because the mouse scale follows from it: 800x600 gives a
  // scale of 1, 640x480 gives 1.25. The start-up calls are cleared, so a trace begins with the
  // first turn of the loop.
  void Init(int width = 800, int height = 600) {
    app_->windowWidth = static_cast<int16_t>(width);
    app_->windowHeight = static_cast<int16_t>(height);
    ASSERT_TRUE(app_->Init(nullptr));
    ws_.calls.clear();
  }
  void Shutdown() {
    app_->Shutdown();
    shutDown_ = true;
  }
  // The trace without the cursor calls that every frame makes.
  std::vector<std::string> Trace() const {
    std::vector<std::string> out;
    for (const std::string& c : ws_.calls)
      if (c != "HideCursor" && c != "ShowCursor") out.push_back(c);
    return out;
  }
  // Leaves out the first two entries of the log and returns what was written after them. A log
  // with two entries or fewer gives an empty list, which also keeps begin() + 2 within range.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> all = test::LogTexts(sandbox_.UserFile("LogFile.txt"));
    return all.size() <= 2 ? std::vector<std::string>() : std::vector<std::string>(all.begin() + 2, all.end());
  }

  // Members are destroyed in reverse order, so the application, which holds a reference to the
  // window, must stay declared after it.
  test::Sandbox sandbox_;
  ScriptedWindowSystem ws_;
  platform::RecordingAudioSystem audio_;
  std::unique_ptr<TestApp> app_;
  bool shutDown_ = false;
};

TEST_F(ApplicationTest, ConstructorMakesUserFolderLogAndFileManager) {
  EXPECT_EQ(GetApp(), app_.get());
  EXPECT_NE(g_UserFolder, nullptr);
  EXPECT_NE(g_Log, nullptr);
  EXPECT_NE(g_FileManager, nullptr);
  EXPECT_EQ(app_->name, "Pellory");
  // The SDL backend has this value as kSystemIcon and sets no picture for it.
  EXPECT_EQ(app_->iconId, 32512u);
  EXPECT_STREQ(app_->logFileName, "LogFile.txt");
  EXPECT_THAT(test::ReadFile(sandbox_.UserFile("LogFile.txt")), HasSubstr("]  LogFile.txt ("));
  // Nothing of the window exists yet.
  EXPECT_EQ(app_->window, nullptr);
  EXPECT_TRUE(ws_.calls.empty());
}

// The scale is 800/640 = 1.25 and fractions are cut off: 639 gives 798.75 and arrives as 798, 479
// gives 598.75 and arrives as 598. The release at (-20, 500) becomes (-25, 625), so points outside
// the window are passed on unclipped.
TEST_F(ApplicationTest, PressesReachTheHandlersInWholeLogicalPixels) {
  Init(640, 480);
  ws_.Post(platform::WM_LBUTTONDOWN, 0, MakePointParam(639, 479));
  ws_.Post(platform::WM_LBUTTONUP, 0, MakePointParam(-20, 500));  // released outside
  ws_.Post(platform::WM_RBUTTONDOWN, 0, MakePointParam(1, 1));
  // No press came before this release, yet the handler still gets it: presses and releases are not
  // paired.
  ws_.Post(platform::WM_MBUTTONUP, 0, MakePointParam(320, 240));
  ws_.Post(platform::WM_CLOSE);
  app_->Run();
  EXPECT_THAT(app_->downs, ElementsAre(Click{0, 798, 598}, Click{1, 1, 1}));
  EXPECT_THAT(app_->ups, ElementsAre(Click{0, -25, 625}, Click{2, 400, 300}));
  // Only the left button captures the mouse.
  EXPECT_EQ(ws_.Count("Capture"), 1);
  EXPECT_EQ(ws_.Count("Release"), 1);
  EXPECT_FALSE(ws_.captured);
}

// In a 2x2 window the scale is 400 across and 300 down, so 32000 becomes 12800000 and has to be
// clamped to 32767. A plain cast to 16 bits would wrap it to 20480, a believable but wrong
// position.
TEST_F(ApplicationTest, ClicksFarOutsideATinyWindowStayInSixteenBits) {
  Init(2, 2);
  app_->OnButtonUp(0, 32000, -32000);
  EXPECT_THAT(app_->ups, ElementsAre(Click{0, 32767, -32768}));
}

// A press at the same place arrives as (798, 598); the polled position keeps the fraction, 639 *
// 1.25 = 798.75.
TEST_F(ApplicationTest, PolledCursorGivesUnroundedLogicalCoordinates) {
  Init(640, 480);
  ws_.cursorX = 639;
  ws_.cursorY = 479;
  app_->onFrame = [this](int) { ws_.Post(platform::WM_CLOSE); };
  app_->Run();
  EXPECT_EQ(app_->frames, 1);
  EXPECT_FLOAT_EQ(app_->logicalMouse.x, 798.75f);
  EXPECT_FLOAT_EQ(app_->logicalMouse.y, 598.75f);
  // The cursor member stays in window pixels, before scaling.
  EXPECT_EQ(app_->cursor.x, 639);
}

// Each poll compares with the poll before it.
TEST_F(ApplicationTest, LeaveAndEnterOnceEachAndAnUnchangedPollCallsNothing) {
  Init(640, 480);
  // Here moves is the running total after the step, not the number of moves within it.
  struct Step {
    int x, y;
    std::vector<std::string> calls;
    int moves;
  };
  // Inside means 0 to 639 across and 0 to 479 down. The first poll counts as a move but gives no
  // "Enter", so the application starts out taking the pointer to be inside.
  const Step steps[] = {
      {10, 10, {}, 1},
      {10, 10, {}, 1},               // unchanged: nothing at all
      {-1, 10, {"Leave"}, 2},
      {-30, 700, {}, 3},             // moved, still outside
      {639, 479, {"Enter"}, 4},
      {640, 479, {"Leave"}, 5},      // the right edge is outside
      {640, 479, {}, 5},
      {0, 0, {"Enter"}, 6},
  };
  // Read after Init, which has already changed the counter, so only the changes from here on
  // matter.
  int shown = ws_.cursorCounter;
  for (const Step& s : steps) {
    ws_.calls.clear();
    ws_.cursorX = s.x;
    ws_.cursorY = s.y;
    // Polled directly and not through Run(), which would add "Peek" and frame entries to the
    // trace.
    app_->PollCursor();
    EXPECT_EQ(Trace(), s.calls) << s.x << "," << s.y;
    EXPECT_EQ(app_->moves, s.moves) << s.x << "," << s.y;
    // A Leave shows the system cursor and raises the counter by one; an Enter hides it and lowers
    // it again.
    for (const std::string& c : s.calls) shown += c == "Leave" ? 1 : -1;
    EXPECT_EQ(ws_.cursorCounter, shown) << "system cursor shown outside, hidden inside";
  }
}

// Three queued messages use up three turns before the first frame, because a frame is drawn only
// when a peek finds nothing.
TEST_F(ApplicationTest, EachTurnTakesOneMessageOrOneFrame) {
  Init();
  ws_.Post(platform::WM_KEYDOWN, 'A');
  ws_.Post(platform::WM_CHAR, 'a');
  ws_.Post(platform::WM_KEYDOWN, platform::VK_ESCAPE);
  app_->onFrame = [this](int frame) {
    // Posted during Update, so the second frame still renders. The next turn takes the message and
    // draws nothing.
    if (frame == 2) ws_.Post(platform::WM_CLOSE);
  };
  app_->Run();
  EXPECT_THAT(Trace(), ElementsAre("Peek", "Key 65", "Peek", "Char 97", "Peek", "Key 27", "Peek", "Frame", "Render",
                                   "Peek", "Frame", "Render", "Peek", "Destroy"));
  EXPECT_FALSE(app_->running);
}

// While inactive the loop waits for messages; only a paint message draws.
TEST_F(ApplicationTest, BlocksInsteadOfRunningFramesWhileInactive) {
  Init();
  int waits = 0;
  bool pausedWhileWaiting = false;
  // Runs when the loop blocks on an empty queue. The first wait posts a paint, which must draw
  // without a frame; the second posts the activation that ends the waiting.
  ws_.onEmptyWait = [&] {
    ++waits;
    // Overwritten at each wait, so the final check sees the second one, after the paint: drawing
    // while inactive must not start the timer again.
    pausedWhileWaiting = FrameTimer.Paused();
    if (waits == 1) ws_.Post(platform::WM_PAINT);
    if (waits == 2) ws_.Post(platform::WM_ACTIVATEAPP, 1);
  };
  ws_.Post(platform::WM_ACTIVATEAPP, 0);
  app_->onFrame = [this](int) { ws_.Post(platform::WM_CLOSE); };
  app_->Run();
  // "Get" in place of "Peek" shows that the loop blocks. After "Resume" it peeks again, finds
  // nothing and draws its one frame.
  EXPECT_THAT(Trace(), ElementsAre("Peek", "Pause", "Get", "RenderInactive", "Get", "Restore", "Resume", "Peek",
                                   "Frame", "Render", "Peek", "Destroy"));
  EXPECT_TRUE(pausedWhileWaiting);
  EXPECT_FALSE(FrameTimer.Paused());
  EXPECT_EQ(app_->frames, 1);
}

// An activation that finds the device still lost keeps the application paused and without
// frames; the next activation, once the device can be reset, resumes.
TEST_F(ApplicationTest, ActivationWithADeviceStillLostStaysInactiveAndPaused) {
  Init();
  // The renderer and its device exist only after Init. The cast gives null for any other kind of
  // device, and the assertion then stops the test.
  auto* device = dynamic_cast<platform::RecordingDevice*>(g_Render->device);
  ASSERT_NE(device, nullptr);
  int waits = 0;
  std::vector<bool> pausedAtWait;
  ws_.onEmptyWait = [&] {
    ++waits;
    // Sampled before anything is posted, so the second entry shows the state that the refused
    // activation left behind.
    pausedAtWait.push_back(FrameTimer.Paused());
    if (waits == 1) {
      // With 1, the activation posted next is refused and the one after it succeeds.
      device->LoseDevice(1);
      ws_.Post(platform::WM_ACTIVATEAPP, 1);  // still lost: refused
    }
    if (waits == 2) ws_.Post(platform::WM_ACTIVATEAPP, 1);  // can be reset now
  };
  ws_.Post(platform::WM_ACTIVATEAPP, 0);
  app_->onFrame = [this](int) { ws_.Post(platform::WM_CLOSE); };
  app_->Run();
  // The second "Pause" comes from the refused activation, and no "Restore" or "Resume" goes with
  // it. Both appear only after the second wait.
  EXPECT_THAT(Trace(), ElementsAre("Peek", "Pause", "Get", "Pause", "Get", "Restore", "Resume", "Peek", "Frame",
                                   "Render", "Peek", "Destroy"));
  EXPECT_THAT(pausedAtWait, ElementsAre(true, true));
  EXPECT_FALSE(device->IsLost());
  EXPECT_FALSE(FrameTimer.Paused());
  EXPECT_EQ(app_->frames, 1);
}

// Quit() destroys the window in the middle of Update, yet Render still follows. Drawing code must
// therefore cope with a window that is already gone.
TEST_F(ApplicationTest, QuitEndsTheLoopAfterTheCurrentTurn) {
  Init();
  app_->onFrame = [this](int) { app_->Quit(); };
  app_->Run();
  EXPECT_THAT(Trace(), ElementsAre("Peek", "Frame", "Destroy", "Render"));
}

TEST_F(ApplicationTest, WmQuitEndsTheLoopAtOnce) {
  Init();
  ws_.Post(platform::WM_QUIT);
  // Stays in the queue: after WM_QUIT the loop does not peek again, so no "Key 65" appears. There
  // is no "Destroy" either, as that belongs to WM_CLOSE.
  ws_.Post(platform::WM_KEYDOWN, 'A');
  app_->Run();
  EXPECT_THAT(Trace(), ElementsAre("Peek"));
  EXPECT_FALSE(app_->running);
}

TEST_F(ApplicationTest, InitFailureStillShutsDownAndExitsWith0xDEAD) {
  ws_.failCreate = true;
  EXPECT_EQ(RunApplication(app_.get(), nullptr), 0xDEADu);
  shutDown_ = true;
  // OnShutdown runs although OnInit never did, so an override must not count on anything OnInit
  // would have made.
  EXPECT_THAT(ws_.calls, Contains("OnShutdown"));
  EXPECT_THAT(ws_.calls, Not(Contains("OnInit")));
  EXPECT_EQ(g_Log, nullptr);
  EXPECT_EQ(g_FileManager, nullptr);
  EXPECT_THAT(LogLines(), ElementsAre("Error creating win32 window."));
}

TEST_F(ApplicationTest, RendererFailureAfterItWasMadeStillDeletesEverything) {
  // The window is created normally, but the factory yields no Direct3D object, so Init fails one
  // step later than in the test before.
  test::UseDirect3D([]() -> platform::IDirect3D8* { return nullptr; });
  uint32_t code = RunApplication(app_.get(), nullptr);
  // Put back before the checks, since ASSERT_FALSE can leave the test early and later tests need a
  // working factory.
  test::UseDirect3D(platform::CreateRecordingDirect3D);
  shutDown_ = true;
  EXPECT_EQ(code, 0xDEADu);
  EXPECT_THAT(ws_.calls, Contains("OnShutdown"));
  EXPECT_THAT(ws_.calls, Not(Contains("OnInit")));
  EXPECT_EQ(g_Render, nullptr);
  EXPECT_EQ(g_Log, nullptr);
  EXPECT_EQ(g_FileManager, nullptr);
  std::vector<std::string> lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Window. OK.");
  EXPECT_THAT(lines, Not(Contains("Render. OK.")));
}

TEST_F(ApplicationTest, ARunFromStartToCloseExitsWithZero) {
  // Queued before the start, so the first peek finds it and the run ends without a frame.
  ws_.Post(platform::WM_CLOSE);
  EXPECT_EQ(RunApplication(app_.get(), nullptr), 0u);
  shutDown_ = true;
  // "Destroy" appears once, from the close message; Shutdown does not destroy the window a second
  // time.
  EXPECT_THAT(Trace(), ElementsAre("Register", "Create", "Show", "Update", "Icon", "OnInit", "Peek", "Destroy",
                                   "OnShutdown"));
  EXPECT_EQ(ws_.createdTitle, "Pellory");
  // Trace() leaves cursor calls out, so the hidden cursor is checked through the counter.
  EXPECT_EQ(ws_.cursorCounter, -1);  // the game draws its own cursor
  EXPECT_THAT(LogLines(), ElementsAre("Window. OK.", "Render. OK."));
  EXPECT_EQ(g_Log, nullptr);
  EXPECT_EQ(g_FileManager, nullptr);
  EXPECT_NE(g_UserFolder, nullptr);  // the destructor deletes it
}

// A missing application has its own exit code, distinct from the 0xDEAD of a failed Init.
TEST(RunApplicationWithoutApp, ExitsWith0xDEADBABE) { EXPECT_EQ(RunApplication(nullptr, nullptr), 0xDEADBABEu); }

// One row of the table: the mode and screen size to set, then the style and outer rectangle
// expected from them.
struct WindowCase {
  bool fullScreen;
  int screenW, screenH;
  uint32_t style;
  platform::WindowRect rect;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WindowCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << (c.fullScreen ? "full screen " : "windowed ") << c.screenW << "x" << c.screenH;
}

// Building on the fixture gives each row its own application and window.
class WindowPlacement : public ApplicationTest, public ::testing::WithParamInterface<WindowCase> {};

// The 800x600 client area is centred first and the borders are added afterwards. On 1024x768 it
// starts at (112, 84), and the frame moves that to (108, 60) with the far corner at (916, 688). On
// 701 pixels of width, (701 - 800) / 2 gives -49 and the border makes it -53.
TEST_P(WindowPlacement, StyleAndRectangleForTheMode) {
  const WindowCase& c = GetParam();
  ws_.screenWidth = c.screenW;
  ws_.screenHeight = c.screenH;
  app_->fullScreen = c.fullScreen;
  // Called without Init, so no renderer is involved.
  ASSERT_TRUE(app_->CreateMainWindow());
  EXPECT_EQ(ws_.createdStyle, c.style);
  EXPECT_EQ(app_->windowStyle, c.style);
  EXPECT_EQ(ws_.createdRect.left, c.rect.left);
  EXPECT_EQ(ws_.createdRect.top, c.rect.top);
  EXPECT_EQ(ws_.createdRect.right, c.rect.right);
  EXPECT_EQ(ws_.createdRect.bottom, c.rect.bottom);
}

// The scripted AdjustWindowRect adds a 4-pixel border and a 20-pixel caption.
INSTANTIATE_TEST_SUITE_P(Table, WindowPlacement,
                         ::testing::Values(WindowCase{false, 1024, 768, 0x10CA0000u, {108, 60, 916, 688}},
                                           WindowCase{false, 1023, 767, 0x10CA0000u, {107, 59, 915, 687}},
                                           // Smaller than the window: the division truncates toward zero.
                                           WindowCase{false, 701, 501, 0x10CA0000u, {-53, -73, 755, 555}},
                                           WindowCase{true, 1024, 768, 0x90000000u, {0, 0, 800, 600}}));

TEST_F(ApplicationTest, VideoSettingsForEachMode) {
  app_->windowWidth = 640;
  app_->windowHeight = 480;
  cVideoSettings v;
  // Also sets the mouse scale, 800/640 and 600/480, so clicks keep matching the picture whenever
  // settings are taken for a new size.
  app_->GetVideoSettings(v);
  EXPECT_EQ(v.windowWidth, 640u);
  EXPECT_EQ(v.logicalWidth, 800u);
  EXPECT_EQ(v.fullScreenFormat, 0u);
  EXPECT_EQ(v.backBufferCount, 1u);
  EXPECT_EQ(v.flags, 1u);
  EXPECT_FLOAT_EQ(app_->mouseScaleX, 1.25f);
  EXPECT_FLOAT_EQ(app_->mouseScaleY, 1.25f);
  app_->fullScreen = true;
  app_->fullScreenFormat = 22;
  // Fills the same object again. The flags must go from 1 to 0, which shows that they are assigned
  // anew and not added to the old ones.
  app_->GetVideoSettings(v);
  EXPECT_EQ(v.fullScreenFormat, 22u);
  EXPECT_EQ(v.flags, 0u);
  app_->vsync = true;
  app_->GetVideoSettings(v);
  EXPECT_EQ(v.flags, 2u);
}

// The pointer stays at window pixel (400, 300) while the scale goes from 1 to 1.25, so its logical
// position has to become (500, 375) without any movement.
TEST_F(ApplicationTest, ApplyVideoModeSwitchesStyleAndRescalesTheMouse) {
  Init(800, 600);
  ws_.cursorX = 400;
  ws_.cursorY = 300;
  app_->PollCursor();
  app_->fullScreen = true;
  app_->windowWidth = 640;
  app_->windowHeight = 480;
  // Only a request: the loop carries it out after the first frame has rendered, which puts "Style"
  // and "Pos" between that frame and the next peek.
  app_->videoModeChanged = true;
  app_->onFrame = [this](int frame) {
    // Closing on the second frame shows that the loop goes on drawing after the switch, and the
    // trace that the switch happens once.
    if (frame == 2) ws_.Post(platform::WM_CLOSE);
  };
  app_->Run();
  EXPECT_THAT(Trace(), ElementsAre("Peek", "Frame", "Render", "Style", "Pos", "Peek", "Frame", "Render", "Peek",
                                   "Destroy"));
  EXPECT_EQ(ws_.createdStyle, 0x90000000u);
  EXPECT_FALSE(app_->videoModeChanged);
  EXPECT_FLOAT_EQ(app_->logicalMouse.x, 500.0f);
  EXPECT_FLOAT_EQ(app_->logicalMouse.y, 375.0f);
}

}  // namespace
