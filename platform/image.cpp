#include "platform/image.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_ONLY_PNM
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace platform {

namespace {

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

bool SizeAllowed(uint64_t w, uint64_t h) { return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide; }

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void WriteU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// PNG: libpng's simplified reader, which keeps its error jumps to itself.
bool DecodePng(const uint8_t* data, size_t size, DecodedImage& out, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return Fail(error, std::string("PNG: ") + image.message);
  if (!SizeAllowed(image.width, image.height)) {
    png_image_free(&image);
    return Fail(error, "PNG: image too large");
  }
  bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  bool color = (image.format & PNG_FORMAT_FLAG_COLOR) != 0;
  out.format = color ? (alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8) : (alpha ? D3DFMT_A8L8 : D3DFMT_L8);
  image.format = PNG_FORMAT_RGBA;
  // libpng takes 16-bit samples without a gAMA or sRGB chunk as linear light and brightens
  // them on the way to 8 bits; the files mean sRGB, as every other viewer reads them.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  out.width = image.width;
  out.height = image.height;
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    std::string why = std::string("PNG: ") + image.message;
    png_image_free(&image);
    return Fail(error, why);
  }
  out.fileFormat = D3DXIFF_PNG;
  return true;
}

// JPEG: libjpeg reports errors by a jump back into this frame. Only C objects live here, and
// the output buffer belongs to the caller, so the jump skips no destructor.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool truncated;
};

void OnJpegError(j_common_ptr info) {
  JpegErrors* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

void OnJpegMessage(j_common_ptr info, int level) {
  // Warnings are quiet; running out of data is a damaged file, not a grey picture.
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<JpegErrors*>(info->err)->truncated = true;
}

bool DecodeJpegInto(const uint8_t* data, size_t size, std::vector<uint8_t>* pixels, uint32_t* width,
                    uint32_t* height, char* message) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnJpegError;
  errors.manager.emit_message = OnJpegMessage;
  errors.truncated = false;
  errors.message[0] = 0;
  jpeg_create_decompress(&info);
  if (setjmp(errors.jump)) {
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (!SizeAllowed(info.image_width, info.image_height)) {
    std::snprintf(message, JMSG_LENGTH_MAX, "image too large");
    jpeg_destroy_decompress(&info);
    return false;
  }
  // libjpeg turns YCCK into CMYK but CMYK into nothing else: the inks become RGB here.
  const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = inks ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&info);
  const int components = inks ? 4 : 3;
  if (info.output_components != components) {
    std::snprintf(message, JMSG_LENGTH_MAX, "unexpected colour layout");
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Adobe's programs, which write nearly all such files, store the inks inverted: 255 is no
  // ink. Others store them as they are.
  const bool inverted = info.saw_Adobe_marker;
  *width = info.output_width;
  *height = info.output_height;
  pixels->resize(static_cast<size_t>(info.output_width) * info.output_height * 4);
  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                             info.output_width * components, 1);
  while (info.output_scanline < info.output_height && !errors.truncated) {
    uint8_t* target = pixels->data() + static_cast<size_t>(info.output_scanline) * info.output_width * 4;
    if (jpeg_read_scanlines(&info, row, 1) != 1) break;
    for (JDIMENSION x = 0; x < info.output_width; ++x) {
      const JSAMPLE* p = row[0] + x * components;
      if (inks) {
        // What each ink leaves of the light, times what the black leaves.
        const unsigned k = inverted ? p[3] : 255u - p[3];
        for (int c = 0; c < 3; ++c) {
          const unsigned left = inverted ? p[c] : 255u - p[c];
          target[x * 4 + c] = static_cast<uint8_t>((left * k + 127) / 255);
        }
      } else {
        target[x * 4 + 0] = p[0];
        target[x * 4 + 1] = p[1];
        target[x * 4 + 2] = p[2];
      }
      target[x * 4 + 3] = 255;
    }
  }
  bool complete = info.output_scanline == info.output_height && !errors.truncated;
  if (complete) jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  if (!complete) std::snprintf(message, JMSG_LENGTH_MAX, "premature end of data");
  return complete;
}

bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& out, std::string* error) {
  char message[JMSG_LENGTH_MAX] = {};
  if (!DecodeJpegInto(data, size, &out.rgba, &out.width, &out.height, message))
    return Fail(error, std::string("JPEG: ") + message);
  out.format = D3DFMT_X8R8G8B8;
  out.fileFormat = D3DXIFF_JPG;
  return true;
}

