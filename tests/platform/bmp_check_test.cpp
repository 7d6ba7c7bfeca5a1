// Bitmaps whose header promises more than the file holds are refused before stb_image reads
// zeros past the data; whatever stb can read is checked, whatever it cannot is named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image.h"
#include "support/image_files.h"

using namespace platform;
using testimg::Put16;
using testimg::Put32;

namespace {

// Fields of a bitmap to build. The defaults describe a valid uncompressed 2x2 image of 24 bits, so
// a test sets just what it wants to be different. The header length also picks the layout MakeBmp
// writes.
struct BmpHeader {
  uint32_t header = 40;
  int32_t width = 2;
  int32_t height = 2;
  uint16_t bits = 24;
  uint32_t compression = 0;
  uint32_t paletteEntries = 0;
  std::vector<uint32_t> masks;  // after a 40-byte header, or inside a V4/V5 one
};

// The file header, the info header, masks and palette, then `pixels` as given.
std::vector<uint8_t> MakeBmp(const BmpHeader& h, const std::vector<uint8_t>& pixels, int offsetShift = 0) {
  // The info part, with masks and palette, is built first because the file header in front of it
  // states where the pixels start, which depends on its length.
  std::vector<uint8_t> info;
  Put32(info, h.header);
  // The 12-byte header stores width and height in 16 bits and has no compression field, so
  // compression and masks are ignored for it.
  if (h.header == 12) {
    Put16(info, static_cast<uint32_t>(h.width));
    Put16(info, static_cast<uint32_t>(h.height));
    Put16(info, 1);
    Put16(info, h.bits);
  } else {
    Put32(info, static_cast<uint32_t>(h.width));
    Put32(info, static_cast<uint32_t>(h.height));
    Put16(info, 1);
    Put16(info, h.bits);
    Put32(info, h.compression);
    // These five fields bring the header to 40 bytes. One of them is the number of palette
    // colours, where 0 stands for the full count of the depth, such as 256 for 8 bits.
    for (int i = 0; i < 5; ++i) Put32(info, 0);
    // Headers of 108 bytes and more keep four masks inside themselves, right after the first 40
    // bytes; masks not given are written as 0.
    if (h.header >= 108)
      for (size_t i = 0; i < 4; ++i) Put32(info, i < h.masks.size() ? h.masks[i] : 0);
    // Fills the rest of a long header with zeros, and also cuts a short one: a header of 20 bytes
    // loses the second half of what was written.
    info.resize(h.header, 0);
    // Only a 40-byte header has its masks behind it, where they push the pixels back by 4 bytes
    // each.
    if (h.header == 40)
      for (uint32_t m : h.masks) Put32(info, m);
  }
  for (uint32_t i = 0; i < h.paletteEntries; ++i) {
    // An even ramp from black to white: two entries give 0 and 255, sixteen go up by 17. The inner
    // condition avoids dividing by zero for a single entry.
    uint8_t grey = static_cast<uint8_t>(i * 255 / (h.paletteEntries > 1 ? h.paletteEntries - 1 : 1));
    info.insert(info.end(), {grey, grey, grey});
    // Palette entries have a fourth, unused byte except after the 12-byte header, where they are
    // three bytes long.
    if (h.header != 12) info.push_back(0);
  }
  std::vector<uint8_t> out = {'B', 'M'};
  // The shift alters the stated start and not the bytes themselves. With a 40-byte header the
  // start is 14 + 40 = 54, and a shift of -10 states 44, inside the header.
  const uint32_t offset = static_cast<uint32_t>(14 + info.size() + offsetShift);
  Put32(out, static_cast<uint32_t>(14 + info.size() + pixels.size()));
  Put32(out, 0);
  Put32(out, offset);
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t n) {
  // Works on its own copy, so the headers still promise the full length. n must not exceed the
  // size, since the subtraction is unsigned.
  bytes.resize(bytes.size() - n);
  return bytes;
}

// 2x2, 24 bits: rows of 6 bytes padded to 8, bottom row first.
const std::vector<uint8_t> kPixels24 = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
// 2x2, 16 bits as 5-6-5.
const std::vector<uint8_t> kPixels565 = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF};

// Takes a plain function pointer, which a lambda without captures converts to. Each call starts
// from the defaults, so no change leaks from one case into another.
BmpHeader With(void (*change)(BmpHeader&)) {
  BmpHeader h;
  change(h);
  return h;
}

}  // namespace

