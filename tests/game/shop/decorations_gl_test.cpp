// The shipped decorations drawn in the level on OpenGL: a zone item, a back and a label,
// applied through the shop, change the pixels where their files put them and nowhere else
// much, in the nursery and in each zone's first room. The frames are kept as
// build/shop_decorations_<level>.ppm for a look. Needs a display (Xvfb).
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/render.h"
#include "game/shop/shop_fixture.h"

namespace {

class DecorationsOnOpenGL : public test::ShopTest {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    test::ShopTest::SetUp();
    platform::Backends backends;
    backends.audio = &audio;
    platform::InstallBackends(backends);
  }

  std::vector<uint32_t> Frame(const std::string& keep = "") {
    g_Render->Clear(0xFF000000u);
    g_Render->BeginScene();
    App().level->Draw();
    g_Render->Flush();
    g_Render->EndScene();
    std::vector<uint32_t> pixels(800 * 600);
    EXPECT_EQ(g_Render->device->ReadBackBuffer(0, 0, 800, 600, pixels.data()), platform::D3D_OK);
    g_Render->Flip();
    if (!keep.empty()) {
      std::ofstream out(std::string(PELLORY_GAME_DIR) + "/../" + keep + ".ppm", std::ios::binary);
      out << "P6\n800 600\n255\n";
      for (uint32_t p : pixels) {
        const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
        out.write(rgb, 3);
      }
    }
    return pixels;
  }

  // The share of pixels of a rectangle that differ between two frames.
  static double Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += (a[static_cast<size_t>(y * 800 + x)] & 0xFFFFFF) != (b[static_cast<size_t>(y * 800 + x)] & 0xFFFFFF);
    return static_cast<double>(n) / (w * h);
  }
};

TEST_F(DecorationsOnOpenGL, AppliedDecorationsAppearWhereTheirFilesPutThemInEveryRoom) {
  std::string zones;
  for (int zone = 1; zone <= 5; ++zone)
    zones += "<ZONE0" + std::to_string(zone) + ">" + Item(1, 2, 100, "WallPicture") + Item(2, 2, 100, "FlowerPot") +
             "</ZONE0" + std::to_string(zone) + ">";
  Upgrades("ZoneUpgrades.xml", zones);
  Upgrades("BackUpgrades.xml", BackItem(1, 2, "Flags"));
  Upgrades("LabelUpgrades.xml", Item(1, 2, 100, "WoodSign"));
  cGameApp& app = StartAt(1);
  ASSERT_NE(g_Render->device, nullptr);
  // The hand-written nursery, then the first level of each zone.
  for (int32_t index : {1, 11, 23, 33, 43}) {
    app.levelIndex = index;
    app.RestartLevel();
    const std::vector<uint32_t> before = Frame();
    cShop& shop = Shop();
    for (int8_t category : {int8_t{1}, int8_t{2}, int8_t{3}}) {
      shop.SelectTab(category);
      shop.SelectItem(3, category, 0);
    }
    shop.SelectItem(3, 1, 1);
    ASSERT_EQ(app.level->shownUpgrades.size(), 1u);
    const std::vector<uint32_t> after = Frame("shop_decorations_" + std::to_string(index));
    EXPECT_GT(Changed(before, after, 606, 64, 44, 28), 0.5) << index;   // the meadow picture on the wall
    EXPECT_GT(Changed(before, after, 100, 12, 300, 20), 0.1) << index;  // the bunting across the top
    EXPECT_GT(Changed(before, after, 310, 205, 130, 30), 0.5) << index; // the name board under the window
    EXPECT_GT(Changed(before, after, 210, 200, 44, 50), 0.3) << index;  // the flower pot by the wardrobe
    EXPECT_LT(Changed(before, after, 300, 300, 200, 200), 0.01) << index;
    // Taken off again for the next room.
    for (int8_t category : {int8_t{1}, int8_t{2}, int8_t{3}}) shop.SelectItem(2, category, 0);
    shop.SelectItem(2, 1, 1);
  }
}

}  // namespace
