// Image bytes of any kind: decoded by their content, made into a texture from memory on the
// recording device, and loaded by name as a texture of the renderer, as the game's images are.
#include <cstdlib>
#include <string>

#include "app/services.h"
#include "fuzz/support/fuzz_support.h"
#include "graphics/render.h"
#include "graphics/texture.h"
#include "platform/d3d8.h"
#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::Start(kServiceLog | kServiceFiles | kServiceRender);
    return true;
  }();
  (void)ready;

  platform::DecodedImage image;
  std::string error;
  const bool decoded = platform::DecodeImage(data, size, image, &error);
  if (decoded) {
    if (image.width == 0 || image.height == 0 || image.width > platform::kMaxImageSide ||
        image.height > platform::kMaxImageSide)
      std::abort();
    if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) std::abort();
  } else if (error.empty() || image.width != 0 || !image.rgba.empty()) {
    std::abort();
  }

  // The first pixel as the colour key, so keyed texels are met too.
  platform::D3DCOLOR key = 0;
  if (decoded)
    key = static_cast<platform::D3DCOLOR>(image.rgba[3]) << 24 | static_cast<platform::D3DCOLOR>(image.rgba[0]) << 16 |
          static_cast<platform::D3DCOLOR>(image.rgba[1]) << 8 | image.rgba[2];
  platform::IDirect3DTexture8* texture = nullptr;
  platform::D3DXIMAGE_INFO info;
  const platform::HRESULT hr = platform::D3DXCreateTextureFromFileInMemoryEx(
      g_Render->device, data, static_cast<uint32_t>(size), 0, 0, 1, 0, platform::D3DFMT_UNKNOWN,
      platform::D3DPOOL_MANAGED, platform::D3DX_DEFAULT, platform::D3DX_DEFAULT, key, &info, nullptr, &texture);
  if (platform::Succeeded(hr) != decoded || (texture != nullptr) != decoded) std::abort();
  if (texture) {
    if (info.Width != image.width || info.Height != image.height || info.Format != image.format) std::abort();
    texture->Release();
  }

  // By name, as the renderer's texture manager loads a loose file.
  fuzz::WriteFile("fuzz.img", data, size);
  {
    cResourceRef handle;
    handle.AcquireTexture("fuzz.img");
    const cTexture* loaded = handle.GetTexture();
    if (!loaded) std::abort();
    if ((loaded->d3dTexture != nullptr) != decoded) std::abort();
    if (decoded && (static_cast<uint32_t>(loaded->imageWidth) != image.width ||
                    static_cast<uint32_t>(loaded->imageHeight) != image.height))
      std::abort();
    handle.ReleaseTexture();
  }
  if (g_Render->textureManager.resources.count("fuzz.img")) std::abort();
  return 0;
}