// Null when stb_image reads the bitmap within its data, else what is wrong with it. stb reads
// zeros past the end of the data, so a cut-off bitmap would show half black, and it takes the
// compression as a signed number: 0x80000000 and up pass its checks and read as uncompressed.
// stb allocates the whole picture before it looks at the depth, so what it cannot read is
// refused here, before a tiny file costs a gigabyte.
const char* BmpProblem(const uint8_t* data, size_t size) {
  if (size < 18) return "BMP: truncated header";
  const uint64_t offset = ReadU32(data + 10);
  const uint32_t header = ReadU32(data + 14);
  if (header != 12 && header != 40 && header != 56 && header != 108 && header != 124)
    return "BMP: unsupported header";
  if (size < 14 + static_cast<uint64_t>(header)) return "BMP: truncated header";
  int64_t width, height;
  uint32_t bits, compression = 0;
  if (header == 12) {
    width = ReadU16(data + 18);
    height = ReadU16(data + 20);
    bits = ReadU16(data + 24);
  } else {
    width = static_cast<int32_t>(ReadU32(data + 18));
    height = static_cast<int32_t>(ReadU32(data + 22));
    bits = ReadU16(data + 28);
    compression = ReadU32(data + 30);
  }
  if (height < 0) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return "BMP: bad size";
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return "BMP: unsupported depth";
  if (header == 12 && (bits == 16 || bits == 32)) return "BMP: unsupported depth";  // no masks to read them by
  const bool bitfields = compression == 3;
  if (compression == 1 || compression == 2 || (compression >= 4 && compression < 0x80000000u) ||
      (bitfields && bits != 16 && bits != 32))
    return "BMP: unsupported compression";
  // The three masks that follow the shorter headers.
  uint64_t headerEnd = 14 + header;
  if ((header == 40 || header == 56) && (bits == 16 || bits == 32) && bitfields) headerEnd += 12;
  if (offset < headerEnd) return "BMP: damaged header";  // stb would skip to the end and read zeros
  if (headerEnd > size) return "BMP: truncated header";
  if (bits < 16) {
    // stb takes the palette's length from the offset, measured as it measures it; a palette
    // it reads as empty or negative leaves its colour table unset.
    const int64_t at = static_cast<int64_t>(offset);
    const int64_t entries = header == 12 ? (at - 38) / 3 : (at - 14 - header) / 4;
    if (entries < 1) return "BMP: damaged header";
  }
  const uint64_t rowBytes = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  if (offset + rowBytes * static_cast<uint64_t>(height) > size) return "BMP: truncated data";
  return nullptr;
}

bool TgaComplete(const uint8_t* data, size_t size) {
  if (size < 18) return false;
  uint32_t type = data[2];
  uint64_t mapBytes = data[1] ? static_cast<uint64_t>(ReadU16(data + 5)) * ((data[7] + 7) / 8) : 0;
  uint64_t pixels = static_cast<uint64_t>(ReadU16(data + 12)) * ReadU16(data + 14);
  uint64_t pixelBytes = (data[16] + 7) / 8;
  uint64_t at = 18 + data[0] + mapBytes;
  if (type >= 1 && type <= 3) return at + pixels * pixelBytes <= size;
  if (type < 9 || type > 11) return true;
  // Run-length packets: a header byte, then one pixel (a run) or n pixels (raw).
  while (pixels > 0) {
    if (at >= size) return false;
    uint8_t packet = data[at++];
    uint64_t count = (packet & 0x7F) + 1;
    at += (packet & 0x80) ? pixelBytes : count * pixelBytes;
    pixels -= count < pixels ? count : pixels;
  }
  return at <= size;
}

