// The Direct3D 8 device on OpenGL 2.1 (compatibility profile) through SDL2: the fixed-function
// states map onto GL's, buffers stream into GL buffer objects range by range, textures are
// 32-bit GL textures, and a 1x1 white texture stands in for an empty texture slot.
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/d3d8.h"
#include "platform/d3d8_device.h"
#include "platform/present_pacer.h"
#include "platform/sdl_window.h"

namespace platform {

namespace {

// Works for source and destination alike. A value outside the list falls to GL_ONE, so glBlendFunc
// always gets a valid factor.
GLenum BlendFactor(uint32_t blend) {
  switch (blend) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_ONE: return GL_ONE;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
  }
}

// The default serves D3DCMP_ALWAYS and unknown values, so an odd function lets every fragment
// through the alpha test.
GLenum CompareFunc(uint32_t f) {
  switch (f) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
  }
}

// The default is the triangle list. Unknown types do not get this far: VerticesForPrimitives gives
// them 0 vertices and the draw calls refuse that.
GLenum PrimitiveMode(D3DPRIMITIVETYPE type) {
  switch (type) {
    case D3DPT_POINTLIST: return GL_POINTS;
    case D3DPT_LINELIST: return GL_LINES;
    case D3DPT_LINESTRIP: return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
  }
}

// Serves both magnifying and minifying. No mipmap variant is needed, since textures have one
// level.
GLint Filter(uint32_t f) { return f == D3DTEXF_LINEAR || f == D3DTEXF_ANISOTROPIC ? GL_LINEAR : GL_NEAREST; }

// Both mirror modes share GL's repeating mirror, and wrapping is the answer for anything not
// listed.
GLint Address(uint32_t a) {
  switch (a) {
    case D3DTADDRESS_MIRROR:
    case D3DTADDRESS_MIRRORONCE: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
  }
}

// A stage argument as a texture-environment source and operand.
GLint ArgSource(uint32_t arg) {
  // The mask takes off the complement and alpha-replicate bits, which ArgOperand turns into the
  // operand.
  switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_TEXTURE: return GL_TEXTURE;
    case D3DTA_TFACTOR: return GL_CONSTANT;
    case D3DTA_CURRENT:
    case D3DTA_TEMP: return GL_PREVIOUS;  // on the first stage, the diffuse colour
    // Diffuse, and whatever else is left, reads the interpolated vertex colour.
    default: return GL_PRIMARY_COLOR;
  }
}

// GL's alpha combiner takes alpha operands only, so with rgb false the answer is one of the two
// alpha forms. For colour, the replicate flag picks the same forms and spreads alpha over the
// three channels.
GLint ArgOperand(uint32_t arg, bool rgb) {
  bool complement = (arg & D3DTA_COMPLEMENT) != 0;
  if (rgb && !(arg & D3DTA_ALPHAREPLICATE)) return complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
  return complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
}

// Entry points newer than OpenGL 1.1, which are looked up at run time instead of linked. Each
// device keeps its own copy.
struct Fn {
  PFNGLGENBUFFERSPROC GenBuffers = nullptr;
  PFNGLDELETEBUFFERSPROC DeleteBuffers = nullptr;
  PFNGLBINDBUFFERPROC BindBuffer = nullptr;
  PFNGLBUFFERDATAPROC BufferData = nullptr;
  PFNGLBUFFERSUBDATAPROC BufferSubData = nullptr;
  PFNGLDRAWRANGEELEMENTSPROC DrawRangeElements = nullptr;

  // Needs the context current, since addresses may depend on it. One missing function makes the
  // whole load fail, so the device never has to test a pointer before a call.
  bool Load() {
    GenBuffers = reinterpret_cast<PFNGLGENBUFFERSPROC>(SDL_GL_GetProcAddress("glGenBuffers"));
    DeleteBuffers = reinterpret_cast<PFNGLDELETEBUFFERSPROC>(SDL_GL_GetProcAddress("glDeleteBuffers"));
    BindBuffer = reinterpret_cast<PFNGLBINDBUFFERPROC>(SDL_GL_GetProcAddress("glBindBuffer"));
    BufferData = reinterpret_cast<PFNGLBUFFERDATAPROC>(SDL_GL_GetProcAddress("glBufferData"));
    BufferSubData = reinterpret_cast<PFNGLBUFFERSUBDATAPROC>(SDL_GL_GetProcAddress("glBufferSubData"));
    DrawRangeElements = reinterpret_cast<PFNGLDRAWRANGEELEMENTSPROC>(SDL_GL_GetProcAddress("glDrawRangeElements"));
    return GenBuffers && DeleteBuffers && BindBuffer && BufferData && BufferSubData && DrawRangeElements;
  }
};

