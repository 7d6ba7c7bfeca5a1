#pragma once
// A texture made from an image file, shared by name through the renderer's texture manager.
#include <cstdint>
#include <string>

#include "graphics/resource.h"
#include "platform/d3d8.h"

class cTexture : public cResource {
 public:
  explicit cTexture(const std::string& name) : cResource(name) {}
  ~cTexture() override;

  // A new texture of the other's size and format with a copy of its pixels.
  bool CopyFrom(cResource* other) override;
  // Loads the image on the first reference: a loose file, else the archive's bytes.
  bool Acquire() override;

  platform::IDirect3DTexture8* d3dTexture = nullptr;
  bool locked = false;
  platform::D3DFORMAT imageFormat = platform::D3DFMT_UNKNOWN;
  uint8_t imageDepth = 0;
  // Level 0 of the texture, which the device may have made larger than the image.
  uint16_t surfaceWidth = 32;
  uint16_t surfaceHeight = 32;
  // The file's own size.
  int16_t imageWidth = 32;
  int16_t imageHeight = 32;
  bool imageEqualsSurface = true;
};

// The fall-back for images that do not exist: no Direct3D texture, 32x32. Never managed.
extern cTexture NullTexture;
// A handle on NullTexture, set up when the renderer starts.
extern cResourceRef NullTextureRef;
