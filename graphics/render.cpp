/*
 * Draws layers of render items through Direct3D 8, joining neighbouring items that share texture,
 * format, buffers and primitive type into one draw call. Items are queued by pointer in a layer;
 * Flush sorts the layers that ask for it, and FlushItem copies vertices and indices into two
 * shared dynamic buffers until a state change or a full buffer makes RenderBatch draw what is
 * queued. The state cache records what the device has bound and must be emptied whenever the
 * device loses its state. Layers are emptied by Flush, so items have to be added again for the
 * next frame.
 */
#include "graphics/render.h"

#include <algorithm>
#include <cstring>

#include "engine/log.h"
#include "platform/window.h"

using namespace platform;

cRender* g_Render = nullptr;

cVertexFormat SpriteFormat;
cVertexFormat AdditiveFormat;
cVertexFormat PointSpriteFormat;
cVertexFormat* SilhouetteFormat = nullptr;
cVertexFormat LineFormat;

namespace {

// Fills the settings the formats have in common: source alpha blending, clamped texture
// addressing, and one operation used for both colour and alpha. The source is weighted by its
// alpha, so destBlend decides whether the result covers or adds to what is behind it.
void FillFormat(cVertexFormat& f, uint32_t fvf, uint32_t stride, uint32_t destBlend, uint32_t op, uint32_t filter) {
  f.fvf = fvf;
  f.stride = stride;
  f.shadeMode = D3DSHADE_GOURAUD;
  f.fillMode = D3DFILL_SOLID;
  f.alphaBlend = 1;
  f.sourceBlend = D3DBLEND_SRCALPHA;
  f.destinationBlend = destBlend;
  f.colorOp = op;
  f.colorArg1 = D3DTA_TEXTURE;
  f.colorArg2 = D3DTA_CURRENT;
  f.alphaOp = op;
  f.alphaArg1 = D3DTA_TEXTURE;
  f.alphaArg2 = D3DTA_CURRENT;
  f.addressU = D3DTADDRESS_CLAMP;
  f.addressV = D3DTADDRESS_CLAMP;
  f.magFilter = filter;
  f.minFilter = filter;
}

}  // namespace

// MODULATE multiplies the texture by the vertex colour, while SELECTARG2 in the line format takes
// the vertex colour alone. A destination factor of ONE keeps the background and adds light to it;
// INVSRCALPHA fades the background by the source's alpha.
void InitVertexFormats() {
  FillFormat(SpriteFormat, kVertexFvf, sizeof(cVertex), D3DBLEND_INVSRCALPHA, D3DTOP_MODULATE, D3DTEXF_LINEAR);
  FillFormat(AdditiveFormat, kVertexFvf, sizeof(cVertex), D3DBLEND_ONE, D3DTOP_MODULATE, D3DTEXF_LINEAR);
  FillFormat(PointSpriteFormat, kVertexFvf, sizeof(cVertex), D3DBLEND_INVSRCALPHA, D3DTOP_MODULATE, D3DTEXF_POINT);
  FillFormat(LineFormat, kLineVertexFvf, sizeof(cLineVertex), D3DBLEND_INVSRCALPHA, D3DTOP_SELECTARG2, D3DTEXF_POINT);
}

// Copies SpriteFormat, so InitVertexFormats must have run first. The colour no longer reads the
// texture, but alpha still does, which keeps the sprite's outline. The operation stays MODULATE,
// so the vertex colour is multiplied by itself: 1.0 stays 1.0, 0.5 becomes 0.25.
cVertexFormat MakeSilhouetteFormat() {
  cVertexFormat format = SpriteFormat;
  format.colorArg1 = D3DTA_DIFFUSE;
  format.colorArg2 = D3DTA_DIFFUSE;
  return format;
}

