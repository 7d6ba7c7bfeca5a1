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
#include "characters/parent.h"
#include "engine/files.h"
#include "engine/timer.h"
#include "graphics/font.h"
#include "graphics/render.h"
#include "level/graph/waypoint.h"
#include "level/level.h"
#include "level/objects/cell.h"
#include "level/objects/dustbin.h"
#include "level/objects/parentcell.h"
#include "level/rain.h"
#include "platform/d3d8_recording.h"
#include "support/counting_new.h"
#include "support/headless_game.h"

namespace {

// Copies of the first hand-written nurseries, so the figures stay comparable.
const char kLevelFile[] = "Fixtures\\Level-01.xml";
const char kRainLevelFile[] = "Fixtures\\Level-03.xml";

// The built game data in a working directory of its own, on a recording device that keeps
// no calls, at 16 ms frames.
struct Game : test::HeadlessGame {
  Game() : test::HeadlessGame(PELLORY_GAME_DIR) {
    std::filesystem::create_directory_symlink(std::string(PELLORY_FIXTURES) + "/levels", "Fixtures");
    FrameTimer.frameMs = 16;
    FrameTimer.frameSeconds = 0.016;
  }
};

// One frame of play: the tick, the drawing and the flush on the recording device.
void TickDrawFlush(cLevel& level) {
  level.Update();
  level.Draw();
  g_Render->BeginScene();
  g_Render->Flush();
  g_Render->EndScene();
}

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
  cCell* bin = nullptr;
  for (cCell* cell : level.mainList)
    if (dynamic_cast<cDustbin*>(cell)) bin = cell;
  cWaypoint* binNode = bin ? bin->GetWaypoint() : nullptr;
  if (!binNode) {
    state.SkipWithError("the level has no reachable bin");
    return;
  }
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
    TickDrawFlush(level);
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
  if (!level.Load(kRainLevelFile) || !level.rain || !level.nanny) {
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
    TickDrawFlush(level);
    if (level.tint != before) ++tints;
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

// The campaign's largest level: the one whose file describes the most (parents, birds,
// objects), by its size.
std::string LargestCampaignLevel() {
  std::string best;
  std::uintmax_t bestSize = 0;
  for (const auto& entry : std::filesystem::directory_iterator("Data/Levels")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("Level-", 0) != 0 || entry.path().extension() != ".xml") continue;
    if (entry.file_size() > bestSize) {
      bestSize = entry.file_size();
      best = "Data\\Levels\\" + name;
    }
  }
  return best;
}

void BM_CampaignLevelLoad(benchmark::State& state) {
  Game game;
  if (!game.started) {
    state.SkipWithError("renderer did not start");
    return;
  }
  const std::string file = LargestCampaignLevel();
  cLevel level;
  for (auto _ : state) {
    if (!level.Load(file)) {
      state.SkipWithError("the largest campaign level did not load");
      break;
    }
  }
  state.SetLabel(file);
  state.counters["nodes"] = static_cast<double>(level.waypoints.size());
  state.counters["objects"] = static_cast<double>(level.mainList.size());
  state.counters["parents"] = static_cast<double>(level.parents.size());
}
BENCHMARK(BM_CampaignLevelLoad)->Unit(benchmark::kMillisecond);

// The largest level once a parent waits at every give point: each frame ticks the parents,
// their birds and the objects, draws them all and flushes.
void BM_CampaignBusiestFrame(benchmark::State& state) {
  Game game;
  if (!game.started) {
    state.SkipWithError("renderer did not start");
    return;
  }
  const std::string file = LargestCampaignLevel();
  cLevel level;
  if (!level.Load(file) || !level.nanny) {
    state.SkipWithError("the largest campaign level did not load");
    return;
  }
  level.SetDifficulty(1);
  level.SetMousePos(400.0f, 300.0f);
  auto seated = [&level]() {
    int n = 0, points = 0;
    for (cParentCell* cell : level.parentCells) {
      if (cell->GetKind() != 0) continue;
      ++points;
      if (cell->GetParent()) ++n;
    }
    return n == points;
  };
  int warm = 0;
  while (!seated() && warm < 40000) {
    TickDrawFlush(level);
    ++warm;
  }
  if (!seated()) {
    state.SkipWithError("the give points never filled");
    return;
  }
  // Nobody serves them, so the seated parents' moods are topped up to keep them waiting.
  auto keep = [&level]() {
    for (cParentCell* cell : level.parentCells)
      if (cell->GetParent()) cell->GetParent()->SetMood(100);
  };
  for (auto _ : state) {
    keep();
    TickDrawFlush(level);
  }
  state.SetLabel(file);
  state.counters["warm_frames"] = static_cast<double>(warm);
  state.counters["objects"] = static_cast<double>(level.mainList.size());
  state.counters["still_seated"] = seated() ? 1.0 : 0.0;
}
BENCHMARK(BM_CampaignBusiestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
