/*
 * Starts and stops the engine's services as a group and checks which global pointers exist at each
 * step. StartServices takes the wanted services and the platform backends from one options object,
 * and RunningServices reports what was made as a bit mask. The globals are shared by the whole
 * process, so each test has to leave them null for the next one.
 */
#include "app/services.h"

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/userfolder.h"
#include "graphics/font.h"
#include "graphics/render.h"
#include "gui/guimanager.h"
#include "platform/audio_recording.h"
#include "support/sandbox.h"
#include "support/services.h"

namespace {

struct Globals {
  bool userFolder, log, files, render, fonts, audio, gui;
};

// The values are listed in the order of the fields in Globals, so a new field needs its pointer at
// the same place here.
Globals Now() {
  return {g_UserFolder != nullptr, g_Log != nullptr,         g_FileManager != nullptr, g_Render != nullptr,
          g_FontManager != nullptr, g_Audio != nullptr, g_GuiManager != nullptr};
}

TEST(Services, AllStartInOrderAndStopInReverse) {
  test::Sandbox sandbox;
  // The installed table keeps the address of this object, so it must outlive the services, which
  // are stopped before the test returns.
  platform::RecordingAudioSystem audio;
  cServiceOptions options;
  options.backends = test::RecordingDevice(&audio);
  options.sampleVolume = 0.25f;
  options.fontFolder = "Data/Fonts/";
  ASSERT_TRUE(StartServices(options));
  EXPECT_EQ(RunningServices(), kServicesAll);
  Globals all = Now();
  EXPECT_TRUE(all.userFolder && all.log && all.files && all.render && all.fonts && all.audio && all.gui);
  EXPECT_EQ(g_Audio->sampleVolume, 0.25f);
  EXPECT_EQ(g_FontManager->folder, "Data/Fonts/");
  EXPECT_EQ(platform::InstalledBackends().audio, &audio);

  // The GUI manager goes first and the user folder last; a partial stop keeps the rest.
  StopServices(kServiceGui | kServiceAudio);
  EXPECT_EQ(g_GuiManager, nullptr);
  EXPECT_EQ(g_Audio, nullptr);
  EXPECT_NE(g_Render, nullptr);
  StopServices();
  Globals none = Now();
  EXPECT_FALSE(none.userFolder || none.log || none.files || none.render || none.fonts || none.audio || none.gui);
  EXPECT_EQ(RunningServices(), 0u);
  // What was installed before comes back.
  EXPECT_EQ(platform::InstalledBackends().audio, nullptr);
}

TEST(Services, StartingTwiceMakesNothingTwice) {
  test::Sandbox sandbox;
  test::ScopedServices services(test::Options(kServiceLog | kServiceFiles));
  cFileManager* files = g_FileManager;
  // The same pointer afterwards shows that the second start kept the running file manager.
  ASSERT_TRUE(StartServices(test::Options(kServiceLog | kServiceFiles)));
  EXPECT_EQ(g_FileManager, files);
}

TEST(Services, ARendererThatFailsStopsTheStartAndIsStillDeleted) {
  test::Sandbox sandbox;
  cServiceOptions options = test::Options(kServicesAll & ~kServiceUserFolder);
  // An otherwise empty table whose Direct3D factory returns null makes the renderer fail while the
  // log and files before it succeed.
  options.backends = platform::Backends{};
  options.backends->direct3d = []() -> platform::IDirect3D8* { return nullptr; };
  EXPECT_FALSE(StartServices(options));
  // What came before it runs; nothing after it was made.
  EXPECT_EQ(RunningServices(), kServiceLog | kServiceFiles | kServiceRender);
  EXPECT_EQ(g_FontManager, nullptr);
  EXPECT_EQ(g_GuiManager, nullptr);
  // The render bit stays set after the failure, which is how this stop knows there is a renderer
  // to delete.
  StopServices();
  EXPECT_EQ(g_Render, nullptr);
  EXPECT_EQ(RunningServices(), 0u);
  EXPECT_FALSE(platform::InstalledBackends().direct3d);
}

}  // namespace
