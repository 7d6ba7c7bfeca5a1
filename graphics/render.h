#pragma once
// The renderer. Nothing draws directly: drawables queue render items into numbered layers
// during the frame, and Flush draws the layers from the highest id down, sorting the items
// of a sorted layer by order key and merging runs of items that share texture, format,
// buffers and primitive type into one draw from the shared dynamic buffers.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "graphics/animation.h"
#include "graphics/quad.h"
#include "graphics/resource.h"
#include "graphics/texture.h"
#include "platform/d3d8.h"

// What the application hands the renderer.
struct cVideoSettings {
  uint32_t windowWidth = 0;
  uint32_t windowHeight = 0;
  uint32_t logicalWidth = 0;
  uint32_t logicalHeight = 0;
  uint32_t fullScreenFormat = 0;  // 0 when windowed
  uint32_t backBufferCount = 0;
  uint32_t refreshRate = 0;
  uint32_t flags = 0;  // 1 windowed, 2 full screen with vsync, 0 full screen without
};

// Sprites, texts and particles: FVF XYZ | DIFFUSE | TEX1.
struct cVertex {
  float x = 0.0f, y = 0.0f, z = 0.5f;
  uint32_t color = 0;  // ARGB
  float u = 0.0f, v = 0.0f;
};
static_assert(sizeof(cVertex) == 24, "cVertex is laid out as its FVF");

// The four corners of an upright w x h rectangle at (x, y) in the quads' corner order, in one
// colour with the set's texture coordinates.
inline void WriteQuadVertices(cVertex* v, float x, float y, float w, float h, const cUVSet& uv, uint32_t color) {
  const float xs[4] = {x, x + w, x + w, x};
  const float ys[4] = {y, y, y + h, y + h};
  for (int k = 0; k < 4; ++k) {
    v[k].x = xs[k];
    v[k].y = ys[k];
    v[k].z = 0.5f;
    v[k].color = color;
    v[k].u = uv.corner[k].u;
    v[k].v = uv.corner[k].v;
  }
}

// Line batches: FVF XYZ | DIFFUSE.
struct cLineVertex {
  float x = 0.0f, y = 0.0f, z = 0.5f;
  uint32_t color = 0;  // ARGB
};
static_assert(sizeof(cLineVertex) == 16, "cLineVertex is laid out as its FVF");

constexpr uint32_t kVertexFvf = platform::D3DFVF_XYZ | platform::D3DFVF_DIFFUSE | platform::D3DFVF_TEX1;
constexpr uint32_t kLineVertexFvf = platform::D3DFVF_XYZ | platform::D3DFVF_DIFFUSE;

// A vertex layout with the fixed blend, stage and filter states of the items that use it.
// Formats are told apart by address, not by content.
class cVertexFormat {
 public:
  cVertexFormat() = default;
  cVertexFormat(const cVertexFormat&) = default;
  cVertexFormat& operator=(const cVertexFormat&) = default;

  void Apply(platform::IDirect3DDevice8* device) const;

  uint32_t fvf = 0;
  uint32_t stride = 0;
  uint32_t shadeMode = 0;
  uint32_t fillMode = 0;
  uint32_t alphaBlend = 0;
  uint32_t sourceBlend = 0;
  uint32_t destinationBlend = 0;
  uint32_t colorOp = 0, colorArg1 = 0, colorArg2 = 0;
  uint32_t alphaOp = 0, alphaArg1 = 0, alphaArg2 = 0;
  uint32_t addressU = 0, addressV = 0;
  uint32_t magFilter = 0, minFilter = 0;
};

extern cVertexFormat SpriteFormat;
extern cVertexFormat AdditiveFormat;
extern cVertexFormat PointSpriteFormat;
extern cVertexFormat LineFormat;
// The vertex colour in the shape of the texture's alpha: highlights of level objects and
// characters. Made by the game at start-up (MakeSilhouetteFormat) and deleted at shutdown;
// null until then.
extern cVertexFormat* SilhouetteFormat;

void InitVertexFormats();
// SpriteFormat with both colour arguments of stage 0 taken from the vertex colour.
cVertexFormat MakeSilhouetteFormat();
uint32_t GetPrimitiveCount(platform::D3DPRIMITIVETYPE type, uint32_t count);

constexpr int32_t kSharedBuffer = -1;
constexpr int32_t kNoIndices = 0;

// One queued draw. The owner keeps it and its arrays alive until the frame is flushed.
class cRenderItem {
 public:
  void SetVertices(const void* array, uint16_t count);
  void SetIndices(const uint16_t* array, uint32_t count);

  int32_t vertexBufferId = 0;
  int32_t indexBufferId = 0;
  const void* vertices = nullptr;
  const uint16_t* indices = nullptr;
  uint16_t vertexCount = 0;
  uint32_t indexCount = 0;
  const cVertexFormat* vertexFormat = nullptr;
  platform::IDirect3DTexture8* texture = nullptr;
  platform::D3DPRIMITIVETYPE primitive = static_cast<platform::D3DPRIMITIVETYPE>(0);
  uint16_t orderKey = 0;
};