// Sets blending, shading and texture stage 0 on the device. The blend factors are skipped while
// blending is off because the device ignores them then. FlushItem calls this on a format change,
// after drawing the batch queued under the old format.
void cVertexFormat::Apply(IDirect3DDevice8* device) const {
  if (alphaBlend) {
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, sourceBlend);
    device->SetRenderState(D3DRS_DESTBLEND, destinationBlend);
  } else {
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
  }
  device->SetRenderState(D3DRS_SHADEMODE, shadeMode);
  device->SetRenderState(D3DRS_FILLMODE, fillMode);
  device->SetTextureStageState(0, D3DTSS_COLOROP, colorOp);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, colorArg1);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, colorArg2);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, alphaOp);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, alphaArg1);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG2, alphaArg2);
  device->SetTextureStageState(0, D3DTSS_ADDRESSU, addressU);
  device->SetTextureStageState(0, D3DTSS_ADDRESSV, addressV);
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, magFilter);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, minFilter);
}

// Turns a vertex or index count into a primitive count, dropping an incomplete last one: 7 entries
// in a triangle list give 2. The strips guard against small counts, where the unsigned subtraction
// would wrap to a huge number. Types not listed give 0, which RenderBatch takes as nothing to
// draw.
uint32_t GetPrimitiveCount(D3DPRIMITIVETYPE type, uint32_t count) {
  switch (type) {
    case D3DPT_POINTLIST: return count;
    case D3DPT_LINELIST: return count / 2;
    case D3DPT_LINESTRIP: return count ? count - 1 : 0;
    case D3DPT_TRIANGLELIST: return count / 3;
    case D3DPT_TRIANGLESTRIP: return count >= 2 ? count - 2 : 0;
    default: return 0;
  }
}

// Keeps the pointer without copying, so the array must stay alive and hold its final values until
// Flush has copied it into the shared buffer.
void cRenderItem::SetVertices(const void* array, uint16_t count) {
  vertices = array;
  vertexCount = count;
  vertexBufferId = kSharedBuffer;
}

void cRenderItem::SetIndices(const uint16_t* array, uint32_t count) {
  indices = array;
  indexCount = count;
  indexBufferId = kSharedBuffer;
}

// The half pixel offset lines texels up with pixels, as Direct3D 8 puts pixel centres at whole
// coordinates; without it filtered sprites would blur.
void cCamera::Update() { D3DXMatrixTranslation(&view, position.x - 0.5f, position.y - 0.5f, 0.0f); }

// The layer stores the bare pointer, so the item must outlive the next Flush or Clear.
void cLayer::Add(cRenderItem* item) {
  if (item) items.push_back(item);
}

// The storage stays for the next frame, so a warm frame allocates nothing.
void cLayer::Clear() { items.clear(); }

void cLayer::Sort() {
  const size_t n = items.size();
  if (n < 2) return;
  // Higher keys come first and are drawn first, so lower keys end up on top. The comparison is
  // strict, and items with equal keys keep the order in which they were added.
  auto before = [](const cRenderItem* a, const cRenderItem* b) { return a->orderKey > b->orderKey; };
  bool ordered = true;
  // One pass finds out whether the list is already in order and stops at the first pair that is
  // not, sparing the sort and the scratch array.
  for (size_t i = 1; i < n && ordered; ++i) ordered = !before(items[i], items[i - 1]);
  if (ordered) return;
  // A stable merge sort over a scratch array kept between frames: insertion-sorted runs,
  // then merges that take from the right only when it is strictly before the left.
  constexpr size_t kRun = 16;
  for (size_t start = 0; start < n; start += kRun) {
    size_t end = std::min(start + kRun, n);
    for (size_t i = start + 1; i < end; ++i) {
      cRenderItem* item = items[i];
      size_t j = i;
      for (; j > start && before(item, items[j - 1]); --j) items[j] = items[j - 1];
      items[j] = item;
    }
  }
  scratch_.resize(n);
  cRenderItem** from = items.data();
  cRenderItem** to = scratch_.data();
  // Each pass merges neighbouring runs from one array into the other and then swaps their roles.
  // With 40 items the runs are 16, 16 and 8; width 16 leaves 32 and 8, and width 32 leaves one run
  // of 40.
  for (size_t width = kRun; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) to[k++] = before(from[j], from[i]) ? from[j++] : from[i++];
      while (i < mid) to[k++] = from[i++];
      while (j < hi) to[k++] = from[j++];
    }
    std::swap(from, to);
  }
  // After an odd number of passes the result lies in the scratch array and is copied back: 20
  // items take one pass and need the copy, 40 take two and do not.
  if (from != items.data()) std::copy(from, from + n, items.data());
}