// Turns the state DeviceBase records into GL calls, mostly at draw time. BackendDraw first brings
// states, texture and matrices up to date, then uploads the ranges it reads and draws. What GL was
// last told is kept in applied_, the bound names and each texture's sampler fields, so GL calls
// that change these must update the record too. Work on GL objects is skipped when the context is
// not current.
class GlDevice final : public DeviceBase {
 public:
  // The context must already be current on this thread, since the body calls GL at once. The
  // device takes the context over and deletes it in its destructor; the window stays the caller's.
  GlDevice(SDL_Window* window, SDL_GLContext context, const Fn& fn, const D3DPRESENT_PARAMETERS& params)
      : DeviceBase(params), window_(window), windowId_(SDL_GetWindowID(window)), context_(context), gl_(fn) {
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    std::string extensions = ext ? ext : "";
    // With either extension glColorPointer can read Direct3D's B, G, R, A bytes directly;
    // otherwise BackendDraw swaps them.
    bgraArrays_ = extensions.find("GL_EXT_vertex_array_bgra") != std::string::npos ||
                  extensions.find("GL_ARB_vertex_array_bgra") != std::string::npos;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // A query that leaves 0 falls back to 1024, so CreateTexture still accepts sizes up to that.
    maxTextureSize_ = maxSize > 0 ? static_cast<uint32_t>(maxSize) : 1024;

    // Depth test and lighting stay off from here on; SyncStates maps neither.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    // The cull mapping in SyncStates counts on this winding.
    glFrontFace(GL_CCW);
    // Rows are width * 4 bytes long, so an alignment of 4 means no padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Multiplying by white changes nothing, so draws without a texture can take the same path as
    // textured ones and GL_TEXTURE_2D can stay enabled.
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint32_t opaqueWhite = 0xFFFFFFFFu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &opaqueWhite);
    SetSamplerDefaults();
    glEnable(GL_TEXTURE_2D);
    // Model-view is the resting matrix mode: SyncTransforms loads that matrix without selecting it
    // and returns to it after the projection.
    glMatrixMode(GL_MODELVIEW);
    ApplyPresentInterval(params);
    UpdateViewport();
  }

  HRESULT BeginScene() override {
    HRESULT hr = DeviceBase::BeginScene();
    // The window may have been resized since the last frame. A refused call leaves the viewport
    // alone.
    if (Succeeded(hr)) UpdateViewport();
    return hr;
  }

  void OnBufferDestroyed(MemoryBuffer& buffer) override {
    // The base unbinds the buffer from the device before its GL copy goes.
    DeviceBase::OnBufferDestroyed(buffer);
    if (buffer.backend && Current()) {
      GLuint name = buffer.backend;
      gl_.DeleteBuffers(1, &name);
      // Deleting a bound buffer unbinds it in GL, and GL may hand the same name out again. A stale
      // record would make BindArray take the new buffer for one already bound.
      if (name == boundArray_) boundArray_ = 0;
      if (name == boundElements_) boundElements_ = 0;
    }
  }

  void OnTextureUpdated(MemoryTexture& t) override {
    // A texture made without a current context has no GL name; its pixels then live in memory
    // only.
    if (!t.backend || !Current()) return;
    glBindTexture(GL_TEXTURE_2D, t.backend);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(t.width), static_cast<GLsizei>(t.height),
                    GL_BGRA, GL_UNSIGNED_BYTE, t.pixels.data());
    // The upload had to bind the texture, so the record follows; otherwise SyncTexture could skip
    // a bind it needs.
    boundTexture_ = t.backend;
  }

  void OnTextureDestroyed(MemoryTexture& t) override {
    DeviceBase::OnTextureDestroyed(t);
    if (t.backend && Current()) {
      GLuint name = t.backend;
      glDeleteTextures(1, &name);
      // As with buffers, a name that GL reuses must not look bound already.
      if (boundTexture_ == name) boundTexture_ = 0;
    }
  }

 protected:
  ~GlDevice() override {
    // The game closes its window before it shuts the renderer down: a window that is gone
    // is never touched again, and its context takes the white texture with it.
    if (WindowAlive()) {
      SDL_GL_MakeCurrent(window_, context_);
      // Buffers and textures each hold a reference on the device, so theirs are gone by now and
      // the white texture is the one left to delete.
      glDeleteTextures(1, &white_);
      SDL_GL_MakeCurrent(window_, nullptr);
    }
    SDL_GL_DeleteContext(context_);
  }

  // CreateTexture in the base refuses a side longer than this.
  uint32_t MaxTextureSize() const override { return maxTextureSize_; }

  HRESULT BackendCreateTexture(MemoryTexture& t) override {
    // Without the context only the memory copy is kept; an empty slot draws as white.
    if (!Current()) return D3D_OK;
    // Drains errors left by earlier calls, so the test below speaks only of this texture.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    boundTexture_ = name;
    // GL_RGB8 stores no alpha and samples it as 1, which makes X8R8G8B8 opaque whatever its fourth
    // byte holds.
    GLint internal = t.format == D3DFMT_X8R8G8B8 ? GL_RGB8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, static_cast<GLsizei>(t.width), static_cast<GLsizei>(t.height), 0,
                 GL_BGRA, GL_UNSIGNED_BYTE, t.pixels.data());
    SetSamplerDefaults();
    // The name is deleted and t.backend stays 0, so nothing is freed twice when CreateTexture
    // releases the failed texture.
    if (glGetError() != GL_NO_ERROR) {
      glDeleteTextures(1, &name);
      boundTexture_ = 0;
      return D3DERR_OUTOFVIDEOMEMORY;
    }
    t.backend = name;
    // These must match what SetSamplerDefaults has just set, or SyncTexture would skip a needed
    // change. Direct3D starts with wrapping, so a first draw under the default states sends
    // GL_REPEAT.
    t.backendMag = t.backendMin = D3DTEXF_POINT;
    t.backendAddressU = t.backendAddressV = D3DTADDRESS_CLAMP;
    return D3D_OK;
  }

  HRESULT BackendClear(D3DCOLOR color) override {
    if (!Current()) return D3D_OK;
    UpdateViewport();
    // The colour is packed as ARGB: 0xFF336699 gives red 0.2, green 0.4, blue 0.6 and alpha 1.
    glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f,
                 (color >> 24) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return D3D_OK;
  }

  HRESULT BackendPresent() override {
    if (!WindowAlive()) return D3DERR_INVALIDCALL;
    SDL_GL_SwapWindow(window_);
    // The pacer comes after the swap, so its work does not hold this frame back.
    pacer_.AfterPresent();
    return D3D_OK;
  }

  HRESULT BackendReset(const D3DPRESENT_PARAMETERS& params) override {
    // DeviceBase::Reset answers this failure by marking the device lost but resettable.
    if (!WindowAlive() || SDL_GL_MakeCurrent(window_, context_) != 0) return D3DERR_NOTAVAILABLE;
    ApplyPresentInterval(params);
    // Direct3D forgets every state on a reset; so does our cache of GL's.
    applied_ = Applied();
    // 0 is never a generated name, so the next draw binds its objects afresh.
    boundTexture_ = boundArray_ = boundElements_ = 0;
    UpdateViewport();
    return D3D_OK;
  }

  HRESULT BackendReadBack(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* argb) override {
    // The viewport covers the drawable, so its size bounds what can be read.
    if (x + w > viewportW_ || y + h > viewportH_) return D3DERR_INVALIDCALL;
    std::vector<uint32_t> rows(static_cast<size_t>(w) * h);
    glReadBuffer(GL_BACK);
    // GL's y runs upward: in a 600-pixel viewport, y = 0 with h = 10 reads from row 590. BGRA with
    // the reversed packed type yields 0xAARRGGBB words in either byte order.
    glReadPixels(x, viewportH_ - y - h, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
    // GL counts rows from the bottom; the back buffer has no alpha of its own.
    for (int32_t r = 0; r < h; ++r)
      for (int32_t c = 0; c < w; ++c)
        argb[static_cast<size_t>(r) * w + c] = rows[static_cast<size_t>(h - 1 - r) * w + c] | 0xFF000000u;
    return D3D_OK;
  }

  HRESULT BackendDraw(const DrawInfo& draw) override {
    // Nothing to draw on once the window has gone.
    if (!Current()) return D3D_OK;
    // Setters only store values, so a state changed many times between draws reaches GL at most
    // once.
    SyncStates();
    SyncTexture();
    SyncTransforms();

    // Only the range this draw reads goes to GL.
    MemoryBuffer& vb = draw.vertices->memory;
    uint32_t vbytes = static_cast<uint32_t>(vb.bytes.size());
    if (!vb.backend) {
      GLuint name = 0;
      gl_.GenBuffers(1, &name);
      vb.backend = name;
      // A new name has no storage, and BufferSubData needs some. Marking it discarded sends it
      // through the allocation below.
      vb.discarded = true;
    }
    // Must come before the uploads and the pointer calls, which all refer to the buffer bound at
    // that moment.
    BindArray(vb.backend);
    if (vb.discarded) {
      // Null data gives fresh storage of the same size, so the driver need not wait for earlier
      // draws still reading the old one. The contents are undefined until written, which is fine
      // because each draw uploads the range it reads.
      gl_.BufferData(GL_ARRAY_BUFFER, vbytes, nullptr, GL_STREAM_DRAW);
      vb.discarded = false;
    }
    // In bytes: vertex 104 with stride 24 starts at 2496, and 4 vertices take 96 bytes.
    size_t first = static_cast<size_t>(draw.firstVertex) * draw.stride;
    size_t length = static_cast<size_t>(draw.vertexCount) * draw.stride;
    // The layout follows the code given to SetVertexShader, not the one the buffer was created
    // with.
    FvfLayout layout = LayoutOfFvf(fvf);
    if (layout.diffuse >= 0 && !bgraArrays_) {
      // No BGRA colour arrays: swap the colour bytes of the range on the way.
      staging_.assign(vb.bytes.begin() + static_cast<long>(first), vb.bytes.begin() + static_cast<long>(first + length));
      for (size_t v = 0; v < draw.vertexCount; ++v) {
        uint8_t* c = staging_.data() + v * draw.stride + layout.diffuse;
        // B, G, R, A becomes R, G, B, A. The swap is done in staging_, so the buffer's own bytes
        // keep Direct3D's order for the next lock.
        std::swap(c[0], c[2]);
      }
      gl_.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first), static_cast<GLsizeiptr>(length), staging_.data());
    } else {
      gl_.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first), static_cast<GLsizeiptr>(length),
                        vb.bytes.data() + first);
    }

    // Indices count from baseVertexIndex, so for indexed draws the arrays start there: base 100
    // with stride 24 moves them 2400 bytes on. glDrawArrays gets an absolute first vertex and
    // needs no shift.
    size_t base = draw.indexed ? static_cast<size_t>(draw.baseVertexIndex) * draw.stride : 0;
    // With a buffer bound, GL reads these pointers as byte offsets into it.
    auto at = [base](int32_t offset) { return reinterpret_cast<const void*>(base + static_cast<size_t>(offset)); };
    GLsizei stride = static_cast<GLsizei>(draw.stride);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, at(layout.position));
    if (layout.diffuse >= 0) {
      glEnableClientState(GL_COLOR_ARRAY);
      glColorPointer(bgraArrays_ ? GL_BGRA : 4, GL_UNSIGNED_BYTE, stride, at(layout.diffuse));
    } else {
      glDisableClientState(GL_COLOR_ARRAY);
      // Set at each such draw, because drawing with a colour array leaves GL's current colour
      // undefined.
      glColor4f(1.0f, 1.0f, 1.0f, 1.0f);  // no diffuse colour reads as opaque white
    }
    if (layout.texCoord0 >= 0) {
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(2, GL_FLOAT, stride, at(layout.texCoord0));
    } else {
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
      // The same holds for the current texture coordinate.
      glTexCoord2f(0.0f, 0.0f);
    }

    GLenum mode = PrimitiveMode(draw.type);
    if (draw.indexed) {
      MemoryBuffer& ib = draw.indices->memory;
      // Index buffers follow the same steps as vertex buffers: name on first use, storage when
      // discarded, then the range.
      if (!ib.backend) {
        GLuint name = 0;
        gl_.GenBuffers(1, &name);
        ib.backend = name;
        ib.discarded = true;
      }
      BindElements(ib.backend);
      if (ib.discarded) {
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ib.bytes.size()), nullptr, GL_STREAM_DRAW);
        ib.discarded = false;
      }
      // Indices are 16 bits wide, so index 30 lies at byte 60.
      size_t start = static_cast<size_t>(draw.startIndex) * 2;
      gl_.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(start),
                        static_cast<GLsizeiptr>(draw.indexCount) * 2, ib.bytes.data() + start);
      // Back to index terms, which is minIndex again: first vertex 104 with base 100 and 4
      // vertices gives the range 4 to 7, both ends included.
      GLuint lo = draw.firstVertex - draw.baseVertexIndex;
      gl_.DrawRangeElements(mode, lo, lo + draw.vertexCount - 1, static_cast<GLsizei>(draw.indexCount),
                            GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(start));
    } else {
      glDrawArrays(mode, static_cast<GLint>(draw.firstVertex), static_cast<GLsizei>(draw.vertexCount));
    }
    return D3D_OK;
  }

 private:
  // The GL state last set, so each draw changes only what differs.
  struct Applied {
    // While false, SyncStates sends every state it maps, whatever the fields below say.
    bool valid = false;
    // Direct3D's raw values rather than GL's, so they compare directly with renderState and
    // stageState.
    uint32_t blend = 0, src = 0, dst = 0, alphaTest = 0, alphaFunc = 0, alphaRef = 0, cull = 0, shade = 0,
             fill = 0, dither = 0, colorOp = 0, colorArg1 = 0, colorArg2 = 0, alphaOp = 0, alphaArg1 = 0,
             alphaArg2 = 0, factor = 0;
    // The half-pixel shift in the projection depends on the viewport, so its size is kept with the
    // matrices.
    float viewW = 0, viewH = 0;
    D3DMATRIX worldView, projection;
  };

  // GL names belong to our context; once the window has gone no context is current.
  bool Current() const { return SDL_GL_GetCurrentContext() == context_; }
  // By id, since the window's memory may already be freed.
  bool WindowAlive() const { return windowId_ != 0 && SDL_GetWindowFromID(windowId_) == window_; }

  // Acts on whichever texture is bound. GL's own minifying default expects mipmaps, and a
  // one-level texture would not be usable with it.
  void SetSamplerDefaults() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  }

  void ApplyPresentInterval(const D3DPRESENT_PARAMETERS& params) {
    // Windowed presents are paced to the display, as a composited desktop paces them.
    int interval = 1;
    // Only a full-screen device that asks for immediate presents goes without waiting. The params
    // are passed in because, during a reset, presentParams still holds the old values.
    if (!params.Windowed && params.FullScreen_PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE) interval = 0;
    SDL_GL_SetSwapInterval(interval);
    // Drivers without a vertical blank ignore the interval; the pacer keeps the promise.
    pacer_.Configure(RefreshRate(), interval != 0);
  }

  // Of the display the window is on; 0 when SDL does not know it.
  int RefreshRate() const {
    SDL_DisplayMode mode{};
    int display = WindowAlive() ? SDL_GetWindowDisplayIndex(window_) : -1;
    // A window that is gone gives display -1 and ends here too.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
  }

  // Sets viewportW_ and viewportH_, which SyncTransforms and BackendReadBack also use. They start
  // at 0, so the first call reaches glViewport. The drawable size is in pixels and can exceed the
  // window's on high-density displays.
  void UpdateViewport() {
    int w = 0, h = 0;
    if (WindowAlive()) SDL_GL_GetDrawableSize(window_, &w, &h);
    // No window or an empty drawable: the back buffer size stands in, which keeps the divisions in
    // SyncTransforms from a zero size.
    if (w <= 0 || h <= 0) {
      w = static_cast<int>(presentParams.BackBufferWidth);
      h = static_cast<int>(presentParams.BackBufferHeight);
    }
    if (w != viewportW_ || h != viewportH_) {
      viewportW_ = w;
      viewportH_ = h;
      glViewport(0, 0, w, h);
    }
  }

  void BindArray(GLuint name) {
    // Array buffers are bound through here alone, so the record stays in step with GL.
    if (boundArray_ != name) gl_.BindBuffer(GL_ARRAY_BUFFER, name);
    boundArray_ = name;
  }
  void BindElements(GLuint name) {
    if (boundElements_ != name) gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
    boundElements_ = name;
  }

  // Compares each state with what GL last got and sends the ones that differ. Only states handled
  // here have an effect on the picture; the others are stored and no more.
  void SyncStates() {
    const uint32_t* rs = renderState;
    Applied& a = applied_;
    bool all = !a.valid;
    if (all || a.blend != rs[D3DRS_ALPHABLENDENABLE]) {
      a.blend = rs[D3DRS_ALPHABLENDENABLE];
      if (a.blend) glEnable(GL_BLEND);
      else glDisable(GL_BLEND);
    }
    // GL takes both factors in one call, so a change of either sends both.
    if (all || a.src != rs[D3DRS_SRCBLEND] || a.dst != rs[D3DRS_DESTBLEND]) {
      a.src = rs[D3DRS_SRCBLEND];
      a.dst = rs[D3DRS_DESTBLEND];
      glBlendFunc(BlendFactor(a.src), BlendFactor(a.dst));
    }
    if (all || a.alphaTest != rs[D3DRS_ALPHATESTENABLE]) {
      a.alphaTest = rs[D3DRS_ALPHATESTENABLE];
      if (a.alphaTest) glEnable(GL_ALPHA_TEST);
      else glDisable(GL_ALPHA_TEST);
    }
    if (all || a.alphaFunc != rs[D3DRS_ALPHAFUNC] || a.alphaRef != rs[D3DRS_ALPHAREF]) {
      a.alphaFunc = rs[D3DRS_ALPHAFUNC];
      a.alphaRef = rs[D3DRS_ALPHAREF];
      // Direct3D's reference is 0 to 255 and GL's 0 to 1: 128 becomes about 0.502.
      glAlphaFunc(CompareFunc(a.alphaFunc), static_cast<float>(a.alphaRef & 0xFF) / 255.0f);
    }
    if (all || a.cull != rs[D3DRS_CULLMODE]) {
      // Both judge the winding as the picture shows on screen (the projection puts Direct3D's
      // y-down top at GL's y-up top), so counter-clockwise is GL's front face (GL_CCW).
      a.cull = rs[D3DRS_CULLMODE];
      if (a.cull == D3DCULL_CCW || a.cull == D3DCULL_CW) {
        glEnable(GL_CULL_FACE);
        // Direct3D names the winding to drop, GL the face: dropping counter-clockwise means
        // dropping the front.
        glCullFace(a.cull == D3DCULL_CCW ? GL_FRONT : GL_BACK);
      } else {
        glDisable(GL_CULL_FACE);
      }
    }
    if (all || a.shade != rs[D3DRS_SHADEMODE]) {
      a.shade = rs[D3DRS_SHADEMODE];
      glShadeModel(a.shade == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
    }
    if (all || a.fill != rs[D3DRS_FILLMODE]) {
      a.fill = rs[D3DRS_FILLMODE];
      glPolygonMode(GL_FRONT_AND_BACK, a.fill == D3DFILL_POINT ? GL_POINT : a.fill == D3DFILL_WIREFRAME ? GL_LINE : GL_FILL);
    }
    if (all || a.dither != rs[D3DRS_DITHERENABLE]) {
      a.dither = rs[D3DRS_DITHERENABLE];
      if (a.dither) glEnable(GL_DITHER);
      else glDisable(GL_DITHER);
    }
    const uint32_t* st = stageState[0];
    // Only the first stage is mapped. The texture factor belongs to this group because the
    // combiner reads it as its constant colour.
    if (all || a.colorOp != st[D3DTSS_COLOROP] || a.colorArg1 != st[D3DTSS_COLORARG1] ||
        a.colorArg2 != st[D3DTSS_COLORARG2] || a.alphaOp != st[D3DTSS_ALPHAOP] ||
        a.alphaArg1 != st[D3DTSS_ALPHAARG1] || a.alphaArg2 != st[D3DTSS_ALPHAARG2] ||
        a.factor != rs[D3DRS_TEXTUREFACTOR]) {
      a.colorOp = st[D3DTSS_COLOROP];
      a.colorArg1 = st[D3DTSS_COLORARG1];
      a.colorArg2 = st[D3DTSS_COLORARG2];
      a.alphaOp = st[D3DTSS_ALPHAOP];
      a.alphaArg1 = st[D3DTSS_ALPHAARG1];
      a.alphaArg2 = st[D3DTSS_ALPHAARG2];
      a.factor = rs[D3DRS_TEXTUREFACTOR];
      // The settings made by Combine count only in this mode.
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
      Combine(true, a.colorOp, a.colorArg1, a.colorArg2);
      Combine(false, a.alphaOp, a.alphaArg1, a.alphaArg2);
      // ARGB is reordered to GL's RGBA: 0x80FF0000 gives 1, 0, 0 and about 0.502.
      const float factor[4] = {((a.factor >> 16) & 0xFF) / 255.0f, ((a.factor >> 8) & 0xFF) / 255.0f,
                               (a.factor & 0xFF) / 255.0f, (a.factor >> 24) / 255.0f};
      glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
    }
    a.valid = true;
  }

  // One half (colour or alpha) of the first stage as a texture-environment combiner.
  void Combine(bool rgb, uint32_t op, uint32_t arg1, uint32_t arg2) {
    GLenum combine = rgb ? GL_COMBINE_RGB : GL_COMBINE_ALPHA;
    GLenum src0 = rgb ? GL_SRC0_RGB : GL_SRC0_ALPHA, src1 = rgb ? GL_SRC1_RGB : GL_SRC1_ALPHA;
    GLenum op0 = rgb ? GL_OPERAND0_RGB : GL_OPERAND0_ALPHA, op1 = rgb ? GL_OPERAND1_RGB : GL_OPERAND1_ALPHA;
    GLenum scale = rgb ? GL_RGB_SCALE : GL_ALPHA_SCALE;
    // Plain modulate is the starting point, and operations not listed below keep it.
    GLint mode = GL_MODULATE;
    float factor = 1.0f;
    switch (op) {
      case D3DTOP_DISABLE:
        // A disabled first stage passes the vertex colour through untouched.
        mode = GL_REPLACE;
        arg1 = D3DTA_DIFFUSE;
        break;
      case D3DTOP_SELECTARG1: mode = GL_REPLACE; break;
      case D3DTOP_SELECTARG2:
        mode = GL_REPLACE;
        // GL_REPLACE reads source 0 only, so the second argument moves there.
        arg1 = arg2;
        break;
      // The doubling is done by GL's output scale: 0.5 * 0.5 * 2 gives 0.5.
      case D3DTOP_MODULATE2X: factor = 2.0f; break;
      case D3DTOP_MODULATE4X: factor = 4.0f; break;
      case D3DTOP_ADD: mode = GL_ADD; break;
      case D3DTOP_ADDSIGNED: mode = GL_ADD_SIGNED; break;
      case D3DTOP_ADDSIGNED2X:
        mode = GL_ADD_SIGNED;
        factor = 2.0f;
        break;
      case D3DTOP_SUBTRACT: mode = GL_SUBTRACT; break;
      default: break;
    }
    glTexEnvi(GL_TEXTURE_ENV, combine, mode);
    glTexEnvi(GL_TEXTURE_ENV, src0, ArgSource(arg1));
    glTexEnvi(GL_TEXTURE_ENV, op0, ArgOperand(arg1, rgb));
    glTexEnvi(GL_TEXTURE_ENV, src1, ArgSource(arg2));
    glTexEnvi(GL_TEXTURE_ENV, op1, ArgOperand(arg2, rgb));
    // Set even when it is 1, so a scale left by an earlier operation does not linger.
    glTexEnvf(GL_TEXTURE_ENV, scale, factor);
  }

  void SyncTexture() {
    MemoryTexture* t = texture[0];
    // An empty slot and a texture without a GL copy both draw with the white texture.
    GLuint name = t && t->backend ? t->backend : white_;
    if (boundTexture_ != name) {
      glBindTexture(GL_TEXTURE_2D, name);
      boundTexture_ = name;
    }
    // The white texture keeps its sampler defaults, so nothing more is needed for it.
    if (!t || !t->backend) return;
    const uint32_t* st = stageState[0];
    // Direct3D keeps sampler states per stage, GL in the texture object. What was last applied is
    // therefore remembered in the texture, and one bound under new states is corrected here.
    if (t->backendMag != st[D3DTSS_MAGFILTER]) {
      t->backendMag = st[D3DTSS_MAGFILTER];
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, Filter(t->backendMag));
    }
    if (t->backendMin != st[D3DTSS_MINFILTER]) {
      t->backendMin = st[D3DTSS_MINFILTER];
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, Filter(t->backendMin));
    }
    if (t->backendAddressU != st[D3DTSS_ADDRESSU]) {
      t->backendAddressU = st[D3DTSS_ADDRESSU];
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, Address(t->backendAddressU));
    }
    if (t->backendAddressV != st[D3DTSS_ADDRESSV]) {
      t->backendAddressV = st[D3DTSS_ADDRESSV];
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, Address(t->backendAddressV));
    }
  }

  void SyncTransforms() {
    D3DXMATRIX w, v, p;
    static_cast<D3DMATRIX&>(w) = world;
    static_cast<D3DMATRIX&>(v) = view;
    static_cast<D3DMATRIX&>(p) = projection;
    // World comes first, then view, as row vectors require.
    D3DXMATRIX worldView = w * v;
    // Direct3D's pixel centres lie on whole coordinates, GL's half a pixel further: move the
    // picture half a pixel right and down so the same pixels are covered.
    D3DXMATRIX shift;
    D3DXMatrixIdentity(&shift);
    // The viewport spans 2 units of clip space, so half a pixel is 1 / width: 0.00125 at 800
    // pixels. Y is negative because GL's y points up.
    shift.m[3][0] = 1.0f / static_cast<float>(viewportW_);
    shift.m[3][1] = -1.0f / static_cast<float>(viewportH_);
    // The shift follows the projection, so it is scaled by w and stays half a pixel after the
    // perspective divide.
    D3DXMATRIX proj = p * shift;
    Applied& a = applied_;
    // Row-major row-vector matrices lie in memory as GL's column-major column-vector ones.
    if (std::memcmp(&a.projection, &proj, sizeof proj) != 0 || a.viewW != viewportW_ || a.viewH != viewportH_) {
      a.projection = proj;
      a.viewW = static_cast<float>(viewportW_);
      a.viewH = static_cast<float>(viewportH_);
      glMatrixMode(GL_PROJECTION);
      glLoadMatrixf(&proj.m[0][0]);
      glMatrixMode(GL_MODELVIEW);
    }
    // Before the first load the remembered matrix says nothing about GL's, so modelViewSet_ forces
    // that load. The comparison is by bytes, and at worst 0 against -0 costs a needless one.
    if (std::memcmp(&a.worldView, &worldView, sizeof worldView) != 0 || !modelViewSet_) {
      a.worldView = worldView;
      modelViewSet_ = true;
      glLoadMatrixf(&worldView.m[0][0]);
    }
  }

  SDL_Window* window_;
  Uint32 windowId_;
  SDL_GLContext context_;
  Fn gl_;
  bool bgraArrays_ = false;
  uint32_t maxTextureSize_ = 1024;
  GLuint white_ = 0;
  // Names last bound, with 0 for none or unknown.
  GLuint boundTexture_ = 0, boundArray_ = 0, boundElements_ = 0;
  int viewportW_ = 0, viewportH_ = 0;
  bool modelViewSet_ = false;
  Applied applied_;
  // Kept between draws so that its memory is reused.
  std::vector<uint8_t> staging_;
  PresentPacer pacer_;
};

