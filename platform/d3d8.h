/*
 * Declares the result codes, state numbers, parameter structs, matrix helpers and
 * reference-counted interfaces through which a renderer talks to a Direct3D 8 style device.
 * Control starts at Direct3DCreate8, whose object creates a device; the device creates textures
 * and buffers, which the caller fills between a lock and an unlock and then binds for the draws.
 * Results come back as HRESULT and new objects through out-pointers, each living until its last
 * Release. The D3DX functions build on a device to turn image data into textures.
 */
#pragma once
// The Direct3D 8 and D3DX8 services the renderer and the textures were written against:
// the device with its dynamic vertex and index buffers, render and texture-stage states,
// transforms, draws, presentation, the lost-device protocol and managed textures.
// Every enumeration keeps Direct3D's numbers, since the game stores them in its vertex
// formats. Two devices implement it: the OpenGL one on the SDL window, and the recording
// one (platform/d3d8_recording.h) that tests use.
#include <cstdint>
#include <functional>

#include "platform/window.h"

namespace platform {

using HRESULT = int32_t;
using D3DCOLOR = uint32_t;  // 0xAARRGGBB

// The sign bit alone decides, so a nonzero positive code is a success too; comparing with D3D_OK
// would miss it.
inline bool Succeeded(HRESULT hr) { return hr >= 0; }
inline bool Failed(HRESULT hr) { return hr < 0; }

// The upper half holds the failure bit and Direct3D's facility, the lower half the code: 2156 is
// 0x86C and gives 0x8876086C. A code above 0xFFFF would spill into the upper half.
constexpr HRESULT MakeD3DResult(uint32_t code) { return static_cast<HRESULT>(0x88760000u | code); }

constexpr HRESULT D3D_OK = 0;
// The E_ codes are general COM results with their own upper halves, so they are written out whole.
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = MakeD3DResult(380);
constexpr HRESULT D3DERR_WRONGTEXTUREFORMAT = MakeD3DResult(2072);
constexpr HRESULT D3DERR_UNSUPPORTEDCOLOROPERATION = MakeD3DResult(2073);
constexpr HRESULT D3DERR_UNSUPPORTEDCOLORARG = MakeD3DResult(2074);
constexpr HRESULT D3DERR_UNSUPPORTEDALPHAOPERATION = MakeD3DResult(2075);
constexpr HRESULT D3DERR_UNSUPPORTEDALPHAARG = MakeD3DResult(2076);
constexpr HRESULT D3DERR_TOOMANYOPERATIONS = MakeD3DResult(2077);
constexpr HRESULT D3DERR_CONFLICTINGTEXTUREFILTER = MakeD3DResult(2078);
constexpr HRESULT D3DERR_UNSUPPORTEDFACTORVALUE = MakeD3DResult(2079);
constexpr HRESULT D3DERR_CONFLICTINGRENDERSTATE = MakeD3DResult(2081);
constexpr HRESULT D3DERR_UNSUPPORTEDTEXTUREFILTER = MakeD3DResult(2082);
constexpr HRESULT D3DERR_CONFLICTINGTEXTUREPALETTE = MakeD3DResult(2086);
constexpr HRESULT D3DERR_DRIVERINTERNALERROR = MakeD3DResult(2087);
constexpr HRESULT D3DERR_NOTFOUND = MakeD3DResult(2150);
constexpr HRESULT D3DERR_MOREDATA = MakeD3DResult(2151);
// The device is lost and cannot be restored yet: wait and ask again.
constexpr HRESULT D3DERR_DEVICELOST = MakeD3DResult(2152);
// The device can be restored now: the answer that calls for Reset.
constexpr HRESULT D3DERR_DEVICENOTRESET = MakeD3DResult(2153);
constexpr HRESULT D3DERR_NOTAVAILABLE = MakeD3DResult(2154);
constexpr HRESULT D3DERR_INVALIDDEVICE = MakeD3DResult(2155);
constexpr HRESULT D3DERR_INVALIDCALL = MakeD3DResult(2156);
constexpr HRESULT D3DERR_DRIVERINVALIDCALL = MakeD3DResult(2157);
constexpr HRESULT D3DXERR_INVALIDDATA = MakeD3DResult(2905);

// The error's name for log lines ("D3DERR_INVALIDCALL"); "Unknown" for codes it does not know.
const char* DXGetErrorString8(HRESULT hr);

constexpr uint32_t D3D_SDK_VERSION = 220;
constexpr uint32_t D3DADAPTER_DEFAULT = 0;
constexpr uint32_t D3DX_DEFAULT = 0xFFFFFFFFu;

enum D3DDEVTYPE : uint32_t { D3DDEVTYPE_HAL = 1, D3DDEVTYPE_REF = 2, D3DDEVTYPE_SW = 3 };

enum : uint32_t {
  D3DCREATE_MULTITHREADED = 0x4,
  D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20,
  D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40,
};

// Names list the channels from the highest bits down. A8R8G8B8 is 0xAARRGGBB as a 32-bit value,
// which a little-endian machine stores as the bytes B, G, R, A.
enum D3DFORMAT : uint32_t {
  D3DFMT_UNKNOWN = 0,
  D3DFMT_R8G8B8 = 20,
  D3DFMT_A8R8G8B8 = 21,
  D3DFMT_X8R8G8B8 = 22,
  D3DFMT_R5G6B5 = 23,
  D3DFMT_X1R5G5B5 = 24,
  D3DFMT_A1R5G5B5 = 25,
  D3DFMT_A4R4G4B4 = 26,
  D3DFMT_R3G3B2 = 27,
  D3DFMT_A8 = 28,
  D3DFMT_A8R3G3B2 = 29,
  D3DFMT_X4R4G4B4 = 30,
  D3DFMT_P8 = 41,
  D3DFMT_L8 = 50,
  D3DFMT_A8L8 = 51,
  D3DFMT_INDEX16 = 101,
  D3DFMT_INDEX32 = 102,
  // Four characters with the first in the lowest byte: 0x44 'D', 0x58 'X', 0x54 'T', 0x31 '1'. The
  // other DXT formats differ only in the digit.
  D3DFMT_DXT1 = 0x31545844,  // 'DXT1'
  D3DFMT_DXT2 = 0x32545844,
  D3DFMT_DXT3 = 0x33545844,
  D3DFMT_DXT4 = 0x34545844,
  D3DFMT_DXT5 = 0x35545844,
};

// In Direct3D, resources in the default pool must be released before a Reset and made again after
// it; managed ones survive.
enum D3DPOOL : uint32_t { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1, D3DPOOL_SYSTEMMEM = 2, D3DPOOL_SCRATCH = 3 };

enum : uint32_t {
  D3DUSAGE_RENDERTARGET = 0x1,
  D3DUSAGE_DEPTHSTENCIL = 0x2,
  D3DUSAGE_WRITEONLY = 0x8,
  D3DUSAGE_DYNAMIC = 0x200,
};

// The last two serve dynamic buffers. NOOVERWRITE promises not to touch data that earlier draws
// may still read, so the caller can append; DISCARD gives up the old contents, typically when the
// buffer is full and writing starts again at 0.
enum : uint32_t {
  D3DLOCK_READONLY = 0x10,
  D3DLOCK_NOSYSLOCK = 0x800,
  D3DLOCK_NOOVERWRITE = 0x1000,
  D3DLOCK_DISCARD = 0x2000,
};

enum : uint32_t { D3DCLEAR_TARGET = 0x1, D3DCLEAR_ZBUFFER = 0x2, D3DCLEAR_STENCIL = 0x4 };

enum D3DSWAPEFFECT : uint32_t { D3DSWAPEFFECT_DISCARD = 1, D3DSWAPEFFECT_FLIP = 2, D3DSWAPEFFECT_COPY = 3 };

// ONE waits for the vertical retrace before presenting; IMMEDIATE does not wait and can tear.
enum : uint32_t {
  D3DPRESENT_INTERVAL_DEFAULT = 0,
  D3DPRESENT_INTERVAL_ONE = 1,
  D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u,
};

// Flexible vertex format bits.
enum : uint32_t {
  // The bits combine to describe one vertex: XYZ, DIFFUSE and TEX1 make 0x142, a vertex of 12 + 4
  // + 8 = 24 bytes with a two-float texture coordinate.
  D3DFVF_XYZ = 0x2,
  // Positions already in screen space, which skip the world, view and projection transforms.
  D3DFVF_XYZRHW = 0x4,
  // The position is a field of several bits, so mask it and compare rather than test one bit.
  D3DFVF_POSITION_MASK = 0xE,
  D3DFVF_NORMAL = 0x10,
  D3DFVF_PSIZE = 0x20,
  D3DFVF_DIFFUSE = 0x40,
  D3DFVF_SPECULAR = 0x80,
  // The number of texture coordinate sets, not a flag for each: (0x200 & 0xF00) >> 8 is 2.
  D3DFVF_TEXCOUNT_MASK = 0xF00,
  D3DFVF_TEXCOUNT_SHIFT = 8,
  D3DFVF_TEX1 = 0x100,
};

// The type decides how many vertices n primitives take: n points, 2n for a line list, n + 1 for a
// line strip, 3n for a triangle list, and n + 2 for a strip or fan.
enum D3DPRIMITIVETYPE : uint32_t {
  D3DPT_POINTLIST = 1,
  D3DPT_LINELIST = 2,
  D3DPT_LINESTRIP = 3,
  D3DPT_TRIANGLELIST = 4,
  D3DPT_TRIANGLESTRIP = 5,
  D3DPT_TRIANGLEFAN = 6,
};

enum D3DTRANSFORMSTATETYPE : uint32_t {
  D3DTS_VIEW = 2,
  D3DTS_PROJECTION = 3,
  // The texture matrix of stage n is 16 + n.
  D3DTS_TEXTURE0 = 16,
  D3DTS_WORLD = 256,
};

enum D3DRENDERSTATETYPE : uint32_t {
  D3DRS_ZENABLE = 7,
  D3DRS_FILLMODE = 8,
  D3DRS_SHADEMODE = 9,
  D3DRS_ZWRITEENABLE = 14,
  D3DRS_ALPHATESTENABLE = 15,
  D3DRS_LASTPIXEL = 16,
  D3DRS_SRCBLEND = 19,
  D3DRS_DESTBLEND = 20,
  D3DRS_CULLMODE = 22,
  D3DRS_ZFUNC = 23,
  D3DRS_ALPHAREF = 24,
  D3DRS_ALPHAFUNC = 25,
  D3DRS_DITHERENABLE = 26,
  D3DRS_ALPHABLENDENABLE = 27,
  D3DRS_FOGENABLE = 28,
  D3DRS_SPECULARENABLE = 29,
  D3DRS_STENCILENABLE = 52,
  D3DRS_TEXTUREFACTOR = 60,
  D3DRS_CLIPPING = 136,
  D3DRS_LIGHTING = 137,
  D3DRS_AMBIENT = 139,
  D3DRS_COLORVERTEX = 141,
  D3DRS_MULTISAMPLEANTIALIAS = 161,
  D3DRS_MULTISAMPLEMASK = 162,
  D3DRS_BLENDOP = 171,
};
// Above the highest state listed, 171, so a table of this size can be indexed by the state's
// number.
constexpr uint32_t kRenderStateCount = 256;

enum D3DFILLMODE : uint32_t { D3DFILL_POINT = 1, D3DFILL_WIREFRAME = 2, D3DFILL_SOLID = 3 };
enum D3DSHADEMODE : uint32_t { D3DSHADE_FLAT = 1, D3DSHADE_GOURAUD = 2, D3DSHADE_PHONG = 3 };
// Names the winding that is removed: CCW drops counter-clockwise triangles.
enum D3DCULL : uint32_t { D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3 };
// The incoming value stands on the left: with LESSEQUAL a pixel passes the depth test if its depth
// is at most the stored one. The alpha test compares the pixel's alpha with ALPHAREF the same way.
enum D3DCMPFUNC : uint32_t {
  D3DCMP_NEVER = 1,
  D3DCMP_LESS = 2,
  D3DCMP_EQUAL = 3,
  D3DCMP_LESSEQUAL = 4,
  D3DCMP_GREATER = 5,
  D3DCMP_NOTEQUAL = 6,
  D3DCMP_GREATEREQUAL = 7,
  D3DCMP_ALWAYS = 8,
};
// Factors for the new pixel and for the one already there, whose products BLENDOP combines.
// Ordinary transparency uses SRCALPHA and INVSRCALPHA: alpha 0.25 takes a quarter of the new
// colour and three quarters of the old.
enum D3DBLEND : uint32_t {
  D3DBLEND_ZERO = 1,
  D3DBLEND_ONE = 2,
  D3DBLEND_SRCCOLOR = 3,
  D3DBLEND_INVSRCCOLOR = 4,
  D3DBLEND_SRCALPHA = 5,
  D3DBLEND_INVSRCALPHA = 6,
  D3DBLEND_DESTALPHA = 7,
  D3DBLEND_INVDESTALPHA = 8,
  D3DBLEND_DESTCOLOR = 9,
  D3DBLEND_INVDESTCOLOR = 10,
  D3DBLEND_SRCALPHASAT = 11,
};

enum D3DTEXTURESTAGESTATETYPE : uint32_t {
  D3DTSS_COLOROP = 1,
  D3DTSS_COLORARG1 = 2,
  D3DTSS_COLORARG2 = 3,
  D3DTSS_ALPHAOP = 4,
  D3DTSS_ALPHAARG1 = 5,
  D3DTSS_ALPHAARG2 = 6,
  D3DTSS_TEXCOORDINDEX = 11,
  D3DTSS_ADDRESSU = 13,
  D3DTSS_ADDRESSV = 14,
  D3DTSS_BORDERCOLOR = 15,
  D3DTSS_MAGFILTER = 16,
  D3DTSS_MINFILTER = 17,
  D3DTSS_MIPFILTER = 18,
  D3DTSS_MIPMAPLODBIAS = 19,
  D3DTSS_MAXMIPLEVEL = 20,
  D3DTSS_MAXANISOTROPY = 21,
  D3DTSS_TEXTURETRANSFORMFLAGS = 24,
  D3DTSS_ADDRESSW = 25,
  D3DTSS_COLORARG0 = 26,
  D3DTSS_ALPHAARG0 = 27,
  D3DTSS_RESULTARG = 28,
};
// Above the highest stage state listed, 28, so the state's number can serve as an index.
constexpr uint32_t kTextureStageStateCount = 32;
constexpr uint32_t kTextureStageCount = 8;

// DISABLE as the colour operation ends the chain at that stage, so later stages have no effect.
// MODULATE2X doubles the product, which makes 0.5 neutral: 0.5 * 0.8 * 2 = 0.8. ADDSIGNED takes
// 0.5 off the sum, so its neutral value is 0.5 as well.
enum D3DTEXTUREOP : uint32_t {
  D3DTOP_DISABLE = 1,
  D3DTOP_SELECTARG1 = 2,
  D3DTOP_SELECTARG2 = 3,
  D3DTOP_MODULATE = 4,
  D3DTOP_MODULATE2X = 5,
  D3DTOP_MODULATE4X = 6,
  D3DTOP_ADD = 7,
  D3DTOP_ADDSIGNED = 8,
  D3DTOP_ADDSIGNED2X = 9,
  D3DTOP_SUBTRACT = 10,
};

// Texture-stage arguments and their modifiers.
enum : uint32_t {
  // The low four bits choose the source and the higher bits modify it: 0x12 is TEXTURE with
  // COMPLEMENT, one minus the texture's value.
  D3DTA_SELECTMASK = 0xF,
  D3DTA_DIFFUSE = 0,
  D3DTA_CURRENT = 1,
  D3DTA_TEXTURE = 2,
  D3DTA_TFACTOR = 3,
  D3DTA_SPECULAR = 4,
  D3DTA_TEMP = 5,
  D3DTA_COMPLEMENT = 0x10,
  D3DTA_ALPHAREPLICATE = 0x20,
};

enum D3DTEXTUREADDRESS : uint32_t {
  D3DTADDRESS_WRAP = 1,
  D3DTADDRESS_MIRROR = 2,
  D3DTADDRESS_CLAMP = 3,
  D3DTADDRESS_BORDER = 4,
  D3DTADDRESS_MIRRORONCE = 5,
};

enum D3DTEXTUREFILTERTYPE : uint32_t {
  // As the mip filter this turns mipmapping off.
  D3DTEXF_NONE = 0,
  D3DTEXF_POINT = 1,
  D3DTEXF_LINEAR = 2,
  D3DTEXF_ANISOTROPIC = 3,
};

enum D3DRESOURCETYPE : uint32_t { D3DRTYPE_SURFACE = 1, D3DRTYPE_VOLUME = 2, D3DRTYPE_TEXTURE = 3 };

enum D3DXIMAGE_FILEFORMAT : uint32_t {
  D3DXIFF_BMP = 0,
  D3DXIFF_JPG = 1,
  D3DXIFF_TGA = 2,
  D3DXIFF_PNG = 3,
  D3DXIFF_DDS = 4,
  D3DXIFF_PPM = 5,
  D3DXIFF_DIB = 6,
};

// The right and bottom edges lie outside, so left 10 and right 30 make a width of 20.
struct RECT {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct D3DRECT {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct D3DDISPLAYMODE {
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint32_t RefreshRate = 0;
  D3DFORMAT Format = D3DFMT_UNKNOWN;
};

// Reset and CreateDevice take this by non-const pointer, so an implementation can write back the
// values it settled on; do not count on the struct staying unchanged.
struct D3DPRESENT_PARAMETERS {
  uint32_t BackBufferWidth = 0;
  uint32_t BackBufferHeight = 0;
  D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
  uint32_t BackBufferCount = 0;
  uint32_t MultiSampleType = 0;
  uint32_t SwapEffect = 0;
  WindowHandle hDeviceWindow = nullptr;
  int32_t Windowed = 0;
  int32_t EnableAutoDepthStencil = 0;
  D3DFORMAT AutoDepthStencilFormat = D3DFMT_UNKNOWN;
  uint32_t Flags = 0;
  uint32_t FullScreen_RefreshRateInHz = 0;
  uint32_t FullScreen_PresentationInterval = 0;
};

struct D3DSURFACE_DESC {
  D3DFORMAT Format = D3DFMT_UNKNOWN;
  D3DRESOURCETYPE Type = D3DRTYPE_SURFACE;
  uint32_t Usage = 0;
  D3DPOOL Pool = D3DPOOL_DEFAULT;
  uint32_t Size = 0;
  uint32_t MultiSampleType = 0;
  uint32_t Width = 0;
  uint32_t Height = 0;
};

// `Pitch` is the distance in bytes from one row to the next and may exceed the width times the
// pixel size, so step rows by it. In compressed formats a row is a row of 4x4 blocks.
struct D3DLOCKED_RECT {
  int32_t Pitch = 0;
  void* pBits = nullptr;
};

struct D3DXIMAGE_INFO {
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint32_t Depth = 0;
  uint32_t MipLevels = 0;
  D3DFORMAT Format = D3DFMT_UNKNOWN;
  D3DRESOURCETYPE ResourceType = D3DRTYPE_TEXTURE;
  D3DXIMAGE_FILEFORMAT ImageFileFormat = D3DXIFF_BMP;
};

// Row-major, for row vectors: a point is transformed as p * M.
struct D3DMATRIX {
  // Starts as all zeros, not as the identity, so a fresh matrix would collapse every point; fill
  // it before use.
  float m[4][4] = {};
};

// Adds no data, so it can be passed wherever a D3DMATRIX pointer is expected, as in SetTransform.
struct D3DXMATRIX : D3DMATRIX {
  // With row vectors the left matrix acts first: p * (A * B) is (p * A) * B. Swapping a scaling
  // and a translation therefore changes the result.
  D3DXMATRIX operator*(const D3DXMATRIX& other) const;
};

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b);
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z);
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle);
// Bottom comes before top. In D3DX terms, left 0, right 640, bottom 480 and top 0 give pixel
// coordinates with y growing downwards.
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float left, float right, float bottom, float top,
                                       float zNear, float zFar);