// Shared buffers.

namespace {

// What the two shared buffers do each their own way: the device call that makes one and the
// lines their failures log.
template <class Buffer>
struct BufferKind;

template <>
struct BufferKind<IDirect3DVertexBuffer8> {
  // Dynamic buffers must live in the default pool, which is why Reset has to release them before
  // it resets the device.
  static HRESULT Create(IDirect3DDevice8* device, uint32_t bytes, IDirect3DVertexBuffer8** buffer) {
    return device->CreateVertexBuffer(bytes, D3DUSAGE_DYNAMIC, 0, D3DPOOL_DEFAULT, buffer);
  }
  static void CreateFailed(uint32_t bytes, HRESULT hr) {
    LOG_ERROR("Dynamic vertex buffer creation (%d bytes) (%s).", static_cast<int>(bytes), DXGetErrorString8(hr));
  }
  static void LockFailed(HRESULT hr) { LOG_ERROR("Dynamic vertex buffer lock (%s).", DXGetErrorString8(hr)); }
};

template <>
struct BufferKind<IDirect3DIndexBuffer8> {
  static HRESULT Create(IDirect3DDevice8* device, uint32_t bytes, IDirect3DIndexBuffer8** buffer) {
    return device->CreateIndexBuffer(bytes, D3DUSAGE_DYNAMIC, D3DFMT_INDEX16, D3DPOOL_DEFAULT, buffer);
  }
  static void CreateFailed(uint32_t count, HRESULT hr) {
    LOG_ERROR("Index buffer creation (%d indx) (%s).", static_cast<int>(count), DXGetErrorString8(hr));
  }
  static void LockFailed(HRESULT hr) { LOG_ERROR("Index buffer lock (%s).", DXGetErrorString8(hr)); }
};

}  // namespace

// The count is in elements: bytes for the vertex buffer, 16-bit indices for the index buffer. Any
// earlier buffer is released first, and a failure leaves the size at 0 and the pointer null, which
// Flush and CheckDevice test.
template <class Buffer, class Element>
bool cDynamicBuffer<Buffer, Element>::Create(IDirect3DDevice8* device, uint32_t count) {
  Release();
  HRESULT hr = BufferKind<Buffer>::Create(device, count * static_cast<uint32_t>(sizeof(Element)), &buffer);
  if (Failed(hr)) {
    buffer = nullptr;
    BufferKind<Buffer>::CreateFailed(count, hr);
    return false;
  }
  size = count;
  writePosition = lockPosition = 0;
  return true;
}

template <class Buffer, class Element>
bool cDynamicBuffer<Buffer, Element>::Lock(uint32_t count) {
  if (!buffer) return false;
  // The device counts bytes.
  constexpr uint32_t kBytes = sizeof(Element);
  uint8_t* data = nullptr;
  HRESULT hr;
  // At the front, DISCARD hands out fresh memory while the device may still be reading the old
  // contents. Further in, NOOVERWRITE promises that data already queued stays untouched, so the
  // device need not wait. Writing before writePosition would break that promise.
  if (writePosition == 0)
    hr = buffer->Lock(0, count * kBytes, &data, D3DLOCK_DISCARD | D3DLOCK_NOSYSLOCK);
  else
    hr = buffer->Lock(writePosition * kBytes, count * kBytes, &data, D3DLOCK_NOOVERWRITE | D3DLOCK_NOSYSLOCK);
  if (Failed(hr) || !data) {
    lockPointer = nullptr;
    BufferKind<Buffer>::LockFailed(Failed(hr) ? hr : D3DERR_INVALIDCALL);
    return false;
  }
  lockPointer = reinterpret_cast<Element*>(data);
  // The pointer refers to this element and not to the start of the buffer, so writers must offset
  // it by writePosition - lockPosition.
  lockPosition = writePosition;
  return true;
}