// Null when stb_image may read the file, else what is wrong with it. stb reads the header
// numbers into an int, so a number past INT_MAX is refused before it overflows there.
// With `rewritten`, a complete file whose samples stb would misread is also given back as
// the same picture with 8-bit samples for a maximum of 255: stb takes every 8-bit sample as
// out of 255 (a file of maximum 15 shows nearly black), and it overruns its buffer turning
// 16-bit samples into RGBA, and reads them in the wrong order. 16-bit samples out of 65535
// keep their high byte; any other maximum is scaled to 255.
const char* PnmProblem(const uint8_t* data, size_t size, std::vector<uint8_t>* rewritten = nullptr) {
  size_t at = 2;
  uint64_t values[3] = {};
  for (uint64_t& value : values) {
    while (at < size && (std::isspace(data[at]) || data[at] == '#')) {
      if (data[at] == '#')
        while (at < size && data[at] != '\n' && data[at] != '\r') ++at;
      else
        ++at;
    }
    // stb would read a missing number as 0, and a missing maximum value as 8-bit samples.
    if (at >= size || !std::isdigit(data[at])) return "PPM: damaged header";
    while (at < size && std::isdigit(data[at]) && value < 0xFFFFFFFFu) value = value * 10 + (data[at++] - '0');
    if (value > INT_MAX) return "PPM: damaged header";
  }
  const uint64_t maximum = values[2];
  if (maximum == 0 || maximum > 65535) return "PPM: unsupported maximum value";
  ++at;  // the single blank before the pixels
  uint64_t channels = data[1] == '6' ? 3 : 1;
  uint64_t bytes = maximum > 255 ? 2 : 1;
  const uint64_t samples = values[0] * values[1] * channels;
  if (at + samples * bytes > size) return "PPM: truncated data";
  if (rewritten && maximum != 255) {
    const std::string header = std::string("P") + static_cast<char>(data[1]) + " " + std::to_string(values[0]) +
                               " " + std::to_string(values[1]) + " 255\n";
    rewritten->assign(header.begin(), header.end());
    rewritten->reserve(header.size() + samples);
    for (uint64_t i = 0; i < samples; ++i) {
      uint64_t v = bytes == 2 ? (static_cast<uint64_t>(data[at + 2 * i]) << 8) | data[at + 2 * i + 1] : data[at + i];
      if (v > maximum) v = maximum;  // out of range: as bright as the file goes
      rewritten->push_back(static_cast<uint8_t>(maximum == 65535 ? v >> 8 : (v * 255 + maximum / 2) / maximum));
    }
  }
  return nullptr;
}