// Answers for the default adapter and makes the device together with its GL context. It keeps no
// state of its own, so devices do not depend on it afterwards.
class GlDirect3D final : public IDirect3D8 {
 public:
  HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) override {
    if (adapter != D3DADAPTER_DEFAULT || !mode) return D3DERR_INVALIDCALL;
    if (!EnsureSdlVideo()) return D3DERR_NOTAVAILABLE;
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return D3DERR_NOTAVAILABLE;
    mode->Width = static_cast<uint32_t>(desktop.w);
    mode->Height = static_cast<uint32_t>(desktop.h);
    mode->RefreshRate = static_cast<uint32_t>(desktop.refresh_rate);
    // Just two answers are given: a 16-bit desktop is R5G6B5 and any other depth X8R8G8B8.
    mode->Format = SDL_BITSPERPIXEL(desktop.format) == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
    return D3D_OK;
  }

  HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE, WindowHandle focus, uint32_t, D3DPRESENT_PARAMETERS* params,
                       IDirect3DDevice8** device) override {
    if (!device) return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (adapter != D3DADAPTER_DEFAULT || !params) return D3DERR_INVALIDCALL;
    SetSdlLastError("");
    // The device window has precedence, and the focus window serves when none is named.
    SDL_Window* window = LiveSdlWindow(params->hDeviceWindow ? params->hDeviceWindow : focus);
    if (!window) {
      SetSdlLastError("OpenGL device: the window is not a live SDL window");
      return D3DERR_INVALIDCALL;
    }
    // The attributes must be set before the context is created, as SDL reads them then.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
      SetSdlLastError(std::string("SDL_GL_CreateContext: ") + SDL_GetError());
      return D3DERR_NOTAVAILABLE;
    }
    Fn fn;
    // Both Load and the device's constructor need the context current. Until the device takes it
    // over, each failure from here on has to delete it.
    if (SDL_GL_MakeCurrent(window, context) != 0) {
      SetSdlLastError(std::string("SDL_GL_MakeCurrent: ") + SDL_GetError());
      SDL_GL_DeleteContext(context);
      return D3DERR_NOTAVAILABLE;
    }
    if (!fn.Load()) {
      // The version is read while the context still exists; the message must be complete before it
      // is deleted.
      const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
      SetSdlLastError(std::string("OpenGL ") + (version ? version : "of unknown version") +
                      " lacks the buffer objects of OpenGL 1.5");
      SDL_GL_DeleteContext(context);
      return D3DERR_NOTAVAILABLE;
    }
    *device = new GlDevice(window, context, fn, *params);
    return D3D_OK;
  }

 private:
  ~GlDirect3D() override = default;
};

}  // namespace

// The destructor is private, so the caller lets go of the object through Release.
IDirect3D8* CreateGlDirect3D() { return new GlDirect3D(); }

}  // namespace platform