// Does nothing when no lock is held, so RenderBatch and Release can call it without checking.
template <class Buffer, class Element>
void cDynamicBuffer<Buffer, Element>::Unlock() {
  if (buffer && lockPointer) buffer->Unlock();
  lockPointer = nullptr;
}

template <class Buffer, class Element>
void cDynamicBuffer<Buffer, Element>::Release() {
  Unlock();
  if (buffer) buffer->Release();
  buffer = nullptr;
  size = writePosition = lockPosition = 0;
}

// The member templates are defined in this source file, so the two kinds in use are instantiated
// here for other sources to link against.
template class cDynamicBuffer<IDirect3DVertexBuffer8, uint8_t>;
template class cDynamicBuffer<IDirect3DIndexBuffer8, uint16_t>;

// Copies indices behind those already written and adds base to each, because an item numbers its
// vertices from 0. With base 4 the quad 0, 1, 2, 2, 3, 0 becomes 4, 5, 6, 6, 7, 4. The buffer must
// be locked with enough room left, and source must not overlap it; FlushItem checks the room
// beforehand.
void cIndexBuffer::Append(const uint16_t* source, uint32_t count, uint32_t base) {
  uint16_t* __restrict target = lockPointer + (writePosition - lockPosition);
  const uint16_t* __restrict from = source;
  if (base == 0) {
    std::memcpy(target, from, count * sizeof(uint16_t));
  } else {
    // Eight indices at a time in one vector add; the rest one by one.
    typedef uint16_t Lanes __attribute__((vector_size(16)));
    const uint16_t add = static_cast<uint16_t>(base);
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
      Lanes lanes;
      // Copying through memcpy allows addresses that are not aligned to 16 bytes, which is the
      // usual case behind an item of 6 indices.
      std::memcpy(&lanes, from + i, sizeof lanes);
      lanes += add;
      std::memcpy(target + i, &lanes, sizeof lanes);
    }
    for (; i < count; ++i) target[i] = static_cast<uint16_t>(from[i] + add);
  }
  writePosition += count;
}

// The renderer.

cRender::cRender() = default;

cRender::~cRender() {
  Release();
  layers.clear();
}

void cRender::SetSettings(const cVideoSettings& video) { settings = video; }

bool cRender::Init(WindowHandle window) {
  // Made before anything can fail, so layer 0 exists even when there is no device.
  GetLayer(0, true, true);
  d3d = Direct3DCreate8(D3D_SDK_VERSION);
  if (!d3d) {
    LOG_ERROR("Direct3D8 object creation failed.");
    return false;
  }
  deviceWindow = window;
  D3DDISPLAYMODE mode;
  // Windowed mode uses the desktop's format for its back buffer, so it has to be read before the
  // parameters are built.
  if (Succeeded(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) desktopFormat = mode.Format;
  BuildPresentParams();
  HRESULT hr = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, deviceWindow,
                                 D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED, presentParams,
                                 &device);
  if (Failed(hr)) {
    device = nullptr;
    LOG_ERROR("Render device creation (%s).", DXGetErrorString8(hr));
    // The platform's own words, such as SDL's or the GL driver's.
    const std::string why = platform::Windows().LastError();
    if (!why.empty()) LOG_INFO("%s", why.c_str());
    return false;
  }
  SetDefaultStates();
  InitVertexFormats();
  NullTextureRef.SetNullTexture();
  if (!CreateBuffers()) return false;
  Clear(0);
  return true;
}

bool cRender::CreateBuffers() {
  // Both are attempted before the results are combined, so a failure of the first does not hide
  // one of the second from the log.
  bool vertices = vertexBuffer.Create(device, kSharedVertexBytes);
  bool indices = indexBuffer.Create(device, kSharedIndexCount);
  return vertices && indices;
}