TEST(BmpCheck, AThirtyNineByteFileClaimingAQuarterGigabyteIsRefusedAtOnce) {
  // 4099 x 16234 pixels, 24 bits, compression 0x80000000 (stb reads it as -2^31 and lets it
  // through), the info header cut off after its first 25 bytes and the pixels said to start
  // at the end of the file, where stb finds itself after reading the header's zeros.
  std::vector<uint8_t> bytes = {'B', 'M'};
  Put32(bytes, 39);
  Put32(bytes, 0);
  Put32(bytes, 39);
  // The info header claims 40 bytes from byte 14 and so needs 54, but the file ends at 39. The
  // size itself would pass, as 16234 is below the height refused as too large in a later test. At
  // four bytes a pixel the output would take about 266 million bytes.
  Put32(bytes, 40);
  Put32(bytes, 4099);
  Put32(bytes, 16234);
  Put16(bytes, 1);
  Put16(bytes, 24);
  Put32(bytes, 0x80000000u);
  bytes.resize(39, 0);
  ASSERT_EQ(bytes.size(), 39u);
  DecodedImage image;
  std::string error;
  EXPECT_FALSE(DecodeImage(bytes.data(), bytes.size(), image, &error));
  EXPECT_EQ(error, "BMP: truncated header");
  // No pixel buffer may remain after a refusal.
  EXPECT_TRUE(image.rgba.empty());
}

TEST(BmpCheck, EveryCompressionStbReadsIsCheckedAgainstTheDataLength) {
  const BmpHeader plain;
  // With the top bit set the value is negative as a signed number. Such files are decoded as
  // uncompressed, so they need the same length check as compression 0; 0xFFFFFFFF covers the other
  // end of that range.
  const BmpHeader negative = With([](BmpHeader& h) { h.compression = 0x80000000u; });
  const BmpHeader allOnes = With([](BmpHeader& h) { h.compression = 0xFFFFFFFFu; });
  // Three masks follow the 40-byte header, so the pixels start at 14 + 40 + 12 = 66. Without
  // pixels, a cut of 4 bytes leaves 62 and removes the last mask, which is a header error and not
  // a data error.
  const BmpHeader bitfields = With([](BmpHeader& h) {
    h.bits = 16;
    h.compression = 3;
    h.masks = {0xF800, 0x07E0, 0x001F};
  });
  // Here the masks lie inside the 124-byte header, so nothing stands between it and the pixels at
  // byte 138.
  const BmpHeader v5Negative = With([](BmpHeader& h) {
    h.header = 124;
    h.bits = 16;
    h.compression = 0x80000000u;
    h.masks = {0xF800, 0x07E0, 0x001F, 0};
  });
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error;  // null: decodes
  } cases[] = {
      {"uncompressed", MakeBmp(plain, kPixels24), nullptr},
      {"uncompressed, a byte short", Cut(MakeBmp(plain, kPixels24), 1), "BMP: truncated data"},
      {"compression 0x80000000, read as uncompressed", MakeBmp(negative, kPixels24), nullptr},
      {"compression 0x80000000, a byte short", Cut(MakeBmp(negative, kPixels24), 1), "BMP: truncated data"},
      {"compression 0xFFFFFFFF, a row short", Cut(MakeBmp(allOnes, kPixels24), 8), "BMP: truncated data"},
      {"bit fields", MakeBmp(bitfields, kPixels565), nullptr},
      {"bit fields, a byte short", Cut(MakeBmp(bitfields, kPixels565), 1), "BMP: truncated data"},
      {"bit fields, the masks cut off", Cut(MakeBmp(bitfields, {}), 4), "BMP: truncated header"},
      {"V5 header, compression 0x80000000, masks of its own", MakeBmp(v5Negative, kPixels565), nullptr},
      {"V5 header, compression 0x80000000, a byte short", Cut(MakeBmp(v5Negative, kPixels565), 1),
       "BMP: truncated data"},
  };
  // The 24-bit image needs two rows of 8 bytes, padding included. Cutting one byte takes only
  // padding from the last row, and the file must still count as truncated.
  for (const auto& c : cases) {
    DecodedImage image;
    std::string error;
    const bool ok = DecodeImage(c.bytes.data(), c.bytes.size(), image, &error);
    if (!c.error) {
      ASSERT_TRUE(ok) << c.name << ": " << error;
      // Four pixels of four bytes, red first. The checked pixel comes from the second stored row,
      // as rows run from the bottom up: the bytes 255, 0, 0 in blue-green-red order, or 0x001F in
      // 5-6-5.
      ASSERT_EQ(image.rgba.size(), 16u) << c.name;
      // The top-left pixel: blue in the 24-bit files, pure blue in the 5-6-5 ones too.
      EXPECT_EQ(image.rgba[0], 0) << c.name;
      EXPECT_EQ(image.rgba[2], 255) << c.name;
      EXPECT_EQ(image.rgba[3], 255) << c.name;
    } else {
      EXPECT_FALSE(ok) << c.name;
      EXPECT_EQ(error, c.error) << c.name;
    }
  }
}