// Reference counting as COM does it: an object starts with one reference and deletes
// itself when the last one is released.
class D3DUnknown {
 public:
  D3DUnknown() = default;
  // A copy would carry a count that matches none of its own references.
  D3DUnknown(const D3DUnknown&) = delete;
  D3DUnknown& operator=(const D3DUnknown&) = delete;
  // The count is a plain integer, not atomic, so threads sharing an object need their own locking.
  uint32_t AddRef() { return ++refs_; }
  // The count is copied first because the object may be gone by the return. Once 0 comes back the
  // pointer is dead. Objects must come from `new`, as the last Release deletes them.
  uint32_t Release() {
    uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  // Virtual, so that deleting through this base destroys the full object; protected, so that
  // outside code has to go through Release.
  virtual ~D3DUnknown() = default;

 private:
  // The creator's own reference: one AddRef makes 2, and then two Releases are needed to destroy
  // the object.
  uint32_t refs_ = 1;
};

class IDirect3DVertexBuffer8 : public D3DUnknown {
 public:
  // size 0 locks from the offset to the end. The pointer is the memory at the offset.
  virtual HRESULT Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) = 0;
  // The pointer from Lock must not be used after this.
  virtual HRESULT Unlock() = 0;
  virtual uint32_t Length() const = 0;
};

