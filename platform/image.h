#pragma once
// Image files decoded by their content, not their name: PNG, JPEG (also CMYK), BMP and
// headerless DIB, TGA, binary PPM/PGM, and DDS (uncompressed, DXT1, DXT3, DXT5). Everything
// becomes RGBA8 at the image's own size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3d8.h"

namespace platform {

// Larger images are refused before anything is allocated for them.
constexpr uint32_t kMaxImageSide = 16384;

struct DecodedImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba;  // width x height pixels, rows from the top, bytes R, G, B, A
  D3DFORMAT format = D3DFMT_UNKNOWN;  // what the file holds, as Direct3D names it
  D3DXIMAGE_FILEFORMAT fileFormat = D3DXIFF_BMP;
};

// False for data that is no image of these kinds or is damaged; `error` says why.
bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& out, std::string* error = nullptr);

// Shrinks an image larger than maxSide x maxSide to fit in it, keeping its aspect; each new
// pixel averages the ones it covers, weighted by their alpha. False when it already fit.
bool ShrinkToFit(DecodedImage& image, uint32_t maxSide);

}  // namespace platform
