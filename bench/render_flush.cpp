// One realistic frame through cRender::Flush on a null device (buffers in memory, draws only
// counted, so the figure is the renderer's own):
// 300 sorted sprites over 10 textures in 8 layers with silhouettes between them, 3 emitters
// of 500 particles and 2,000 glyphs. The reference is a plain memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "graphics/render.h"
#include "platform/d3d8_device.h"
#include "platform/runtime.h"
#include "support/counting_new.h"
#include "support/renderer.h"
#include "support/services.h"

using namespace platform;

namespace {

// The shared device with the draw checks and the drawing left out.
class NullDevice final : public DeviceBase {
 public:
  // The presentation parameters go straight to the shared base class, so everything except the two
  // draw calls below behaves as the base defines it.
  explicit NullDevice(const D3DPRESENT_PARAMETERS& params) : DeviceBase(params) {}
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE, uint32_t, uint32_t) override {
    ++drawCalls;
    return D3D_OK;
  }
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE, uint32_t, uint32_t, uint32_t, uint32_t) override {
    ++drawCalls;
    return D3D_OK;
  }
  // Counts over the life of the device. The benchmark takes the difference between two readings,
  // which keeps the warm-up frames out.
  uint64_t drawCalls = 0;

 private:
  // Private, so outside code can neither delete the device directly nor place it on the stack.
  ~NullDevice() override = default;
};

class NullDirect3D final : public IDirect3D8 {
 public:
  HRESULT GetAdapterDisplayMode(uint32_t, D3DDISPLAYMODE* mode) override {
    *mode = D3DDISPLAYMODE{800, 600, 60, D3DFMT_X8R8G8B8};
    return D3D_OK;
  }
  // Adapter, device type, window and flags are ignored. BM_RenderFrame casts the renderer's device
  // back to NullDevice, so this has to go on creating that type.
  HRESULT CreateDevice(uint32_t, D3DDEVTYPE, WindowHandle, uint32_t, D3DPRESENT_PARAMETERS* params,
                       IDirect3DDevice8** device) override {
    *device = new NullDevice(*params);
    return D3D_OK;
  }

 private:
  ~NullDirect3D() override = default;
};

// Holds the arrays together with the item that is set up from them. The scene keeps each one
// behind a unique_ptr, so the item's address stays the same while the list grows, and Frame can
// queue that address again and again.
struct Drawable {
  std::vector<cVertex> vertices;
  std::vector<uint16_t> indices;
  cRenderItem item;
  uint32_t layer = 0;
};

struct Scene {
  std::vector<std::unique_ptr<Drawable>> drawables;
  std::vector<IDirect3DTexture8*> textures;
  cVertexFormat silhouette;
  uint64_t vertexBytes = 0;
  uint64_t indexBytes = 0;
  uint64_t expectedRuns = 0;
};

// Builds one item of count quads, 50 to a row, 9 apart across and 12 down, each 8 by 11 in size.
// Quad 73 falls in column 23 of row 1, at x + 207, y + 12.
std::unique_ptr<Drawable> Quads(uint32_t count, float x, float y, IDirect3DTexture8* texture,
                                const cVertexFormat* format, uint16_t key, uint32_t layer) {
  auto d = std::make_unique<Drawable>();
  static const uint16_t kQuad[6] = {0, 1, 2, 2, 3, 0};
  for (uint32_t q = 0; q < count; ++q) {
    float qx = x + static_cast<float>(q % 50) * 9.0f, qy = y + static_cast<float>(q / 50) * 12.0f;
    const float cx[4] = {0, 8, 8, 0}, cy[4] = {0, 0, 11, 11};
    for (int i = 0; i < 4; ++i) {
      cVertex v;
      v.x = qx + cx[i];
      v.y = qy + cy[i];
      v.color = 0xFFFFFFFFu;
      v.u = cx[i] / 8.0f;
      v.v = cy[i] / 11.0f;
      d->vertices.push_back(v);
    }
    // Each quad has its own four vertices, so quad 2 uses 8, 9, 10, 10, 11, 8. Indices and the
    // vertex count are 16 bits wide, which limits one item to 16383 quads.
    for (uint16_t i : kQuad) d->indices.push_back(static_cast<uint16_t>(i + 4 * q));
  }
  // Bound only after both vectors are complete, because a vector that grows can move its storage.
  d->item.SetVertices(d->vertices.data(), static_cast<uint16_t>(d->vertices.size()));
  d->item.SetIndices(d->indices.data(), static_cast<uint32_t>(d->indices.size()));
  d->item.texture = texture;
  d->item.vertexFormat = format;
  d->item.primitive = D3DPT_TRIANGLELIST;
  d->item.orderKey = key;
  d->layer = layer;
  return d;
}