// With 16-bit indices, index 100 begins at byte 200.
class IDirect3DIndexBuffer8 : public D3DUnknown {
 public:
  // Offsets and sizes in bytes, as Direct3D has them.
  virtual HRESULT Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) = 0;
  virtual HRESULT Unlock() = 0;
  virtual uint32_t Length() const = 0;
};

class IDirect3DTexture8 : public D3DUnknown {
 public:
  virtual uint32_t GetLevelCount() const = 0;
  // Level 0 is the largest and each next one halves both sides, down to 1: 64x32 is followed by
  // 32x16.
  virtual HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) = 0;
  // rect null locks the whole level.
  virtual HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) = 0;
  // Ends the lock of this level only; its `pBits` must not be used afterwards.
  virtual HRESULT UnlockRect(uint32_t level) = 0;
};

class IDirect3DDevice8 : public D3DUnknown {
 public:
  // Asked while the device is lost: D3DERR_DEVICELOST means keep waiting, D3DERR_DEVICENOTRESET
  // means call Reset.
  virtual HRESULT TestCooperativeLevel() = 0;
  virtual HRESULT Reset(D3DPRESENT_PARAMETERS* params) = 0;
  virtual HRESULT Present(const RECT* source, const RECT* dest, WindowHandle destWindow, const void* dirty) = 0;

