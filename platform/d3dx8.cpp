// The D3DX texture loaders: an image file (or its bytes) becomes a one-level 32-bit texture.
#include <cstdio>
#include <vector>

#include "platform/d3d8.h"
#include "platform/image.h"

namespace platform {

namespace {

// The file loader reads the whole file into memory and passes the bytes to the in-memory loader,
// which decodes them to RGBA and lets TextureFromImage create, lock and fill the texture. Both
// loaders null the caller's texture pointer before their other checks, so a later failure leaves
// it null.
constexpr long kMaxImageFileBytes = 256L << 20;

// On success the caller owns the texture in `out`; on failure neither `out` nor `info` is written.
// `info` gets the size of the decoded image, even when the texture has another.
HRESULT TextureFromImage(IDirect3DDevice8* device, const DecodedImage& image, uint32_t width, uint32_t height,
                         uint32_t usage, D3DFORMAT format, D3DPOOL pool, D3DCOLOR colorKey, D3DXIMAGE_INFO* info,
                         IDirect3DTexture8** out) {
  if (width == 0 || width == D3DX_DEFAULT) width = image.width;
  if (height == 0 || height == D3DX_DEFAULT) height = image.height;
  if (format == D3DFMT_UNKNOWN) format = D3DFMT_A8R8G8B8;
  IDirect3DTexture8* texture = nullptr;
  HRESULT hr = device->CreateTexture(width, height, 1, usage, format, pool, &texture);
  if (Failed(hr)) return hr;
  D3DSURFACE_DESC desc;
  D3DLOCKED_RECT locked;
  // The device may round the requested size, so the copy below goes by the size the texture
  // reports.
  hr = texture->GetLevelDesc(0, &desc);
  if (Succeeded(hr)) hr = texture->LockRect(0, &locked, nullptr, 0);
  if (Failed(hr)) {
    texture->Release();
    return hr;
  }
  // The image fills the whole surface, scaled to it (nearest texel) when the sizes differ.
  uint8_t key[4] = {static_cast<uint8_t>(colorKey >> 16), static_cast<uint8_t>(colorKey >> 8),
                    static_cast<uint8_t>(colorKey), static_cast<uint8_t>(colorKey >> 24)};
  for (uint32_t y = 0; y < desc.Height; ++y) {
    // Rows are stepped by Pitch, which may be larger than Width * 4.
    uint8_t* row = static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch;
    // Rounding down keeps the source row inside the image: for 100 rows on a surface of 128, the
    // last row gives 127 * 100 / 128 = 99.
    uint32_t sy = static_cast<uint32_t>(static_cast<uint64_t>(y) * image.height / desc.Height);
    for (uint32_t x = 0; x < desc.Width; ++x) {
      uint32_t sx = static_cast<uint32_t>(static_cast<uint64_t>(x) * image.width / desc.Width);
      const uint8_t* s = image.rgba.data() + (static_cast<size_t>(sy) * image.width + sx) * 4;
      uint8_t* d = row + static_cast<size_t>(x) * 4;
      // A key of 0 turns keying off. Alpha has to match too: 0xFF00FF00 clears opaque green but
      // not half-transparent green.
      if (colorKey && s[0] == key[0] && s[1] == key[1] && s[2] == key[2] && s[3] == key[3]) {
        d[0] = d[1] = d[2] = d[3] = 0;
        continue;
      }
      // The decoder's R, G, B, A order becomes B, G, R, A, as a little-endian A8R8G8B8 pixel lies
      // in memory.
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
      d[3] = s[3];
    }
  }
  texture->UnlockRect(0);
  if (info) {
    info->Width = image.width;
    info->Height = image.height;
    info->Depth = 1;
    info->MipLevels = 1;
    info->Format = image.format;
    info->ResourceType = D3DRTYPE_TEXTURE;
    info->ImageFileFormat = image.fileFormat;
  }
  *out = texture;
  return D3D_OK;
}

}  // namespace

// The unnamed parameters (mip levels, both filters, palette) have no effect.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, const void* data, uint32_t size,
                                            uint32_t width, uint32_t height, uint32_t, uint32_t usage,
                                            D3DFORMAT format, D3DPOOL pool, uint32_t, uint32_t, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* info, void*, IDirect3DTexture8** texture) {
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  if (!device || !data || size == 0) return D3DERR_INVALIDCALL;
  DecodedImage image;
  if (!DecodeImage(static_cast<const uint8_t*>(data), size, image)) return D3DXERR_INVALIDDATA;
  return TextureFromImage(device, image, width, height, usage, format, pool, colorKey, info, texture);
}

HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice8* device, const char* path, uint32_t width, uint32_t height,
                                     uint32_t mipLevels, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                     uint32_t filter, uint32_t mipFilter, D3DCOLOR colorKey, D3DXIMAGE_INFO* info,
                                     void* palette, IDirect3DTexture8** texture) {
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  if (!device || !path) return D3DERR_INVALIDCALL;
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return D3DERR_NOTFOUND;
  std::vector<uint8_t> bytes;
  // Stays -1 when seeking fails, so the range check below rejects it, as it does an empty file.
  long length = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) length = std::ftell(f);
  // The upper limit is checked before the buffer is allocated and also keeps the size within the
  // 32-bit parameter.
  bool ok = length > 0 && length <= kMaxImageFileBytes && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    bytes.resize(static_cast<size_t>(length));
    ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
  }
  std::fclose(f);
  if (!ok) return D3DXERR_INVALIDDATA;
  return D3DXCreateTextureFromFileInMemoryEx(device, bytes.data(), static_cast<uint32_t>(bytes.size()), width,
                                             height, mipLevels, usage, format, pool, filter, mipFilter, colorKey,
                                             info, palette, texture);
}

}  // namespace platform
