/*
 * Keeps Direct3D 8's side of drawing in memory and hands checked work to a backend. Setters only
 * record states, transforms and bindings in DeviceBase; the draw calls then test the bound
 * buffers, the stride and the ranges, gather them in a DrawInfo and pass it to BackendDraw.
 * Buffers and textures hold their bytes here, keep a reference on their device and report locks,
 * updates and their own end through its hooks. Draws must lie between BeginScene and EndScene, and
 * Present outside them. Small matrix and vertex-layout helpers sit beside the device.
 */
#include "platform/d3d8_device.h"

#include <cmath>
#include <cstring>

#include "platform/backends.h"
#include "platform/d3d8.h"
#include "platform/d3d8_recording.h"

namespace platform {

// The strings are literals, so the caller never frees them, and a code that is not listed gives
// "Unknown" rather than null.
const char* DXGetErrorString8(HRESULT hr) {
  switch (hr) {
    case D3D_OK: return "D3D_OK";
    case E_FAIL: return "E_FAIL";
    case E_NOTIMPL: return "E_NOTIMPL";
    case E_OUTOFMEMORY: return "E_OUTOFMEMORY";
    case E_INVALIDARG: return "E_INVALIDARG";
    case D3DERR_OUTOFVIDEOMEMORY: return "D3DERR_OUTOFVIDEOMEMORY";
    case D3DERR_WRONGTEXTUREFORMAT: return "D3DERR_WRONGTEXTUREFORMAT";
    case D3DERR_UNSUPPORTEDCOLOROPERATION: return "D3DERR_UNSUPPORTEDCOLOROPERATION";
    case D3DERR_UNSUPPORTEDCOLORARG: return "D3DERR_UNSUPPORTEDCOLORARG";
    case D3DERR_UNSUPPORTEDALPHAOPERATION: return "D3DERR_UNSUPPORTEDALPHAOPERATION";
    case D3DERR_UNSUPPORTEDALPHAARG: return "D3DERR_UNSUPPORTEDALPHAARG";
    case D3DERR_TOOMANYOPERATIONS: return "D3DERR_TOOMANYOPERATIONS";
    case D3DERR_CONFLICTINGTEXTUREFILTER: return "D3DERR_CONFLICTINGTEXTUREFILTER";
    case D3DERR_UNSUPPORTEDFACTORVALUE: return "D3DERR_UNSUPPORTEDFACTORVALUE";
    case D3DERR_CONFLICTINGRENDERSTATE: return "D3DERR_CONFLICTINGRENDERSTATE";
    case D3DERR_UNSUPPORTEDTEXTUREFILTER: return "D3DERR_UNSUPPORTEDTEXTUREFILTER";
    case D3DERR_CONFLICTINGTEXTUREPALETTE: return "D3DERR_CONFLICTINGTEXTUREPALETTE";
    case D3DERR_DRIVERINTERNALERROR: return "D3DERR_DRIVERINTERNALERROR";
    case D3DERR_NOTFOUND: return "D3DERR_NOTFOUND";
    case D3DERR_MOREDATA: return "D3DERR_MOREDATA";
    case D3DERR_DEVICELOST: return "D3DERR_DEVICELOST";
    case D3DERR_DEVICENOTRESET: return "D3DERR_DEVICENOTRESET";
    case D3DERR_NOTAVAILABLE: return "D3DERR_NOTAVAILABLE";
    case D3DERR_INVALIDDEVICE: return "D3DERR_INVALIDDEVICE";
    case D3DERR_INVALIDCALL: return "D3DERR_INVALIDCALL";
    case D3DERR_DRIVERINVALIDCALL: return "D3DERR_DRIVERINVALIDCALL";
    case D3DXERR_INVALIDDATA: return "D3DXERR_INVALIDDATA";
    default: return "Unknown";
  }
}

// Vectors are rows multiplied from the left, so a * b applies a first and b second, as in world *
// view * projection.
D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& other) const {
  D3DXMATRIX out;
  D3DXMatrixMultiply(&out, this, &other);
  return out;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  *out = D3DXMATRIX();
  for (int i = 0; i < 4; ++i) out->m[i][i] = 1.0f;
  return out;
}