// Draw calls the frame must make: one per run of equal texture and format in each layer,
// after the layer's sort.
uint64_t CountRuns(const Scene& scene) {
  std::map<uint32_t, std::vector<const cRenderItem*>, std::greater<uint32_t>> layers;
  for (const auto& d : scene.drawables) layers[d->layer].push_back(&d->item);
  uint64_t runs = 0;
  for (auto& entry : layers) {
    std::vector<const cRenderItem*>& items = entry.second;
    // Layer 0 is counted in the order of adding. The sort is stable, so items with equal keys also
    // keep that order, which can decide where a run breaks.
    if (entry.first != 0)
      std::stable_sort(items.begin(), items.end(),
                       [](const cRenderItem* a, const cRenderItem* b) { return a->orderKey > b->orderKey; });
    // The first item of a layer opens a run, even if the previous layer ended with the same
    // texture. Textures A, A, B, A with one format make three runs. Formats are compared by
    // address, not by content.
    for (size_t i = 0; i < items.size(); ++i)
      if (i == 0 || items[i]->texture != items[i - 1]->texture || items[i]->vertexFormat != items[i - 1]->vertexFormat)
        ++runs;
  }
  return runs;
}

Scene* BuildScene() {
  // The factory has to be installed before StartRender, and the textures below need the device
  // that the start creates.
  test::UseDirect3D([]() { return static_cast<IDirect3D8*>(new NullDirect3D()); });
  if (!test::StartRender()) return nullptr;

  Scene* scene = new Scene();
  // Textures 0 to 9 serve the sprites, 10 the particles and 11 the glyphs.
  for (int i = 0; i < 12; ++i) {
    IDirect3DTexture8* t = nullptr;
    g_Render->device->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t);
    scene->textures.push_back(t);
  }
  scene->silhouette = SpriteFormat;
  scene->silhouette.colorOp = D3DTOP_SELECTARG2;

  // Includes the layers of the emitters (12, 8, 1) and of the text (4, 1), so each layer used
  // below is requested here first.
  const uint32_t kLayers[8] = {15, 12, 10, 8, 6, 5, 4, 1};
  for (uint32_t id : kLayers) g_Render->GetLayer(id, true, true);
  // A fixed seed repeats the same positions and textures, so the run count and the timings can be
  // compared between runs.
  platform::SeedRand(1234);
  // Sprites: each layer draws from a few of the ten textures, keyed by their y.
  for (int s = 0; s < 300; ++s) {
    uint32_t layer = kLayers[s % 8];
    // Gives each layer three neighbouring textures: layer 12 starts at 36 and so picks 6, 7 or 8.
    int texture = static_cast<int>((layer * 3 + static_cast<uint32_t>(platform::Rand() % 3)) % 10);
    float x = static_cast<float>(platform::Rand() % 760), y = static_cast<float>(platform::Rand() % 560);
    // y runs from 0 to 559, so keys run from 600 down to 41. Higher keys sort first, so a sprite
    // lower on the screen comes later.
    uint16_t key = static_cast<uint16_t>(600 - static_cast<int>(y));
    scene->drawables.push_back(Quads(1, x, y, scene->textures[texture], &SpriteFormat, key, layer));
    // Highlighted objects: a silhouette one key in front of the image.
    if (s % 10 == 0 && (layer == 12 || layer == 8))
      scene->drawables.push_back(
          Quads(1, x, y, scene->textures[texture], &scene->silhouette, static_cast<uint16_t>(key - 1), layer));
  }
  // Emitters: 500 additive particles each.
  const uint32_t kEmitterLayers[3] = {12, 8, 1};
  // Key 30 is below the sprite keys and the text keys (100 and up), so an emitter sorts to the end
  // of its layer.
  for (uint32_t layer : kEmitterLayers)
    scene->drawables.push_back(Quads(500, 20, 20, scene->textures[10], &AdditiveFormat, 30, layer));
  // Text: 40 labels of 50 glyphs on one font page.
  for (int t = 0; t < 40; ++t)
    scene->drawables.push_back(Quads(50, 10, static_cast<float>(t * 14), scene->textures[11], &SpriteFormat,
                                     static_cast<uint16_t>(100 + t), t % 4 == 0 ? 4u : 1u));
  for (const auto& d : scene->drawables) {
    scene->vertexBytes += d->vertices.size() * sizeof(cVertex);
    scene->indexBytes += d->indices.size() * sizeof(uint16_t);
  }
  // Counted last, because it needs the complete list of drawables.
  scene->expectedRuns = CountRuns(*scene);
  return scene;
}

