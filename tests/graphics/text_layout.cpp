// Font metrics files, text widths and boxes, and the glyph quads that cText lays out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/files.h"
#include "graphics/font.h"
#include "support/sandbox.h"
#include "support/services.h"
#include "tools/fontbake/ftb.h"

namespace {

// A tiny font: 'A' and 'V' with a kerned pair, 'g' with a descender, a space, and glyph 233.
fontbake::FtbMetrics& TestMetrics() {
  static fontbake::FtbMetrics m;
  static bool made = false;
  if (made) return m;
  made = true;
  auto glyph = [](int c, int w, int h, int top, int x, int adv) {
    m.width[c] = static_cast<int8_t>(w);
    m.height[c] = static_cast<int8_t>(h);
    m.yOffset[c] = static_cast<int8_t>(top);
    m.xOffset[c] = static_cast<int8_t>(x);
    m.advance[c] = static_cast<int8_t>(adv);
    for (int k = 0; k < 8; ++k) m.uv[c][k] = static_cast<float>(c) + k * 0.125f;
  };
  glyph('A', 8, 10, 10, 1, 10);
  glyph('V', 9, 10, 10, 0, 10);
  glyph('g', 7, 12, 8, 2, 9);
  glyph(' ', 0, 0, 0, 0, 4);
  glyph(233, 6, 12, 12, 1, 8);
  m.lineHeight = 16;
  m.kerning['A']['V'] = -2;
  m.kerning['V']['A'] = -3;
  m.kerning[255][255] = -5;
  return m;
}

cFont& TestFont() {
  static cFont* font = [] {
    auto* f = new cFont;
    const std::vector<uint8_t> bytes = fontbake::SerializeFtb(TestMetrics());
    f->SetMetrics(bytes.data(), bytes.size());
    return f;
  }();
  return *font;
}

struct Quad {
  float x, y, w, h;
  uint32_t color;
};

Quad QuadAt(const cText& text, int i) {
  const cVertex* v = text.GetVertices() + i * 4;
  return Quad{v[0].x, v[0].y, v[1].x - v[0].x, v[3].y - v[0].y, v[0].color};
}

TEST(TextFont, MetricsFromTheFileBytes) {
  cFont& f = TestFont();
  EXPECT_EQ(f.glyphSize['A'].x, 8.0f);
  EXPECT_EQ(f.glyphSize['A'].y, 10.0f);
  EXPECT_EQ(f.glyphOffset['A'].x, 1.0f);
  EXPECT_EQ(f.glyphOffset['A'].y, -10.0f);  // stored upwards, kept downwards
  EXPECT_EQ(f.advance['V'], 10.0f);
  EXPECT_EQ(f.lineHeight, 16.0f);
  EXPECT_EQ(f.Kerning('A', 'V'), -2.0f);
  EXPECT_EQ(f.Kerning(255, 255), -5.0f);
  EXPECT_FLOAT_EQ(f.uv[233].corner[3].v, 233.875f);
}

class TextFontFile : public ::testing::Test {
 protected:
  void SetUp() override { StartServices(test::Options(kServiceFiles)); }
  void TearDown() override { StopServices(); }
  static void Write(const std::string& name, const std::vector<uint8_t>& bytes) { test::WriteFile(name, bytes); }
  test::Sandbox sandbox_;
};

TEST_F(TextFontFile, LastKerningByteIsTheLastPair) {
  std::vector<uint8_t> bytes = fontbake::SerializeFtb(TestMetrics());
  ASSERT_EQ(bytes.size(), 75009u);
  bytes[75008] = static_cast<uint8_t>(-7);
  Write("Data/Fonts/t.ftb", bytes);
  cFont font;
  font.LoadMetrics("Data/Fonts/t");
  EXPECT_EQ(font.Kerning(255, 255), -7.0f);
  EXPECT_EQ(font.lineHeight, 16.0f);  // the byte before the kerning table is not shared with it
  EXPECT_EQ(font.Kerning('A', 'V'), -2.0f);
}

TEST_F(TextFontFile, ShortFileLeavesTheMissingFieldsZero) {
  std::vector<uint8_t> bytes = fontbake::SerializeFtb(TestMetrics());
  bytes.resize(8192 + 'B');  // widths up to 'A'
  Write("Data/Fonts/short.ftb", bytes);
  cFont font;
  font.LoadMetrics("Data/Fonts/short");
  EXPECT_EQ(font.glyphSize['A'].x, 8.0f);
  EXPECT_EQ(font.glyphSize['V'].x, 0.0f);
  EXPECT_EQ(font.glyphSize['A'].y, 0.0f);
  EXPECT_EQ(font.lineHeight, 0.0f);
  EXPECT_EQ(font.Kerning('A', 'V'), 0.0f);
}

TEST_F(TextFontFile, MissingFileGivesAFontThatDrawsNothing) {
  cFont font;
  font.LoadMetrics("Data/Fonts/none");
  EXPECT_EQ(font.lineHeight, 0.0f);
  cText text(&font, 8, 0, 0);
  text.Print({0, 0}, 0xFFFFFFFF, "AV");
  EXPECT_EQ(text.GetCount(), 0);
}

TEST(TextFont, WidthLeavesOutTheLastPairsKerning) {
  cFont& f = TestFont();
  EXPECT_EQ(f.TextWidth(""), 0.0f);
  EXPECT_EQ(f.TextWidth("A"), 9.0f);            // x offset + width
  EXPECT_EQ(f.TextWidth("AV"), 10 - 1 + 9.0f);  // not the -2 of the pair
  EXPECT_EQ(f.TextWidth("AVA"), 10 - 1 + 10 - 2 + 1 + 8.0f);
  EXPECT_EQ(f.TextWidth("AV\nAAAA"), 18.0f);  // up to the line feed
}

TEST(TextFont, MeasureTheBoxOfAllLines) {
  cFont& f = TestFont();
  cPoint size, first;
  f.Measure(size, "AV", &first);
  EXPECT_EQ(first.x, 1.0f);
  EXPECT_EQ(first.y, -10.0f);
  EXPECT_EQ(size.x, 18.0f - 1.0f);
  EXPECT_EQ(size.y, 0.0f + 10.0f);  // bottom 0 (on the baseline) minus the top -10

  // Two lines: the second starts with V (x offset 0) and ends with the descender of g.
  f.Measure(size, "AV\nVg", &first);
  EXPECT_EQ(first.x, 0.0f);
  EXPECT_EQ(first.y, -10.0f);
  EXPECT_EQ(size.x, 10 + 2 + 7.0f);           // the wider second line, from x offset 0
  EXPECT_EQ(size.y, 16 + 4 - (-10.0f));       // one line feed, g's bottom 4 below the baseline
}

TEST(TextPrint, KerningMovesThePen) {
  cText text(&TestFont(), 16, 7, 3);
  EXPECT_EQ(text.item.orderKey, 7);
  EXPECT_EQ(text.layerId, 3u);
  text.Print({100, 50}, 0xFF102030, "AV");
  ASSERT_EQ(text.GetCount(), 2);
  const Quad a = QuadAt(text, 0), v = QuadAt(text, 1);
  EXPECT_EQ(a.x, 101.0f);
  EXPECT_EQ(a.y, 40.0f);  // the glyph's top 10 above the baseline at y 50
  EXPECT_EQ(a.w, 8.0f);
  EXPECT_EQ(a.h, 10.0f);
  EXPECT_EQ(v.x, 100 + 10 - 2.0f);  // advance of A, then the pair's kerning
  EXPECT_EQ(a.color, 0xFF102030u);
  // Each glyph's own texture coordinates, corner by corner.
  const cVertex* q = text.GetVertices();
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(q[k].u, TestFont().uv['A'].corner[k].u);
    EXPECT_EQ(q[k].v, TestFont().uv['A'].corner[k].v);
    EXPECT_EQ(q[k].z, 0.5f);
  }
}

