// The fonts the game loads at start-up, read back from build/game/Data/Fonts/ with a reader of
// its own: the metrics file, the page, and how the two agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads each baked font's metrics file and page image into a BakedFont and checks that the two
// describe the same glyphs. Load does the parsing; the FontFileBaked fixture calls it before each
// test with the font name given as parameter, and PageRect and AlphaAt translate between the
// metrics and the page. The last test loads all five fonts together to compare their sizes. A file
// that cannot be opened reads as no bytes, and so fails Load's size checks with a message.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Rect {
  int x, y, w, h;
};

struct BakedFont {
  size_t fileSize = 0;
  // Four corners as u, v pairs, in the order top left, top right, bottom right, bottom left.
  float uv[256][8] = {};
  int width[256] = {}, height[256] = {}, top[256] = {}, left[256] = {}, advance[256] = {};
  int lineHeight = 0;
  std::vector<int> kerning;  // [previous * 256 + current]
  int pageWidth = 0, pageHeight = 0;
  std::vector<uint8_t> alpha;  // page, rows top first
  bool pageWhite = true;

  // The previous character selects the row: 'A' then 'V' is 65 * 256 + 86 = 16726. Unsigned
  // parameters keep bytes above 127 from giving a negative index.
  int Kern(unsigned char a, unsigned char b) const { return kerning[a * 256 + b]; }
  // A glyph with top 10 and height 13 gives -3, so it reaches 3 pixels below the baseline.
  int Bottom(unsigned char c) const { return top[c] - height[c]; }  // above the baseline
};

// Loads <name>.ftb and <name>.tga; a failure message when they cannot be read.
std::string Load(const std::string& name, BakedFont& f) {
  const std::string base = std::string(PELLORY_GAME_DIR) + "/Data/Fonts/" + name;
  const std::vector<uint8_t> ftb = ReadAll(base + ".ftb");
  f.fileSize = ftb.size();
  // The size is the sum of the parts read below: 256 * 8 floats are 8192 bytes, five tables of 256
  // bytes bring it to 9472, the line height takes one, and 65536 kerning bytes follow.
  if (ftb.size() != 75009) return name + ".ftb has " + std::to_string(ftb.size()) + " bytes";
  std::memcpy(f.uv, ftb.data(), sizeof f.uv);
  // Metrics are signed bytes, so 0xFD is -3. Left offsets, tops and kerning can be negative.
  auto i8 = [&ftb](size_t at) { return static_cast<int>(static_cast<int8_t>(ftb[at])); };
  for (int g = 0; g < 256; ++g) {
    f.width[g] = i8(8192 + g);
    f.height[g] = i8(8448 + g);
    f.top[g] = i8(8704 + g);
    f.left[g] = i8(8960 + g);
    f.advance[g] = i8(9216 + g);
  }
  f.lineHeight = i8(9472);
  f.kerning.resize(65536);
  for (int k = 0; k < 65536; ++k) f.kerning[k] = i8(9473 + k);

  const std::vector<uint8_t> tga = ReadAll(base + ".tga");
  if (tga.size() < 18) return name + ".tga is missing";
  // With no identification field and no colour map, the pixels begin right after the 18-byte
  // header, which the offsets below assume.
  if (tga[2] != 2 || tga[16] != 32 || (tga[17] & 0x0F) != 8 || tga[0] != 0 || tga[1] != 0)
    return name + ".tga is not an uncompressed 32-bit image with alpha";
  // TGA stores its sizes with the low byte first.
  f.pageWidth = tga[12] | tga[13] << 8;
  f.pageHeight = tga[14] | tga[15] << 8;
  const size_t pixels = static_cast<size_t>(f.pageWidth) * f.pageHeight;
  if (tga.size() < 18 + pixels * 4) return name + ".tga is truncated";
  const bool topFirst = (tga[17] & 0x20) != 0;
  f.alpha.resize(pixels);
  for (int row = 0; row < f.pageHeight; ++row) {
    // Without the top-first flag the file starts with the bottom row, so row 0 of the page is read
    // from the last stored row. The alpha table is top first either way.
    const int stored = topFirst ? row : f.pageHeight - 1 - row;
    for (int col = 0; col < f.pageWidth; ++col) {
      const uint8_t* p = &tga[18 + (static_cast<size_t>(stored) * f.pageWidth + col) * 4];
      // Once one pixel is not white, the flag stays false. Transparent pixels must be white too.
      f.pageWhite = f.pageWhite && p[0] == 255 && p[1] == 255 && p[2] == 255;
      f.alpha[static_cast<size_t>(row) * f.pageWidth + col] = p[3];
    }
  }
  return std::string();
}