void cRender::BuildPresentParams() {
  // The structure is allocated once and cleared on each call, so full-screen values such as the
  // refresh rate do not linger after a switch to windowed mode. Bit 0 of the flags selects
  // windowed mode; bit 1, read in full screen, selects the default presentation interval over
  // immediate.
  if (!presentParams) presentParams = new D3DPRESENT_PARAMETERS();
  *presentParams = D3DPRESENT_PARAMETERS();
  D3DPRESENT_PARAMETERS& p = *presentParams;
  p.BackBufferWidth = settings.windowWidth;
  p.BackBufferHeight = settings.windowHeight;
  p.SwapEffect = D3DSWAPEFFECT_DISCARD;
  p.hDeviceWindow = deviceWindow;
  if (settings.flags & 1) {
    p.BackBufferFormat = desktopFormat;
    p.Windowed = 1;
  } else {
    p.BackBufferFormat = static_cast<D3DFORMAT>(settings.fullScreenFormat);
    p.BackBufferCount = settings.backBufferCount;
    p.FullScreen_RefreshRateInHz = settings.refreshRate;
    p.Windowed = 0;
    p.FullScreen_PresentationInterval = (settings.flags & 2) ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
  }
}

void cRender::SetDefaultStates() {
  if (!device) return;
  D3DXMATRIX projection;
  // Puts (0, 0) at the top left with y growing downwards and maps the logical size onto the whole
  // back buffer, so coordinates do not depend on the window's size. Depth runs from 0 to 1, which
  // includes the 0.5 that quads can write.
  D3DXMatrixOrthoOffCenterLH(&projection, 0.0f, static_cast<float>(settings.logicalWidth),
                             static_cast<float>(settings.logicalHeight), 0.0f, 0.0f, 1.0f);
  device->SetTransform(D3DTS_PROJECTION, &projection);
  device->SetRenderState(D3DRS_LIGHTING, 0);
  device->SetRenderState(D3DRS_SPECULARENABLE, 0);
  // Triangles must wind clockwise on screen to be visible, as the corner order top-left,
  // top-right, bottom-right does.
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  device->SetRenderState(D3DRS_ALPHAREF, 8);
  device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  device->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
  device->SetRenderState(D3DRS_ZFUNC, D3DCMP_NEVER);
  // Without depth testing, the order of drawing alone decides what covers what.
  device->SetRenderState(D3DRS_ZENABLE, 0);
  device->SetRenderState(D3DRS_ZWRITEENABLE, 0);
  device->SetRenderState(D3DRS_CLIPPING, 0);
  device->SetRenderState(D3DRS_STENCILENABLE, 0);
  device->SetRenderState(D3DRS_DITHERENABLE, 1);
  device->SetRenderState(D3DRS_LASTPIXEL, 1);
  device->SetRenderState(D3DRS_MULTISAMPLEANTIALIAS, 0);
  device->SetRenderState(D3DRS_MULTISAMPLEMASK, 0xFFFFFFFFu);
  device->SetTextureStageState(0, D3DTSS_COLORARG0, D3DTA_CURRENT);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG0, D3DTA_CURRENT);
  device->SetTextureStageState(0, D3DTSS_RESULTARG, D3DTA_CURRENT);
  device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
  device->SetTextureStageState(0, D3DTSS_MIPMAPLODBIAS, 0);
}

bool cRender::ApplySettings() {
  BuildPresentParams();
  return Reset();
}

bool cRender::Reset() {
  // The device refuses to reset while default pool buffers exist, so both go first. The reset also
  // wipes the device's states, hence the emptied cache, which makes FlushItem bind everything
  // again, and the default states set anew afterwards.
  vertexBuffer.Release();
  indexBuffer.Release();
  cache = StateCache();
  if (!device || !presentParams) return false;
  HRESULT hr = device->Reset(presentParams);
  if (Failed(hr)) {
    // The device waits for another reset; without buffers nothing is drawn until then.
    LOG_INFO("Reset, %s", DXGetErrorString8(hr));
    return false;
  }
  SetDefaultStates();
  return CreateBuffers();
}