  // In Direct3D, 0 levels asks for the full chain down to 1x1, which for 64x64 is 7 levels. The
  // caller owns the reference it receives.
  virtual HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture) = 0;
  virtual HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                                     IDirect3DVertexBuffer8** buffer) = 0;
  virtual HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                    IDirect3DIndexBuffer8** buffer) = 0;

  // In Direct3D, a count of 0 with null rectangles clears the whole target; `flags` selects which
  // of colour, depth and stencil are written.
  virtual HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float z,
                        uint32_t stencil) = 0;
  // Draws belong between this and EndScene.
  virtual HRESULT BeginScene() = 0;
  virtual HRESULT EndScene() = 0;

  virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
  virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) = 0;
  virtual HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) = 0;
  // A null texture unbinds the stage.
  virtual HRESULT SetTexture(uint32_t stage, IDirect3DTexture8* texture) = 0;
  // The fixed-function pipeline: the handle is the FVF.
  virtual HRESULT SetVertexShader(uint32_t handle) = 0;
  // The stride is the size of one vertex in bytes and has to agree with the FVF, or each vertex
  // after the first is read from the wrong place.
  virtual HRESULT SetStreamSource(uint32_t stream, IDirect3DVertexBuffer8* buffer, uint32_t stride) = 0;
  // The base is added to each index: with base 100, index 3 reads vertex 103. This lets several
  // meshes share one vertex buffer.
  virtual HRESULT SetIndices(IDirect3DIndexBuffer8* buffer, uint32_t baseVertexIndex) = 0;

  // Counts primitives, not vertices: two triangles read 6 vertices as a list but 4 as a strip.
  virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount) = 0;
  // `startIndex` counts indices, not bytes. `minIndex` and `numVertices` give the range of
  // vertices the indices may reach, before the base is added.
  virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, uint32_t minIndex, uint32_t numVertices,
                                       uint32_t startIndex, uint32_t primitiveCount) = 0;

  // Not Direct3D's: the back buffer's pixels as 0xAARRGGBB, rows from the top, for tests.
  virtual HRESULT ReadBackBuffer(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t* argb) = 0;
};

