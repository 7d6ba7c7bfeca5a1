#pragma once
// The real game application with its shop, on the game's data except for the upgrade files,
// which a test may replace: Data/ is a folder of links to the built game's entries, and
// Data/Upgrades/ a folder of links to its files.
#include <filesystem>
#include <string>

#include "game/shop/shop.h"
#include "gui/widgets/button.h"
#include "gui/widgets/checkbox.h"
#include "gui/widgets/label.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/spin.h"
#include "game/shell_fixture.h"

namespace test {

class ShopTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    namespace fs = std::filesystem;
    const fs::path game = fs::path(PELLORY_GAME_DIR) / "Data";
    fs::remove("Data");
    fs::create_directories("Data/Upgrades");
    for (const auto& entry : fs::directory_iterator(game))
      if (entry.path().filename() != "Upgrades") fs::create_directory_symlink(entry.path(), "Data" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(game / "Upgrades")) {
      const fs::path link = fs::path("Data/Upgrades") / entry.path().filename();
      if (entry.is_directory()) fs::create_directory_symlink(entry.path(), link);
      else fs::create_symlink(entry.path(), link);
    }
  }

  // Replaces (or adds) the upgrade file Data/Upgrades/<name>.
  static void Upgrades(const std::string& name, const std::string& text) {
    const std::string path = "Data/Upgrades/" + name;
    std::filesystem::remove(path);
    WriteFile(path, text);
  }
  static void RemoveUpgrades(const std::string& name) { std::filesystem::remove("Data/Upgrades/" + name); }

  // A decoration item on a shipped decoration file and picture.
  static std::string Item(int id, int status, int cost = 100, const char* file = "FlowerPot") {
    return "<UPGRADE Img=\"Data\\Gfx\\Upgrades\\Icons\\ZoneFlowerPot.png\" Info=\"Item " + std::to_string(id) +
           "\" Win=\"Won " + std::to_string(id) + "\" Prize=\"Prize " + std::to_string(id) +
           "\" Cost=\"" + std::to_string(cost) + "\" Id=\"" + std::to_string(id) + "\" Status=\"" +
           std::to_string(status) + "\" File=\"Data\\Upgrades\\Decorations\\" + file + ".xml\"/>\n";
  }
  static std::string BackItem(int id, int status, const char* file) {
    return "<UPGRADE Img=\"Data\\Gfx\\Upgrades\\Icons\\BacksFlags.png\" Info=\"Back " + std::to_string(id) +
           "\" Cost=\"100\" Id=\"" + std::to_string(id) + "\" Status=\"" + std::to_string(status) +
           "\" File=\"Data\\Upgrades\\Backs\\" + file + ".xml\"/>\n";
  }

  // Past the menus with Ann (money as given) into the level-start screen of that level.
  cGameApp& StartAt(int32_t index, int32_t money = 0) {
    cGameApp& app = AtMenus();
    Ann().money = money;
    ChooseLevel(index);
    app.StartChosenLevel();
    Settle();
    return app;
  }

  cShop& Shop() { return *App().shop; }

  // A click as the GUI manager delivers it, on the current form.
  static void Click(cWidget* widget) {
    ASSERT_NE(widget, nullptr);
    const cPoint at = widget->GetCentre();
    g_GuiManager->OnMouseMove(at);
    g_GuiManager->OnMouseDown(at, 0);
    g_GuiManager->OnMouseUp(at, 0);
  }

  // The shop current and settled on that tab.
  cShop& OpenOn(int8_t tab) {
    cShop& shop = Shop();
    shop.Open();
    Settle();
    shop.SelectTab(tab);
    return shop;
  }

  // Shown decoration entries of that id in a level list.
  static int Shown(const std::vector<cUpgradeEntry>& list, int32_t id) {
    int n = 0;
    for (const cUpgradeEntry& entry : list) n += entry.id == id && entry.shown;
    return n;
  }
};

}  // namespace test