// The product is built in a local matrix and copied at the end, so out may be the same matrix as a
// or b.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  D3DXMATRIX r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a->m[i][k] * b->m[k][j];
      r.m[i][j] = sum;
    }
  *out = r;
  return out;
}

// The offsets sit in the last row because vectors are rows: the point (1, 2, 0, 1) moved by (5, 7,
// 0) comes out as (6, 9, 0, 1).
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
  D3DXMatrixIdentity(out);
  out->m[3][0] = x;
  out->m[3][1] = y;
  out->m[3][2] = z;
  return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z) {
  D3DXMatrixIdentity(out);
  out->m[0][0] = x;
  out->m[1][1] = y;
  out->m[2][2] = z;
  return out;
}

// The angle is in radians. With row vectors the x axis (1, 0) becomes (cos, sin), so a quarter
// turn takes it to (0, 1).
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) {
  D3DXMatrixIdentity(out);
  float s = std::sin(angle), c = std::cos(angle);
  out->m[0][0] = c;
  out->m[0][1] = s;
  out->m[1][0] = -s;
  out->m[1][1] = c;
  return out;
}

// Maps l..r and b..t to -1..1 and zn..zf to 0..1, Direct3D's depth range. With l = 0, r = 640, b =
// 480, t = 0 the scales are 2/640 and -2/480 and the offsets -1 and 1, so (0, 0) lands at (-1, 1),
// the top left, and (640, 480) at (1, -1). The two bounds of a pair must differ, since their
// difference is a divisor.
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float l, float r, float b, float t, float zn, float zf) {
  D3DXMatrixIdentity(out);
  out->m[0][0] = 2.0f / (r - l);
  out->m[1][1] = 2.0f / (t - b);
  out->m[2][2] = 1.0f / (zf - zn);
  out->m[3][0] = (l + r) / (l - r);
  out->m[3][1] = (t + b) / (b - t);
  out->m[3][2] = zn / (zn - zf);
  return out;
}

// A format with no size here, such as the index formats, gives 0, so a caller has to test for that
// before using the result as a size or divisor.
uint32_t BytesPerPixel(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8: return 4;
    case D3DFMT_R8G8B8: return 3;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
    case D3DFMT_A8R3G3B2:
    case D3DFMT_A8L8: return 2;
    case D3DFMT_R3G3B2:
    case D3DFMT_A8:
    case D3DFMT_P8:
    case D3DFMT_L8: return 1;
    default: return 0;
  }
}

// Strips and fans share vertices between neighbours: 4 triangles take 6 vertices in a strip or fan
// and 12 in a list. No primitives or an unknown type gives 0, which both draw calls refuse.
uint32_t VerticesForPrimitives(D3DPRIMITIVETYPE type, uint32_t n) {
  switch (type) {
    case D3DPT_POINTLIST: return n;
    case D3DPT_LINELIST: return n * 2;
    case D3DPT_LINESTRIP: return n ? n + 1 : 0;
    case D3DPT_TRIANGLELIST: return n * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return n ? n + 2 : 0;
    default: return 0;
  }
}

// Walks the parts in the fixed order Direct3D stores them, adding up their sizes. XYZ with diffuse
// and one texture set gives position 0, diffuse 12, texCoord0 16 and size 24. SetVertexShader
// relies on valid to refuse a code, and the draw calls compare size with the stream stride.
FvfLayout LayoutOfFvf(uint32_t fvf) {
  FvfLayout layout;
  uint32_t offset = 0;
  switch (fvf & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ:
      layout.position = 0;
      offset = 12;
      layout.valid = true;
      break;
    // Pre-transformed positions are four floats. The size is still worked out, but valid stays
    // false, so SetVertexShader turns them down.
    case D3DFVF_XYZRHW: offset = 16; break;
    default: return layout;
  }
  if (fvf & D3DFVF_NORMAL) offset += 12;
  if (fvf & D3DFVF_PSIZE) offset += 4;
  if (fvf & D3DFVF_DIFFUSE) {
    layout.diffuse = static_cast<int32_t>(offset);
    offset += 4;
  }
  if (fvf & D3DFVF_SPECULAR) offset += 4;
  layout.texCount = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
  // The count field has room for more than the eight sets Direct3D allows. On this way out size is
  // still 0.
  if (layout.texCount > 8) {
    layout.valid = false;
    return layout;
  }
  if (layout.texCount > 0) layout.texCoord0 = static_cast<int32_t>(offset);
  // Each set is taken as two floats, 8 bytes; only the place of the first is kept.
  offset += 8 * layout.texCount;
  layout.size = offset;
  return layout;
}