// Built on the first call and shared by both benchmarks, then kept until the process ends. A
// failed start is kept too: the null is returned again and both benchmarks skip.
Scene* TheScene() {
  static Scene* scene = BuildScene();
  return scene;
}

// The timed frame includes queueing the items as well as the flush. Direct3D expects draw calls
// between BeginScene and EndScene, so Flush has to stay between them.
void Frame(Scene& scene) {
  for (const auto& d : scene.drawables) g_Render->AddToLayer(&d->item, d->layer);
  g_Render->BeginScene();
  g_Render->Flush();
  g_Render->EndScene();
}

void BM_RenderFrame(benchmark::State& state) {
  Scene* scene = TheScene();
  if (!scene) {
    state.SkipWithError("renderer did not start");
    return;
  }
  auto& device = *dynamic_cast<NullDevice*>(g_Render->device);
  for (int i = 0; i < 3; ++i) Frame(*scene);  // warm: layer storage and sort scratch
  // Both readings are taken after the warm-up, so first-time allocations don't enter the average
  // per frame.
  uint64_t draws = device.drawCalls;
  uint64_t allocations = bench::allocations.load();
  for (auto _ : state) Frame(*scene);
  // Read before the counters are filled in, because adding entries to that map allocates memory
  // itself.
  uint64_t allocated = bench::allocations.load() - allocations;
  double frames = static_cast<double>(state.iterations());
  // Reported next to texture_format_runs: equal figures mean that each run went out as a single
  // draw.
  state.counters["draw_calls"] = static_cast<double>(device.drawCalls - draws) / frames;
  state.counters["texture_format_runs"] = static_cast<double>(scene->expectedRuns);
  state.counters["bytes_copied"] = static_cast<double>(scene->vertexBytes + scene->indexBytes);
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / frames;
  state.counters["items"] = static_cast<double>(scene->drawables.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(scene->vertexBytes + scene->indexBytes));
}
BENCHMARK(BM_RenderFrame);

void BM_MemcpyReference(benchmark::State& state) {
  Scene* scene = TheScene();
  if (!scene) {
    state.SkipWithError("renderer did not start");
    return;
  }
  // The targets have the size of the renderer's shared buffers, at two bytes per index. memcpy
  // checks nothing, so the scene's totals must fit into them.
  std::vector<uint8_t> vertexSource(scene->vertexBytes, 1), vertexTarget(kSharedVertexBytes);
  std::vector<uint8_t> indexSource(scene->indexBytes, 2), indexTarget(kSharedIndexCount * 2);
  for (auto _ : state) {
    std::memcpy(vertexTarget.data(), vertexSource.data(), vertexSource.size());
    std::memcpy(indexTarget.data(), indexSource.data(), indexSource.size());
    // These calls keep the compiler from removing copies whose result is never read.
    benchmark::DoNotOptimize(vertexTarget.data());
    benchmark::DoNotOptimize(indexTarget.data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes_copied"] = static_cast<double>(scene->vertexBytes + scene->indexBytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(scene->vertexBytes + scene->indexBytes));
}
BENCHMARK(BM_MemcpyReference);

// Prints the frame's time over the copy's at the end of the run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // Failed runs are left out, so a skipped benchmark can't supply a time. A later run of the
    // same name replaces the earlier one.
    for (const Run& run : runs)
      if (!run.error_occurred) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // The names must match the registered functions. The line appears only if both ran, so a
    // filter that selects one of them prints no ratio. Both use the default time unit, so 30000
    // over 6000 gives 5.00x without conversion.
    auto frame = times_.find("BM_RenderFrame"), copy = times_.find("BM_MemcpyReference");
    if (frame != times_.end() && copy != times_.end() && copy->second > 0)
      std::printf("Flush frame / memcpy of the same bytes: %.2fx\n", frame->second / copy->second);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  // The reporter has to be passed in here, which is why main is written out instead of using
  // BENCHMARK_MAIN.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