TEST(TextPrint, HighBytesAreTheirOwnGlyphs) {
  cText text(&TestFont(), 4, 0, 0);
  text.Print({0, 20}, 0xFFFFFFFF, "\xE9");
  ASSERT_EQ(text.GetCount(), 1);
  const Quad q = QuadAt(text, 0);
  EXPECT_EQ(q.w, 6.0f);
  EXPECT_EQ(q.h, 12.0f);
  EXPECT_EQ(q.y, 8.0f);
  EXPECT_FLOAT_EQ(text.GetVertices()[0].u, 233.0f);
}

TEST(TextPrint, SpaceMovesThePenWithoutAQuad) {
  cText text(&TestFont(), 4, 0, 0);
  text.Print({0, 0}, 0xFFFFFFFF, "A A");
  ASSERT_EQ(text.GetCount(), 2);
  EXPECT_EQ(QuadAt(text, 1).x, 10 + 4 + 1.0f);
}

TEST(TextPrint, Alignment) {
  const struct {
    uint8_t alignment;
    float indent;
    float firstLeft;   // left edge of line 1 ("AV", width 18)
    float secondLeft;  // left edge of line 2 ("A", width 9)
  } cases[] = {
      {0, 0, 401, 401},  // left: the pen starts at the position, the glyph at its x offset
      {0, 5, 406, 406},
      {1, 0, 400 - 9, 400 - 4.5f},
      {1, 5, 400 - 9, 400 - 4.5f},  // the indent does not move centred lines
      {2, 0, 400 - 18, 400 - 9},
      {2, 5, 395 - 18, 395 - 9},
  };
  for (const auto& c : cases) {
    cText text(&TestFont(), 8, 0, 0);
    text.alignment = c.alignment;
    text.indent = c.indent;
    text.Print({400, 100}, 0xFFFFFFFF, "AV\nA");
    ASSERT_EQ(text.GetCount(), 3);
    // Left edges are whole pixels: truncated toward zero.
    EXPECT_EQ(QuadAt(text, 0).x, std::trunc(c.firstLeft)) << int(c.alignment) << " " << c.indent;
    EXPECT_EQ(QuadAt(text, 2).x, std::trunc(c.secondLeft)) << int(c.alignment) << " " << c.indent;
    EXPECT_EQ(QuadAt(text, 2).y, QuadAt(text, 0).y + 16) << "one line height lower";
  }
}