// A version mismatch shows as a null result. An installed factory takes precedence over the OpenGL
// backend, so another implementation can be put in without changing callers.
IDirect3D8* Direct3DCreate8(uint32_t sdkVersion) {
  if (sdkVersion != D3D_SDK_VERSION) return nullptr;
  const Direct3DFactory& factory = InstalledBackends().direct3d;
  if (factory) return factory();
  return CreateGlDirect3D();
}

// Buffers and textures.

MemoryBuffer::MemoryBuffer(DeviceBase* owner, BufferKind k, uint32_t length, uint32_t use, D3DPOOL p)
    : device(owner), kind(k), bytes(length), usage(use), pool(p) {
  // The reference keeps the device alive as long as the buffer, whose destructor still calls into
  // it.
  device->AddRef();
  // Reset refuses to run until this count is back to 0.
  if (pool == D3DPOOL_DEFAULT) ++device->defaultPoolObjects;
}

MemoryBuffer::~MemoryBuffer() {
  // The hook runs while the device is still held and the buffer's fields are intact, so the device
  // can unbind it and the backend can free its copy. Release comes last because it may destroy the
  // device.
  device->OnBufferDestroyed(*this);
  if (pool == D3DPOOL_DEFAULT) --device->defaultPoolObjects;
  device->Release();
}

// Hands out a pointer straight into bytes, so nothing needs copying at Unlock. A second lock
// before Unlock is refused, and a refusal leaves *data null.
HRESULT MemoryBuffer::Lock(const void* self, uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) {
  if (!data) return D3DERR_INVALIDCALL;
  *data = nullptr;
  uint64_t length = bytes.size();
  HRESULT checked = D3D_OK;
  // The sum is taken in 64 bits so that a large offset plus size cannot wrap round. In a 100-byte
  // buffer, offset 90 with size 10 passes and with size 11 fails.
  if (locked || offset > length || static_cast<uint64_t>(offset) + size > length) checked = D3DERR_INVALIDCALL;
  if ((flags & (D3DLOCK_DISCARD | D3DLOCK_NOOVERWRITE)) && !(usage & D3DUSAGE_DYNAMIC)) checked = D3DERR_INVALIDCALL;
  // A failed check is passed on instead of returned at once, so a device that overrides the hook
  // sees refused locks too.
  HRESULT hr = device->OnBufferLock(kind, self, offset, size, flags, checked);
  if (Failed(hr)) return hr;
  // Only noted here: the bytes in memory stay as they are, and the backend replaces its own
  // storage when it next draws from the buffer.
  if (flags & D3DLOCK_DISCARD) discarded = true;
  locked = true;
  *data = bytes.data() + offset;
  return D3D_OK;
}

HRESULT MemoryBuffer::Unlock(const void* self) {
  if (!locked) return D3DERR_INVALIDCALL;
  locked = false;
  device->OnBufferUnlock(kind, self);
  return D3D_OK;
}

// The caller must write 32-bit pixels whatever format it asked for; GetLevelDesc reports the one
// really used. The vector starts the pixels at zero.
MemoryTexture::MemoryTexture(DeviceBase* owner, uint32_t w, uint32_t h, D3DFORMAT f, uint32_t use, D3DPOOL p)
    : device(owner), width(w), height(h), format(f == D3DFMT_X8R8G8B8 ? f : D3DFMT_A8R8G8B8), usage(use),
      pool(p), pixels(static_cast<size_t>(w) * h * 4) {
  device->AddRef();
  ++device->liveTextures;
}

