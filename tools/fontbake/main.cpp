// fontbake: bakes one size of a TrueType font into a 256-glyph bitmap font, a .tga page and a
// .ftb metrics file.
//
//   fontbake <font file> <pixel size> <output path without extension>
//
// Byte b of a text shows the glyph of its Windows-1252 character. The page is 32-bit, white,
// with the glyph's coverage in alpha; glyphs sit kGap pixels apart (and from the page edges)
// so that linear filtering never blends in a neighbour.
//
// Vertical placement: the pen's y is the baseline. The file stores each glyph's y offset as the
// number of pixels from the baseline up to the glyph's top row (FreeType's bitmap_top); the
// reader negates it, so the glyph is drawn from pen y - stored offset down to
// pen y - stored offset + height, and a glyph that rests on the baseline ends exactly at pen y.
// Horizontal: x offset = pen to the glyph's left column, advance = pen movement after the
// glyph, kerning [previous][current] = whole pixels added before the current glyph.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "tools/fontbake/ftb.h"

namespace {

constexpr int kGap = 2;
constexpr int kMaxMetric = 127;

struct Glyph {
  FT_UInt index = 0;
  int width = 0, height = 0, left = 0, top = 0, advance = 0;
  std::vector<uint8_t> coverage;  // width x height, rows top first
  int x = 0, y = 0;               // place on the page
};

// No glyph for the control characters and the bytes the code page leaves undefined.
bool IsControl(uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

int RoundPixels(long v26_6) { return static_cast<int>(v26_6 >= 0 ? (v26_6 + 32) >> 6 : -((-v26_6 + 32) >> 6)); }

int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Shelf packing in rows from the top left, tallest glyphs first. Returns the used height.
int Pack(std::vector<Glyph>& glyphs, const std::vector<int>& order, int pageWidth) {
  int x = kGap, y = kGap, rowHeight = 0;
  for (int g : order) {
    Glyph& gl = glyphs[g];
    if (gl.width == 0) continue;
    if (gl.width + 2 * kGap > pageWidth) return -1;
    if (x + gl.width + kGap > pageWidth) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    gl.x = x;
    gl.y = y;
    x += gl.width + kGap;
    rowHeight = std::max(rowHeight, gl.height);
  }
  return y + rowHeight + kGap;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fclose(f) == 0) && ok;
  if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(tmp.c_str());
  return ok;
}

// Uncompressed true-colour TGA, 8 bits of alpha, top-left origin (rows stored top first, so
// readers that ignore the origin bit see it the right way up too).
std::vector<uint8_t> MakeTga(const std::vector<uint8_t>& alpha, int width, int height) {
  std::vector<uint8_t> out(18, 0);
  out[2] = 2;
  out[12] = static_cast<uint8_t>(width & 0xFF);
  out[13] = static_cast<uint8_t>(width >> 8);
  out[14] = static_cast<uint8_t>(height & 0xFF);
  out[15] = static_cast<uint8_t>(height >> 8);
  out[16] = 32;
  out[17] = 0x28;
  out.reserve(18 + static_cast<size_t>(width) * height * 4);
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      uint8_t a = alpha[static_cast<size_t>(row) * width + col];
      out.insert(out.end(), {0xFF, 0xFF, 0xFF, a});
    }
  }
  return out;
}