TEST(TextPrint, CentredLineOfWidth100StartsAt350) {
  fontbake::FtbMetrics m;
  m.width['W'] = 96;
  m.height['W'] = 10;
  m.xOffset['W'] = 4;  // cancels out
  m.advance['W'] = 100;
  const std::vector<uint8_t> bytes = fontbake::SerializeFtb(m);
  cFont font;
  font.SetMetrics(bytes.data(), bytes.size());
  ASSERT_EQ(font.TextWidth("W"), 100.0f);
  cText text(&font, 1, 0, 0);
  text.alignment = 1;
  text.Print({400, 0}, 0xFFFFFFFF, "W");
  EXPECT_EQ(QuadAt(text, 0).x, 350.0f);
}

TEST(TextPrint, PrintTruncatesTowardZeroAndPrintScaledDoesNot) {
  fontbake::FtbMetrics m;
  m.width['i'] = 2;
  m.height['i'] = 4;
  m.advance['i'] = 3;
  const std::vector<uint8_t> bytes = fontbake::SerializeFtb(m);
  cFont font;
  font.SetMetrics(bytes.data(), bytes.size());
  cText text(&font, 8, 0, 0);
  text.Print({10.7f, 5.2f}, 0xFFFFFFFF, "i");
  text.Print({-10.7f, -5.2f}, 0xFFFFFFFF, "i");
  text.PrintScaled({10.7f, 5.2f}, 0xFFFFFFFF, 2.0f, "ii");
  ASSERT_EQ(text.GetCount(), 4);
  EXPECT_EQ(QuadAt(text, 0).x, 10.0f);
  EXPECT_EQ(QuadAt(text, 0).y, 5.0f);
  EXPECT_EQ(QuadAt(text, 1).x, -10.0f);
  EXPECT_EQ(QuadAt(text, 1).y, -5.0f);
  EXPECT_FLOAT_EQ(QuadAt(text, 2).x, 10.7f);
  EXPECT_FLOAT_EQ(QuadAt(text, 2).y, 5.2f);
  EXPECT_FLOAT_EQ(QuadAt(text, 2).w, 4.0f);
  EXPECT_FLOAT_EQ(QuadAt(text, 2).h, 8.0f);
  EXPECT_FLOAT_EQ(QuadAt(text, 3).x, 10.7f + 6.0f);  // the advance is scaled
}

