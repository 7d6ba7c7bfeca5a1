// The first level: its load with the graph builder, and one frame of play (tick, drawing and
// flush on the recording device) while the nanny walks to the dustbin and back.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "characters/nanny.h"
#include "engine/files.h"
#include "engine/timer.h"
#include "graphics/font.h"
#include "graphics/render.h"
#include "level/graph/waypoint.h"
#include "level/level.h"
#include "level/objects/cell.h"
#include "level/rain.h"
#include "platform/d3d8_recording.h"
#include "support/counting_new.h"
#include "support/headless_game.h"

namespace {

const char kLevelFile[] = "Data\\Levels\\Level-01.xml";

// The built game data in a working directory of its own, on a recording device that keeps
// no calls, at 16 ms frames.
struct Game : test::HeadlessGame {
  Game() : test::HeadlessGame(PELLORY_GAME_DIR) {
    FrameTimer.frameMs = 16;
    FrameTimer.frameSeconds = 0.016;
  }
};

void BM_LevelLoad(benchmark::State& state) {
  Game game;
  if (!game.started) {
    state.SkipWithError("renderer did not start");
    return;
  }
  cLevel level;
  size_t nodes = 0;
  for (auto _ : state) {
    if (!level.Load(kLevelFile)) {
      state.SkipWithError("Level-01.xml did not load");
      break;
    }
    nodes = level.waypoints.size();
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["objects"] = static_cast<double>(level.mainList.size());
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);

void BM_LevelFrame(benchmark::State& state) {
  Game game;
  if (!game.started) {
    state.SkipWithError("renderer did not start");
    return;
  }
  cLevel level;
  if (!level.Load(kLevelFile) || level.mainList.empty() || !level.nanny) {
    state.SkipWithError("Level-01.xml did not load");
    return;
  }
  level.SetDifficulty(1);
  // A node 300 px left of the bin's, linked to it: she walks there, is refused (empty hands)
  // and is put back for the next walk.
  cCell* bin = level.mainList.front();
  cWaypoint* binNode = bin->GetWaypoint();
  auto* start = new cWaypoint();
  start->SetPosition(binNode->GetPosition().x - 300.0f, binNode->GetPosition().y);
  start->AddLink(binNode, 300);
  binNode->AddLink(start, 300);
  level.waypoints.push_back(start);
  level.SetMousePos(400.0f, 300.0f);

  int walks = 0;
  auto frame = [&]() {
    if (level.actionQueue.empty() && level.nanny->GetState() == kNannyIdle) {
      level.nanny->SetWaypoint(start);
      level.actionQueue.push_back(bin);
      ++walks;
    }
    level.Update();
    level.Draw();
    g_Render->BeginScene();
    g_Render->Flush();
    g_Render->EndScene();
  };
  // Warm: a few walks, so every vector has grown to its size and the texts have come and gone.
  for (int i = 0; i < 600; ++i) frame();
  const uint64_t before = bench::allocations.load();
  const int walksBefore = walks;
  for (auto _ : state) frame();
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / frames;
  state.counters["walks"] = static_cast<double>(walks - walksBefore);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

// The third level during its rain's fade-in: the tint changes every frame, so every sprite and
// object is tinted again (ApplyColor) besides the tick, the drops, the drawing and the flush.
void BM_LevelFrameRain(benchmark::State& state) {
  Game game;
  if (!game.started) {
    state.SkipWithError("renderer did not start");
    return;
  }
  cLevel level;
  if (!level.Load("Data\\Levels\\Level-03.xml") || !level.rain || !level.nanny) {
    state.SkipWithError("Level-03.xml did not load with its rain");
    return;
  }
  level.SetDifficulty(1);
  level.SetMousePos(400.0f, 300.0f);
  int fades = 0;
  int tints = 0;
  auto frame = [&]() {
    // A shower at once, so every frame falls in a fade-in.
    if (level.rain->GetState() != cRain::kFadingIn && level.rain->GetState() != cRain::kWaiting) {
      level.rain->Start(0, 0, 20000, 20000, 0xFF7882AAu, 60, nullptr);
      ++fades;
    }
    const int32_t before = level.tint;
    level.Update();
    if (level.tint != before) ++tints;
    level.Draw();
    g_Render->BeginScene();
    g_Render->Flush();
    g_Render->EndScene();
  };
  for (int i = 0; i < 600; ++i) frame();
  const uint64_t allocsBefore = bench::allocations.load();
  const int tintsBefore = tints;
  for (auto _ : state) frame();
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - allocsBefore) / frames;
  state.counters["tinted_frames"] = static_cast<double>(tints - tintsBefore) / frames;
  state.counters["fades"] = static_cast<double>(fades);
}
BENCHMARK(BM_LevelFrameRain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
