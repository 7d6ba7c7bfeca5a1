// One upgrade file for the shop, the first byte choosing which: the second level's own file,
// the zone, back or label file (the others are the shipped ones). A fresh shop on the game's
// data is refreshed for the loaded second level, then every tab is opened and each panel's
// Buy and Select pressed, the pager and slider moved, a few frames drawn, and the level started
// again: money only falls, the items' statuses are the player's, and the level's own items
// are for sale again.
#include <cstdlib>
#include <string>

#include "app/services.h"
#include "engine/timer.h"
#include "fuzz/support/fuzz_support.h"
#include "game/gameapp.h"
#include "game/levelset.h"
#include "game/profile/profile.h"
#include "game/shop/shop.h"
#include "graphics/font.h"
#include "gui/guimanager.h"
#include "gui/widgets/button.h"
#include "gui/widgets/checkbox.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/spin.h"
#include "level/level.h"
#include "level/levelhost.h"

namespace {
constexpr const char* kFiles[] = {"Data/Upgrades/Level-02.xml", "Data/Upgrades/ZoneUpgrades.xml",
                                  "Data/Upgrades/BackUpgrades.xml", "Data/Upgrades/LabelUpgrades.xml"};
constexpr char kLevel[] = "Data/Levels/Level-02.xml";
constexpr int32_t kMoney = 100000;

void Check(bool ok) {
  if (!ok) std::abort();
}

// The statuses of zones, backs and labels are the player's (for the first item of each id,
// which the player's record speaks for), and the applied ones are known.
void CheckStatuses(const cShop& shop, const cProfile& profile) {
  for (int8_t c = 1; c < cShop::kCategories; ++c)
    for (const auto& item : shop.Items(c)) {
      Check(item->id != 0);
      if (shop.FindItem(c, item->id) != item.get()) continue;
      Check(item->status == profile.GetItemStatus(static_cast<uint8_t>(c), static_cast<int16_t>(item->id)));
    }
  const struct {
    int8_t category;
    uint16_t index;
  } applied[] = {{2, shop.AppliedBack()}, {3, shop.AppliedLabel()}};
  for (const auto& a : applied)
    if (a.index != cShop::kNone) Check(shop.ItemAt(a.category, a.index) && shop.ItemAt(a.category, a.index)->status == 3);
}

void PressEverything(cShop& shop, cProfile& profile) {
  for (int8_t tab = 0; tab < cShop::kCategories; ++tab) {
    shop.SelectTab(tab);
    for (int k = 0; k < cShop::kPanels; ++k) {
      const cShopPackage& panel = shop.Panel(k);
      if (!panel.panel || !panel.panel->IsVisible()) continue;
      const int32_t before = profile.money;
      const cShopItem* item = shop.ItemAt(tab, shop.GetPage(tab) + k);
      const uint8_t status = item ? item->status : 0;
      if (panel.buy) shop.OnWidgetEvent(panel.buy, kEventClick);
      // A purchase costs the price; anything else costs nothing.
      const bool bought = item && status == 1 && item->status == 3;
      Check(profile.money == (bought ? before - item->cost : before) && profile.money >= 0);
      shop.SelectTab(tab);
      if (panel.select && panel.select->IsVisible()) {
        panel.select->SetChecked(!panel.select->IsChecked());
        shop.OnWidgetEvent(panel.select, kEventChanged);
      }
    }
    if (auto* pager = dynamic_cast<cSpin*>(shop.GetChild("List"))) {
      pager->SetIndex(pager->GetIndex() + 1);
      shop.OnWidgetEvent(pager, kEventChanged);
    }
    if (auto* slider = dynamic_cast<cSlider*>(shop.GetChild("Slider"))) {
      slider->SetValue(1.0f);
      shop.OnWidgetEvent(slider, kEventChanged);
      shop.OnWidgetEvent(slider, kEventRelease);
      Check(shop.GetPage(tab) >= 0);
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static cGameApp* app = [] {
    const std::string& scratch = fuzz::ScratchDir();
    // The application's user folder goes into the scratch folder too.
    setenv("XDG_DOCUMENTS_DIR", scratch.c_str(), 1);
    // No audio: the shop plays nothing, and every level load would decode its sounds again.
    fuzz::Start(kServicesAll & ~kServiceAudio, {"Data/Gfx", "Data/Sfx", "Data/Fonts", "Data/Tips.xml", "Data/Levels", "Data/Objects",
                               "Data/LevelSet.xml", "Data/Upgrades/Decorations", "Data/Upgrades/Backs",
                               "Data/Upgrades/Level-01.xml", "Data/Upgrades/Level-03.xml", "GUI"});
    for (const char* font : {"def14", "small", "LittleText", "BigText", "Numbers"}) g_FontManager->Load(font);
    g_GuiManager->LoadSources("GUI\\Sources.xml");
    auto* made = new cGameApp();
    made->levelSet = new cLevelSet("Data\\LevelSet.xml");
    made->level = new cLevel();
    made->soldText = "Sold";
    made->closedText = "Closed";
    SetLevelHost(made);
    // Held for the whole run, so every input's level and shop share their pictures instead of
    // decoding them again.
    static cLevel warmLevel;
    if (!warmLevel.Load(kLevel)) std::abort();
    static cShop warmShop;
    return made;
  }();
  static const std::string shipped[4] = {fuzz::ReadGameFile(kFiles[0]), fuzz::ReadGameFile(kFiles[1]),
                                         fuzz::ReadGameFile(kFiles[2]), fuzz::ReadGameFile(kFiles[3])};
  FrameTimer.frameMs = 40;
  FrameTimer.frameSeconds = 0.04;

  fuzz::cInput input(data, size);
  const int which = input.Byte() % 4;
  for (int i = 0; i < 4; ++i) fuzz::WriteFile(kFiles[i], shipped[i]);
  fuzz::WriteFile(kFiles[which], input.Rest(), input.RestSize());

  cProfile profile("Ann", app->levelSet->Count());
  profile.money = kMoney;
  app->currentProfile = &profile;
  app->levelIndex = 1;
  if (!app->level->Load(kLevel)) std::abort();
  auto* shop = new cShop();
  app->shop = shop;
  shop->Refresh();
  CheckStatuses(*shop, profile);
  shop->Open();
  fuzz::StepGui(40);
  PressEverything(*shop, profile);
  CheckStatuses(*shop, profile);
  fuzz::StepGui(40);

  // The same level again: its own items are for sale once more.
  if (!app->level->Load(kLevel)) std::abort();
  shop->Refresh();
  for (const auto& item : shop->Items(0)) Check(item->status == 1);
  CheckStatuses(*shop, profile);
  shop->Close();
  g_GuiManager->SetForm(nullptr, 0.0f);
  g_GuiManager->Update();
  app->shop = nullptr;
  delete shop;
  app->level->Clear();
  app->currentProfile = nullptr;
  return 0;
}
