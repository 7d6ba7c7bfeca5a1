// Fonts loaded by name through the font manager, and texts queued as one render item.
#include <gtest/gtest.h>

#include "graphics/font.h"
#include "sprite_fixture.h"
#include "tools/fontbake/ftb.h"

namespace {

class TextDraw : public GraphicsTest {
 protected:
  void WriteFont(const std::string& base, int8_t width) {
    static fontbake::FtbMetrics m;
    m = fontbake::FtbMetrics();
    for (int c = 'A'; c <= 'Z'; ++c) {
      m.width[c] = width;
      m.height[c] = 8;
      m.yOffset[c] = 8;
      m.advance[c] = static_cast<int8_t>(width + 1);
    }
    m.lineHeight = 10;
    WriteBytes(base + ".ftb", fontbake::SerializeFtb(m));
    WriteTga(base + ".tga", 16, 16);
  }
};

TEST_F(TextDraw, ManagerLoadsFromItsFolder) {
  StartRenderer();
  WriteFont("Data/Fonts/def14", 6);
  cFontManager manager;
  manager.folder = "Data\\Fonts\\";
  cFont* font = manager.Load("def14");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(manager.Find("def14"), font);
  EXPECT_EQ(manager.Find("Data\\Fonts\\def14"), nullptr);  // stored under the bare name
  EXPECT_EQ(font->glyphSize['A'].x, 6.0f);
  EXPECT_EQ(font->texture.GetTexture()->fileName, "Data\\Fonts\\def14.tga");
  EXPECT_NE(font->texture.D3DTexture(), nullptr);

  // Loading the name again replaces the font; texts that hold the old one keep a live font.
  cText text(font, 4, 0, 5);
  cFont* again = manager.Load("def14");
  EXPECT_NE(again, font);
  EXPECT_EQ(manager.Find("def14"), again);
  text.Print({0, 0}, 0xFFFFFFFF, "AB");
  EXPECT_EQ(text.GetCount(), 2);
  manager.DeleteAll();
  EXPECT_EQ(manager.Find("def14"), nullptr);
  EXPECT_TRUE(g_Render->textureManager.resources.empty());
}

TEST_F(TextDraw, MissingFilesGiveAnEmptyFont) {
  StartRenderer();
  cFontManager manager;
  manager.folder = "Data/Fonts/";
  cFont* font = manager.Load("gone");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->texture.GetTexture(), &NullTexture);
  EXPECT_EQ(LogCount("cFileManager::Open(). Can't find Data/Fonts/gone.ftb."), 1);
  cText text(font, 4, 0, 5);
  text.Print({0, 0}, 0xFFFFFFFF, "AB");
  EXPECT_EQ(text.GetCount(), 0);
}

TEST_F(TextDraw, DrawQueuesAllGlyphsAsOneItem) {
  StartRenderer();
  WriteFont("Data/Fonts/f", 6);
  cFontManager manager;
  manager.folder = "Data/Fonts/";
  manager.Load("f");
  g_FontManager = &manager;
  cText text;
  text.Init("f", 8, 3, 5);
  g_FontManager = nullptr;
  ASSERT_NE(text.GetFont(), nullptr);
  EXPECT_EQ(text.item.texture, text.GetFont()->texture.D3DTexture());
  EXPECT_EQ(text.item.vertexFormat, &SpriteFormat);
  EXPECT_EQ(text.item.primitive, platform::D3DPT_TRIANGLELIST);

  text.Draw();  // nothing printed yet
  EXPECT_TRUE(Frame().empty());

  text.Print({10, 30}, 0xFF00FF00, "AB C");
  ASSERT_EQ(text.GetCount(), 3);
  text.Draw();
  auto draws = Frame();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->indices.size(), 18u);
  EXPECT_EQ(draws[0]->vertices.size(), 12 * sizeof(cVertex));
  const cVertex c = RecordedVertex(*draws[0], 8);
  EXPECT_EQ(c.x, 10 + 7 + 7 + 0.0f);  // the space has no glyph and advances 0 in this font
  EXPECT_EQ(c.y, 22.0f);
  EXPECT_EQ(c.color, 0xFF00FF00u);

  // Text stays until it is cleared; the layer must exist.
  text.Draw();
  EXPECT_EQ(Frame().size(), 1u);
  text.layerId = 99;
  text.Draw();
  EXPECT_TRUE(Frame().empty());
  text.layerId = 5;
  text.Clear();
  text.Draw();
  EXPECT_TRUE(Frame().empty());
}

}  // namespace
