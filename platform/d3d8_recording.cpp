/*
 * Wraps the shared Direct3D 8 device so that calls can be logged, counted and made to fail on
 * demand. A call first takes any failure queued for its kind, goes on to DeviceBase if there is
 * none, and ends up as a RecordedCall holding the final result. Draws reverse the last two steps:
 * their record is made first, so that BackendDraw can add geometry to it through pendingDraw_
 * while the base call runs. The Direct3D object at the end creates these devices and lets a
 * callback set them up before the caller gets one.
 */
#include "platform/d3d8_recording.h"

#include <cstring>

namespace platform {

namespace {
// Doubles from 1 until v is reached, so 5 gives 8, 8 stays 8 and 0 gives 1. The bound on p stops
// the loop at the top bit; without it, a larger v would shift p to zero and loop forever.
uint32_t NextPow2(uint32_t v) {
  uint32_t p = 1;
  while (p < v && p < 0x80000000u) p <<= 1;
  return p;
}

// Where a call is recorded while keeping calls is off.
RecordedCall& Scratch() {
  // One object is shared by all devices, so a reference to it only holds its call's data until the
  // next Record.
  static RecordedCall scratch;
  return scratch;
}
}  // namespace

void RecordingDevice::FailNext(D3DCall call, HRESULT hr, int times) {
  // A count of zero or less must not be queued: TakeFailure removes an entry when its count
  // reaches exactly zero, so such an entry would keep failing calls.
  if (times > 0) failures_.push_back(Failure{call, hr, times});
}

void RecordingDevice::LoseDevice(int lostReports) {
  lost_ = true;
  lostReports_ = lostReports;
  // With no lost reports to give, the device is ready for a reset at once; otherwise
  // TestCooperativeLevel sets this flag after counting them down.
  notReset_ = lostReports <= 0;
}

// Uses up one count of the oldest entry for this call. After FailNext(Present, hr, 2), two Present
// calls get hr and the third gets D3D_OK. Entries for other calls are passed over and keep their
// place.
HRESULT RecordingDevice::TakeFailure(D3DCall call) {
  for (size_t i = 0; i < failures_.size(); ++i) {
    if (failures_[i].call != call) continue;
    HRESULT hr = failures_[i].hr;
    if (--failures_[i].times == 0) failures_.erase(failures_.begin() + static_cast<long>(i));
    return hr;
  }
  return D3D_OK;
}

RecordedCall& RecordingDevice::Record(D3DCall call, HRESULT result, std::initializer_list<uint32_t> args,
                                      const void* object) {
  // Counted even when keepCalls is off, so the total can exceed the size of calls.
  ++stateCalls;
  RecordedCall* c;
  if (keepCalls) {
    calls.emplace_back();
    c = &calls.back();
  } else {
    c = &Scratch();
  }
  c->call = call;
  c->result = result;
  // Six slots are filled in order: extra arguments are dropped and unused slots are zeroed, which
  // also clears what an earlier call left in the scratch record.
  size_t i = 0;
  for (uint32_t a : args)
    if (i < 6) c->args[i++] = a;
  for (; i < 6; ++i) c->args[i] = 0;
  c->object = object;
  return *c;
}

size_t RecordingDevice::Count(D3DCall call) const {
  size_t n = 0;
  for (const RecordedCall& c : calls)
    if (c.call == call) ++n;
  return n;
}

// The pointers lead into calls itself, so they must not be used after that container is cleared.
std::vector<const RecordedCall*> RecordingDevice::Find(D3DCall call) const {
  std::vector<const RecordedCall*> out;
  for (const RecordedCall& c : calls)
    if (c.call == call) out.push_back(&c);
  return out;
}

std::vector<const RecordedCall*> RecordingDevice::Draws() const {
  std::vector<const RecordedCall*> out;
  for (const RecordedCall& c : calls)
    if (c.call == D3DCall::DrawPrimitive || c.call == D3DCall::DrawIndexedPrimitive) out.push_back(&c);
  return out;
}

// Each call: a scripted failure answers at once; else the shared device does the work.
#define RECORDED(callKind, expr, objectPtr, ...)                 \
  HRESULT hr = TakeFailure(callKind);                           \
  if (Succeeded(hr)) hr = (expr);                               \
  Record(callKind, hr, {__VA_ARGS__}, objectPtr);               \
  return hr

HRESULT RecordingDevice::TestCooperativeLevel() {
  HRESULT hr = TakeFailure(D3DCall::TestCooperativeLevel);
  if (Succeeded(hr)) {
    hr = DeviceBase::TestCooperativeLevel();
    // Only a lost result from the base device uses up a report; a scripted failure skips this.
    // After LoseDevice(2), the second such report sets notReset_, while that call itself still
    // returns D3DERR_DEVICELOST.
    if (hr == D3DERR_DEVICELOST && --lostReports_ <= 0) notReset_ = true;
  }
  Record(D3DCall::TestCooperativeLevel, hr);
  return hr;
}

HRESULT RecordingDevice::Reset(D3DPRESENT_PARAMETERS* p) {
  // Read before the base call, so the record shows what the caller asked for even if the reset
  // changes the structure. A null p is recorded as zeros.
  uint32_t w = p ? p->BackBufferWidth : 0, h = p ? p->BackBufferHeight : 0;
  uint32_t windowed = p ? static_cast<uint32_t>(p->Windowed) : 0;
  uint32_t interval = p ? p->FullScreen_PresentationInterval : 0;
  HRESULT hr = TakeFailure(D3DCall::Reset);
  if (Succeeded(hr)) {
    hr = DeviceBase::Reset(p);
  } else {
    // A failed reset leaves the device waiting for another one.
    lost_ = true;
    notReset_ = true;
  }
  Record(D3DCall::Reset, hr, {w, h, windowed, interval});
  return hr;
}

HRESULT RecordingDevice::Present(const RECT* s, const RECT* d, WindowHandle w, const void* r) {
  // RECORDED declares hr and returns it, so it has to be the last statement in a method.
  RECORDED(D3DCall::Present, DeviceBase::Present(s, d, w, r), nullptr);
}

HRESULT RecordingDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                       D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture) {
  // Cleared first because a scripted failure never reaches the base call; the caller and the
  // record then both see null. On success the macro reads the pointer after creation, so the new
  // texture is recorded.
  if (texture) *texture = nullptr;
  RECORDED(D3DCall::CreateTexture, DeviceBase::CreateTexture(width, height, levels, usage, format, pool, texture),
           texture ? *texture : nullptr, width, height, levels, usage, static_cast<uint32_t>(format),
           static_cast<uint32_t>(pool));
}

