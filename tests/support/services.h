#pragma once
// The engine's services for one test, started through the game's own StartServices and
// stopped again at the end of the scope, with the backends a test runs on.
#include <filesystem>
#include <string>
#include <utility>

#include "app/services.h"
#include "platform/audio_recording.h"
#include "platform/backends.h"
#include "platform/d3d8_recording.h"
#include "platform/window_scripted.h"

namespace test {

// Only the recording device: no window, no sound device needed.
inline platform::Backends RecordingDevice(platform::AudioSystem* audio = nullptr) {
  platform::Backends backends;
  backends.audio = audio;
  backends.direct3d = platform::CreateRecordingDirect3D;
  return backends;
}

// Everything a test can watch: the scripted window, the recording audio and device.
inline platform::Backends Recording(platform::ScriptedWindowSystem& windows, platform::RecordingAudioSystem& audio) {
  platform::Backends backends = RecordingDevice(&audio);
  backends.windows = &windows;
  return backends;
}

// Swaps the device factory alone, as a test of device failures needs.
inline void UseDirect3D(platform::Direct3DFactory factory) {
  platform::Backends backends = platform::InstalledBackends();
  backends.direct3d = std::move(factory);
  platform::InstallBackends(backends);
}

// Options for `services` without the user folder, so the log lands in the working directory.
inline cServiceOptions Options(uint32_t services) {
  cServiceOptions options;
  options.services = services;
  return options;
}

// Options for `services` on the built game's own data: the working directory becomes `game`,
// the log, files and renderer on the recording device are always there, the log is written
// into `logFolder`, and fonts, when asked for, come from the game's font folder.
inline cServiceOptions BuiltGameOptions(const std::string& game, const std::string& logFolder, uint32_t services = 0) {
  std::filesystem::current_path(game);
  cServiceOptions options = Options(kServiceLog | kServiceFiles | kServiceRender | services);
  options.logName = logFolder + "/LogFile.txt";
  options.backends = RecordingDevice();
  if (services & kServiceFonts) options.fontFolder = "Data/Fonts/";
  return options;
}

class ScopedServices {
 public:
  explicit ScopedServices(const cServiceOptions& options) { started_ = StartServices(options); }
  ~ScopedServices() { StopServices(); }
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

  bool Started() const { return started_; }

 private:
  bool started_ = false;
};

}  // namespace test
