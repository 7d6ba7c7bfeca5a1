// The application frame makes the font manager after the renderer and deletes it before.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/application.h"
#include "engine/audio.h"
#include "graphics/font.h"
#include "graphics/render.h"
#include "platform/audio_recording.h"
#include "platform/d3d8_recording.h"
#include "platform/window_scripted.h"
#include "support/services.h"

namespace {

// The flags are taken inside OnInit(), because by the time Init() returns the test could no longer
// tell what existed when the hook ran.
class FontApp : public cApplication {
 public:
  FontApp() : cApplication("PelloryFontTest") {}
  bool OnInit() override {
    renderAtInit = g_Render != nullptr;
    fontsAtInit = g_FontManager != nullptr;
    audioAtInit = g_Audio != nullptr;
    // The guard lets a missing manager show up as a failed expectation on the flag instead of a
    // crash.
    if (g_FontManager) g_FontManager->Load("none");
    return true;
  }
  bool renderAtInit = false, fontsAtInit = false, audioAtInit = false;
};

TEST(TextApplication, FontManagerLivesBetweenInitAndShutdown) {
  // mkdtemp() writes the final name over the six X's, so this must be a writable array and not a
  // pointer to a literal.
  char tmpl[] = "/tmp/pellory_font_app_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  setenv("XDG_DOCUMENTS_DIR", (dir + "/docs").c_str(), 1);
  platform::ScriptedWindowSystem windows;
  platform::RecordingAudioSystem audio;
  platform::InstallBackends(test::Recording(windows, audio));
  {
    FontApp app;
    // Constructing the application isn't enough to make the manager. That happens in Init().
    EXPECT_EQ(g_FontManager, nullptr);
    ASSERT_TRUE(app.Init(nullptr));
    EXPECT_TRUE(app.renderAtInit);
    EXPECT_TRUE(app.fontsAtInit);
    EXPECT_TRUE(app.audioAtInit);
    ASSERT_NE(g_FontManager, nullptr);
    EXPECT_NE(g_FontManager->Find("none"), nullptr);
    app.Shutdown();
    EXPECT_EQ(g_FontManager, nullptr);
    EXPECT_EQ(g_Render, nullptr);
  }
  // The application's block has ended, so nothing still uses the two local backends when they are
  // uninstalled.
  platform::InstallBackends({});
  unsetenv("XDG_DOCUMENTS_DIR");
  // The old working directory comes back first, so the process isn't standing in the folder that
  // is about to be deleted.
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
}

}  // namespace