// BMP, TGA and PPM through stb_image.
bool DecodeStb(const uint8_t* data, size_t size, D3DXIMAGE_FILEFORMAT kind, DecodedImage& out, std::string* error) {
  if (size > 0x7FFFFFFF) return Fail(error, "image file too large");
  if (kind == D3DXIFF_BMP || kind == D3DXIFF_DIB)
    if (const char* problem = BmpProblem(data, size)) return Fail(error, problem);
  if (kind == D3DXIFF_TGA && !TgaComplete(data, size)) return Fail(error, "TGA: truncated data");
  std::vector<uint8_t> rewritten;
  if (kind == D3DXIFF_PPM) {
    if (const char* problem = PnmProblem(data, size, &rewritten)) return Fail(error, problem);
    if (!rewritten.empty()) {
      data = rewritten.data();
      size = rewritten.size();
    }
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
  if (!pixels) return Fail(error, std::string("image: ") + stbi_failure_reason());
  if (!SizeAllowed(static_cast<uint64_t>(w), static_cast<uint64_t>(h))) {
    stbi_image_free(pixels);
    return Fail(error, "image too large");
  }
  out.width = static_cast<uint32_t>(w);
  out.height = static_cast<uint32_t>(h);
  out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  switch (channels) {
    case 1: out.format = D3DFMT_L8; break;
    case 2: out.format = D3DFMT_A8L8; break;
    case 3: out.format = D3DFMT_R8G8B8; break;
    default: out.format = D3DFMT_A8R8G8B8; break;
  }
  out.fileFormat = kind;
  return true;
}

// A DIB is a bitmap without its 14-byte file header; give it one.
bool LooksLikeDib(const uint8_t* data, size_t size) {
  if (size < 40) return false;
  uint32_t header = ReadU32(data);
  if (header != 40 && header != 108 && header != 124) return false;
  uint16_t planes = ReadU16(data + 12);
  uint16_t bits = ReadU16(data + 14);
  return planes == 1 && (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

bool DecodeDib(const uint8_t* data, size_t size, DecodedImage& out, std::string* error) {
  uint32_t header = ReadU32(data);
  uint16_t bits = ReadU16(data + 14);
  uint32_t compression = ReadU32(data + 16);
  uint32_t colours = ReadU32(data + 32);
  uint64_t palette = 0;
  if (bits <= 8) palette = static_cast<uint64_t>(colours ? colours : (1u << bits)) * 4;
  uint64_t masks = (header == 40 && compression == 3) ? 12 : 0;
  uint64_t offset = 14 + header + masks + palette;
  if (size > 0x7FFFFFF0 || offset > 14 + size) return Fail(error, "DIB: damaged header");
  std::vector<uint8_t> file(14 + size);
  file[0] = 'B';
  file[1] = 'M';
  WriteU32(&file[2], static_cast<uint32_t>(file.size()));
  WriteU32(&file[10], static_cast<uint32_t>(offset));
  std::memcpy(file.data() + 14, data, size);
  return DecodeStb(file.data(), file.size(), D3DXIFF_DIB, out, error);
}

// DDS: the first level of a plain 2D surface.
constexpr uint32_t kDdpfAlphaPixels = 0x1, kDdpfAlpha = 0x2, kDdpfFourCC = 0x4, kDdpfRgb = 0x40,
                   kDdpfLuminance = 0x20000;

struct Rgba {
  uint8_t r, g, b, a;
};

Rgba Expand565(uint16_t c) {
  uint8_t r = static_cast<uint8_t>((c >> 11) & 31), g = static_cast<uint8_t>((c >> 5) & 63),
          b = static_cast<uint8_t>(c & 31);
  return Rgba{static_cast<uint8_t>((r << 3) | (r >> 2)), static_cast<uint8_t>((g << 2) | (g >> 4)),
              static_cast<uint8_t>((b << 3) | (b >> 2)), 255};
}

uint8_t Mix(uint8_t a, uint8_t b, int wa, int wb) { return static_cast<uint8_t>((a * wa + b * wb) / (wa + wb)); }

// A colour block; DXT3 and DXT5 always use four colours.
void DecodeColourBlock(const uint8_t* block, bool fourAlways, Rgba out[16]) {
  uint16_t c0 = ReadU16(block), c1 = ReadU16(block + 2);
  Rgba palette[4] = {Expand565(c0), Expand565(c1), {}, {}};
  if (c0 > c1 || fourAlways) {
    palette[2] = Rgba{Mix(palette[0].r, palette[1].r, 2, 1), Mix(palette[0].g, palette[1].g, 2, 1),
                      Mix(palette[0].b, palette[1].b, 2, 1), 255};
    palette[3] = Rgba{Mix(palette[0].r, palette[1].r, 1, 2), Mix(palette[0].g, palette[1].g, 1, 2),
                      Mix(palette[0].b, palette[1].b, 1, 2), 255};
  } else {
    palette[2] = Rgba{Mix(palette[0].r, palette[1].r, 1, 1), Mix(palette[0].g, palette[1].g, 1, 1),
                      Mix(palette[0].b, palette[1].b, 1, 1), 255};
    palette[3] = Rgba{0, 0, 0, 0};
  }
  uint32_t bits = ReadU32(block + 4);
  for (int i = 0; i < 16; ++i) out[i] = palette[(bits >> (2 * i)) & 3];
}

void DecodeDxt5Alpha(const uint8_t* block, Rgba px[16]) {
  uint8_t a[8] = {block[0], block[1]};
  if (a[0] > a[1]) {
    for (int i = 1; i < 7; ++i) a[i + 1] = Mix(a[0], a[1], 7 - i, i);
  } else {
    for (int i = 1; i < 5; ++i) a[i + 1] = Mix(a[0], a[1], 5 - i, i);
    a[6] = 0;
    a[7] = 255;
  }
  uint64_t bits = 0;
  for (int i = 0; i < 6; ++i) bits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
  for (int i = 0; i < 16; ++i) px[i].a = a[(bits >> (3 * i)) & 7];
}

uint8_t Channel(uint32_t pixel, uint32_t mask, uint8_t missing) {
  if (!mask) return missing;
  int shift = __builtin_ctz(mask);
  uint32_t max = mask >> shift;
  uint32_t v = (pixel & mask) >> shift;
  return static_cast<uint8_t>((v * 255 + max / 2) / max);
}

bool DecodeDds(const uint8_t* data, size_t size, DecodedImage& out, std::string* error) {
  if (size < 128 || ReadU32(data + 4) != 124 || ReadU32(data + 76) != 32) return Fail(error, "DDS: damaged header");
  uint32_t height = ReadU32(data + 12), width = ReadU32(data + 16);
  uint32_t pfFlags = ReadU32(data + 80), fourCC = ReadU32(data + 84), bitCount = ReadU32(data + 88);
  uint32_t rMask = ReadU32(data + 92), gMask = ReadU32(data + 96), bMask = ReadU32(data + 100),
           aMask = ReadU32(data + 104);
  if (!SizeAllowed(width, height)) return Fail(error, "DDS: bad size");
  const uint8_t* pixels = data + 128;
  size_t available = size - 128;
  out.width = width;
  out.height = height;
  out.fileFormat = D3DXIFF_DDS;

  if (pfFlags & kDdpfFourCC) {
    uint32_t blockBytes;
    if (fourCC == D3DFMT_DXT1) blockBytes = 8;
    else if (fourCC == D3DFMT_DXT3 || fourCC == D3DFMT_DXT5) blockBytes = 16;
    else return Fail(error, "DDS: unsupported compression");
    uint64_t bw = (width + 3) / 4, bh = (height + 3) / 4;
    if (bw * bh * blockBytes > available) return Fail(error, "DDS: truncated data");
    out.format = static_cast<D3DFORMAT>(fourCC);
    out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    for (uint64_t by = 0; by < bh; ++by)
      for (uint64_t bx = 0; bx < bw; ++bx) {
        const uint8_t* block = pixels + (by * bw + bx) * blockBytes;
        Rgba px[16];
        if (fourCC == D3DFMT_DXT1) {
          DecodeColourBlock(block, false, px);
        } else {
          DecodeColourBlock(block + 8, true, px);
          if (fourCC == D3DFMT_DXT3) {
            for (int i = 0; i < 16; ++i) px[i].a = static_cast<uint8_t>(((block[i / 2] >> (4 * (i & 1))) & 15) * 17);
          } else {
            DecodeDxt5Alpha(block, px);
          }
        }
        for (int i = 0; i < 16; ++i) {
          uint64_t x = bx * 4 + (i & 3), y = by * 4 + (i >> 2);
          if (x >= width || y >= height) continue;
          uint8_t* target = out.rgba.data() + (y * width + x) * 4;
          target[0] = px[i].r;
          target[1] = px[i].g;
          target[2] = px[i].b;
          target[3] = px[i].a;
        }
      }
    return true;
  }

  if (!(pfFlags & (kDdpfRgb | kDdpfLuminance | kDdpfAlpha)) ||
      (bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32))
    return Fail(error, "DDS: unsupported pixel format");
  uint32_t bytes = bitCount / 8;
  if (static_cast<uint64_t>(width) * height * bytes > available) return Fail(error, "DDS: truncated data");
  bool hasAlpha = (pfFlags & (kDdpfAlphaPixels | kDdpfAlpha)) != 0;
  if (!hasAlpha) aMask = 0;
  bool luminance = (pfFlags & kDdpfLuminance) != 0;
  if ((pfFlags & kDdpfAlpha) && !(pfFlags & (kDdpfRgb | kDdpfLuminance))) rMask = gMask = bMask = 0;

  if (bitCount == 32 && rMask == 0xFF0000 && gMask == 0xFF00 && bMask == 0xFF)
    out.format = aMask == 0xFF000000u ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  else if (bitCount == 24) out.format = D3DFMT_R8G8B8;
  else if (bitCount == 16 && rMask == 0xF800 && gMask == 0x7E0 && bMask == 0x1F) out.format = D3DFMT_R5G6B5;
  else if (bitCount == 16 && rMask == 0x7C00) out.format = aMask ? D3DFMT_A1R5G5B5 : D3DFMT_X1R5G5B5;
  else if (bitCount == 16 && rMask == 0xF00) out.format = aMask ? D3DFMT_A4R4G4B4 : D3DFMT_X4R4G4B4;
  else if (luminance) out.format = aMask ? D3DFMT_A8L8 : D3DFMT_L8;
  else if (!rMask && !gMask && !bMask) out.format = D3DFMT_A8;
  else out.format = D3DFMT_A8R8G8B8;

  out.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
    const uint8_t* p = pixels + i * bytes;
    uint32_t v = 0;
    for (uint32_t b = 0; b < bytes; ++b) v |= static_cast<uint32_t>(p[b]) << (8 * b);
    uint8_t* target = out.rgba.data() + i * 4;
    if (luminance) {
      target[0] = target[1] = target[2] = Channel(v, rMask, 0);
    } else {
      target[0] = Channel(v, rMask, 0);
      target[1] = Channel(v, gMask, 0);
      target[2] = Channel(v, bMask, 0);
    }
    target[3] = Channel(v, aMask, 255);
  }
  return true;
}

bool StartsWith(const uint8_t* data, size_t size, const char* magic, size_t n) {
  return size >= n && std::memcmp(data, magic, n) == 0;
}

// Text PBM, PGM and PPM (P1-P3), binary PBM (P4) and PAM (P7). No TGA starts so: its second
// byte, the colour map type, is 0 or 1.
bool IsOtherPnm(const uint8_t* data, size_t size) {
  if (size < 2 || data[0] != 'P') return false;
  return data[1] == '1' || data[1] == '2' || data[1] == '3' || data[1] == '4' || data[1] == '7';
}

}  // namespace

bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& out, std::string* error) {
  out = DecodedImage();
  bool ok = false;
  if (!data || size == 0) return Fail(error, "empty image data");
  if (StartsWith(data, size, "\x89PNG\r\n\x1a\n", 8)) ok = DecodePng(data, size, out, error);
  else if (StartsWith(data, size, "\xFF\xD8\xFF", 3)) ok = DecodeJpeg(data, size, out, error);
  else if (StartsWith(data, size, "DDS ", 4)) ok = DecodeDds(data, size, out, error);
  else if (StartsWith(data, size, "BM", 2)) ok = DecodeStb(data, size, D3DXIFF_BMP, out, error);
  else if (StartsWith(data, size, "P5", 2) || StartsWith(data, size, "P6", 2)) ok = DecodeStb(data, size, D3DXIFF_PPM, out, error);
  else if (IsOtherPnm(data, size))
    ok = Fail(error, std::string("PNM: unsupported type P") + static_cast<char>(data[1]));
  else if (LooksLikeDib(data, size)) ok = DecodeDib(data, size, out, error);
  else ok = DecodeStb(data, size, D3DXIFF_TGA, out, error);  // TGA has no signature: it is what is left
  if (!ok) out = DecodedImage();
  return ok;
}

