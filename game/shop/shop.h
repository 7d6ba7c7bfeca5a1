#pragma once
// The shop: upgrades bought with the player's money in four categories (the level's own
// objects, zone decorations, backs and labels), three panels at a time with a pager and a
// slider, and a sparkle while it is open.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/shop/shopitem.h"
#include "game/shop/shoppackage.h"
#include "graphics/particles.h"
#include "gui/screen.h"

class cButton;
class cCheckBox;
class cImage;
class cLabel;
class cProfile;
class cSlider;
class cSpin;

// The zone of a level index: levels up to 10 are zone 0, up to 22 zone 1, up to 32 zone 2,
// up to 42 zone 3, the rest zone 4.
int8_t ZoneOfLevel(int8_t level);

class cShop;

// A prize item's picture in a screen's image, fitted to the image's size; the image is hidden
// when the shop has not loaded the item.
void ShowItemPicture(cImage* image, const cShop* shop, int8_t category, uint16_t id);

class cShop : public cScreen {
 public:
  static constexpr int kCategories = 4;  // 0 Objects, 1 Zone, 2 Backs, 3 Labels
  static constexpr int kPanels = 3;
  static constexpr uint16_t kNone = 0xFFFF;

  cShop();
  ~cShop() override;

  void Draw(uint32_t layer) override;
  void Update() override;
  void OnWidgetEvent(cWidget* sender, int code) override;
  // Back: the sparkle stops and play starts or resumes.
  void Close() override;

  void Open();
  // At every level start: this level's and zone's items, the player's statuses copied in and
  // the applied decorations shown in the level.
  void Refresh();
  void Buy(int32_t index);
  void SelectItem(uint8_t status, int8_t category, int32_t index);
  void SetItemStatus(uint8_t status, int8_t category, int32_t index);
  void SelectTab(int8_t category);
  void UpdateMoneyLabel();
  void RefreshPanels();
  void UpdatePager();
  void UpdateSlider();

  // The first item of the category with that id; null when none is loaded.
  cShopItem* FindItem(int8_t category, uint16_t id) const;
  std::string GetItemPrizeText(int8_t category, uint16_t id) const;
  std::string GetItemWinText(int8_t category, uint16_t id) const;

  int8_t GetTab() const { return tab_; }
  int32_t GetPage(int8_t category) const { return pages_[static_cast<size_t>(category)]; }
  const std::vector<std::unique_ptr<cShopItem>>& Items(int8_t category) const {
    return items_[static_cast<size_t>(category)];
  }
  // The item at that index of the category; null outside its items.
  const cShopItem* ItemAt(int8_t category, int32_t index) const;
  const cShopPackage& Panel(int k) const { return panels_[static_cast<size_t>(k)]; }
  const cParticleEmitter& Effect() const { return effect_; }
  uint16_t AppliedBack() const { return appliedBack_; }
  uint16_t AppliedLabel() const { return appliedLabel_; }

  // Money as the shop reads it: the current player's, 0 without one.
  int32_t Money() const;
  // A player can buy an item of that price: money strictly above it; a price below 0 is bad
  // data and not for sale.
  bool CanAfford(int32_t cost) const;

 private:
  using ItemList = std::vector<std::unique_ptr<cShopItem>>;

  ItemList& TabItems() { return items_[static_cast<size_t>(tab_)]; }
  int32_t& TabPage() { return pages_[static_cast<size_t>(tab_)]; }
  // The pager's and the slider's page count: the first items of every page but the last two.
  int32_t PageCount() const;
  void LoadLevelItems(const std::string& file);
  void LoadZoneItems(int8_t zone);
  void LoadDecorations(int8_t category, const std::string& file);
  // The player's statuses into the items of categories 1 to 3; applied ones shown.
  void CopyProfileStatuses(cProfile* profile);
  // The panels point at the items' pictures: they let go before items are deleted.
  void ReleasePanelPictures();
  // The level's show operation of a decoration category.
  void ShowDecoration(int8_t category, const cShopItem& item, bool show);

  std::array<cCheckBox*, kCategories> tabs_{};
  std::array<int32_t, kCategories> pages_{};
  cLabel* moneyLabel_ = nullptr;
  cSpin* pager_ = nullptr;
  cSlider* slider_ = nullptr;
  cButton* menuButton_ = nullptr;
  cParticleEmitter effect_;
  std::array<cWidget*, kCategories> descriptions_{};
  std::array<ItemList, kCategories> items_;
  int32_t loadedLevel_ = -1;
  int32_t loadedZone_ = -1;
  std::array<cShopPackage, kPanels> panels_;
  int8_t tab_ = 0;
  uint16_t appliedBack_ = kNone;
  uint16_t appliedLabel_ = kNone;
};
