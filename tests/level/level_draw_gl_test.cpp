// The built first level drawn through the OpenGL device on a real window: the background
// covers the screen and the bed, the dustbin, the nanny, the score marker and the time indicator show
// where the data puts them. The screenshot is saved as a PNG. Skipped without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "characters/nanny.h"
#include "engine/timer.h"
#include "graphics/font.h"
#include "graphics/render.h"
#include "graphics/sprite.h"
#include "level/graph/waypoint.h"
#include "level/level.h"
#include "level/objects/bed.h"
#include "level/objects/dustbin.h"
#include "level/rangpanel.h"
#include "level/timeindicator.h"
#include "support/image_files.h"
#include "support/gl_screen.h"

namespace {

// A fixed copy of the first hand-written nursery: the checks below look at its layout.
const std::string kFirstNursery = std::string(PELLORY_FIXTURES) + "/levels/Level-01.xml";
constexpr uint32_t kClear = 0xFFFF00FFu;  // magenta: no picture of the level uses it

struct Box {
  int left, top, right, bottom;  // right and bottom exclusive
};

// The screen rectangle a sprite's four corners cover.
Box BoxOf(const cSprite& sprite) {
  float l = 800, t = 600, r = 0, b = 0;
  for (const cVertex& v : sprite.vertices) {
    l = std::min(l, v.x);
    t = std::min(t, v.y);
    r = std::max(r, v.x);
    b = std::max(b, v.y);
  }
  return Box{std::max(0, static_cast<int>(l)), std::max(0, static_cast<int>(t)), std::min(800, static_cast<int>(r)),
             std::min(600, static_cast<int>(b))};
}

int Difference(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift : {0, 8, 16}) d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return d;
}

class LevelDrawGl : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string reason =
        screen_.Open("PelloryLevelShot", kServiceFiles | kServiceFonts, "Data/Levels/Level-01.xml", "Data\\Fonts\\");
    if (!reason.empty()) GTEST_SKIP() << reason;
    for (const char* font : {"def14", "LittleText"}) g_FontManager->Load(font);
    // The panel and the indicator draw into the screen layer, which the GUI makes in the game.
    g_Render->GetLayer(1, true, true);
    FrameTimer.frameMs = 16;
    FrameTimer.frameSeconds = 0.016;
  }

  void TearDown() override {
    FrameTimer.frameMs = 0;
    FrameTimer.frameSeconds = 0.0;
  }

  std::vector<uint32_t> Shoot() {
    std::vector<uint32_t> argb = screen_.Shoot(kClear);
    EXPECT_EQ(screen_.LastRead(), platform::D3D_OK);
    return argb;
  }

  // Into the folder the test runs in (output/), for a look at what was drawn.
  std::string SavePng(const std::vector<uint32_t>& argb, const std::string& name) const {
    testimg::Pixels pixels;
    pixels.width = 800;
    pixels.height = 600;
    for (uint32_t p : argb) {
      pixels.rgba.insert(pixels.rgba.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                             static_cast<uint8_t>(p), 255});
    }
    const std::filesystem::path output = screen_.StartFolder() / "output";
    std::filesystem::create_directories(output);
    const std::string path = (output / name).string();
    const std::vector<uint8_t> png = testimg::Png(pixels, false);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return path;
  }

  test::GlScreen screen_;
};

TEST_F(LevelDrawGl, TheFirstLevelShowsItsBackgroundBinNannyMarkerAndIndicator) {
  cLevel level;
  ASSERT_TRUE(level.Load(kFirstNursery));
  level.SetDifficulty(0);
  // She starts at the first nest, away from the bin.
  level.Update();

  // The background alone, then the whole level.
  ASSERT_FALSE(level.graphs.empty());
  level.graphs[0].sprite->Draw();
  const std::vector<uint32_t> background = Shoot();
  level.Draw();
  const std::vector<uint32_t> shot = Shoot();
  const std::string path = SavePng(shot, "level_01.png");
  std::printf("screenshot: %s\n", path.c_str());

  // The nursery covers the whole screen.
  const size_t uncovered = static_cast<size_t>(std::count(background.begin(), background.end(), kClear));
  EXPECT_EQ(uncovered, 0u);

  cDustbin* bin = nullptr;
  cBed* bed = nullptr;
  for (cCell* cell : level.mainList) {
    if (!bin) bin = dynamic_cast<cDustbin*>(cell);
    if (!bed) bed = dynamic_cast<cBed*>(cell);
  }
  ASSERT_NE(bin, nullptr);
  ASSERT_NE(bed, nullptr);
  ASSERT_FALSE(bed->GetGraphics().empty());
  struct Part {
    const char* name;
    const cSprite* sprite;
  } const parts[] = {
      {"dustbin", bin->GetSprite()},
      {"bed", bed->GetGraphics()[0].sprite},
      {"nanny", level.nanny->GetSprite()},
      {"marker", level.panel->GetMarker()},
      {"indicator", level.timeIndicator->GetSprite()},
  };
  for (const Part& part : parts) {
    ASSERT_NE(part.sprite, nullptr) << part.name;
    const Box box = BoxOf(*part.sprite);
    ASSERT_GT(box.right - box.left, 4) << part.name;
    ASSERT_GT(box.bottom - box.top, 4) << part.name;
    int changed = 0;
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        const size_t i = static_cast<size_t>(y) * 800 + x;
        if (Difference(shot[i], background[i]) > 24) ++changed;
      }
    }
    const int area = (box.right - box.left) * (box.bottom - box.top);
    // Each picture fills a good part of its own rectangle over the nursery.
    EXPECT_GT(changed, area / 10) << part.name << " at (" << box.left << ", " << box.top << ")-(" << box.right
                                  << ", " << box.bottom << "): " << changed << " of " << area;
  }

  // Where the data puts them.
  const Box marker = BoxOf(*level.panel->GetMarker());
  EXPECT_NEAR((marker.left + marker.right) / 2.0, 520.0, 2.0);
  EXPECT_NEAR((marker.top + marker.bottom) / 2.0, 30.0, 2.0);
  const Box indicator = BoxOf(*level.timeIndicator->GetSprite());
  EXPECT_NEAR((indicator.left + indicator.right) / 2.0, 40.0, 2.0);
  EXPECT_NEAR((indicator.top + indicator.bottom) / 2.0, 34.0, 2.0);
  const Box nanny = BoxOf(*level.nanny->GetSprite());
  const cPoint feet = level.nanny->GetPosition();
  EXPECT_NEAR((nanny.left + nanny.right) / 2.0, feet.x, 2.0);
  EXPECT_NEAR(nanny.bottom, feet.y, 2.0);
  const Box binBox = BoxOf(*bin->GetSprite());
  EXPECT_GE(binBox.left, 690 - 2);
  EXPECT_GE(binBox.top, 400 - 2);
  level.Clear();
}

