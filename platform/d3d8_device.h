#pragma once
// What every device of ours shares: the state Direct3D keeps (render states, stage states,
// transforms, bindings), buffers and textures held in memory, the checks the debug runtime
// makes before a draw, and the lost-device protocol. Backends only add what they draw on.
#include <cstdint>
#include <vector>

#include "platform/d3d8.h"

namespace platform {

class DeviceBase;

enum class BufferKind : uint8_t { Vertex, Index };

// Size in bytes of one vertex of an FVF, and where its parts lie; -1 for parts it lacks.
struct FvfLayout {
  uint32_t size = 0;
  int32_t position = -1;  // three floats
  int32_t diffuse = -1;   // D3DCOLOR
  int32_t texCoord0 = -1; // two floats
  uint32_t texCount = 0;
  bool valid = false;     // only XYZ positions are drawn
};
FvfLayout LayoutOfFvf(uint32_t fvf);

// A vertex or index buffer in memory. Backends keep their own copy in `backend`.
class MemoryBuffer {
 public:
  MemoryBuffer(DeviceBase* device, BufferKind kind, uint32_t length, uint32_t usage, D3DPOOL pool);
  ~MemoryBuffer();
  MemoryBuffer(const MemoryBuffer&) = delete;
  MemoryBuffer& operator=(const MemoryBuffer&) = delete;

  HRESULT Lock(const void* self, uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags);
  HRESULT Unlock(const void* self);

  DeviceBase* device;
  BufferKind kind;
  std::vector<uint8_t> bytes;
  uint32_t usage;
  D3DPOOL pool;
  bool locked = false;
  // Set by a DISCARD lock; the backend clears it when it has dropped its old copy.
  bool discarded = false;
  uint32_t backend = 0;
};

class MemoryVertexBuffer final : public IDirect3DVertexBuffer8 {
 public:
  MemoryVertexBuffer(DeviceBase* device, uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool)
      : memory(device, BufferKind::Vertex, length, usage, pool), fvf(fvf) {}
  HRESULT Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) override {
    return memory.Lock(this, offset, size, data, flags);
  }
  HRESULT Unlock() override { return memory.Unlock(this); }
  uint32_t Length() const override { return static_cast<uint32_t>(memory.bytes.size()); }

  MemoryBuffer memory;
  uint32_t fvf;

 private:
  ~MemoryVertexBuffer() override = default;
};

class MemoryIndexBuffer final : public IDirect3DIndexBuffer8 {
 public:
  MemoryIndexBuffer(DeviceBase* device, uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool)
      : memory(device, BufferKind::Index, length, usage, pool), format(format) {}
  HRESULT Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) override {
    return memory.Lock(this, offset, size, data, flags);
  }
  HRESULT Unlock() override { return memory.Unlock(this); }
  uint32_t Length() const override { return static_cast<uint32_t>(memory.bytes.size()); }
  const uint16_t* Indices() const { return reinterpret_cast<const uint16_t*>(memory.bytes.data()); }

  MemoryBuffer memory;
  D3DFORMAT format;

 private:
  ~MemoryIndexBuffer() override = default;
};

// One level, always 32 bits a pixel in Direct3D's A8R8G8B8 byte order (B, G, R, A).
// Formats of fewer bits are widened; X8R8G8B8 keeps its format and reads alpha as opaque.
class MemoryTexture final : public IDirect3DTexture8 {
 public:
  MemoryTexture(DeviceBase* device, uint32_t width, uint32_t height, D3DFORMAT format, uint32_t usage,
                D3DPOOL pool);

  uint32_t GetLevelCount() const override { return 1; }
  HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) override;
  HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) override;
  HRESULT UnlockRect(uint32_t level) override;

  uint32_t Pitch() const { return width * 4; }

  DeviceBase* device;
  uint32_t width;
  uint32_t height;
  D3DFORMAT format;
  uint32_t usage;
  D3DPOOL pool;
  std::vector<uint8_t> pixels;
  bool locked = false;
  // Backend state: its name for the texture, and the sampler states last applied to it.
  uint32_t backend = 0;
  uint32_t backendMag = 0, backendMin = 0, backendAddressU = 0, backendAddressV = 0;

 private:
  ~MemoryTexture() override;
};