// Tells whether drawing can go on, and tries to recover if not. A lost device cannot be reset yet,
// so the answer is false until a later call finds it ready for a reset. Having no device at all
// counts as true.
bool cRender::CheckDevice() {
  if (!device) return true;
  HRESULT hr = device->TestCooperativeLevel();
  if (hr == D3DERR_DEVICELOST) return false;
  if (hr == D3DERR_DEVICENOTRESET) return Reset();
  // A device that is fine but lost its buffers in an earlier reset gets another try.
  if (!vertexBuffer.buffer || !indexBuffer.buffer) return Reset();
  return true;
}

// Goes from dependants to owners: layers and managed resources, then buffers, the device and the
// Direct3D object. Pointers are nulled, so the destructor can run it again after an explicit call.
void cRender::Release() {
  DeleteLayers();
  indexBuffer.Release();
  vertexBuffer.Release();
  delete presentParams;
  presentParams = nullptr;
  if (device) device->Release();
  device = nullptr;
  if (d3d) d3d->Release();
  d3d = nullptr;
  cache = StateCache();
}

void cRender::Clear(uint32_t argb) {
  if (!device) return;
  HRESULT hr = device->Clear(0, nullptr, D3DCLEAR_TARGET, argb, 1.0f, 0);
  if (Failed(hr)) LOG_ERROR("cRender::Clear(TARGET) (%s).", DXGetErrorString8(hr));
}

void cRender::BeginScene() {
  if (!device) return;
  HRESULT hr = device->BeginScene();
  if (Failed(hr)) LOG_ERROR("cRender::BeginScene() (%s).", DXGetErrorString8(hr));
}

void cRender::EndScene() {
  if (!device) return;
  HRESULT hr = device->EndScene();
  if (Failed(hr)) LOG_ERROR("cRender::EndScene() (%s).", DXGetErrorString8(hr));
}

void cRender::Flip() {
  if (!device) return;
  HRESULT hr = device->Present(nullptr, nullptr, nullptr, nullptr);
  if (Failed(hr)) LOG_ERROR("cRender::Flip() (%s).", DXGetErrorString8(hr));
}

// Returns the layer with this id, creating it if needed. An existing layer takes over the given
// flags, so a caller that wants to leave them alone should use FindLayer.
cLayer* cRender::GetLayer(uint32_t id, bool sorted, bool visible) {
  auto it = layers.find(id);
  if (it != layers.end()) {
    it->second->sorted = sorted;
    it->second->visible = visible;
    return it->second;
  }
  cLayer* layer = new cLayer(id, sorted, visible);
  layers[id] = layer;
  return layer;
}

cLayer* cRender::FindLayer(uint32_t id) {
  auto it = layers.find(id);
  return it == layers.end() ? nullptr : it->second;
}

// An item for a layer that does not exist is dropped silently; layers are not created here.
void cRender::AddToLayer(cRenderItem* item, uint32_t id) {
  if (!item) return;
  if (cLayer* layer = FindLayer(id)) layer->Add(item);
}

// Reaches beyond the layers: both resource managers are told to release everything too.
void cRender::DeleteLayers() {
  for (auto& entry : layers) delete entry.second;
  layers.clear();
  animationManager.ReleaseAll();
  textureManager.ReleaseAll();
}

cTexture* cRender::GetTexture(const std::string& name) { return textureManager.Get(name); }

void cRender::ReleaseTexture(cResourceRef* handle) { textureManager.Release(handle); }

cAnimation* cRender::GetAnimation(const std::string& name) { return animationManager.Get(name); }

void cRender::ReleaseAnimation(cResourceRef* handle) { animationManager.Release(handle); }

// Drawing.

void cRender::ResetBatch() {
  // The write positions of the shared buffers are left alone, so the next batch locks and
  // continues behind the data of the previous one.
  batch_.baseVertex = 0;
  batch_.startIndex = 0;
  batch_.vertexCount = 0;
  batch_.indexCount = 0;
  batch_.needVertexLock = true;
  batch_.needIndexLock = true;
  batch_.dropped = false;
}

