// The application frame creates the GUI manager last, deletes it first, and hands it the
// mouse (scaled to logical pixels), the keys and the loss of activation.
#include <gtest/gtest.h>

#include <vector>

#include "app/application.h"
#include "engine/audio.h"
#include "graphics/font.h"
#include "graphics/render.h"
#include "gui/form.h"
#include "gui/guimanager.h"
#include "support/gui_fixture.h"
#include "support/app_fixture.h"

namespace {

// A form that records the mouse events it is given, in the coordinates it receives.
class ProbeForm : public cForm {
 public:
  ProbeForm() : cForm("") {}
  bool OnMouseMove(const cPoint& p) override {
    moves.push_back(p);
    // Points right of x = 100 count as hits. The manager's answer to the application,
    // mouseOverGui, is tested with this boundary.
    return p.x > 100.0f;
  }
  void OnMouseDown(const cPoint& p, int button) override {
    downs.push_back(p);
    // Presses and releases share one list, so it shows their order as well as the button numbers.
    buttons.push_back(button);
  }
  void OnMouseUp(const cPoint& p, int button) override {
    ups.push_back(p);
    buttons.push_back(button);
  }
  std::vector<cPoint> moves, downs, ups;
  std::vector<int> buttons;
};

class GuiApp : public cApplication {
 public:
  GuiApp() : cApplication("PelloryGuiTest") {}
  bool OnInit() override {
    othersFirst = g_Render && g_FontManager && g_Audio;
    guiAtInit = g_GuiManager != nullptr;
    return true;
  }
  // Read in the hook because the manager is already null once Shutdown() returns.
  void OnShutdown() override { guiAtShutdown = g_GuiManager != nullptr; }
  bool othersFirst = false, guiAtInit = false, guiAtShutdown = false;
};

class GuiInApplication : public test::ScriptedAppTest {
 protected:
  void Send(uint32_t message, uintptr_t wparam, intptr_t lparam = 0) {
    // The window procedure is called directly, with no queue between, so the effects can be
    // checked as soon as Send() returns.
    cApplication::WindowProc(windows.window(), message, wparam, lparam);
  }
};

TEST_F(GuiInApplication, CreatedLastDeletedFirst) {
  GuiApp app;
  ASSERT_TRUE(app.Init(nullptr));
  EXPECT_TRUE(app.othersFirst);
  EXPECT_TRUE(app.guiAtInit);
  // Its three layers exist.
  for (uint32_t id : {1u, 2u, 3u}) EXPECT_NE(g_Render->FindLayer(id), nullptr) << id;
  app.Shutdown();
  EXPECT_TRUE(app.guiAtShutdown);
  EXPECT_EQ(g_GuiManager, nullptr);
}

TEST_F(GuiInApplication, InputReachesTheManagerInLogicalPixels) {
  GuiApp app;
  // A window smaller than the 800 x 600 logical screen makes the scaling visible: 800 / 640 and
  // 600 / 480 both give 1.25.
  app.windowWidth = 640;
  app.windowHeight = 480;
  ASSERT_TRUE(app.Init(nullptr));
  ProbeForm form;
  KeyWidget keys;
  // The form and the key widget are locals that the manager now points to. They have to be
  // detached before the test ends.
  g_GuiManager->SetForm(&form, 0.0f);
  g_GuiManager->SetFocus(&keys);
  cVideoSettings video;
  app.GetVideoSettings(video);

  Send(platform::WM_RBUTTONDOWN, 0, platform::MakePointParam(639, 479));
  ASSERT_EQ(form.downs.size(), 1u);
  EXPECT_FLOAT_EQ(form.downs[0].x, 798.0f);  // 639 x 1.25 = 798.75, truncated
  EXPECT_FLOAT_EQ(form.downs[0].y, 598.0f);
  EXPECT_TRUE(g_GuiManager->IsRightButtonHeld());
  Send(platform::WM_MBUTTONUP, 0, platform::MakePointParam(8, 8));
  EXPECT_FLOAT_EQ(form.ups[0].x, 10.0f);
  // The right button went down as 1 and the middle one came up as 2.
  EXPECT_EQ(form.buttons, (std::vector<int>{1, 2}));

  // A release outside the window after the focus is lost may never arrive.
  Send(platform::WM_ACTIVATEAPP, 0);
  // Losing activation drops the held state, although no release was sent for the right button.
  EXPECT_FALSE(g_GuiManager->IsRightButtonHeld());
  Send(platform::WM_ACTIVATEAPP, 1);

  // PollCursor() takes the position from the window system, not from a message. 90 x 1.25 is
  // 112.5, beyond the form's boundary of 100.
  windows.cursorX = 90;
  windows.cursorY = 10;
  app.PollCursor();
  ASSERT_FALSE(form.moves.empty());
  EXPECT_FLOAT_EQ(form.moves.back().x, 112.5f);  // the cursor is not rounded
  EXPECT_FLOAT_EQ(form.moves.back().y, 12.5f);
  EXPECT_TRUE(app.mouseOverGui);
  // 20 x 1.25 is 25, left of the boundary, so the flag must go back to false.
  windows.cursorX = 20;
  app.PollCursor();
  EXPECT_FALSE(app.mouseOverGui);

  Send(platform::WM_KEYDOWN, 8);
  Send(platform::WM_CHAR, 'q');
  // Key codes and typed characters travel separately: the 8 must not appear among the characters,
  // nor the 'q' among the keys.
  EXPECT_EQ(keys.keys, std::vector<int>{8});
  EXPECT_EQ(keys.chars, std::vector<int>{'q'});
  g_GuiManager->SetForm(nullptr, 0.0f);
  g_GuiManager->SetFocus(nullptr);
  app.Shutdown();
}

}  // namespace
