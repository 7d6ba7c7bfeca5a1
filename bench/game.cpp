// The game's start: from the application's Init (window, services, OnInit with every menu
// screen, the level set and the players) to the first rendered frame, on the built game data
// with the scripted window, the recording device and the recording audio.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/timer.h"
#include "game/gameapp.h"
#include "platform/audio_recording.h"
#include "platform/backends.h"
#include "platform/window_scripted.h"
#include "support/sandbox.h"
#include "support/services.h"

namespace {

void BM_GameStartup(benchmark::State& state) {
  test::Sandbox sandbox;
  namespace fs = std::filesystem;
  const fs::path game = PELLORY_GAME_DIR;
  for (const char* entry : {"Data", "GUI"}) fs::create_directory_symlink(game / entry, entry);
  for (const char* entry : {"music.xml", "config.xml"})
    if (fs::exists(game / entry)) fs::create_symlink(game / entry, entry);
  platform::ScriptedWindowSystem windows;
  platform::RecordingAudioSystem audio;
  platform::InstallBackends(test::Recording(windows, audio));
  FrameTimer.frameMs = 16;
  FrameTimer.frameSeconds = 0.016;
  for (auto _ : state) {
    auto* app = new cGameApp();
    if (!app->Init(nullptr)) state.SkipWithError("the application did not start");
    app->Update();
    app->Render();
    state.PauseTiming();
    app->Shutdown();
    delete app;
    state.ResumeTiming();
  }
  platform::InstallBackends({});
}
BENCHMARK(BM_GameStartup)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
