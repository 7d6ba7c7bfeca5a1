/*
 * Runs the upgrade shop: it loads items from XML, shows three of them at a time and passes
 * purchases on to the player's profile and the running level. Refresh prepares the lists, statuses
 * and pages for a level, and has to run before the panels mean anything for it. Widget events then
 * change the tab, page or item status, and the panels, pager and slider are updated from that
 * state. Category, page and list index are the shared keys: a panel's item is the tab's page plus
 * the panel number. Level items last for one level start, while the other three categories keep
 * their status in the profile.
 */
#include "game/shop/shop.h"

#include <tinyxml.h>

#include <algorithm>

#include "engine/log.h"
#include "engine/xml.h"
#include "game/format.h"
#include "game/gameapp.h"
#include "game/levelset.h"
#include "game/profile/profile.h"
#include "game/screens/gamemenu.h"
#include "game/screens/layout.h"
#include "gui/guimanager.h"
#include "gui/widgets/button.h"
#include "gui/widgets/checkbox.h"
#include "gui/widgets/image.h"
#include "gui/widgets/label.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/spin.h"
#include "level/level.h"

namespace {
constexpr char kStarFile[] = "Data/Gfx/Animations/Effects/star.ani";
constexpr uint16_t kSparkles = 4;
constexpr char kZoneFile[] = "Data/Upgrades/ZoneUpgrades.xml";
constexpr char kBackFile[] = "Data/Upgrades/BackUpgrades.xml";
constexpr char kLabelFile[] = "Data/Upgrades/LabelUpgrades.xml";
constexpr const char* kTabNames[cShop::kCategories] = {"Objects", "Zone", "Backs", "Labels"};
constexpr const char* kDescriptionNames[cShop::kCategories] = {"ObjectsDesc", "ZoneDesc", "BacksDesc", "LabelsDesc"};
// The slider reports its release and every change.
constexpr uint8_t kSliderEvents = kEventRelease | kEventChanged;
// Descriptions are broken into lines that fit the layout's cards (220 wide).
constexpr float kInfoWidth = 196.0f;

// The picture shown at the size of the image's place, whatever its own size.
void FitPicture(cImage& image, cResourceRef& picture) {
  // The sprite receives the address of the item's own picture, so the item must stay alive while
  // the image shows it.
  cSprite& sprite = image.GetSprite();
  sprite.SetTexture(&picture);
  sprite.SetSize(image.GetSize());
}

// The sparkle is set up stopped; Open starts it and Close stops it.
void SetupSparkle(cParticleEmitter& effect) {
  effect.rate = 2;
  effect.item.orderKey = 8;
  effect.item.vertexFormat = &AdditiveFormat;
  effect.endless = true;
  effect.speedMin = 2.0f;
  effect.speedMax = 5.0f;
  effect.angle = 0.0f;
  effect.spread = 360.0f;
  effect.lifetime = 1.0f;
  effect.position = cPoint{0.0f, 0.0f};
  effect.colorTrack.AddKey(0.0f, cColor{0.0f, 1.0f, 1.0f, 1.0f});
  effect.colorTrack.AddKey(0.3f, cColor{1.0f, 1.0f, 1.0f, 1.0f});
  effect.colorTrack.AddKey(0.7f, cColor{1.0f, 1.0f, 1.0f, 1.0f});
  effect.colorTrack.AddKey(1.0f, cColor{0.0f, 1.0f, 1.0f, 1.0f});
  effect.state = cParticleEmitter::kStopped;
}

bool ValidCategory(int8_t category) { return category >= 0 && category < cShop::kCategories; }

cLevel* AppLevel() {
  cGameApp* app = GetGameApp();
  return app ? app->level : nullptr;
}

cProfile* CurrentProfile() {
  cGameApp* app = GetGameApp();
  return app ? app->currentProfile : nullptr;
}

// The elements from `first` on, whatever their names, as the upgrade files list their items.
template <class Read>
void ForEachItem(const TiXmlElement* first, Read read) {
  for (const TiXmlElement* element = first; element; element = element->NextSiblingElement()) read(*element);
}
}  // namespace

// The bounds are inclusive: level 10 is zone 0, level 11 zone 1 and level 43 zone 4. A negative
// level falls into zone 0.
int8_t ZoneOfLevel(int8_t level) {
  if (level <= 10) return 0;
  if (level <= 22) return 1;
  if (level <= 32) return 2;
  if (level <= 42) return 3;
  return 4;
}

