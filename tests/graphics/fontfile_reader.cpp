// The fonts the game bakes, read by the game's own font reader and laid out by cText: the pen's
// y is the baseline, so the baker's upward offsets and the reader's downward ones must meet there.
#include <gtest/gtest.h>

#include <string>

#include "graphics/font.h"
#include "sprite_fixture.h"

namespace {

class FontFileReader : public GraphicsTest, public ::testing::WithParamInterface<const char*> {};

struct Edges {
  float left, top, right, bottom;
};

Edges GlyphAt(const cText& text, int i) {
  const cVertex* v = text.GetVertices() + i * 4;
  return Edges{v[0].x, v[0].y, v[2].x, v[2].y};
}

TEST_P(FontFileReader, GlyphsRestOnThePensBaseline) {
  cFont font;
  font.LoadMetrics(std::string(PELLORY_GAME_DIR) + "/Data/Fonts/" + GetParam());
  ASSERT_GT(font.lineHeight, 0.0f) << GetParam();

  cText text(&font, 16, 0, 0);
  text.Print({100, 200}, 0xFFFFFFFFu, "Hxg");
  ASSERT_EQ(text.GetCount(), 3);
  const Edges h = GlyphAt(text, 0), x = GlyphAt(text, 1), g = GlyphAt(text, 2);
  // Flat-bottomed glyphs end on the baseline; their ink lies above it.
  EXPECT_EQ(h.bottom, 200.0f);
  EXPECT_EQ(x.bottom, 200.0f);
  EXPECT_LT(h.top, x.top);
  EXPECT_GE(h.top, 200.0f - font.lineHeight);
  // A descender reaches below it.
  EXPECT_GT(g.bottom, 200.0f);
  EXPECT_LT(g.top, 200.0f);

  // The box of a capital: its height, measured from its top above the pen.
  cPoint size, first;
  font.Measure(size, "H", &first);
  EXPECT_EQ(first.y, h.top - 200.0f);
  EXPECT_EQ(size.y, h.bottom - h.top);
}

INSTANTIATE_TEST_SUITE_P(StartUpFonts, FontFileReader,
                         ::testing::Values("def14", "small", "LittleText", "BigText", "Numbers"));

}  // namespace
