/*
 * Turns small pictures into the bytes of image files by hand, so no encoder library is needed to
 * feed a decoder. Most makers take a Pixels value, read it through At and append to a byte vector
 * that they return; the DDS and 16-bit PNG makers take raw data from the caller, and the JPEG is a
 * fixed table. Headers are appended strictly in file order, through the little-endian helpers for
 * BMP, TGA and DDS and the big-endian one for PNG. Nothing is compressed, so the output is the
 * same on every run and the stored pixel values are exact, the JPEG aside.
 */
#pragma once
// Small image files built in memory for tests, one maker per format.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace testimg {

// Low byte first; bits above the sixteenth are dropped, so 0x12345 is written as 45 23.
inline void Put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
inline void Put32(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}
// High byte first, the order PNG uses for lengths, sizes and checksums: 16 becomes 00 00 00 10.
inline void Put32BE(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 3; i >= 0; --i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// Pixels as RGBA bytes, rows from the top.
struct Pixels {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // Neither coordinate is checked, so x must be below width and y below height. With width 4,
  // At(1, 2) points at byte (2 * 4 + 1) * 4 = 36.
  const uint8_t* At(uint32_t x, uint32_t y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

// A picture where every pixel differs: r = 40 x, g = 50 y, b = 200, a = 255 - 30 x.
inline Pixels Pattern(uint32_t w, uint32_t h, bool opaque = false) {
  Pixels p;
  p.width = w;
  p.height = h;
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      // The channels wrap at 256 in larger pictures: x = 7 gives red 280, stored as 24.
      p.rgba.push_back(static_cast<uint8_t>(40 * x));
      p.rgba.push_back(static_cast<uint8_t>(50 * y));
      p.rgba.push_back(200);
      p.rgba.push_back(opaque ? 255 : static_cast<uint8_t>(255 - 30 * x));
    }
  return p;
}

// The inversion on entry and on exit cancel between calls, so passing an earlier result as `crc`
// continues the checksum over the next piece of data.
inline uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    // The subtraction yields all ones when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// PNG, colour type 6 (RGBA) or 2 (RGB), with stored (uncompressed) deflate blocks.
inline std::vector<uint8_t> Png(const Pixels& p, bool alpha = true) {
  std::vector<uint8_t> raw;
  uint32_t channels = alpha ? 4 : 3;
  for (uint32_t y = 0; y < p.height; ++y) {
    // Each PNG row starts with a filter type; 0 means the bytes follow unfiltered.
    raw.push_back(0);
    for (uint32_t x = 0; x < p.width; ++x)
      for (uint32_t c = 0; c < channels; ++c) raw.push_back(p.At(x, y)[c]);
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  // The body runs at least once, so a picture without rows still gets the final block that a
  // deflate stream must end with.
  do {
    // A stored block has a 16-bit length, so longer data is split: 70000 bytes become blocks of
    // 65535 and 4465.
    size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
    // 1 marks the last block; the zero bits above it select the stored type.
    z.push_back(pos + n == raw.size() ? 1 : 0);
    Put16(z, static_cast<uint32_t>(n));
    // The length is repeated with its bits inverted, as the format demands for a stored block.
    Put16(z, static_cast<uint32_t>(~n & 0xFFFF));
    z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
    pos += n;
  } while (pos < raw.size());
  // Adler-32 over the uncompressed rows, filter bytes included. Both sums stay below 65521, so
  // each fits its half of the checksum.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  Put32BE(z, (b << 16) | a);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The length counts the data alone, while the CRC covers the type and the data; that is why both
  // are joined in `body` first.
  auto chunk = [&out](const char* type, const std::vector<uint8_t>& data) {
    Put32BE(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32BE(out, Crc32(body.data(), body.size()));
  };
  std::vector<uint8_t> ihdr;
  Put32BE(ihdr, p.width);
  Put32BE(ihdr, p.height);
  ihdr.push_back(8);
  ihdr.push_back(alpha ? 6 : 2);
  ihdr.push_back(0);
  ihdr.push_back(0);
  ihdr.push_back(0);
  chunk("IHDR", ihdr);
  chunk("IDAT", z);
  chunk("IEND", {});
  return out;
}

// BMP, 24 bits (bottom-up, rows padded to four bytes) or 32 bits.
inline std::vector<uint8_t> Bmp(const Pixels& p, uint32_t bits = 24, bool fileHeader = true) {
  // Rounds up to a multiple of four: 5 pixels at 24 bits take 15 bytes, and (15 + 3) & ~3 gives
  // 16. Rows of 32-bit pixels need no padding.
  uint32_t rowBytes = (p.width * (bits / 8) + 3) & ~3u;
  uint32_t imageBytes = rowBytes * p.height;
  std::vector<uint8_t> out;
  // Without the 14-byte file header the result starts at the 40-byte info header, as a bare DIB
  // does.
  if (fileHeader) {
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + imageBytes);
    Put32(out, 0);
    Put32(out, 54);
  }
  Put32(out, 40);
  Put32(out, p.width);
  Put32(out, p.height);
  Put16(out, 1);
  Put16(out, bits);
  Put32(out, 0);
  Put32(out, imageBytes);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  for (uint32_t row = 0; row < p.height; ++row) {
    // A positive height in the header means the bottom row is stored first, so the rows are taken
    // in reverse.
    uint32_t y = p.height - 1 - row;
    size_t start = out.size();
    for (uint32_t x = 0; x < p.width; ++x) {
      const uint8_t* c = p.At(x, y);
      out.push_back(c[2]);
      out.push_back(c[1]);
      out.push_back(c[0]);
      if (bits == 32) out.push_back(c[3]);
    }
    while (out.size() - start < rowBytes) out.push_back(0);
  }
  return out;
}

// TGA, uncompressed 32-bit true colour, top-left origin.
inline std::vector<uint8_t> Tga(const Pixels& p) {
  std::vector<uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put16(out, p.width);
  Put16(out, p.height);
  out.push_back(32);
  // Bit 5 puts the origin at the top, which matches the row order below; the low four bits declare
  // 8 alpha bits.
  out.push_back(0x28);
  for (uint32_t y = 0; y < p.height; ++y)
    for (uint32_t x = 0; x < p.width; ++x) {
      const uint8_t* c = p.At(x, y);
      out.push_back(c[2]);
      out.push_back(c[1]);
      out.push_back(c[0]);
      out.push_back(c[3]);
    }
  return out;
}

// Binary PPM (P6).
inline std::vector<uint8_t> Ppm(const Pixels& p) {
  // Exactly one whitespace byte may follow the 255, since the pixel bytes start right after it.
  std::string head = "P6\n" + std::to_string(p.width) + " " + std::to_string(p.height) + "\n255\n";
  std::vector<uint8_t> out(head.begin(), head.end());
  for (uint32_t y = 0; y < p.height; ++y)
    for (uint32_t x = 0; x < p.width; ++x)
      for (int c = 0; c < 3; ++c) out.push_back(p.At(x, y)[c]);
  return out;
}

// A DDS header: either a FourCC or an RGB layout with masks, then `data`.
inline std::vector<uint8_t> Dds(uint32_t w, uint32_t h, uint32_t fourCC, uint32_t bits, uint32_t r, uint32_t g,
                                uint32_t b, uint32_t a, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out = {'D', 'D', 'S', ' '};
  // The size leaves out the four magic bytes, so `data` begins at byte 128.
  Put32(out, 124);
  Put32(out, 0x1007);  // caps, height, width, pixel format
  Put32(out, h);
  Put32(out, w);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 1);
  for (int i = 0; i < 11; ++i) Put32(out, 0);
  Put32(out, 32);
  // A nonzero FourCC takes precedence over the masks; otherwise the layout is RGB, with the alpha
  // flag only when `a` has bits.
  uint32_t flags = fourCC ? 0x4 : (0x40 | (a ? 0x1 : 0));
  Put32(out, flags);
  Put32(out, fourCC);
  Put32(out, bits);
  Put32(out, r);
  Put32(out, g);
  Put32(out, b);
  Put32(out, a);
  Put32(out, 0x1000);
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// The first character lands in the lowest byte, so Put32 writes the text in reading order: "DXT1"
// is 0x31545844. The string needs at least four characters.
inline uint32_t FourCC(const char* s) {
  return static_cast<uint32_t>(s[0]) | (static_cast<uint32_t>(s[1]) << 8) | (static_cast<uint32_t>(s[2]) << 16) |
         (static_cast<uint32_t>(s[3]) << 24);
}

// A 16x8 JPEG, left half rgb(220, 30, 40), right half rgb(20, 40, 210).
inline std::vector<uint8_t> Jpeg() {
  static const uint8_t bytes[] = {
    0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01,
    0x00, 0x01, 0x00, 0x00, 0xFF, 0xDB, 0x00, 0x43, 0x00, 0x02, 0x01, 0x01, 0x01, 0x01, 0x01, 0x02,
    0x01, 0x01, 0x01, 0x02, 0x02, 0x02, 0x02, 0x02, 0x04, 0x03, 0x02, 0x02, 0x02, 0x02, 0x05, 0x04,
    0x04, 0x03, 0x04, 0x06, 0x05, 0x06, 0x06, 0x06, 0x05, 0x06, 0x06, 0x06, 0x07, 0x09, 0x08, 0x06,
    0x07, 0x09, 0x07, 0x06, 0x06, 0x08, 0x0B, 0x08, 0x09, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x06, 0x08,
    0x0B, 0x0C, 0x0B, 0x0A, 0x0C, 0x09, 0x0A, 0x0A, 0x0A, 0xFF, 0xDB, 0x00, 0x43, 0x01, 0x02, 0x02,
    0x02, 0x02, 0x02, 0x02, 0x05, 0x03, 0x03, 0x05, 0x0A, 0x07, 0x06, 0x07, 0x0A, 0x0A, 0x0A, 0x0A,
    0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A,
    0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A,
    0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0xFF, 0xC0,
    0x00, 0x11, 0x08, 0x00, 0x08, 0x00, 0x10, 0x03, 0x01, 0x11, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11,
    0x01, 0xFF, 0xC4, 0x00, 0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0xFF, 0xC4, 0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xC4, 0x00,
    0x15, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x09, 0x07, 0xFF, 0xC4, 0x00, 0x14, 0x11, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x01,
    0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3F, 0x00, 0x2F, 0xA2, 0x65, 0xE0, 0x73, 0x39, 0x80, 0x9D,
    0xFF, 0xD9,
  };
  return std::vector<uint8_t>(bytes, bytes + sizeof bytes);
}

// A PNG chunk: length, type, data and CRC.
inline void PngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32BE(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32BE(out, Crc32(body.data(), body.size()));
}

// PNG of 16-bit samples (big-endian, as stored), `channels` of them a pixel: 1 grey, 2 grey
// and alpha, 3 RGB, 4 RGBA. `chunks` (gAMA, sRGB, ...) go before the pixel data.
inline std::vector<uint8_t> Png16(uint32_t w, uint32_t h, uint32_t channels, const std::vector<uint16_t>& samples,
                                  const std::vector<std::pair<const char*, std::vector<uint8_t>>>& chunks = {}) {
  // Indexed by the channel count, which must be 1 to 4; entry 0 only fills the gap.
  static const uint8_t kColourType[5] = {0, 0, 4, 2, 6};
  std::vector<uint8_t> raw;
  for (uint32_t y = 0; y < h; ++y) {
    raw.push_back(0);
    for (uint32_t i = 0; i < w * channels; ++i) {
      // `samples` is row by row with channels interleaved and must hold w * h * channels values.
      const uint16_t v = samples[y * w * channels + i];
      raw.push_back(static_cast<uint8_t>(v >> 8));
      raw.push_back(static_cast<uint8_t>(v));
    }
  }
  // All rows go into a single final block, so they must not exceed 65535 bytes together. A 64x64
  // RGBA picture fits: 64 * (1 + 64 * 8) = 32832.
  std::vector<uint8_t> z = {0x78, 0x01, 1};
  Put16(z, static_cast<uint32_t>(raw.size()));
  Put16(z, static_cast<uint32_t>(~raw.size() & 0xFFFF));
  z.insert(z.end(), raw.begin(), raw.end());
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  Put32BE(z, (b << 16) | a);
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Put32BE(ihdr, w);
  Put32BE(ihdr, h);
  ihdr.insert(ihdr.end(), {16, kColourType[channels], 0, 0, 0});
  PngChunk(out, "IHDR", ihdr);
  // Colour chunks such as gAMA only count ahead of IDAT; they are written in the order given.
  for (const auto& chunk : chunks) PngChunk(out, chunk.first, chunk.second);
  PngChunk(out, "IDAT", z);
  PngChunk(out, "IEND", {});
  return out;
}

}  // namespace testimg