void ShowItemPicture(cImage* image, const cShop* shop, int8_t category, uint16_t id) {
  if (!image) return;
  cShopItem* item = shop ? shop->FindItem(category, id) : nullptr;
  image->SetVisible(item != nullptr);
  if (item) FitPicture(*image, item->picture);
}

cShop::cShop() : cScreen("Shop", true), effect_(kStarFile, kSparkles) {
  SetupSparkle(effect_);
  for (int c = 0; c < kCategories; ++c) {
    tabs_[static_cast<size_t>(c)] = BindListened<cCheckBox>(this, kTabNames[c], GetName());
    descriptions_[static_cast<size_t>(c)] = BindWidget<cWidget>(this, kDescriptionNames[c], GetName());
  }
  moneyLabel_ = BindWidget<cLabel>(this, "Money", GetName());
  pager_ = BindListened<cSpin>(this, "List", GetName());
  slider_ = BindListened<cSlider>(this, "Slider", GetName());
  if (slider_) slider_->SetEventMask(kSliderEvents);
  menuButton_ = BindListened<cButton>(this, "Menu", GetName());
  ListenTo(this, "Preview", GetName());
  // The panels are bound before the first load, because each load detaches their pictures. Level
  // and zone items wait for Refresh, which knows the level.
  for (int k = 0; k < kPanels; ++k) panels_[static_cast<size_t>(k)].Bind(this, k);
  // Backs and labels are the same for every level.
  LoadDecorations(2, kBackFile);
  LoadDecorations(3, kLabelFile);
}

// The items are destroyed with the members, before the base class, so the images are detached from
// their pictures first.
cShop::~cShop() { ReleasePanelPictures(); }

// All panels are detached, whichever category is about to change. They stay without pictures until
// RefreshPanels runs again.
void cShop::ReleasePanelPictures() {
  for (cShopPackage& panel : panels_)
    if (panel.image) panel.image->GetSprite().SetTexture(&NullTextureRef);
}

void cShop::Draw(uint32_t layer) {
  cForm::Draw(layer);
  effect_.layer = layer;
  effect_.Draw();
}

void cShop::Update() {
  cContainer::Update();
  effect_.Update();
}

void cShop::Open() {
  if (g_GuiManager) {
    // The current screen is remembered before the shop takes its place.
    previousScreen_ = g_GuiManager->GetCurrent();
    g_GuiManager->SetForm(this, kScreenFadeSeconds);
  }
  effect_.remaining = 0.0f;
  effect_.state = 1;
}

void cShop::Close() {
  effect_.state = cParticleEmitter::kStopped;
  if (g_GuiManager) g_GuiManager->SetForm(nullptr, kScreenFadeSeconds);
  if (cGameApp* app = GetGameApp()) app->SetState(kStatePlaying);
}

void cShop::LoadLevelItems(const std::string& file) {
  ItemList& items = items_[0];
  ReleasePanelPictures();
  // The list is emptied before the file is tried, so an empty name or a failed load leaves the
  // category without items instead of with the last level's.
  items.clear();
  TiXmlDocument document;
  if (file.empty() || !::LoadXml(&document, file)) return;
  ForEachItem(document.FirstChildElement("UPGRADE"), [&items](const TiXmlElement& element) {
    auto item = std::make_unique<cShopItem>();
    item->LoadLevelItem(element);
    // Level items start out for sale, since their status comes from no file and no profile.
    item->status = 1;
    items.push_back(std::move(item));
  });
}

namespace {
// Decoration items of one category from `first` on; an item without an id could never be
// stored for the player, so it is left out.
void ReadDecorations(const TiXmlElement* first, const std::string& file,
                     std::vector<std::unique_ptr<cShopItem>>& items) {
  int number = 0;
  ForEachItem(first, [&](const TiXmlElement& element) {
    // Items that are left out count too, so the warning gives the position in the file.
    ++number;
    auto item = std::make_unique<cShopItem>();
    item->LoadDecoration(element);
    if (item->id == 0) {
      LOG_WARNING("Item %d of %s has no Id from 1 to 65535: left out", number, file.c_str());
      return;
    }
    items.push_back(std::move(item));
  });
}
}  // namespace