class IDirect3D8 : public D3DUnknown {
 public:
  virtual HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) = 0;
  // `behaviour` takes the D3DCREATE flags. On success the caller owns one reference to the device.
  virtual HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE type, WindowHandle focusWindow, uint32_t behaviour,
                               D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device) = 0;
};

// Null for any other SDK version. Makes the OpenGL device unless another factory was
// installed (platform/backends.h).
IDirect3D8* Direct3DCreate8(uint32_t sdkVersion);
using Direct3DFactory = std::function<IDirect3D8*()>;
IDirect3D8* CreateGlDirect3D();

// D3DX: textures from image files, decoded by content (BMP, DIB, JPEG, TGA, PNG, DDS, PPM).
// Width, height and format 0 / D3DX_DEFAULT / UNKNOWN take the image's own.
HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice8* device, const char* path, uint32_t width,
                                     uint32_t height, uint32_t mipLevels, uint32_t usage, D3DFORMAT format,
                                     D3DPOOL pool, uint32_t filter, uint32_t mipFilter, D3DCOLOR colorKey,
                                     D3DXIMAGE_INFO* info, void* palette, IDirect3DTexture8** texture);
// Takes a pointer and a byte count in place of the path; the other arguments match the file
// version. In D3DX a colour key of 0 turns keying off.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, const void* data, uint32_t size,
                                            uint32_t width, uint32_t height, uint32_t mipLevels, uint32_t usage,
                                            D3DFORMAT format, D3DPOOL pool, uint32_t filter, uint32_t mipFilter,
                                            D3DCOLOR colorKey, D3DXIMAGE_INFO* info, void* palette,
                                            IDirect3DTexture8** texture);

// Bytes per pixel of an uncompressed format; 0 for compressed or unknown ones.
uint32_t BytesPerPixel(D3DFORMAT format);
// Vertices that a draw of that many primitives reads; 0 for an unknown type.
uint32_t VerticesForPrimitives(D3DPRIMITIVETYPE type, uint32_t primitives);

}  // namespace platform