int Fail(const char* what) {
  std::fprintf(stderr, "fontbake: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fontbake <font file> <pixel size> <output path without extension>\n");
    return 2;
  }
  const std::string fontFile = argv[1];
  const int pixelSize = std::atoi(argv[2]);
  const std::string outBase = argv[3];
  if (pixelSize < 1 || pixelSize > kMaxMetric) return Fail("the pixel size must be 1..127");

  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) return Fail("FreeType did not start");
  FT_Face face;
  if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
    std::fprintf(stderr, "fontbake: cannot open %s\n", fontFile.c_str());
    return 1;
  }
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return Fail("the font has no such size");

  std::vector<Glyph> glyphs(256);
  for (int b = 0; b < 256; ++b) {
    uint32_t cp = platform::Cp1252ToCodePoint(static_cast<uint8_t>(b));
    if (IsControl(cp)) continue;
    FT_UInt index = FT_Get_Char_Index(face, cp);
    if (index == 0) continue;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
      std::fprintf(stderr, "fontbake: glyph 0x%02X (U+%04X) does not render\n", b, cp);
      return 1;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    Glyph& g = glyphs[b];
    g.index = index;
    g.advance = RoundPixels(slot->advance.x);
    if (bm.width > 0 && bm.rows > 0) {
      if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return Fail("unexpected bitmap format");
      g.width = static_cast<int>(bm.width);
      g.height = static_cast<int>(bm.rows);
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.coverage.resize(static_cast<size_t>(g.width) * g.height);
      for (int row = 0; row < g.height; ++row) {
        const uint8_t* src = bm.buffer + static_cast<long>(row) * bm.pitch;
        std::copy(src, src + g.width, g.coverage.begin() + static_cast<long>(row) * g.width);
      }
    }
    const int values[] = {g.width, g.height, g.advance};
    const int offsets[] = {g.left, g.top};
    bool fits = true;
    for (int v : values) fits = fits && v >= 0 && v <= kMaxMetric;
    for (int v : offsets) fits = fits && v >= -128 && v <= kMaxMetric;
    if (!fits) {
      std::fprintf(stderr, "fontbake: glyph 0x%02X (U+%04X) is larger than the file's 127 px\n", b, cp);
      return 1;
    }
  }
  const int lineHeight = RoundPixels(face->size->metrics.height);
  if (lineHeight < 1 || lineHeight > kMaxMetric) return Fail("the line height is larger than the file's 127 px");

  std::vector<int> order(256);
  for (int i = 0; i < 256; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&glyphs](int a, int b) {
    if (glyphs[a].height != glyphs[b].height) return glyphs[a].height > glyphs[b].height;
    return glyphs[a].width > glyphs[b].width;
  });
  int pageWidth = 64, pageHeight = 0;
  for (;; pageWidth *= 2) {
    if (pageWidth > 4096) return Fail("the glyphs do not fit a page");
    int used = Pack(glyphs, order, pageWidth);
    if (used < 0) continue;
    pageHeight = NextPowerOfTwo(used);
    if (pageHeight <= pageWidth) break;
  }

  std::vector<uint8_t> page(static_cast<size_t>(pageWidth) * pageHeight, 0);
  static fontbake::FtbMetrics m;
  for (int b = 0; b < 256; ++b) {
    const Glyph& g = glyphs[b];
    m.advance[b] = static_cast<int8_t>(g.advance);
    if (g.width == 0) continue;
    for (int row = 0; row < g.height; ++row) {
      std::copy(g.coverage.begin() + static_cast<long>(row) * g.width,
                g.coverage.begin() + static_cast<long>(row + 1) * g.width,
                page.begin() + static_cast<long>(g.y + row) * pageWidth + g.x);
    }
    const float l = static_cast<float>(g.x) / pageWidth, r = static_cast<float>(g.x + g.width) / pageWidth;
    const float t = static_cast<float>(g.y) / pageHeight, btm = static_cast<float>(g.y + g.height) / pageHeight;
    const float uv[8] = {l, t, r, t, r, btm, l, btm};
    std::copy(uv, uv + 8, m.uv[b]);
    m.width[b] = static_cast<int8_t>(g.width);
    m.height[b] = static_cast<int8_t>(g.height);
    m.yOffset[b] = static_cast<int8_t>(g.top);
    m.xOffset[b] = static_cast<int8_t>(g.left);
  }
  m.lineHeight = static_cast<int8_t>(lineHeight);
  if (FT_HAS_KERNING(face)) {
    for (int a = 0; a < 256; ++a) {
      if (glyphs[a].index == 0) continue;
      for (int b = 0; b < 256; ++b) {
        if (glyphs[b].index == 0) continue;
        FT_Vector delta;
        // Unfitted, then rounded: FreeType's fitted mode damps kerning below 25 ppem, which
        // loses the pixel that pairs such as "AV" need at the small sizes.
        if (FT_Get_Kerning(face, glyphs[a].index, glyphs[b].index, FT_KERNING_UNFITTED, &delta) == 0)
          m.kerning[a][b] = fontbake::ClampToI8(RoundPixels(delta.x));
      }
    }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  if (!WriteFile(outBase + ".tga", MakeTga(page, pageWidth, pageHeight)) ||
      !WriteFile(outBase + ".ftb", fontbake::SerializeFtb(m))) {
    std::fprintf(stderr, "fontbake: cannot write %s.tga / .ftb\n", outBase.c_str());
    return 1;
  }
  return 0;
}
