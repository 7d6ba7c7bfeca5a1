#pragma once
// The built game data in a private working directory, and the engine's services on the
// recording device (and, when given, the recording audio) for a run without a window: what
// the benchmarks and the campaign bot play levels on.
#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "app/services.h"
#include "graphics/font.h"
#include "graphics/render.h"
#include "platform/audio.h"
#include "platform/d3d8_recording.h"
#include "support/services.h"

namespace test {

// The built game's folders and files under Data/, linked into Data/ of the working directory.
inline void LinkGameData(const std::string& game, std::initializer_list<const char*> folders,
                         std::initializer_list<const char*> files = {"Tips.xml"}) {
  namespace fs = std::filesystem;
  fs::create_directories("Data");
  for (const char* sub : folders) fs::create_directory_symlink(game + "/Data/" + sub, std::string("Data/") + sub);
  for (const char* file : files) fs::create_symlink(game + "/Data/" + file, std::string("Data/") + file);
}

class HeadlessGame {
 public:
  // The device keeps no calls, so long runs stay small.
  // `audio` adds the sound service on it; `log` the log file in the working directory.
  explicit HeadlessGame(const std::string& game, platform::AudioSystem* audio = nullptr, bool log = false,
                        std::initializer_list<const char*> folders = {"Objects", "Gfx", "Fonts", "Levels", "Sfx"},
                        std::initializer_list<const char*> files = {"Tips.xml"}) {
    char tmpl[] = "/tmp/pellory_headless_XXXXXX";
    if (!mkdtemp(tmpl)) return;
    dir = tmpl;
    old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    LinkGameData(game, folders, files);
    cServiceOptions options = Options(kServiceFiles | kServiceRender | kServiceFonts | (audio ? kServiceAudio : 0u) |
                                      (log ? kServiceLog : 0u));
    options.fontFolder = "Data/Fonts/";
    options.backends = platform::Backends{};
    options.backends->audio = audio;
    options.backends->direct3d = []() {
      auto* d3d = new platform::RecordingDirect3D();
      d3d->configure = [](platform::RecordingDevice& device) { device.keepCalls = false; };
      return static_cast<platform::IDirect3D8*>(d3d);
    };
    started = StartServices(options);
    if (started) {
      for (const char* font : {"def14", "LittleText"}) g_FontManager->Load(font);
      // The panel and the indicator draw into the screen layer that the GUI makes in the game.
      g_Render->GetLayer(1, true, true);
    }
  }
  ~HeadlessGame() {
    if (dir.empty()) return;
    StopServices();
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  std::string dir;
  std::filesystem::path old;
  bool started = false;
};

}  // namespace test