// The first tutorial's pages over the nursery: the panel behind each text, the text in white
// on it, and the arrows and hands where the page puts them. Saved for a look.
TEST_F(LevelDrawGl, TheFirstTutorialsPagesShowTheirPanelTextAndPictures) {
  cLevel level;
  ASSERT_TRUE(level.Load(kFirstNursery));
  ASSERT_TRUE(level.LoadDetails("Data\\Levels\\Details-01.xml"));
  level.tutorialOn = 1;
  level.Update();
  level.tutorialStep = 0;
  level.Draw();
  const std::vector<uint32_t> plain = Shoot();
  for (int16_t step : {1, 14, 22}) {
    level.tutorialStep = step;
    level.Draw();
    const std::vector<uint32_t> shot = Shoot();
    const std::string path = SavePng(shot, "tutorial_step_" + std::to_string(step) + ".png");
    std::printf("screenshot: %s\n", path.c_str());
    for (const cDetail& detail : level.details) {
      if (detail.number != step) continue;
      for (const cSprite* sprite : detail.sprites) {
        const Box box = BoxOf(*sprite);
        int changed = 0;
        for (int y = box.top; y < box.bottom; ++y)
          for (int x = box.left; x < box.right; ++x)
            changed += Difference(shot[static_cast<size_t>(y) * 800 + x], plain[static_cast<size_t>(y) * 800 + x]) > 24;
        EXPECT_GT(changed, (box.right - box.left) * (box.bottom - box.top) / 10) << "step " << step;
      }
      // White text on the dark panel: the text's first line has white pixels.
      int white = 0;
      for (int y = static_cast<int>(detail.y); y < static_cast<int>(detail.y) + 16; ++y)
        for (int x = static_cast<int>(detail.x); x < static_cast<int>(detail.x) + 200; ++x)
          white += (shot[static_cast<size_t>(y) * 800 + x] & 0xFFFFFFu) == 0xFFFFFFu;
      EXPECT_GT(white, 20) << "step " << step;
    }
  }
  level.Clear();
}

// The first three levels, one level of each room of the campaign, and the two-bed layout: the room covers the screen,
// and the objects and parents show over it. Screenshots campaign_NN.png.
TEST_F(LevelDrawGl, CampaignRoomsCoverTheScreenWithTheirObjects) {
  for (int number : {1, 2, 3, 4, 12, 24, 34, 37, 44}) {
    char file[64];
    std::snprintf(file, sizeof file, "Data\\Levels\\Level-%02d.xml", number);
    cLevel level;
    ASSERT_TRUE(level.Load(file)) << file;
    level.SetDifficulty(0);
    // Long enough for the first parent to walk in and wait at the give point.
    for (int i = 0; i < 400; ++i) level.Update();
    ASSERT_FALSE(level.graphs.empty());
    level.graphs[0].sprite->Draw();
    const std::vector<uint32_t> background = Shoot();
    EXPECT_EQ(std::count(background.begin(), background.end(), kClear), 0) << file;
    level.Draw();
    const std::vector<uint32_t> shot = Shoot();
    char name[32];
    std::snprintf(name, sizeof name, "campaign_%02d.png", number);
    std::printf("screenshot: %s\n", SavePng(shot, name).c_str());
    size_t changed = 0;
    for (size_t i = 0; i < shot.size(); ++i)
      if (Difference(shot[i], background[i]) > 24) ++changed;
    // The objects, the decorations and the panel cover a good part of the room.
    EXPECT_GT(changed, shot.size() / 10) << file;
    level.Clear();
  }
}

}  // namespace