void cShop::LoadZoneItems(int8_t zone) {
  ItemList& items = items_[1];
  ReleasePanelPictures();
  items.clear();
  TiXmlDocument document;
  if (!::LoadXml(&document, kZoneFile)) return;
  // Zones count from 0 and tags from 1: zone 0 reads ZONE01, zone 4 reads ZONE05.
  const std::string tag = "ZONE0" + std::to_string(zone + 1);
  const TiXmlElement* element = document.FirstChildElement(tag.c_str());
  if (!element) {
    LOG_WARNING("Can't find XML %s tag in %s", tag.c_str(), kZoneFile);
    return;
  }
  ReadDecorations(element->FirstChildElement("UPGRADE"), kZoneFile, items);
}

// The category is used as an index without a check, so callers must pass a valid one.
void cShop::LoadDecorations(int8_t category, const std::string& file) {
  ItemList& items = items_[static_cast<size_t>(category)];
  ReleasePanelPictures();
  items.clear();
  TiXmlDocument document;
  if (!::LoadXml(&document, file)) return;
  ReadDecorations(document.FirstChildElement("UPGRADE"), file, items);
}

void cShop::Refresh() {
  cGameApp* app = GetGameApp();
  if (!app) return;
  const int32_t index = app->levelIndex;
  // On a restart of the same level the loaded items are kept and just put back on sale, so they
  // can be bought again.
  if (index == loadedLevel_) {
    for (auto& item : items_[0]) item->status = 1;
  } else {
    const cLevelInfo* entry = app->levelSet ? app->levelSet->Get(index) : nullptr;
    // A level index without an entry passes an empty name, which empties the category.
    LoadLevelItems(entry ? entry->upgrade : std::string());
    loadedLevel_ = index;
  }
  // Clamping comes before the narrowing cast: level 200 becomes 127 and lands in zone 4, where a
  // plain cast would give -56 and zone 0.
  const int8_t zone = ZoneOfLevel(static_cast<int8_t>(std::clamp(index, -128, 127)));
  if (zone != loadedZone_) {
    LoadZoneItems(zone);
    loadedZone_ = zone;
  }
  UpdateMoneyLabel();
  // Pages and applied marks are cleared first, then CopyProfileStatuses sets the marks again from
  // the player. SelectTab comes last because it fills the panels from the finished statuses.
  pages_.fill(0);
  appliedBack_ = kNone;
  appliedLabel_ = kNone;
  CopyProfileStatuses(app->currentProfile);
  SelectTab(0);
}

void cShop::CopyProfileStatuses(cProfile* profile) {
  // Category 0 is skipped: level items are not stored for the player.
  for (int8_t c = 1; c < kCategories; ++c) {
    ItemList& items = items_[static_cast<size_t>(c)];
    for (size_t i = 0; i < items.size(); ++i) {
      cShopItem& item = *items[i];
      // Without a player nothing is owned and nothing is stored.
      if (!profile) {
        item.status = 0;
        continue;
      }
      const auto category = static_cast<uint8_t>(c);
      const auto id = static_cast<int16_t>(item.id);
      // A stored 0 takes the item's default status and writes it to the profile; any other stored
      // status wins over the default.
      if (profile->GetItemStatus(category, id) == 0 && item.defaultStatus != 0)
        profile->SetItemStatus(category, id, item.defaultStatus);
      item.status = static_cast<uint8_t>(profile->GetItemStatus(category, id));
      if (item.status != 3) continue;
      ShowDecoration(c, item, true);
      // The marks hold list indexes, not ids. Zone items have no mark, as several of them may be
      // applied at once.
      if (c == 2) appliedBack_ = static_cast<uint16_t>(i);
      if (c == 3) appliedLabel_ = static_cast<uint16_t>(i);
    }
  }
}

void cShop::ShowDecoration(int8_t category, const cShopItem& item, bool show) {
  cLevel* level = AppLevel();
  if (!level) return;
  if (category == 1) level->ShowZoneUpgrade(item.id, item.file, show);
  else if (category == 2) level->ShowBackUpgrade(item.id, item.file, show);
  else if (category == 3) level->ShowLabelUpgrade(item.id, item.file, show);
}

void cShop::SelectTab(int8_t category) {
  if (!ValidCategory(category)) return;
  UncheckAll(tabs_.begin(), tabs_.end());
  if (cCheckBox* chosen = tabs_[static_cast<size_t>(category)]) chosen->SetChecked(true);
  tab_ = category;
  for (cWidget* description : descriptions_)
    if (description) description->SetVisible(false);
  if (cWidget* description = descriptions_[static_cast<size_t>(category)]) description->SetVisible(true);
  // Each tab keeps its own page, so the pager, slider and panels are all set again from the new
  // tab's page.
  UpdatePager();
  UpdateSlider();
  RefreshPanels();
}