class FontFileBaked : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const std::string error = Load(GetParam(), font);
    // A failed assertion in SetUp keeps the test body from running on a font that is only partly
    // filled.
    ASSERT_TRUE(error.empty()) << error;
  }
  // The glyph's page rectangle from its texture coordinates; false when they are not whole
  // pixels or not the corners of one rectangle.
  bool PageRect(int g, Rect& r) const {
    const float* uv = font.uv[g];
    const float l = uv[0] * font.pageWidth, t = uv[1] * font.pageHeight;
    const float rr = uv[4] * font.pageWidth, b = uv[5] * font.pageHeight;
    // Multiplying a stored fraction by the page size can miss the whole number slightly, hence the
    // small tolerance.
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    if (!whole(l) || !whole(t) || !whole(rr) || !whole(b)) return false;
    // Compared exactly, because corners on the same edge should hold the identical float. When
    // this returns false, r is left unchanged.
    if (uv[2] != uv[4] || uv[3] != uv[1] || uv[6] != uv[0] || uv[7] != uv[5]) return false;
    r = {static_cast<int>(std::lround(l)), static_cast<int>(std::lround(t)),
         static_cast<int>(std::lround(rr - l)), static_cast<int>(std::lround(b - t))};
    return true;
  }
  uint8_t AlphaAt(int x, int y) const {
    // Outside the page counts as transparent, so a look at a glyph's surroundings needs no bounds
    // check of its own.
    if (x < 0 || y < 0 || x >= font.pageWidth || y >= font.pageHeight) return 0;
    return font.alpha[static_cast<size_t>(y) * font.pageWidth + x];
  }
  BakedFont font;
};

TEST_P(FontFileBaked, FileSizesAndPage) {
  EXPECT_EQ(font.fileSize, 75009u);
  EXPECT_TRUE(font.pageWhite) << "the page colour is white; coverage is in alpha";
  EXPECT_GT(font.lineHeight, 0);
  EXPECT_LE(font.lineHeight, 127);
}

// Every visible glyph owns a rectangle on the page that matches its size, lies inside the
// page, holds its pixels, and keeps at least two transparent pixels to any neighbour.
TEST_P(FontFileBaked, GlyphRectanglesArePackedApart) {
  std::vector<Rect> rects;
  std::vector<uint8_t> covered(font.alpha.size(), 0);
  for (int g = 0; g < 256; ++g) {
    // Glyphs without width draw nothing, so their texture coordinates are not examined.
    if (font.width[g] == 0) continue;
    Rect r;
    ASSERT_TRUE(PageRect(g, r)) << "glyph " << g;
    EXPECT_EQ(r.w, font.width[g]) << "glyph " << g;
    EXPECT_EQ(r.h, font.height[g]) << "glyph " << g;
    ASSERT_TRUE(r.x >= 1 && r.y >= 1 && r.x + r.w + 1 <= font.pageWidth && r.y + r.h + 1 <= font.pageHeight)
        << "glyph " << g << " at " << r.x << "," << r.y;
    int ink = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        ink += AlphaAt(x, y) != 0;
        covered[static_cast<size_t>(y) * font.pageWidth + x] = 1;
      }
    EXPECT_GT(ink, 0) << "glyph " << g << " is empty on the page";
    // Runs one pixel past both sides, so the rows above and below include the corners; the next
    // loop then needs only the left and right columns.
    for (int x = r.x - 1; x <= r.x + r.w; ++x)
      EXPECT_TRUE(AlphaAt(x, r.y - 1) == 0 && AlphaAt(x, r.y + r.h) == 0) << "glyph " << g << " bleeds";
    for (int y = r.y; y < r.y + r.h; ++y)
      EXPECT_TRUE(AlphaAt(r.x - 1, y) == 0 && AlphaAt(r.x + r.w, y) == 0) << "glyph " << g << " bleeds";
    rects.push_back(r);
  }
  for (size_t a = 0; a < rects.size(); ++a)
    for (size_t b = a + 1; b < rects.size(); ++b) {
      const Rect& p = rects[a];
      const Rect& q = rects[b];
      // A gap on one axis is enough. A rectangle at x = 1 with width 10 fills columns 1 to 10, so
      // a neighbour to its right must start at 13 or later, leaving 11 and 12 free.
      const bool apart = p.x + p.w + 2 <= q.x || q.x + q.w + 2 <= p.x || p.y + p.h + 2 <= q.y || q.y + q.h + 2 <= p.y;
      ASSERT_TRUE(apart) << "rectangles " << a << " and " << b << " are closer than 2 px";
    }
  // The checks so far looked only in and right around the glyphs; this finds drawn pixels
  // elsewhere that belong to none of them.
  for (size_t i = 0; i < covered.size(); ++i)
    ASSERT_TRUE(covered[i] || font.alpha[i] == 0) << "stray pixel at " << i % font.pageWidth << ","
                                                  << i / font.pageWidth;
}