TEST(TextPrint, ScaledLinesAndAlignment) {
  cText text(&TestFont(), 8, 0, 0);
  text.alignment = 2;
  text.PrintScaled({400, 100}, 0xFFFFFFFF, 2.0f, "A\nA");
  ASSERT_EQ(text.GetCount(), 2);
  // Right edge term: -(width 9 + x offset 1) x 2, then the unscaled x offset.
  EXPECT_FLOAT_EQ(QuadAt(text, 0).x, 400 - 20 + 1.0f);
  EXPECT_FLOAT_EQ(QuadAt(text, 1).y, QuadAt(text, 0).y + 32);
}

TEST(TextPrint, ShadowComesFirstWithTheTextsAlpha) {
  cText text(&TestFont(), 8, 0, 0);
  text.shadow = true;
  text.shadowOffset = {2, 3};
  text.shadowColor = 0xFF000040;
  text.Print({10, 20}, 0x80FFFFFF, "A");
  ASSERT_EQ(text.GetCount(), 2);
  const Quad s = QuadAt(text, 0), g = QuadAt(text, 1);
  EXPECT_EQ(s.color, 0x80000040u);
  EXPECT_EQ(g.color, 0x80FFFFFFu);
  EXPECT_EQ(s.x, g.x + 2);
  EXPECT_EQ(s.y, g.y + 3);
}

TEST(TextPrint, CapacityDropsTheRest) {
  cText text(&TestFont(), 2, 0, 0);
  text.Print({0, 0}, 0xFFFFFFFF, "AVAV");
  EXPECT_EQ(text.GetCount(), 2);
  text.Clear();
  EXPECT_EQ(text.GetCount(), 0);

  // The shadow turned on after the capacity was set: half as many characters fit.
  text.shadow = true;
  text.Print({0, 0}, 0xFFFFFFFF, "AVAV");
  EXPECT_EQ(text.GetCount(), 2);
  text.SetCapacity(2);  // now doubled
  EXPECT_EQ(text.GetCapacity(), 4);
  text.Print({0, 0}, 0xFFFFFFFF, "AVAV");
  EXPECT_EQ(text.GetCount(), 4);
}

TEST(TextPrint, CapacityFitsOneRenderItem) {
  cText text(&TestFont(), 100000, 0, 0);
  EXPECT_EQ(text.GetCapacity(), kMaxTextGlyphs);
  text.shadow = true;
  text.SetCapacity(10000);
  EXPECT_EQ(text.GetCapacity(), kMaxTextGlyphs);
  text.Allocate(65535);
  EXPECT_EQ(text.GetCapacity(), kMaxTextGlyphs);
  const std::string many(20000, 'A');
  text.Print({0, 0}, 0xFFFFFFFF, many);
  EXPECT_EQ(text.GetCount(), kMaxTextGlyphs);
  EXPECT_LE(4u * text.GetCount(), 65535u);
}

TEST(TextPrint, ReallocatingForgetsTheOldGlyphs) {
  cText text(&TestFont(), 8, 0, 0);
  text.Print({0, 0}, 0xFFFFFFFF, "AVAV");
  ASSERT_EQ(text.GetCount(), 4);
  text.Allocate(2);
  EXPECT_EQ(text.GetCount(), 0);
  text.Print({0, 0}, 0xFFFFFFFF, "A");
  EXPECT_EQ(text.GetCount(), 1);
}

TEST(TextPrint, IndicesOfEachGlyph) {
  cText text(&TestFont(), 3, 0, 0);
  const uint16_t* idx = static_cast<const uint16_t*>(text.item.indices);
  const uint16_t expected[6] = {8, 9, 10, 10, 11, 8};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(idx[12 + k], expected[k]);
}

TEST(TextPrint, NoFontPrintsNothing) {
  cText text;
  text.Init("nobody", 4, 0, 0);
  EXPECT_EQ(text.GetFont(), nullptr);
  text.Print({0, 0}, 0xFFFFFFFF, "AV");
  EXPECT_EQ(text.GetCount(), 0);
}

}  // namespace