MemoryTexture::~MemoryTexture() {
  // Unbinding comes first, while the device is sure to exist; the Release below may be what
  // destroys it.
  device->OnTextureDestroyed(*this);
  --device->liveTextures;
  device->Release();
}

HRESULT MemoryTexture::GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) {
  if (level != 0 || !desc) return D3DERR_INVALIDCALL;
  desc->Format = format;
  desc->Type = D3DRTYPE_SURFACE;
  desc->Usage = usage;
  desc->Pool = pool;
  desc->Size = static_cast<uint32_t>(pixels.size());
  desc->MultiSampleType = 0;
  desc->Width = width;
  desc->Height = height;
  return D3D_OK;
}

HRESULT MemoryTexture::LockRect(uint32_t level, D3DLOCKED_RECT* out, const RECT* rect, uint32_t) {
  if (level != 0 || !out || locked) return D3DERR_INVALIDCALL;
  uint32_t x = 0, y = 0;
  // A null rect locks the whole texture. A given one must be non-empty and lie inside; right and
  // bottom are exclusive, so right may equal the width.
  if (rect) {
    if (rect->left < 0 || rect->top < 0 || rect->right > static_cast<int32_t>(width) ||
        rect->bottom > static_cast<int32_t>(height) || rect->left >= rect->right || rect->top >= rect->bottom)
      return D3DERR_INVALIDCALL;
    x = static_cast<uint32_t>(rect->left);
    y = static_cast<uint32_t>(rect->top);
  }
  locked = true;
  out->Pitch = static_cast<int32_t>(Pitch());
  // The pitch is that of the whole texture even for a part: at width 256, left 10 and top 2 start
  // at byte 2 * 1024 + 10 * 4 = 2088.
  out->pBits = pixels.data() + static_cast<size_t>(y) * Pitch() + x * 4;
  return D3D_OK;
}

HRESULT MemoryTexture::UnlockRect(uint32_t level) {
  if (level != 0 || !locked) return D3DERR_INVALIDCALL;
  locked = false;
  // The hook is told the texture but not which rectangle was locked, so a backend has to treat the
  // full image as changed.
  device->OnTextureUpdated(*this);
  return D3D_OK;
}

// The device.

DeviceBase::DeviceBase(const D3DPRESENT_PARAMETERS& params) : presentParams(params) { SetDefaultState(); }