TEST_P(FontFileBaked, BytesMapThroughWindows1252) {
  for (int c = 0; c < 0x20; ++c) {
    EXPECT_EQ(font.width[c], 0) << c;
    EXPECT_EQ(font.advance[c], 0) << c;
  }
  for (int c : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(font.advance[c], 0) << "undefined byte " << c;
  // A space moves the pen but draws nothing.
  EXPECT_EQ(font.width[' '], 0);
  EXPECT_GT(font.advance[' '], 0);
  for (const char* set : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "0123456789!?.,:;%&()"})
    for (const char* p = set; *p; ++p) {
      // The cast keeps the table index from going negative where char is signed.
      EXPECT_GT(font.width[static_cast<unsigned char>(*p)], 0) << *p;
      EXPECT_GT(font.advance[static_cast<unsigned char>(*p)], 0) << *p;
    }
  // An accented letter has its base letter's width and pen but reaches higher.
  const struct {
    int accented;
    char base;
  } letters[] = {{0xE9, 'e'}, {0xC9, 'E'}, {0xFC, 'u'}, {0xDC, 'U'}, {0x9F, 'Y'}, {0x8A, 'S'}};
  for (const auto& l : letters) {
    const unsigned char b = static_cast<unsigned char>(l.base);
    EXPECT_EQ(font.advance[l.accented], font.advance[b]) << l.accented;
    // With the same bottom and a higher top, the accent is added above the letter without shifting
    // it off its baseline.
    EXPECT_EQ(font.Bottom(l.accented), font.Bottom(b)) << l.accented;
    EXPECT_GT(font.top[l.accented], font.top[b]) << l.accented;
  }
  // Where Latin-1 has control codes, the code page has the euro sign and the dashes.
  for (int c : {0x80, 0x96, 0x97}) EXPECT_GT(font.width[c], 0) << c;
}

// The pen's y is the baseline: flat-bottomed glyphs end on it, descenders go below it.
TEST_P(FontFileBaked, BaselineConvention) {
  // A bottom of 0 means that the glyph's top and height are equal.
  for (char c : {'H', 'x', 'E', '1', 'z'}) EXPECT_EQ(font.Bottom(static_cast<unsigned char>(c)), 0) << c;
  for (char c : {'g', 'p', 'y', 'q'}) EXPECT_LT(font.Bottom(static_cast<unsigned char>(c)), 0) << c;
  EXPECT_GT(font.top['H'], font.top['x']);
  EXPECT_LE(font.top['H'], font.lineHeight);
}

TEST_P(FontFileBaked, KerningComesFromTheFont) {
  // Both sides are tested: pairs that must move closer, and pairs that must stay as they are, so a
  // table of one constant value cannot pass.
  EXPECT_LT(font.Kern('A', 'V'), 0);
  EXPECT_LT(font.Kern('T', 'o'), 0);
  EXPECT_EQ(font.Kern('o', 'o'), 0);
  EXPECT_EQ(font.Kern('H', 'H'), 0);
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) {
      const int k = font.Kern(static_cast<unsigned char>(a), static_cast<unsigned char>(b));
      // A byte that does not move the pen must not move it through kerning either.
      if (font.advance[a] == 0 || font.advance[b] == 0) {
        ASSERT_EQ(k, 0) << a << "," << b;
      }
      ASSERT_LT(std::abs(k), font.lineHeight) << a << "," << b;
    }
}

// The names are file names without their extension, and each one runs through every TEST_P above.
INSTANTIATE_TEST_SUITE_P(StartUpFonts, FontFileBaked,
                         ::testing::Values("def14", "small", "LittleText", "BigText", "Numbers"));

TEST(FontFileBakedSet, SizesAndScoreDigits) {
  BakedFont small, little, def, big, numbers;
  ASSERT_EQ(Load("small", small), "");
  ASSERT_EQ(Load("LittleText", little), "");
  ASSERT_EQ(Load("def14", def), "");
  ASSERT_EQ(Load("BigText", big), "");
  ASSERT_EQ(Load("Numbers", numbers), "");
  // The three smaller fonts may share a line height, but BigText and Numbers must each be larger
  // than the one before.
  EXPECT_LE(small.lineHeight, little.lineHeight);
  EXPECT_LE(little.lineHeight, def.lineHeight);
  EXPECT_LT(def.lineHeight, big.lineHeight);
  EXPECT_LT(big.lineHeight, numbers.lineHeight);
  // Scores keep their width while they count: every digit has the same advance.
  for (char d = '1'; d <= '9'; ++d) EXPECT_EQ(numbers.advance[static_cast<unsigned char>(d)], numbers.advance['0']) << d;
}

}  // namespace