// The vertices and indices one draw reads, after the checks.
struct DrawInfo {
  bool indexed = false;
  D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
  uint32_t primitives = 0;
  MemoryVertexBuffer* vertices = nullptr;
  uint32_t stride = 0;
  // Absolute vertex numbers in the buffer: [firstVertex, firstVertex + vertexCount).
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;
  MemoryIndexBuffer* indices = nullptr;
  uint32_t baseVertexIndex = 0;
  uint32_t startIndex = 0;
  uint32_t indexCount = 0;
};

class DeviceBase : public IDirect3DDevice8 {
 public:
  explicit DeviceBase(const D3DPRESENT_PARAMETERS& params);

  HRESULT TestCooperativeLevel() override;
  HRESULT Reset(D3DPRESENT_PARAMETERS* params) override;
  HRESULT Present(const RECT* source, const RECT* dest, WindowHandle destWindow, const void* dirty) override;
  HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, D3DFORMAT format,
                        D3DPOOL pool, IDirect3DTexture8** texture) override;
  HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                             IDirect3DVertexBuffer8** buffer) override;
  HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                            IDirect3DIndexBuffer8** buffer) override;
  HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float z,
                uint32_t stencil) override;
  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) override;
  HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) override;
  HRESULT SetTexture(uint32_t stage, IDirect3DTexture8* texture) override;
  HRESULT SetVertexShader(uint32_t handle) override;
  HRESULT SetStreamSource(uint32_t stream, IDirect3DVertexBuffer8* buffer, uint32_t stride) override;
  HRESULT SetIndices(IDirect3DIndexBuffer8* buffer, uint32_t baseVertexIndex) override;
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, uint32_t minIndex, uint32_t numVertices,
                               uint32_t startIndex, uint32_t primitiveCount) override;
  HRESULT ReadBackBuffer(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t* argb) override;

  // Hooks for buffers and textures. `checked` is the lock's own verdict; the answer is final.
  virtual HRESULT OnBufferLock(BufferKind kind, const void* buffer, uint32_t offset, uint32_t size,
                               uint32_t flags, HRESULT checked);
  virtual void OnBufferUnlock(BufferKind, const void*) {}
  virtual void OnBufferDestroyed(MemoryBuffer& buffer);
  virtual void OnTextureUpdated(MemoryTexture&) {}
  virtual void OnTextureDestroyed(MemoryTexture& texture);

  // Direct3D's state, readable by backends and tests.
  uint32_t renderState[kRenderStateCount] = {};
  uint32_t stageState[kTextureStageCount][kTextureStageStateCount] = {};
  D3DMATRIX world, view, projection;
  MemoryTexture* texture[kTextureStageCount] = {};
  MemoryVertexBuffer* streamSource = nullptr;
  uint32_t streamStride = 0;
  MemoryIndexBuffer* indexSource = nullptr;
  uint32_t baseVertexIndex = 0;
  uint32_t fvf = 0;
  bool inScene = false;
  D3DPRESENT_PARAMETERS presentParams;
  // Buffers in the default pool: a reset fails while any is alive.
  int defaultPoolObjects = 0;
  int liveTextures = 0;

 protected:
  ~DeviceBase() override = default;

  // Set while the device is lost; `notReset` once it may be reset.
  bool lost_ = false;
  bool notReset_ = false;

  virtual HRESULT BackendDraw(const DrawInfo&) { return D3D_OK; }
  virtual HRESULT BackendClear(D3DCOLOR) { return D3D_OK; }
  virtual HRESULT BackendPresent() { return D3D_OK; }
  virtual HRESULT BackendReset(const D3DPRESENT_PARAMETERS&) { return D3D_OK; }
  virtual HRESULT BackendCreateTexture(MemoryTexture&) { return D3D_OK; }
  virtual HRESULT BackendReadBack(int32_t, int32_t, int32_t, int32_t, uint32_t*) { return D3DERR_NOTAVAILABLE; }
  // Largest texture side the backend takes.
  virtual uint32_t MaxTextureSize() const { return 16384; }
  // Size of the texture that a request of that size gets.
  virtual void TextureSizeFor(uint32_t& width, uint32_t& height) const { (void)width; (void)height; }

  void SetDefaultState();
};

}  // namespace platform