// Gives the constructor and Reset the same starting state. Bindings are dropped without releasing
// anything, since they hold no references. presentParams must be set before this runs, because the
// depth state follows it.
void DeviceBase::SetDefaultState() {
  std::memset(renderState, 0, sizeof renderState);
  renderState[D3DRS_ZENABLE] = presentParams.EnableAutoDepthStencil ? 1 : 0;
  renderState[D3DRS_FILLMODE] = D3DFILL_SOLID;
  renderState[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
  renderState[D3DRS_ZWRITEENABLE] = 1;
  renderState[D3DRS_LASTPIXEL] = 1;
  renderState[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  renderState[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  renderState[D3DRS_CULLMODE] = D3DCULL_CCW;
  renderState[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
  renderState[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
  renderState[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
  renderState[D3DRS_CLIPPING] = 1;
  renderState[D3DRS_LIGHTING] = 1;
  renderState[D3DRS_COLORVERTEX] = 1;
  renderState[D3DRS_MULTISAMPLEANTIALIAS] = 1;
  renderState[D3DRS_MULTISAMPLEMASK] = 0xFFFFFFFFu;
  renderState[D3DRS_BLENDOP] = 1;
  for (uint32_t s = 0; s < kTextureStageCount; ++s) {
    uint32_t* st = stageState[s];
    std::memset(st, 0, sizeof stageState[s]);
    // At the start only the first stage combines: texture times current colour, with alpha from
    // the texture alone.
    st[D3DTSS_COLOROP] = s == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    st[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    st[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    st[D3DTSS_ALPHAOP] = s == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    st[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    st[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    st[D3DTSS_TEXCOORDINDEX] = s;
    st[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
    st[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
    st[D3DTSS_ADDRESSW] = D3DTADDRESS_WRAP;
    st[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
    st[D3DTSS_MINFILTER] = D3DTEXF_POINT;
    st[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
    st[D3DTSS_COLORARG0] = D3DTA_CURRENT;
    st[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
    st[D3DTSS_RESULTARG] = D3DTA_CURRENT;
  }
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  world = view = projection = identity;
  for (MemoryTexture*& t : texture) t = nullptr;
  streamSource = nullptr;
  streamStride = 0;
  indexSource = nullptr;
  baseVertexIndex = 0;
  fvf = 0;
  inScene = false;
}

// notReset_ only counts while lost_ is set: lost alone means wait, lost with notReset_ means Reset
// may be tried.
HRESULT DeviceBase::TestCooperativeLevel() {
  if (!lost_) return D3D_OK;
  return notReset_ ? D3DERR_DEVICENOTRESET : D3DERR_DEVICELOST;
}

// Also runs on a device that is not lost, to change its parameters. If the backend fails, the old
// presentParams stay and the device is marked lost but resettable, so the caller can try again.
HRESULT DeviceBase::Reset(D3DPRESENT_PARAMETERS* params) {
  if (!params) return D3DERR_INVALIDCALL;
  if (lost_ && !notReset_) return D3DERR_DEVICELOST;
  // As Direct3D: every default-pool resource must be gone first.
  if (defaultPoolObjects > 0) return D3DERR_INVALIDCALL;
  HRESULT hr = BackendReset(*params);
  if (Failed(hr)) {
    lost_ = true;
    notReset_ = true;
    return hr;
  }
  // Stored before SetDefaultState, which reads EnableAutoDepthStencil from them.
  presentParams = *params;
  lost_ = false;
  notReset_ = false;
  SetDefaultState();
  return D3D_OK;
}

HRESULT DeviceBase::Present(const RECT*, const RECT*, WindowHandle, const void*) {
  // Tested before the lost state, so presenting inside a scene is an invalid call either way.
  if (inScene) return D3DERR_INVALIDCALL;
  if (lost_) return D3DERR_DEVICELOST;
  return BackendPresent();
}

HRESULT DeviceBase::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                  D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** out) {
  if (!out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  // Levels may be 0 or 1; both give the single level a MemoryTexture has.
  if (width == 0 || height == 0 || levels > 1 || width > MaxTextureSize() || height > MaxTextureSize())
    return D3DERR_INVALIDCALL;
  if (format == D3DFMT_INDEX16 || format == D3DFMT_INDEX32) return D3DERR_INVALIDCALL;
  // The backend may change the size here, so the texture can differ from the request.
  TextureSizeFor(width, height);
  MemoryTexture* texture = new MemoryTexture(this, width, height, format, usage, pool);
  HRESULT hr = BackendCreateTexture(*texture);
  if (Failed(hr)) {
    // The destructor is private, so the failed texture is let go through Release.
    texture->Release();
    return hr;
  }
  *out = texture;
  return D3D_OK;
}

HRESULT DeviceBase::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t vertexFvf, D3DPOOL pool,
                                       IDirect3DVertexBuffer8** out) {
  if (!out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  if (length == 0 || length > (64u << 20)) return D3DERR_INVALIDCALL;
  *out = new MemoryVertexBuffer(this, length, usage, vertexFvf, pool);
  return D3D_OK;
}

HRESULT DeviceBase::CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DIndexBuffer8** out) {
  if (!out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  // Only 16-bit indices are drawn.
  if (length < 2 || length > (64u << 20) || format != D3DFMT_INDEX16) return D3DERR_INVALIDCALL;
  *out = new MemoryIndexBuffer(this, length, usage, format, pool);
  return D3D_OK;
}

HRESULT DeviceBase::Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float, uint32_t) {
  if (count != 0 || rects) return D3DERR_INVALIDCALL;  // whole-target clears only
  // Depth and stencil are ignored: a clear without the target flag succeeds and does nothing.
  if (!(flags & D3DCLEAR_TARGET)) return D3D_OK;
  if (lost_) return D3D_OK;
  return BackendClear(color);
}

HRESULT DeviceBase::BeginScene() {
  if (inScene) return D3DERR_INVALIDCALL;
  inScene = true;
  return D3D_OK;
}

HRESULT DeviceBase::EndScene() {
  if (!inScene) return D3DERR_INVALIDCALL;
  inScene = false;
  return D3D_OK;
}

// The matrix is copied, so the caller may change its own afterwards.
HRESULT DeviceBase::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  if (!matrix) return D3DERR_INVALIDCALL;
  switch (state) {
    case D3DTS_WORLD: world = *matrix; return D3D_OK;
    case D3DTS_VIEW: view = *matrix; return D3D_OK;
    case D3DTS_PROJECTION: projection = *matrix; return D3D_OK;
    default: return D3DERR_INVALIDCALL;
  }
}

HRESULT DeviceBase::SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) {
  // Only the index is checked. The value is stored as it comes, and the backend decides what an
  // odd one means.
  if (state >= kRenderStateCount) return D3DERR_INVALIDCALL;
  renderState[state] = value;
  return D3D_OK;
}

HRESULT DeviceBase::SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) {
  if (stage >= kTextureStageCount || type >= kTextureStageStateCount) return D3DERR_INVALIDCALL;
  stageState[stage][type] = value;
  return D3D_OK;
}

HRESULT DeviceBase::SetTexture(uint32_t stage, IDirect3DTexture8* t) {
  if (stage >= kTextureStageCount) return D3DERR_INVALIDCALL;
  MemoryTexture* memory = static_cast<MemoryTexture*>(t);
  // Backend names belong to one device, so a texture made by another is refused. Null passes and
  // empties the slot.
  if (memory && memory->device != this) return D3DERR_INVALIDCALL;
  // No reference is taken; OnTextureDestroyed clears the slot when the texture goes.
  texture[stage] = memory;
  return D3D_OK;
}

// The handle is read as an FVF code, and a refused one leaves the former code in force.
HRESULT DeviceBase::SetVertexShader(uint32_t handle) {
  if (!LayoutOfFvf(handle).valid) return D3DERR_INVALIDCALL;
  fvf = handle;
  return D3D_OK;
}

HRESULT DeviceBase::SetStreamSource(uint32_t stream, IDirect3DVertexBuffer8* buffer, uint32_t stride) {
  if (stream != 0) return D3DERR_INVALIDCALL;
  MemoryVertexBuffer* memory = static_cast<MemoryVertexBuffer*>(buffer);
  if (memory && (memory->memory.device != this || stride == 0)) return D3DERR_INVALIDCALL;
  streamSource = memory;
  // Null unbinds the buffer, and the stride goes back to 0 with it.
  streamStride = memory ? stride : 0;
  return D3D_OK;
}

HRESULT DeviceBase::SetIndices(IDirect3DIndexBuffer8* buffer, uint32_t base) {
  MemoryIndexBuffer* memory = static_cast<MemoryIndexBuffer*>(buffer);
  if (memory && memory->memory.device != this) return D3DERR_INVALIDCALL;
  indexSource = memory;
  // Added to each index at the draw, so the same indices can address vertices further on in the
  // buffer.
  baseVertexIndex = base;
  return D3D_OK;
}

HRESULT DeviceBase::DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount) {
  uint32_t count = VerticesForPrimitives(type, primitiveCount);
  if (!inScene || !streamSource || streamSource->memory.locked || count == 0) return D3DERR_INVALIDCALL;
  if (streamStride < LayoutOfFvf(fvf).size) return D3DERR_INVALIDCALL;
  // One past the last byte read, in 64 bits so that a huge startVertex does not wrap. Start 10,
  // two listed triangles and stride 24 give (10 + 6) * 24 = 384, so a 384-byte buffer just
  // suffices.
  uint64_t end = (static_cast<uint64_t>(startVertex) + count) * streamStride;
  if (end > streamSource->memory.bytes.size()) return D3DERR_INVALIDCALL;
  for (MemoryTexture* t : texture)
    if (t && t->locked) return D3DERR_INVALIDCALL;
  DrawInfo draw;
  draw.type = type;
  draw.primitives = primitiveCount;
  draw.vertices = streamSource;
  draw.stride = streamStride;
  draw.firstVertex = startVertex;
  draw.vertexCount = count;
  // A lost device draws nothing and reports success, but only after the checks, so a wrong call
  // fails the same way in both states.
  if (lost_) return D3D_OK;
  return BackendDraw(draw);
}

HRESULT DeviceBase::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, uint32_t minIndex, uint32_t numVertices,
                                         uint32_t startIndex, uint32_t primitiveCount) {
  uint32_t count = VerticesForPrimitives(type, primitiveCount);
  if (!inScene || !streamSource || !indexSource || count == 0 || numVertices == 0) return D3DERR_INVALIDCALL;
  if (streamSource->memory.locked || indexSource->memory.locked) return D3DERR_INVALIDCALL;
  if (streamStride < LayoutOfFvf(fvf).size) return D3DERR_INVALIDCALL;
  // The first vertex in absolute terms. Base 100, minIndex 4, 4 vertices and stride 24 need (104 +
  // 4) * 24 = 2592 bytes of vertices.
  uint64_t first = static_cast<uint64_t>(baseVertexIndex) + minIndex;
  if ((first + numVertices) * streamStride > streamSource->memory.bytes.size()) return D3DERR_INVALIDCALL;
  if ((static_cast<uint64_t>(startIndex) + count) * 2 > indexSource->memory.bytes.size()) return D3DERR_INVALIDCALL;
  // Every index must lie in the range the call announced, as the debug runtime checks.
  const uint16_t* indices = indexSource->Indices() + startIndex;
  // The OpenGL backend uploads just the announced vertices, so an index outside them would read
  // stale ones. Indices are compared before the base is added, hence with minIndex and not first.
  for (uint32_t i = 0; i < count; ++i)
    if (indices[i] < minIndex || indices[i] >= static_cast<uint64_t>(minIndex) + numVertices) return D3DERR_INVALIDCALL;
  for (MemoryTexture* t : texture)
    if (t && t->locked) return D3DERR_INVALIDCALL;
  DrawInfo draw;
  draw.indexed = true;
  draw.type = type;
  draw.primitives = primitiveCount;
  draw.vertices = streamSource;
  draw.stride = streamStride;
  draw.firstVertex = static_cast<uint32_t>(first);
  draw.vertexCount = numVertices;
  draw.indices = indexSource;
  draw.baseVertexIndex = baseVertexIndex;
  draw.startIndex = startIndex;
  draw.indexCount = count;
  if (lost_) return D3D_OK;
  return BackendDraw(draw);
}

HRESULT DeviceBase::ReadBackBuffer(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t* argb) {
  // The far edges are left to the backend, which knows the size of its surface.
  if (!argb || width <= 0 || height <= 0 || x < 0 || y < 0) return D3DERR_INVALIDCALL;
  return BackendReadBack(x, y, width, height, argb);
}

HRESULT DeviceBase::OnBufferLock(BufferKind, const void*, uint32_t, uint32_t, uint32_t, HRESULT checked) {
  return checked;
}

void DeviceBase::OnBufferDestroyed(MemoryBuffer& buffer) {
  // The hook gets the MemoryBuffer inside a vertex or index buffer, so its address is compared
  // with the memory member of what is bound.
  if (streamSource && &streamSource->memory == &buffer) {
    streamSource = nullptr;
    streamStride = 0;
  }
  if (indexSource && &indexSource->memory == &buffer) indexSource = nullptr;
}

void DeviceBase::OnTextureDestroyed(MemoryTexture& t) {
  // The same texture may be bound to several stages, so the loop goes on after a match.
  for (MemoryTexture*& slot : texture)
    if (slot == &t) slot = nullptr;
}

}  // namespace platform