void cRender::RenderBatch() {
  // The device cannot draw from a locked buffer, so both are unlocked even if the batch turns out
  // to be empty or dropped.
  vertexBuffer.Unlock();
  indexBuffer.Unlock();
  if (cache.vertexBufferId == 0 || batch_.dropped) return;
  HRESULT hr = D3D_OK;
  if (cache.indexBufferId != 0) {
    uint32_t primitives = GetPrimitiveCount(batch_.primitive, batch_.indexCount);
    if (primitives == 0) return;
    // The indices already count from the start of the vertex buffer, so baseVertex serves as the
    // lowest index used and not as an offset to add.
    hr = device->DrawIndexedPrimitive(batch_.primitive, batch_.baseVertex, batch_.vertexCount, batch_.startIndex,
                                      primitives);
  } else {
    uint32_t primitives = GetPrimitiveCount(batch_.primitive, batch_.vertexCount);
    if (primitives == 0) return;
    hr = device->DrawPrimitive(batch_.primitive, batch_.baseVertex, primitives);
  }
  if (Failed(hr)) LOG_ERROR("cRender::RenderBatch() (%s).", DXGetErrorString8(hr));
}

// Adds one item to the current batch, drawing the batch first if the item does not match it. Items
// without a usable format, or with a count but no array, are skipped before any state is touched.
void cRender::FlushItem(const cRenderItem& item) {
  const cVertexFormat* format = item.vertexFormat;
  if (!format || format->stride == 0) return;
  bool shared = item.vertexBufferId == kSharedBuffer;
  bool indexed = item.indexBufferId == kSharedBuffer;
  if ((shared && item.vertexCount && !item.vertices) || (indexed && item.indexCount && !item.indices)) return;

  if (item.texture != cache.texture || format != cache.format || item.vertexBufferId != cache.vertexBufferId ||
      item.indexBufferId != cache.indexBufferId || item.primitive != batch_.primitive) {
    // The queued vertices belong to the old state, so they must be drawn before any of the
    // bindings below change.
    RenderBatch();
    ResetBatch();
  }
  bool formatChanged = format != cache.format;
  if (formatChanged) {
    cache.format = format;
    HRESULT hr = device->SetVertexShader(format->fvf);
    if (Failed(hr)) LOG_ERROR("cRender::SetShader(SetFVF) (%s).", DXGetErrorString8(hr));
    format->Apply(device);
    // Vertex positions are counted in strides, so data of a new stride has to start at the front,
    // where the division by the stride is exact.
    vertexBuffer.writePosition = 0;
  }
  // The stride is part of the stream binding, so a new format needs the call even when the buffer
  // stays the same.
  if (formatChanged || item.vertexBufferId != cache.vertexBufferId) {
    cache.vertexBufferId = item.vertexBufferId;
    HRESULT hr = device->SetStreamSource(0, shared ? vertexBuffer.buffer : nullptr, format->stride);
    if (Failed(hr)) LOG_ERROR("cRender::SetVB() (%s).", DXGetErrorString8(hr));
  }
  if (item.indexBufferId != cache.indexBufferId) {
    cache.indexBufferId = item.indexBufferId;
    HRESULT hr = device->SetIndices(indexed ? indexBuffer.buffer : nullptr, 0);
    if (Failed(hr)) LOG_ERROR("cRender::SetVB() (%s).", DXGetErrorString8(hr));
  }
  if (item.texture != cache.texture) {
    cache.texture = item.texture;
    HRESULT hr = device->SetTexture(0, item.texture);
    if (Failed(hr)) LOG_ERROR("cRender::SetTexture() (%s).", DXGetErrorString8(hr));
  }
  batch_.primitive = item.primitive;
  // Only the shared buffer is fed, and nothing more of a batch whose lock failed.
  if (!shared || batch_.dropped) return;

  const uint32_t stride = format->stride;
  const uint32_t vertexBytes = static_cast<uint32_t>(item.vertexCount) * stride;
  const uint32_t indexCount = indexed ? item.indexCount : 0;
  if (vertexBytes > vertexBuffer.size || indexCount > indexBuffer.size) {
    LOG_ERROR("cRender::Flush() item too large (%u vertices, %u indices).", static_cast<unsigned>(item.vertexCount),
              static_cast<unsigned>(indexCount));
    return;
  }
  // What does not fit behind what is queued goes to the front of fresh buffers; indices are
  // 16 bits, so the vertices they reach must stay below 65,536 as well.
  uint32_t firstVertex = vertexBuffer.writePosition / stride;
  // The last index a batch can hold is 65,535: 4 vertices starting at 65,530 fit, while 8 would
  // end at 65,538 and go to the front.
  bool fits = vertexBuffer.writePosition + vertexBytes <= vertexBuffer.size &&
              indexBuffer.writePosition + indexCount <= indexBuffer.size &&
              (!indexed || firstVertex + item.vertexCount <= 65536u);
  if (!fits) {
    RenderBatch();
    ResetBatch();
    vertexBuffer.writePosition = 0;
    indexBuffer.writePosition = 0;
  }

  // A batch locks once and stays locked while items are appended. If a lock fails, dropped makes
  // the following items of the batch skip the copy and RenderBatch skip the draw, until ResetBatch
  // clears it.
  if (batch_.needVertexLock) {
    if (!vertexBuffer.Lock(0)) {
      batch_.dropped = true;
      return;
    }
    batch_.needVertexLock = false;
    batch_.baseVertex = vertexBuffer.lockPosition / stride;
  }
  if (cache.indexBufferId == kSharedBuffer) {
    if (batch_.needIndexLock) {
      if (!indexBuffer.Lock(0)) {
        batch_.dropped = true;
        return;
      }
      batch_.needIndexLock = false;
      batch_.startIndex = indexBuffer.lockPosition;
    }
    // The base is the item's first vertex in the whole buffer: in a batch that starts at vertex
    // 100 and holds 8, the item's index 0 becomes 108.
    indexBuffer.Append(item.indices, item.indexCount, batch_.baseVertex + batch_.vertexCount);
    batch_.indexCount += item.indexCount;
  } else {
    batch_.indexCount = item.indexCount;
  }
  if (vertexBytes) {
    std::memcpy(vertexBuffer.lockPointer + (vertexBuffer.writePosition - vertexBuffer.lockPosition), item.vertices,
                vertexBytes);
  }
  vertexBuffer.writePosition += vertexBytes;
  batch_.vertexCount += item.vertexCount;
}