HRESULT RecordingDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t vfvf, D3DPOOL pool,
                                            IDirect3DVertexBuffer8** buffer) {
  if (buffer) *buffer = nullptr;
  RECORDED(D3DCall::CreateVertexBuffer, DeviceBase::CreateVertexBuffer(length, usage, vfvf, pool, buffer),
           buffer ? *buffer : nullptr, length, usage, vfvf, static_cast<uint32_t>(pool));
}

HRESULT RecordingDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                           IDirect3DIndexBuffer8** buffer) {
  if (buffer) *buffer = nullptr;
  RECORDED(D3DCall::CreateIndexBuffer, DeviceBase::CreateIndexBuffer(length, usage, format, pool, buffer),
           buffer ? *buffer : nullptr, length, usage, static_cast<uint32_t>(format), static_cast<uint32_t>(pool));
}

HRESULT RecordingDevice::Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float z,
                               uint32_t stencil) {
  // Only count, flags and color are recorded; the rectangles, z and stencil are not.
  RECORDED(D3DCall::Clear, DeviceBase::Clear(count, rects, flags, color, z, stencil), nullptr, count, flags, color);
}

HRESULT RecordingDevice::BeginScene() { RECORDED(D3DCall::BeginScene, DeviceBase::BeginScene(), nullptr); }
HRESULT RecordingDevice::EndScene() { RECORDED(D3DCall::EndScene, DeviceBase::EndScene(), nullptr); }

HRESULT RecordingDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  HRESULT hr = TakeFailure(D3DCall::SetTransform);
  if (Succeeded(hr)) hr = DeviceBase::SetTransform(state, matrix);
  RecordedCall& c = Record(D3DCall::SetTransform, hr, {static_cast<uint32_t>(state)});
  // Copied by hand, since Record takes only integers and an object pointer. It is the matrix
  // passed in, stored even when the call failed.
  if (matrix) c.matrix = *matrix;
  return hr;
}

HRESULT RecordingDevice::SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) {
  RECORDED(D3DCall::SetRenderState, DeviceBase::SetRenderState(state, value), nullptr, static_cast<uint32_t>(state),
           value);
}

HRESULT RecordingDevice::SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) {
  RECORDED(D3DCall::SetTextureStageState, DeviceBase::SetTextureStageState(stage, type, value), nullptr, stage,
           static_cast<uint32_t>(type), value);
}

HRESULT RecordingDevice::SetTexture(uint32_t stage, IDirect3DTexture8* t) {
  RECORDED(D3DCall::SetTexture, DeviceBase::SetTexture(stage, t), t, stage);
}

HRESULT RecordingDevice::SetVertexShader(uint32_t handle) {
  RECORDED(D3DCall::SetVertexShader, DeviceBase::SetVertexShader(handle), nullptr, handle);
}

HRESULT RecordingDevice::SetStreamSource(uint32_t stream, IDirect3DVertexBuffer8* buffer, uint32_t stride) {
  RECORDED(D3DCall::SetStreamSource, DeviceBase::SetStreamSource(stream, buffer, stride), buffer, stream, stride);
}

HRESULT RecordingDevice::SetIndices(IDirect3DIndexBuffer8* buffer, uint32_t base) {
  RECORDED(D3DCall::SetIndices, DeviceBase::SetIndices(buffer, base), buffer, base);
}

