// Texts in the game's five fonts and an animated sprite drawn through the OpenGL device on a
// real window, read back from the back buffer. Skipped where there is no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files.h"
#include "graphics/font.h"
#include "graphics/render.h"
#include "graphics/sprite.h"
#include "support/gl_screen.h"

namespace {

// Draws five fonts and a sprite in a real window, then checks the pixels against the boxes the
// layout computed. Each text's vertices give the glyph boxes, and a Screenshot answers brightness
// questions about them. Drawing only queues items, so everything wanted in a picture must be drawn
// before each Shoot.
struct Box {
  int left, top, right, bottom;  // right and bottom exclusive
};

// Pixels are 800 by 600 ARGB values, row after row from the top, so (x, y) is at y * 800 + x.
class Screenshot {
 public:
  explicit Screenshot(std::vector<uint32_t> argb) : pixels_(std::move(argb)) {}
  // Takes the largest colour channel, so a pure red or blue pixel counts as lit. Alpha is ignored.
  int Brightness(int x, int y) const {
    const uint32_t p = pixels_[static_cast<size_t>(y) * 800 + x];
    return std::max({static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)});
  }
  // The box is clipped to the screen, and one wholly outside gives 0.
  int Brightest(const Box& b) const {
    int best = 0;
    for (int y = std::max(b.top, 0); y < std::min(b.bottom, 600); ++y)
      for (int x = std::max(b.left, 0); x < std::min(b.right, 800); ++x) best = std::max(best, Brightness(x, y));
    return best;
  }
  // Not clipped, unlike Brightest: the box must lie inside the screen.
  std::vector<uint32_t> Region(const Box& b) const {
    std::vector<uint32_t> out;
    for (int y = b.top; y < b.bottom; ++y)
      for (int x = b.left; x < b.right; ++x) out.push_back(pixels_[static_cast<size_t>(y) * 800 + x]);
    return out;
  }

  // Binary PPM stores three bytes per pixel, so alpha is dropped. A path that cannot be opened
  // writes nothing.
  void WritePpm(const char* path) const {
    FILE* f = std::fopen(path, "wb");
    if (!f) return;
    std::fprintf(f, "P6 800 600 255\n");
    for (uint32_t p : pixels_) {
      const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                    static_cast<unsigned char>(p)};
      std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
  }

 private:
  std::vector<uint32_t> pixels_;
};

class TextScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string reason = screen_.Open("PelloryShot", kServiceFiles, "Data/Fonts/def14.ftb");
    // The skip returns from SetUp at once, so the layer is requested only when a renderer exists.
    if (!reason.empty()) GTEST_SKIP() << reason;
    g_Render->GetLayer(5, false, true);
  }

  // Runs after a skip too. The fonts go while screen_ is still open.
  void TearDown() override { fonts_.DeleteAll(); }

  Screenshot Shoot() {
    std::vector<uint32_t> argb = screen_.Shoot(0xFF000000u);
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(screen_.LastRead(), platform::D3D_OK);
    return Screenshot(std::move(argb));
  }

  test::GlScreen screen_;
  cFontManager fonts_;
};

TEST_F(TextScreenshot, GlyphsAndSpriteLandWhereTheLayoutPutsThem) {
  fonts_.folder = "Data\\Fonts\\";
  const char* names[] = {"def14", "small", "LittleText", "BigText", "Numbers"};
  const std::string line = "Pellory 1,234 Mg";
  std::vector<std::unique_ptr<cText>> texts;
  std::vector<Box> glyphs;
  float y = 40.0f;
  for (const char* name : names) {
    cFont* font = fonts_.Load(name);
    ASSERT_GT(font->lineHeight, 0.0f) << name;
    ASSERT_NE(font->texture.D3DTexture(), nullptr) << name;
    auto text = std::make_unique<cText>(font, 64, 0, 5);
    text->Print({20.0f, y}, 0xFFFFFFFFu, line);
    ASSERT_EQ(text->GetCount(), 14) << name;  // every character but the two spaces
    for (int i = 0; i < text->GetCount(); ++i) {
      const cVertex* v = text->GetVertices() + i * 4;
      // Vertices 0 and 2 are opposite corners, top left and bottom right.
      glyphs.push_back(Box{static_cast<int>(v[0].x), static_cast<int>(v[0].y), static_cast<int>(v[2].x),
                           static_cast<int>(v[2].y)});
    }
    text->Draw();
    // Kept alive because the second picture draws the same texts again.
    texts.push_back(std::move(text));
    y += font->lineHeight + 20.0f;
  }
  cSprite star;
  star.Load("Data\\Gfx\\Animations\\Effects\\star.ani");
  ASSERT_EQ(star.animator.frameCount, 8);
  star.SetPosition({600, 300});
  star.Draw(5);
  const Box starBox{600, 300, 632, 332};

  const Screenshot shot = Shoot();
  if (const char* dump = std::getenv("PELLORY_SHOT_DUMP")) shot.WritePpm(dump);
  for (size_t i = 0; i < glyphs.size(); ++i) EXPECT_GT(shot.Brightest(glyphs[i]), 128) << "glyph " << i;
  EXPECT_GT(shot.Brightest(starBox), 64);
  // Nothing is lit outside the glyphs and the sprite, but for a pixel of filtering at the edges.
  int stray = 0;
  for (int py = 0; py < 600; ++py)
    for (int px = 0; px < 800; ++px) {
      // The screen is cleared to black, so 48 leaves room for faint filtering while still catching
      // misplaced pixels.
      if (shot.Brightness(px, py) < 48) continue;
      auto near = [px, py](const Box& b) {
        // Widens the box by one pixel per side: the sprite's 600 to 632 accepts x from 599 to 632
        // inclusive.
        return px >= b.left - 1 && px < b.right + 1 && py >= b.top - 1 && py < b.bottom + 1;
      };
      bool inside = near(starBox);
      for (const Box& b : glyphs) inside = inside || near(b);
      // Counted rather than asserted per pixel, so a misplaced glyph gives one failure instead of
      // hundreds.
      if (!inside) ++stray;
    }
  EXPECT_EQ(stray, 0);

  // Another frame of the animation shows other pixels in the same place.
  star.animator.Advance(3 * star.animator.msPerFrame);
  ASSERT_EQ(star.animator.frame, 3);
  // The first frame used up the queue, so the texts must be queued again.
  for (auto& text : texts) text->Draw();
  star.Draw(5);
  const Screenshot later = Shoot();
  EXPECT_NE(later.Region(starBox), shot.Region(starBox));
  // The unchanged glyph is the control: it shows that the sprite's difference comes from the
  // animation and not from the whole picture changing.
  EXPECT_EQ(later.Region(glyphs.front()), shot.Region(glyphs.front()));
}

}  // namespace