// A page moves on by one item, not by three. Five items give 5 - 2 = 3 pages, starting at items 0,
// 1 and 2; up to three items give one page.
int32_t cShop::PageCount() const {
  const auto count = static_cast<int32_t>(items_[static_cast<size_t>(tab_)].size());
  return std::max(1, count - 2);
}

void cShop::RefreshPanels() {
  const ItemList& items = TabItems();
  for (int k = 0; k < kPanels; ++k) {
    cShopPackage& panel = panels_[static_cast<size_t>(k)];
    const int32_t index = TabPage() + k;
    // The index must be stored before SetStatus is called below, because the panel looks up its
    // item and price through it.
    panel.itemIndex = static_cast<int8_t>(std::clamp(index, -128, 127));
    const bool shown = index >= 0 && static_cast<size_t>(index) < items.size();
    if (panel.panel) panel.panel->SetVisible(shown);
    if (!shown) continue;
    cShopItem& item = *items[static_cast<size_t>(index)];
    if (panel.image) FitPicture(*panel.image, item.picture);
    SetTextOf(panel.info, WrapToWidth(panel.info, item.info, kInfoWidth));
    panel.SetStatus(item.status);
  }
}

void cShop::UpdatePager() {
  if (!pager_) return;
  pager_->SetCount(PageCount());
  pager_->SetIndex(TabPage());
}

void cShop::UpdateSlider() {
  if (!slider_) return;
  // A single page is handled apart, as n - 1 would be 0 in the division.
  const int32_t n = PageCount();
  // A real quotient: page 1 of three is the middle.
  slider_->SetValue(n == 1 ? 0.0f : static_cast<float>(TabPage()) / static_cast<float>(n - 1));
  slider_->SetEnabled(TabItems().size() > kPanels);
}

void cShop::UpdateMoneyLabel() { SetTextOf(moneyLabel_, "$ " + FormatThousands(Money())); }

int32_t cShop::Money() const {
  const cProfile* profile = CurrentProfile();
  return profile ? profile->money : 0;
}

// With 500 in hand a price of 499 can be paid and 500 cannot, so a purchase leaves at least 1. An
// item priced 0 still needs some money.
bool cShop::CanAfford(int32_t cost) const { return CurrentProfile() && cost >= 0 && Money() > cost; }

const cShopItem* cShop::ItemAt(int8_t category, int32_t index) const {
  if (!ValidCategory(category) || index < 0) return nullptr;
  const ItemList& items = items_[static_cast<size_t>(category)];
  return static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)].get() : nullptr;
}

// The index counts within the current tab's list, not among the panels.
void cShop::Buy(int32_t index) {
  cProfile* profile = CurrentProfile();
  const cShopItem* item = ItemAt(tab_, index);
  // Only what the panel offers: an item for sale that the player's money exceeds.
  if (!profile || !item || item->status != 1 || !CanAfford(item->cost)) return;
  profile->money -= item->cost;
  // A bought item is applied at once: a back or label replaces the one in use, and a level item is
  // handed to the level. Status 3 also takes it off sale, so a second click on Buy does nothing.
  SelectItem(3, tab_, index);
  UpdateMoneyLabel();
  RefreshPanels();
  cLevel* level = AppLevel();
  // The shop closes for play if the level accepts the highlight for this purchase; otherwise it
  // stays open for more buying.
  if (level && level->SetPurchaseHighlight(tab_, item->id))
    if (cGameApp* app = GetGameApp()) app->ReturnToPlay(static_cast<uint8_t>(tab_));
}

// Backs and labels allow one applied item per category, tracked by index; level and zone items
// have no such limit and go straight to SetItemStatus.
void cShop::SelectItem(uint8_t status, int8_t category, int32_t index) {
  if (!ItemAt(category, index)) return;
  if (category < 2) {
    SetItemStatus(status, category, index);
    return;
  }
  uint16_t& applied = category == 2 ? appliedBack_ : appliedLabel_;
  if (index == applied) {
    // Choosing the applied item again takes it off.
    SetItemStatus(2, category, index);
    applied = kNone;
  } else if (status != 3) {
    SetItemStatus(status, category, index);
  } else {
    // The old item is taken off before the new one is shown. With item 0 applied and item 2
    // chosen, item 0 drops to status 2, item 2 gets 3 and the mark becomes 2.
    if (applied != kNone) SetItemStatus(2, category, applied);
    SetItemStatus(3, category, index);
    applied = static_cast<uint16_t>(index);
  }
}

