#pragma once
// A device for tests: it keeps every call with its arguments and result, a copy of the
// vertices and indices each draw read, and can be told to fail calls or to be lost.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/d3d8_device.h"

namespace platform {

enum class D3DCall : uint8_t {
  TestCooperativeLevel,
  Reset,
  Present,
  CreateTexture,
  CreateVertexBuffer,
  CreateIndexBuffer,
  LockVertexBuffer,
  UnlockVertexBuffer,
  LockIndexBuffer,
  UnlockIndexBuffer,
  Clear,
  BeginScene,
  EndScene,
  SetTransform,
  SetRenderState,
  SetTextureStageState,
  SetTexture,
  SetVertexShader,
  SetStreamSource,
  SetIndices,
  DrawPrimitive,
  DrawIndexedPrimitive,
};

// One call. The arguments in `args`, by call:
//   Reset: back-buffer width, height, windowed, presentation interval
//   CreateTexture: width, height, levels, usage, format, pool
//   CreateVertexBuffer: length, usage, fvf, pool;  CreateIndexBuffer: length, usage, format, pool
//   Lock*Buffer: offset, size, flags (object = the buffer);  Unlock*Buffer: object only
//   Clear: count, flags, colour
//   SetTransform: state (matrix);  SetRenderState: state, value
//   SetTextureStageState: stage, type, value;  SetTexture: stage (object = the texture)
//   SetVertexShader: fvf;  SetStreamSource: stream, stride (object);  SetIndices: base (object)
//   DrawPrimitive: type, start vertex, primitives
//   DrawIndexedPrimitive: type, min index, vertex count, start index, primitives
struct RecordedCall {
  D3DCall call = D3DCall::Clear;
  HRESULT result = D3D_OK;
  uint32_t args[6] = {};
  const void* object = nullptr;
  D3DMATRIX matrix;
  // Draws: the bytes of the vertices read ([min index, + vertex count) for indexed draws)
  // and, for indexed draws, the indices read as they lie in the buffer.
  std::vector<uint8_t> vertices;
  std::vector<uint16_t> indices;
};

class RecordingDevice final : public DeviceBase {
 public:
  explicit RecordingDevice(const D3DPRESENT_PARAMETERS& params) : DeviceBase(params) {}

  std::vector<RecordedCall> calls;
  // Off: only the counters run (benchmarks).
  bool keepCalls = true;
  uint64_t drawCalls = 0;
  uint64_t lockCount = 0;
  uint64_t stateCalls = 0;
  // A device that rounds texture sizes up to powers of two.
  bool pow2Textures = false;

  // The next `times` calls of that kind fail with `hr` without doing anything.
  void FailNext(D3DCall call, HRESULT hr, int times = 1);
  // Lost now: TestCooperativeLevel answers D3DERR_DEVICELOST `lostReports` times, then
  // D3DERR_DEVICENOTRESET until a Reset succeeds. Presents fail while it is lost.
  void LoseDevice(int lostReports);
  bool IsLost() const { return lost_; }

  size_t Count(D3DCall call) const;
  std::vector<const RecordedCall*> Find(D3DCall call) const;
  // The draws, plain and indexed, in order.
  std::vector<const RecordedCall*> Draws() const;
  void ClearCalls() { calls.clear(); }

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

  HRESULT OnBufferLock(BufferKind kind, const void* buffer, uint32_t offset, uint32_t size, uint32_t flags,
                       HRESULT checked) override;
  void OnBufferUnlock(BufferKind kind, const void* buffer) override;

 protected:
  HRESULT BackendDraw(const DrawInfo& draw) override;
  void TextureSizeFor(uint32_t& width, uint32_t& height) const override;

 private:
  ~RecordingDevice() override = default;

  struct Failure {
    D3DCall call;
    HRESULT hr;
    int times;
  };
  // The scripted failure for this call, consumed; D3D_OK when none.
  HRESULT TakeFailure(D3DCall call);
  RecordedCall& Record(D3DCall call, HRESULT result, std::initializer_list<uint32_t> args = {},
                       const void* object = nullptr);

  std::vector<Failure> failures_;
  int lostReports_ = 0;
  // The draw being recorded, filled by BackendDraw.
  RecordedCall* pendingDraw_ = nullptr;
};

// The Direct3D object of the recording device. `configure` runs on each new device
// before it is handed out, so a test can script failures of the first calls.
class RecordingDirect3D final : public IDirect3D8 {
 public:
  HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) override;
  HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE type, WindowHandle focusWindow, uint32_t behaviour,
                       D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device) override;

  D3DDISPLAYMODE displayMode{1024, 768, 60, D3DFMT_X8R8G8B8};
  HRESULT createResult = D3D_OK;
  uint32_t lastBehaviour = 0;
  std::function<void(RecordingDevice&)> configure;

 private:
  ~RecordingDirect3D() override = default;
};

IDirect3D8* CreateRecordingDirect3D();

}  // namespace platform
