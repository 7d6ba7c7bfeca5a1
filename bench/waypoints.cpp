// The walking graph on a crowded field: the automatic builder with 40 objects, and one
// path search across the whole grid before pruning.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "level/objects/areacell.h"
#include "level/level.h"
#include "level/graph/waypoint.h"

namespace {

constexpr int kObjects = 40;

// Eight columns 97 apart and five rows 112 apart. Object 39 is in column 7 of row 4, with its left
// edge at 699 and its top at 478.
cRect ObjectRect(int i) {
  float left = 20.0f + static_cast<float>(i % 8) * 97.0f;
  float top = 30.0f + static_cast<float>(i / 8) * 112.0f;
  return {left, top, left + 50.0f, top + 50.0f};
}

void FillDenseLevel(cLevel& level) {
  for (int i = 0; i < kObjects; ++i) {
    cRect r = ObjectRect(i);
    auto* cell = new cAreaCell();
    cell->SetRect(r.left, r.top, r.right, r.bottom);
    auto* node = new cWaypoint();
    node->SetDirection(static_cast<eDirection>(i % 4));
    cell->SetWaypoint(node);
    level.mainList.push_back(cell);
  }
}

void BM_BuildWaypoints(benchmark::State& state) {
  size_t nodes = 0;
  int reached = 0;
  for (auto _ : state) {
    // Each pass needs a fresh level, since building changes it. Filling, counting and destroying
    // stay outside the measured time.
    state.PauseTiming();
    auto level = std::make_unique<cLevel>();
    FillDenseLevel(*level);
    state.ResumeTiming();
    level->BuildWaypoints();
    state.PauseTiming();
    nodes = level->waypoints.size();
    reached = 0;
    // The comparison adds 1 for a cell whose node has at least one link, whatever the number of
    // links.
    for (cCell* cell : level->mainList) reached += cell->GetWaypoint()->GetLinkCount() > 0;
    level.reset();
    state.ResumeTiming();
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  // Objects joined to the graph; all of them on this field.
  state.counters["joined"] = reached;
}
BENCHMARK(BM_BuildWaypoints)->Unit(benchmark::kMillisecond);

// The grid the builder lays over the free field, before any pruning.
void LayGrid(cLevel& level) {
  const int c = level.clearance;
  std::vector<cRect> grown;
  for (int i = 0; i < kObjects; ++i) {
    cRect r = ObjectRect(i);
    grown.push_back({r.left - c, r.top - c, r.right + c, r.bottom + c});
  }
  // Holds the latest node of each row, from the column to the left. This loop must use the same
  // bounds and step as the inner loop below, or row would run past the end.
  std::vector<cWaypoint*> rowLast;
  for (int y = c + 1; y < 600 - c; y += 30) rowLast.push_back(nullptr);
  for (int x = c + 1; x < 800 - c; x += 30) {
    cWaypoint* columnLast = nullptr;
    size_t row = 0;
    for (int y = c + 1; y < 600 - c; y += 30, ++row) {
      bool blocked = false;
      for (const cRect& g : grown) blocked = blocked || (g.left <= x && x <= g.right && g.top <= y && y <= g.bottom);
      if (blocked) {
        // Clearing both neighbours keeps the next free points, below and to the right, from
        // linking across the object.
        rowLast[row] = columnLast = nullptr;
        continue;
      }
      auto* node = new cWaypoint();
      node->SetPosition(static_cast<float>(x), static_cast<float>(y));
      level.waypoints.push_back(node);
      // Looks only up and left, since the other two neighbours don't exist yet. Linking in both
      // directions lets a path run either way, and 30 equals the grid step.
      for (cWaypoint* other : {columnLast, rowLast[row]}) {
        if (!other) continue;
        node->AddLink(other, 30);
        other->AddLink(node, 30);
      }
      rowLast[row] = columnLast = node;
    }
  }
}

void BM_FindPathAcrossGrid(benchmark::State& state) {
  cLevel level;
  LayGrid(level);
  // Nodes were added column by column from the left, so the first is at the top of the leftmost
  // column and the last at the bottom of the rightmost one that has free points.
  cWaypoint* from = level.waypoints.front();
  cWaypoint* to = level.waypoints.back();
  bool found = false;
  for (auto _ : state) {
    found = level.FindPath(from, to);
    benchmark::DoNotOptimize(found);
  }
  state.counters["nodes"] = static_cast<double>(level.waypoints.size());
  state.counters["path"] = static_cast<double>(level.path.size());
  // Checked after the loop, so a search that fails is reported as an error and not as a fast time.
  if (!found) state.SkipWithError("no path across the grid");
}
BENCHMARK(BM_FindPathAcrossGrid)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