class cCamera {
 public:
  cCamera() { Update(); }
  // The view: the camera position less half a pixel, so texels land on pixels.
  void Update();

  cPoint position;
  platform::D3DXMATRIX view;
};

class cLayer {
 public:
  cLayer(uint32_t layerId, bool isSorted, bool isVisible) : id(layerId), visible(isVisible), sorted(isSorted) {}

  // Null is ignored.
  void Add(cRenderItem* item);
  void Clear();
  // Larger order keys first; equal keys keep their queue order.
  void Sort();

  uint32_t id;
  cCamera camera;
  std::vector<cRenderItem*> items;
  bool visible;
  bool sorted;

 private:
  std::vector<cRenderItem*> scratch_;
};

// A shared dynamic buffer of the device; positions and sizes count elements.
template <class Buffer, class Element>
class cDynamicBuffer {
 public:
  bool Create(platform::IDirect3DDevice8* device, uint32_t count);
  // Locks `count` elements from the write position (0: the rest of the buffer): with DISCARD
  // at the start of the buffer, with NOOVERWRITE after it.
  bool Lock(uint32_t count);
  void Unlock();
  void Release();

  Buffer* buffer = nullptr;
  uint32_t size = 0;
  uint32_t writePosition = 0;
  uint32_t lockPosition = 0;
  Element* lockPointer = nullptr;
};

// Both are made in render.cpp.
extern template class cDynamicBuffer<platform::IDirect3DVertexBuffer8, uint8_t>;
extern template class cDynamicBuffer<platform::IDirect3DIndexBuffer8, uint16_t>;

// The shared dynamic vertex buffer; positions count bytes.
class cVertexBuffer : public cDynamicBuffer<platform::IDirect3DVertexBuffer8, uint8_t> {};

// The shared dynamic index buffer; positions count 16-bit indices.
class cIndexBuffer : public cDynamicBuffer<platform::IDirect3DIndexBuffer8, uint16_t> {
 public:
  // Copies indices to the write position, each plus `base`.
  void Append(const uint16_t* indices, uint32_t count, uint32_t base);
};

constexpr uint32_t kSharedVertexCount = 65535;
constexpr uint32_t kSharedVertexBytes = kSharedVertexCount * sizeof(cVertex);
constexpr uint32_t kSharedIndexCount = 98302;

class cRender {
 public:
  cRender();
  ~cRender();
  cRender(const cRender&) = delete;
  cRender& operator=(const cRender&) = delete;

  void SetSettings(const cVideoSettings& video);
  bool Init(platform::WindowHandle window);
  bool ApplySettings();
  // False while the device is lost or could not be brought back.
  bool CheckDevice();
  // True only when the device was reset and both shared buffers exist again.
  bool Reset();
  void Release();

  void Clear(uint32_t argb);
  void BeginScene();
  void EndScene();
  void Flip();
  void Flush();

  cLayer* GetLayer(uint32_t id, bool sorted, bool visible);
  cLayer* FindLayer(uint32_t id);
  void AddToLayer(cRenderItem* item, uint32_t id);
  void DeleteLayers();

  cTexture* GetTexture(const std::string& name);
  void ReleaseTexture(cResourceRef* handle);
  cAnimation* GetAnimation(const std::string& name);
  void ReleaseAnimation(cResourceRef* handle);

  void BuildPresentParams();
  void SetDefaultStates();
  void SetDeviceWindow(platform::WindowHandle window) { deviceWindow = window; }

  cVideoSettings settings;
  platform::IDirect3D8* d3d = nullptr;
  platform::IDirect3DDevice8* device = nullptr;
  platform::WindowHandle deviceWindow = nullptr;
  platform::D3DPRESENT_PARAMETERS* presentParams = nullptr;
  platform::D3DFORMAT desktopFormat = platform::D3DFMT_UNKNOWN;
  cManager<cTexture> textureManager;
  // Declared after the textures: animations hold textures and go first.
  cManager<cAnimation> animationManager;

  struct StateCache {
    platform::IDirect3DTexture8* texture = nullptr;
    int32_t vertexBufferId = 0;
    int32_t indexBufferId = 0;
    const cVertexFormat* format = nullptr;
  };
  StateCache cache;
  cVertexBuffer vertexBuffer;
  cIndexBuffer indexBuffer;
  std::map<uint32_t, cLayer*, std::greater<uint32_t>> layers;
  cRenderItem* currentItem = nullptr;

 private:
  struct Batch {
    platform::D3DPRIMITIVETYPE primitive = static_cast<platform::D3DPRIMITIVETYPE>(0);
    uint32_t baseVertex = 0;
    uint32_t startIndex = 0;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    bool needVertexLock = true;
    bool needIndexLock = true;
    // A lock failed: nothing of this batch is written or drawn.
    bool dropped = false;
  };

  void FlushItem(const cRenderItem& item);
  void RenderBatch();
  void ResetBatch();
  bool CreateBuffers();

  Batch batch_;
};

extern cRender* g_Render;