// Draws the queued items of the visible layers and empties all layers, including hidden ones,
// whose items would otherwise pile up from frame to frame.
void cRender::Flush() {
  if (!device || !vertexBuffer.buffer || !indexBuffer.buffer) {
    // Nothing can be drawn without the shared buffers: the queued items are dropped.
    for (auto& entry : layers) entry.second->Clear();
    return;
  }
  ResetBatch();
  for (auto& entry : layers) {
    cLayer* layer = entry.second;
    if (!layer->visible || layer->items.empty()) {
      layer->Clear();
      continue;
    }
    device->SetTransform(D3DTS_VIEW, &layer->camera.view);
    if (layer->sorted) layer->Sort();
    for (cRenderItem* item : layer->items) FlushItem(*item);
    // The view matrix belongs to the layer, so its last batch must be drawn before the next layer
    // sets its own; a batch cannot span two layers.
    RenderBatch();
    ResetBatch();
    layer->Clear();
  }
  // Back at the front, the first lock of the next frame discards the old contents.
  vertexBuffer.writePosition = 0;
  indexBuffer.writePosition = 0;
  // Unbinding lets go of the device's reference to the last texture. The cache is cleared with it,
  // or a later item with the same pointer would be drawn with no texture bound.
  cache.texture = nullptr;
  HRESULT hr = device->SetTexture(0, nullptr);
  if (Failed(hr)) LOG_ERROR("cRender::SetTexture() (%s).", DXGetErrorString8(hr));
}