bool ShrinkToFit(DecodedImage& image, uint32_t maxSide) {
  const uint64_t w = image.width, h = image.height;
  if (maxSide == 0 || (w <= maxSide && h <= maxSide) || image.rgba.size() != w * h * 4) return false;
  const uint64_t longer = w > h ? w : h;
  const uint64_t nw = std::max<uint64_t>(1, (w * maxSide + longer / 2) / longer);
  const uint64_t nh = std::max<uint64_t>(1, (h * maxSide + longer / 2) / longer);
  std::vector<uint8_t> out(static_cast<size_t>(nw * nh * 4));
  for (uint64_t y = 0; y < nh; ++y) {
    const uint64_t y0 = y * h / nh, y1 = std::max(y0 + 1, (y + 1) * h / nh);
    for (uint64_t x = 0; x < nw; ++x) {
      const uint64_t x0 = x * w / nw, x1 = std::max(x0 + 1, (x + 1) * w / nw);
      // Colours weighted by alpha, so clear pixels do not darken the edges.
      uint64_t sum[3] = {}, alpha = 0, plain[3] = {};
      for (uint64_t sy = y0; sy < y1; ++sy)
        for (uint64_t sx = x0; sx < x1; ++sx) {
          const uint8_t* p = image.rgba.data() + (sy * w + sx) * 4;
          for (int c = 0; c < 3; ++c) {
            sum[c] += static_cast<uint64_t>(p[c]) * p[3];
            plain[c] += p[c];
          }
          alpha += p[3];
        }
      const uint64_t count = (y1 - y0) * (x1 - x0);
      uint8_t* target = out.data() + (y * nw + x) * 4;
      for (int c = 0; c < 3; ++c)
        target[c] = static_cast<uint8_t>(alpha ? (sum[c] + alpha / 2) / alpha : (plain[c] + count / 2) / count);
      target[3] = static_cast<uint8_t>((alpha + count / 2) / count);
    }
  }
  image.width = static_cast<uint32_t>(nw);
  image.height = static_cast<uint32_t>(nh);
  image.rgba.swap(out);
  return true;
}

}  // namespace platform
