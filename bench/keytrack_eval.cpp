// Track evaluation runs per particle per frame.
#include <benchmark/benchmark.h>

#include "engine/keytrack.h"

namespace {

void BM_ColorTrackEvaluate(benchmark::State& state) {
  cColorTrack track(1);
  // Keys lie at times 0 to 4, with red falling from 1.0 to 0.2.
  for (int i = 0; i < 5; ++i) track.AddKey(static_cast<float>(i), cColor{1.0f - 0.2f * i, 1, 0.5f, 0.25f});
  float t = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(track.Evaluate(t));
    t += 0.001f;
    // Wrapping at 4.5 instead of 4 includes times after the last key in the measurement.
    if (t > 4.5f) t = 0.0f;
  }
}
BENCHMARK(BM_ColorTrackEvaluate);

void BM_PointTrackHermite(benchmark::State& state) {
  cPointTrack track(2);
  for (int i = 0; i < 8; ++i) track.AddKey(static_cast<float>(i), cPoint{i * 10.0f, i * 3.0f});
  track.tangent0 = cPoint{5, 0};
  track.tangent1 = cPoint{0, 5};
  float t = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(track.Evaluate(t));
    t += 0.001f;
    // The last key is at 7, so here too about half a unit past the end is evaluated.
    if (t > 7.5f) t = 0.0f;
  }
}
BENCHMARK(BM_PointTrackHermite);

}  // namespace

BENCHMARK_MAIN();