void cShop::SetItemStatus(uint8_t status, int8_t category, int32_t index) {
  if (!ItemAt(category, index)) return;
  cShopItem& item = *items_[static_cast<size_t>(category)][static_cast<size_t>(index)];
  item.status = status;
  if (category == 0) {
    // A level item goes to the level whatever the status passed, so a call here counts as a
    // purchase and must not be repeated just to refresh the display.
    if (cLevel* level = AppLevel()) level->Buy(item.type, item.param);
  } else {
    // Status 3 shows the decoration and any other status hides it; the profile is updated in the
    // same step so that the two agree.
    ShowDecoration(category, item, status == 3);
    if (cProfile* profile = CurrentProfile())
      profile->SetItemStatus(static_cast<uint8_t>(category), static_cast<int16_t>(item.id), status);
  }
  // An item that loses its place to another still has its box checked, so the box is cleared here
  // if a panel shows it. On page 3, item 4 is on panel 1. Zone boxes are left alone because they
  // don't exclude each other.
  const int32_t onPanel = index - pages_[static_cast<size_t>(category)];
  if (category > 1 && category == tab_ && status == 2 && onPanel >= 0 && onPanel < kPanels)
    if (cCheckBox* select = panels_[static_cast<size_t>(onPanel)].select) select->SetChecked(false);
}

// The pointer is good until the category is loaded again. Level items read no id and keep 0, so
// ids are of use for the other categories.
cShopItem* cShop::FindItem(int8_t category, uint16_t id) const {
  if (!ValidCategory(category)) return nullptr;
  for (const auto& item : items_[static_cast<size_t>(category)])
    if (item->id == id) return item.get();
  return nullptr;
}

std::string cShop::GetItemPrizeText(int8_t category, uint16_t id) const {
  const cShopItem* item = FindItem(category, id);
  return item ? item->prizeText : std::string();
}

std::string cShop::GetItemWinText(int8_t category, uint16_t id) const {
  const cShopItem* item = FindItem(category, id);
  return item ? item->winText : std::string();
}

void cShop::OnWidgetEvent(cWidget* sender, int code) {
  cGameApp* app = GetGameApp();
  if (!sender) return;
  for (int8_t c = 0; c < kCategories; ++c) {
    if (sender != tabs_[static_cast<size_t>(c)]) continue;
    SelectTab(c);
    return;
  }
  if (sender == pager_) {
    // The page is stored first, since the slider and the panels both read it.
    TabPage() = pager_->GetIndex();
    UpdateSlider();
    RefreshPanels();
    return;
  }
  if (sender == slider_) {
    if (code == kEventChanged) {
      const int32_t n = PageCount();
      // The slider's range is split into n equal parts: with three pages, 0.5 gives 1.5 and so
      // page 1. The far end gives 3, which is brought back to page 2.
      auto page = static_cast<int32_t>(slider_->GetValue() * static_cast<float>(n));
      if (page >= n) page = n - 1;
      // Moves within the same page change nothing, and the thumb is left where the player holds it
      // until release.
      if (page != TabPage()) {
        TabPage() = page;
        UpdatePager();
        RefreshPanels();
      }
    } else if (code == kEventRelease) {
      // The thumb snaps to the page.
      UpdatePager();
      UpdateSlider();
    }
    return;
  }
  for (int k = 0; k < kPanels; ++k) {
    const cShopPackage& panel = panels_[static_cast<size_t>(k)];
    if (sender == panel.buy) {
      Buy(TabPage() + k);
      return;
    }
    if (sender == panel.select) {
      // The box already has its new state here: checked asks for applied, cleared for owned but
      // not applied.
      SelectItem(panel.select->IsChecked() ? 3 : 2, tab_, TabPage() + k);
      return;
    }
  }
  if (!app) return;
  // The tab goes along, so play knows which category was being viewed.
  if (sender->GetName() == "Preview") app->ReturnToPlay(static_cast<uint8_t>(tab_));
  else if (sender == menuButton_ && app->gameMenu) app->gameMenu->Show(false);
}
