/*
 * Loads images into Direct3D textures and copies one texture's pixels into another. Loading
 * happens on the first counted reference, from a loose file if there is one and otherwise from
 * bytes the file manager opens. It records both the image size and the size of the surface that
 * was created, which may differ. Copying builds a new managed texture from those recorded values,
 * then locks both surfaces and moves the pixels.
 */
#include "graphics/texture.h"

#include <algorithm>
#include <cstring>

#include "engine/files.h"
#include "engine/log.h"
#include "graphics/render.h"

using namespace platform;

cTexture::~cTexture() {
  if (d3dTexture) d3dTexture->Release();
  d3dTexture = nullptr;
}

bool cTexture::Acquire() {
  // Later references return true without loading, even when the first load failed. That failure
  // still counted its reference, so users have to check d3dTexture rather than this result.
  if (!cResource::Acquire()) return true;
  IDirect3DDevice8* device = g_Render ? g_Render->device : nullptr;
  D3DXIMAGE_INFO info;
  HRESULT hr;
  if (g_FileManager && g_FileManager->ExistsOnDisk(fileName)) {
    std::string path = g_FileManager->ResolveOnDisk(fileName);
    // The zero sizes take the dimensions from the image, and the 1 asks for a single mip level.
    // The managed pool lets Direct3D restore the texture after a device reset, so nothing needs
    // reloading.
    hr = D3DXCreateTextureFromFileExA(device, path.c_str(), 0, 0, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT,
                                      D3DX_DEFAULT, 0, &info, nullptr, &d3dTexture);
  } else {
    cFileData data;
    if (!g_FileManager || !g_FileManager->Open(fileName, data)) return false;
    hr = D3DXCreateTextureFromFileInMemoryEx(device, data.data, data.size, 0, 0, 1, 0, D3DFMT_UNKNOWN,
                                             D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, &info, nullptr,
                                             &d3dTexture);
  }
  if (Failed(hr)) {
    d3dTexture = nullptr;
    LOG_ERROR("Texture %s creation (%s).", fileName.c_str(), DXGetErrorString8(hr));
    return false;
  }
  imageFormat = info.Format;
  imageDepth = static_cast<uint8_t>(info.Depth);
  imageWidth = static_cast<int16_t>(info.Width);
  imageHeight = static_cast<int16_t>(info.Height);
  D3DSURFACE_DESC desc;
  if (Succeeded(d3dTexture->GetLevelDesc(0, &desc))) {
    surfaceWidth = static_cast<uint16_t>(desc.Width);
    surfaceHeight = static_cast<uint16_t>(desc.Height);
  }
  // A 100x60 image placed on a 128x64 surface gives false here; equal sizes give true.
  imageEqualsSurface = surfaceWidth == imageWidth && surfaceHeight == imageHeight;
  return true;
}

// A null source, one of another kind, this texture itself, or a missing device is refused before
// anything changes.
bool cTexture::CopyFrom(cResource* other) {
  cTexture* source = dynamic_cast<cTexture*>(other);
  IDirect3DDevice8* device = g_Render ? g_Render->device : nullptr;
  if (!source || source == this || !source->d3dTexture || !device) return false;
  IDirect3DTexture8* created = nullptr;
  if (Failed(device->CreateTexture(source->surfaceWidth, source->surfaceHeight, 1, 0, source->imageFormat,
                                   D3DPOOL_MANAGED, &created)))
    return false;
  // The old texture goes only after the new one exists, so a failed creation leaves this object
  // intact. A failure further down leaves the new texture in place without the copied pixels.
  if (d3dTexture) d3dTexture->Release();
  d3dTexture = created;
  surfaceWidth = source->surfaceWidth;
  surfaceHeight = source->surfaceHeight;
  imageWidth = source->imageWidth;
  imageHeight = source->imageHeight;
  imageEqualsSurface = source->imageEqualsSurface;
  imageFormat = source->imageFormat;
  imageDepth = source->imageDepth;

  D3DSURFACE_DESC from, to;
  if (Failed(source->d3dTexture->GetLevelDesc(0, &from)) || Failed(d3dTexture->GetLevelDesc(0, &to))) return false;
  D3DLOCKED_RECT src, dst;
  if (Failed(source->d3dTexture->LockRect(0, &src, nullptr, D3DLOCK_READONLY))) return false;
  if (Failed(d3dTexture->LockRect(0, &dst, nullptr, 0))) {
    // The source is already locked at this point and must be unlocked on this way out too.
    source->d3dTexture->UnlockRect(0);
    return false;
  }
  locked = true;
  // Row by row, each side with its own pitch; only whole pixels both sides have.
  uint32_t rowBytes = std::min(from.Width * BytesPerPixel(from.Format), to.Width * BytesPerPixel(to.Format));
  uint32_t rows = std::min(from.Height, to.Height);
  // The pitch may exceed the pixel bytes: a row of 64 pixels at 4 bytes copies 256 bytes, yet each
  // side advances by its own pitch.
  for (uint32_t y = 0; y < rows; ++y)
    std::memcpy(static_cast<uint8_t*>(dst.pBits) + static_cast<size_t>(y) * dst.Pitch,
                static_cast<const uint8_t*>(src.pBits) + static_cast<size_t>(y) * src.Pitch, rowBytes);
  d3dTexture->UnlockRect(0);
  source->d3dTexture->UnlockRect(0);
  locked = false;
  return true;
}
