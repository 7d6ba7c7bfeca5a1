// Per-frame costs of the commonest drawables: laying out a line of text, a rotated quad, and an
// emitter's update and vertex fill.
#include <benchmark/benchmark.h>

#include "engine/color.h"
#include "graphics/font.h"
#include "graphics/particles.h"
#include "graphics/quad.h"
#include "platform/runtime.h"
#include "tools/fontbake/ftb.h"

namespace {

// Built once and kept for the whole run. The metrics are serialized and read back through
// SetMetrics, so the font is set up from the byte format. Characters below 32 keep zero metrics,
// because the static struct starts zeroed.
cFont& BenchFont() {
  static cFont* font = [] {
    static fontbake::FtbMetrics m;
    for (int c = 32; c < 256; ++c) {
      m.width[c] = 7;
      m.height[c] = 10;
      m.yOffset[c] = 10;
      m.xOffset[c] = 1;
      m.advance[c] = 8;
    }
    m.lineHeight = 16;
    // Only A followed by V is kerned, and the AVAVAV in the printed line contains that pair three
    // times.
    m.kerning['A']['V'] = -1;
    const std::vector<uint8_t> bytes = fontbake::SerializeFtb(m);
    auto* f = new cFont;
    f->SetMetrics(bytes.data(), bytes.size());
    return f;
  }();
  return *font;
}

void BM_TextPrintLine(benchmark::State& state) {
  cText text(&BenchFont(), 256, 0, 0);
  text.shadow = state.range(0) != 0;
  text.alignment = 1;
  const std::string line = "Score 1,234,567 - Level 12: AVAVAV the quick brown fox jumps";
  for (auto _ : state) {
    text.Clear();
    text.Print({400, 300}, 0xFFFFFFFF, line);
    benchmark::DoNotOptimize(text.GetVertices());
  }
  // One item is one character, so the rate reads as characters per second.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_TextPrintLine)->Arg(0)->Arg(1);

void BM_QuadUpdateRotated(benchmark::State& state) {
  float v[4][6] = {};
  cQuad quad(v, sizeof v[0], true);
  quad.SetSize({64, 32});
  // Half of 64 by 32, so the quad turns about its middle.
  quad.SetOriginXY(32, 16);
  float angle = 0.0f;
  for (auto _ : state) {
    quad.SetAngle(angle += 1.0f);
    benchmark::DoNotOptimize(quad.Update());
  }
}
BENCHMARK(BM_QuadUpdateRotated);

void BM_EmitterFrame(benchmark::State& state) {
  platform::SeedRand(1);
  cParticleEmitter e("none.ani", 1000);
  e.spawnMode = cParticleEmitter::kInRectangle;
  e.spawnC = 800;
  e.spawnD = 600;
  e.speedMin = 50;
  e.speedMax = 100;
  e.spread = 360;
  e.lifetime = 2.0f;
  e.endless = true;
  e.state = 0;
  // Particles live 2 seconds, so 500 a second keep about 1000 alive.
  e.rate = static_cast<int32_t>(state.range(0)) / 2;  // about range(0) live particles
  e.colorTrack.AddKey(0, cColor{1, 1, 1, 1});
  e.colorTrack.AddKey(1, cColor{0, 1, 1, 1});
  // 240 steps make 4 seconds, twice the lifetime, so births and deaths balance before timing
  // starts.
  for (int i = 0; i < 240; ++i) e.Step(1.0f / 60.0f, 16);
  for (auto _ : state) {
    e.Step(1.0f / 60.0f, 16);
    e.Draw();
  }
  state.counters["live"] = static_cast<double>(e.particles.size());
}
BENCHMARK(BM_EmitterFrame)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