HRESULT RecordingDevice::DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount) {
  HRESULT hr = TakeFailure(D3DCall::DrawPrimitive);
  // Recorded before the base call so that BackendDraw has a record to fill. A scripted failure
  // stays in the log as a draw without geometry.
  RecordedCall& c = Record(D3DCall::DrawPrimitive, hr, {static_cast<uint32_t>(type), startVertex, primitiveCount});
  if (Succeeded(hr)) {
    pendingDraw_ = &c;
    hr = DeviceBase::DrawPrimitive(type, startVertex, primitiveCount);
    // Cleared straight after the base call, so a later BackendDraw cannot write into an old
    // record.
    pendingDraw_ = nullptr;
    // The record was made with the result of TakeFailure, so the real outcome is put in here.
    c.result = hr;
  }
  return hr;
}

HRESULT RecordingDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, uint32_t minIndex, uint32_t numVertices,
                                              uint32_t startIndex, uint32_t primitiveCount) {
  HRESULT hr = TakeFailure(D3DCall::DrawIndexedPrimitive);
  RecordedCall& c = Record(D3DCall::DrawIndexedPrimitive, hr,
                           {static_cast<uint32_t>(type), minIndex, numVertices, startIndex, primitiveCount});
  if (Succeeded(hr)) {
    pendingDraw_ = &c;
    hr = DeviceBase::DrawIndexedPrimitive(type, minIndex, numVertices, startIndex, primitiveCount);
    pendingDraw_ = nullptr;
    c.result = hr;
  }
  return hr;
}

// Copies the drawn range out of the buffers, so the record stays correct when they are later
// overwritten or released.
HRESULT RecordingDevice::BackendDraw(const DrawInfo& draw) {
  ++drawCalls;
  if (!keepCalls || !pendingDraw_) return D3D_OK;
  // The offset is in bytes: firstVertex 4 with stride 32 starts at byte 128, and 3 vertices copy
  // 96 bytes.
  const uint8_t* v = draw.vertices->memory.bytes.data() + static_cast<size_t>(draw.firstVertex) * draw.stride;
  pendingDraw_->vertices.assign(v, v + static_cast<size_t>(draw.vertexCount) * draw.stride);
  if (draw.indexed) {
    // startIndex counts 16-bit indices, not bytes. The values are copied as stored and are not
    // rebased to the copied vertices.
    const uint16_t* i = draw.indices->Indices() + draw.startIndex;
    pendingDraw_->indices.assign(i, i + draw.indexCount);
  }
  return D3D_OK;
}

HRESULT RecordingDevice::OnBufferLock(BufferKind kind, const void* buffer, uint32_t offset, uint32_t size,
                                      uint32_t flags, HRESULT checked) {
  ++lockCount;
  D3DCall call = kind == BufferKind::Vertex ? D3DCall::LockVertexBuffer : D3DCall::LockIndexBuffer;
  HRESULT hr = TakeFailure(call);
  // A scripted failure wins over checked, the result passed in; without one, checked is recorded
  // and returned unchanged.
  if (Succeeded(hr)) hr = checked;
  Record(call, hr, {offset, size, flags}, buffer);
  return hr;
}

void RecordingDevice::OnBufferUnlock(BufferKind kind, const void* buffer) {
  Record(kind == BufferKind::Vertex ? D3DCall::UnlockVertexBuffer : D3DCall::UnlockIndexBuffer, D3D_OK, {}, buffer);
}

// With pow2Textures on, each side is rounded up separately, so 300 by 200 becomes 512 by 256.
// Otherwise the size is left as it is.
void RecordingDevice::TextureSizeFor(uint32_t& width, uint32_t& height) const {
  if (!pow2Textures) return;
  width = NextPow2(width);
  height = NextPow2(height);
}

HRESULT RecordingDirect3D::GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) {
  if (adapter != D3DADAPTER_DEFAULT || !mode) return D3DERR_INVALIDCALL;
  *mode = displayMode;
  return D3D_OK;
}

HRESULT RecordingDirect3D::CreateDevice(uint32_t adapter, D3DDEVTYPE, WindowHandle, uint32_t behaviour,
                                        D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device) {
  if (!device) return D3DERR_INVALIDCALL;
  *device = nullptr;
  if (adapter != D3DADAPTER_DEFAULT || !params) return D3DERR_INVALIDCALL;
  // A failing createResult returns before anything is created, leaving the caller's pointer null
  // and lastBehaviour unchanged.
  if (Failed(createResult)) return createResult;
  lastBehaviour = behaviour;
  RecordingDevice* recording = new RecordingDevice(*params);
  // Runs before the caller receives the device, so failures queued here already apply to its first
  // call.
  if (configure) configure(*recording);
  *device = recording;
  return D3D_OK;
}

IDirect3D8* CreateRecordingDirect3D() { return new RecordingDirect3D(); }

}  // namespace platform