TEST(BmpCheck, HeadersStbWouldMisreadAreNamed) {
  // Each case has one defect and names the exact message, which also fixes the order of the
  // checks. The cases with a bad size or 0 bits and no pixels at all must report that defect, not
  // truncated data. The 8-bit case states its pixels at byte 54, directly after the header, which
  // leaves no bytes for a palette.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error;
  } cases[] = {
      {"run-length 8 bits", MakeBmp(With([](BmpHeader& h) { h.compression = 1; }), kPixels24),
       "BMP: unsupported compression"},
      {"run-length 4 bits", MakeBmp(With([](BmpHeader& h) { h.compression = 2; }), kPixels24),
       "BMP: unsupported compression"},
      {"embedded JPEG", MakeBmp(With([](BmpHeader& h) { h.compression = 4; }), kPixels24),
       "BMP: unsupported compression"},
      {"compression 0x7FFFFFFF", MakeBmp(With([](BmpHeader& h) { h.compression = 0x7FFFFFFFu; }), kPixels24),
       "BMP: unsupported compression"},
      {"bit fields on 24 bits", MakeBmp(With([](BmpHeader& h) { h.compression = 3; }), kPixels24),
       "BMP: unsupported compression"},
      {"2 bits a pixel", MakeBmp(With([](BmpHeader& h) { h.bits = 2; }), kPixels24), "BMP: unsupported depth"},
      {"0 bits a pixel", MakeBmp(With([](BmpHeader& h) { h.bits = 0; }), {}), "BMP: unsupported depth"},
      {"17 bits a pixel", MakeBmp(With([](BmpHeader& h) { h.bits = 17; }), kPixels24), "BMP: unsupported depth"},
      {"zero width", MakeBmp(With([](BmpHeader& h) { h.width = 0; }), {}), "BMP: bad size"},
      {"negative width", MakeBmp(With([](BmpHeader& h) { h.width = -2; }), kPixels24), "BMP: bad size"},
      {"height past the limit", MakeBmp(With([](BmpHeader& h) { h.height = 16385; }), {}), "BMP: bad size"},
      {"header of 20 bytes", MakeBmp(With([](BmpHeader& h) { h.header = 20; }), kPixels24),
       "BMP: unsupported header"},
      {"pixels said to start inside the header", MakeBmp(BmpHeader(), kPixels24, -10), "BMP: damaged header"},
      {"8 bits with no room for a palette", MakeBmp(With([](BmpHeader& h) { h.bits = 8; }), kPixels24),
       "BMP: damaged header"},
      {"only the file header", std::vector<uint8_t>{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0},
       "BMP: truncated header"},
  };
  for (const auto& c : cases) {
    DecodedImage image;
    std::string error;
    // Both the refusal and its text are compared, since a file turned down for another reason
    // would hide a check that no longer works.
    EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), image, &error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(BmpCheck, PalettedBitmapsOfEveryDepthStillDecode) {
  const struct {
    uint32_t header;
    uint16_t bits;
    // The palettes are full for their depth, 2, 16 or 256 entries, which matches the colour count
    // of 0 that MakeBmp writes.
    uint32_t entries;
    std::vector<uint8_t> pixels;  // 2x2, rows padded to four bytes
  } cases[] = {
      {40, 1, 2, {0x40, 0, 0, 0, 0x80, 0, 0, 0}},
      {40, 4, 16, {0x0F, 0, 0, 0, 0xF0, 0, 0, 0}},
      {40, 8, 256, {0, 255, 0, 0, 255, 0, 0, 0}},
      {124, 8, 256, {0, 255, 0, 0, 255, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // The indexes pick the first and last palette entry. At 1 bit, 0x40 starts with the bits 0 and
    // 1, black then white; at 4 bits, 0x0F holds the indexes 0 and 15, the same pair.
    BmpHeader h;
    h.header = c.header;
    h.bits = c.bits;
    h.paletteEntries = c.entries;
    std::vector<uint8_t> bytes = MakeBmp(h, c.pixels);
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), image, &error)) << c.bits << ": " << error;
    // Top row (stored last): white then black; bottom row: black then white.
    const uint8_t expect[4] = {255, 0, 0, 255};
    // One channel a pixel is enough because the palette is grey. It shows both the order of the
    // pixels within a byte and that of the rows.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(image.rgba[i * 4], expect[i]) << c.bits << " pixel " << i;
    // The byte removed is padding at the end of the top row, so the length check has to count
    // padded rows at these depths too.
    std::vector<uint8_t> cut = Cut(bytes, 1);
    EXPECT_FALSE(DecodeImage(cut.data(), cut.size(), image, &error)) << c.bits;
    EXPECT_EQ(error, "BMP: truncated data");
  }
}
