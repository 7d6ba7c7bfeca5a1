// What the shop changes in the level: held-back objects, bonuses, leaves, dishes and orders
// bought for this level, and the decorations of the zone, back and label categories.
#include <tinyxml.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/loadhelpers.h"
#include "engine/log.h"
#include "engine/xml.h"
#include "graphics/sprite.h"
#include "level/level.h"
#include "level/levelhost.h"
#include "level/objects/bonus.h"
#include "level/objects/cell.h"
#include "level/objects/kitchwell.h"
#include "level/objects/leaf.h"
#include "platform/runtime.h"

namespace {
constexpr const char* kBonusListFile = "Data/Objects/Bonuses/bonuses.xml";
constexpr uint32_t kGroundLayer = 15;
constexpr uint32_t kAboveLayer = 6;
constexpr uint32_t kObjectLayer = 8;
constexpr uint16_t kDecorationOrder = 10;
// A bought bonus shows a second after the purchase and stays until it is picked up.
constexpr int32_t kBoughtBonusDelay = 1000;
// At 1000 to the second this is about 2 hours 46 minutes, long enough to outlast play in practice.
constexpr int32_t kBoughtBonusLife = 10000000;

// Saturates instead of wrapping: an id of 70000 becomes 32767, where a plain cast would give 4464.
int16_t ToShort(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, -32768, 32767)); }

// Reads the GRAPH elements from `first` on; false at the first one without a position or a
// sprite, the entries made before it staying in `list`.
bool ReadUpgradeGraphs(const TiXmlElement* first, std::vector<cUpgradeEntry>& list, int32_t id,
                       std::vector<cSprite*>& shown, const std::string& file) {
  for (const TiXmlElement* element = first; element; element = element->NextSiblingElement("GRAPH")) {
    int x = 0;
    int y = 0;
    // Position and sprite name are checked before the sprite is allocated, so the early returns
    // leave no sprite without an owner.
    if (!platform::ParseInt(element->Attribute("XDim"), x) || !platform::ParseInt(element->Attribute("YDim"), y))
      return false;
    const char* name = element->Attribute("Sprite");
    if (!name) {
      LOG_ERROR("A GRAPH of %s has no Sprite", file.c_str());
      return false;
    }
    auto* sprite = new cSprite;
    sprite->Load(name);
    sprite->SetPositionXY(static_cast<float>(x), static_cast<float>(y));
    int top = 0;
    // A missing or unreadable Top means the ground layer. A readable Top of 1 goes above; any
    // other number, 0 included, goes among the objects.
    if (!platform::ParseInt(element->Attribute("Top"), top)) {
      sprite->layerId = kGroundLayer;
      sprite->item.orderKey = kDecorationOrder;
    } else if (top == 1) {
      sprite->layerId = kAboveLayer;
      sprite->item.orderKey = kDecorationOrder;
    } else {
      // Among the objects, sorted by its foot like them.
      sprite->layerId = kObjectLayer;
      // The key is taken from the lower edge, not the top: y = 200 with a sprite 50 high is sorted
      // as 250.
      sprite->item.orderKey = OrderKeyForY(static_cast<float>(y) + sprite->GetSize().y);
    }
    // Both lists get the same pointer. `list` keeps the sprite for later calls, while `shown` only
    // notes what this purchase brought up, so clearing `shown` must not delete anything.
    list.push_back({sprite, 1, id});
    shown.push_back(sprite);
  }
  return true;
}

// Shows every entry of `id`; false when there is none.
bool ShowEntries(std::vector<cUpgradeEntry>& list, int32_t id, std::vector<cSprite*>& shown) {
  bool any = false;
  for (cUpgradeEntry& entry : list) {
    if (entry.id != id) continue;
    entry.shown = 1;
    shown.push_back(entry.sprite);
    any = true;
  }
  return any;
}

// Only the flag changes; the sprites stay loaded, so showing the same id again needs no file.
void HideEntries(std::vector<cUpgradeEntry>& list, int32_t id) {
  for (cUpgradeEntry& entry : list) {
    if (entry.id == id) entry.shown = 0;
  }
}

// Zones and labels are read once and kept from level to level.
bool ShowKeptUpgrade(cLevel& level, std::vector<cUpgradeEntry>& list, int32_t id, const std::string& file,
                     bool show) {
  // Emptied first so that it holds just the sprites of this call. SetPurchaseHighlight and the
  // blink read it, and after hiding it stays empty, so there is nothing to highlight.
  level.shownUpgrades.clear();
  if (!show) {
    HideEntries(list, id);
    return true;
  }
  // The file is read only when no entry carries the id yet; otherwise raising the flags is enough
  // and no second set of sprites is made.
  if (!ShowEntries(list, id, level.shownUpgrades)) return level.LoadGraph(file, list, id);
  return true;
}
}  // namespace

// Appends to both `list` and shownUpgrades without clearing either, so the caller has to empty
// shownUpgrades beforehand. The GRAPH elements stand at the top of the document, with no root
// around them.
bool cLevel::LoadGraph(const std::string& file, std::vector<cUpgradeEntry>& list, int32_t id) {
  TiXmlDocument document;
  if (!LoadXml(&document, file)) return false;
  const TiXmlElement* first = document.FirstChildElement("GRAPH");
  if (!first) {
    LOG_INFO("Can't find XML GRAPH tag in %s", file.c_str());
    return false;
  }
  return ReadUpgradeGraphs(first, list, id, shownUpgrades, file);
}

// Like LoadGraph, but the GRAPH elements are taken from the LEVEL element whose id equals the
// host's level index. The first match decides, and shownUpgrades must again be emptied by the
// caller.
bool cLevel::LoadGraphForLevel(const std::string& file, std::vector<cUpgradeEntry>& list, int32_t id) {
  TiXmlDocument document;
  if (!LoadXml(&document, file)) return false;
  const TiXmlElement* element = document.FirstChildElement("LEVEL");
  if (!element) {
    LOG_INFO("Can't find XML LEVEL tag in %s", file.c_str());
    return false;
  }
  const cLevelHost* host = GetLevelHost();
  // Without a host the entries for level 0 are used.
  const int32_t index = host ? host->GetLevelIndex() : 0;
  for (; element; element = element->NextSiblingElement("LEVEL")) {
    int levelId = 0;
    // An unreadable id ends the search with false, even if the wanted LEVEL comes later in the
    // file.
    if (!platform::ParseInt(element->Attribute("id"), levelId)) return false;
    if (levelId != index) continue;
    const TiXmlElement* first = element->FirstChildElement("GRAPH");
    if (!first) {
      LOG_INFO("Can't find XML GRAPH tag in %s for id = %d", file.c_str(), index);
      return false;
    }
    return ReadUpgradeGraphs(first, list, id, shownUpgrades, file);
  }
  // No LEVEL carries this index: nothing was added to the list.
  return false;
}

bool cLevel::ShowZoneUpgrade(int32_t id, const std::string& file, bool show) {
  return ShowKeptUpgrade(*this, zoneUpgrades, id, file, show);
}

bool cLevel::ShowLabelUpgrade(int32_t id, const std::string& file, bool show) {
  return ShowKeptUpgrade(*this, labelUpgrades, id, file, show);
}

bool cLevel::ShowBackUpgrade(int32_t id, const std::string& file, bool show) {
  shownUpgrades.clear();
  if (!show) {
    HideEntries(backUpgrades, id);
    return true;
  }
  // The back differs from level to level: read afresh, and what an earlier level showed goes.
  if (!LoadGraphForLevel(file, backUpgrades, id)) return false;
  // Freshly read entries have shown = 1, so only hidden ones of the same id are dropped. With (id
  // 4, hidden), (id 4, shown) and (id 7, hidden), the first is deleted and the other two stay.
  // shownUpgrades was emptied before the load, so it holds no pointer to a deleted sprite.
  std::vector<cUpgradeEntry> kept;
  for (cUpgradeEntry& entry : backUpgrades) {
    if (entry.id == id && !entry.shown) {
      delete entry.sprite;
    } else {
      kept.push_back(entry);
    }
  }
  backUpgrades.swap(kept);
  return true;
}

// Arms the blink for the last purchase. Category 0 needs an object in lastBought; a higher one
// needs sprites in shownUpgrades. When there is nothing to show, the pending flag is dropped and
// purchaseKind keeps its value. EndBlink uses up the armed state.
bool cLevel::SetPurchaseHighlight(int32_t category, int32_t) {
  if (category < 0) return false;
  const bool something = category == 0 ? lastBought != nullptr : !shownUpgrades.empty();
  if (!something) {
    highlightPending = 0;
    return false;
  }
  purchaseKind = category;
  highlightPending = 1;
  return true;
}

// Fills bonusFiles, where BuyBonus looks up the file of an id. On a bad element it stops with
// false, and the entries read before it remain.
bool cLevel::LoadBonusList() {
  TiXmlDocument document;
  if (!LoadXml(&document, kBonusListFile)) return false;
  const TiXmlElement* list = document.FirstChildElement("BONUSLIST");
  if (!list) {
    LOG_ERROR("Can't find XML BONUSLIST tag in %s", kBonusListFile);
    return false;
  }
  for (const TiXmlElement* element = list->FirstChildElement("BONUS"); element;
       element = element->NextSiblingElement("BONUS")) {
    int id = 0;
    if (!platform::ParseInt(element->Attribute("Id"), id)) return false;
    const char* file = element->Attribute("File");
    if (!file) {
      LOG_ERROR("The bonus %d of %s has no File", id, kBonusListFile);
      return false;
    }
    // A repeated Id keeps the File that comes last.
    bonusFiles[id] = file;
  }
  return true;
}

namespace {
// A held-back object, or a table of the kitchen-well.
bool BuyObject(cLevel& level, int32_t id) {
  // Held-back objects are searched first. FindById reports in `part` whether the id belongs to the
  // object itself (0) or to something inside it, and an inside part cannot be bought out of this
  // list.
  for (auto it = level.toBuy.begin(); it != level.toBuy.end(); ++it) {
    uint16_t part = 0;
    if (!(*it)->FindById(id, &part)) continue;
    if (part != 0) {
      LOG_WARNING("Inside object is in ToBuy list");
      return false;
    }
    // The pointer is copied before the erase, which invalidates `it`.
    cCell* cell = *it;
    level.toBuy.erase(it);
    level.mainList.push_back(cell);
    cell->SetFadeable(true);
    level.lastBought = cell;
    return true;
  }
  // Not held back: the one thing still for sale in the main list is a table of this level's own
  // kitchen-well. The first object that knows the id settles the result, so each branch below
  // returns.
  for (cCell* cell : level.mainList) {
    uint16_t part = 0;
    cCell* hit = cell->FindById(id, &part);
    if (!hit) continue;
    if (part == 1 && cell == level.kitchWell) {
      if (!level.kitchWell->BuyTable(id)) {
        LOG_WARNING("Can't buy table in KitWell");
        return false;
      }
      // The table alone is remembered, not the whole well, so the blink is applied to `hit`.
      level.lastBought = hit;
      return true;
    }
    if (part == 1) {
      LOG_WARNING("Inside object not a KitWell, or it's another Kitwell");
    } else {
      LOG_WARNING("Outside object is in Main list founded, Second try to buy?");
    }
    return false;
  }
  return false;
}

// Leaves lastBought null, as Buy set it, so SetPurchaseHighlight(0) after a bonus finds nothing to
// blink. The bonus reaches the field later, when UpdateBonuses finds it due and a spot free.
bool BuyBonus(cLevel& level, int32_t id) {
  const auto found = level.bonusFiles.find(id);
  if (found == level.bonusFiles.end()) {
    LOG_WARNING("Can't find Id = %d for bonus to buy", id);
    return false;
  }
  auto* bonus = new cBonus;
  level.bonuses.push_back(bonus);
  if (!bonus->Load(found->second, 0, 0)) {
    LOG_ERROR("Can't load (buy) bonus. File %s", found->second.c_str());
    // A bonus without its file would come onto a spot later: it goes at once.
    level.bonuses.pop_back();
    delete bonus;
    return false;
  }
  bonus->SetShowTime(kBoughtBonusDelay);
  bonus->SetLiveTime(kBoughtBonusLife);
  return true;
}

bool BuyLeaf(cLevel& level, int32_t id) {
  auto it = std::find_if(level.leavesForSale.begin(), level.leavesForSale.end(),
                         [id](const cLeaf* leaf) { return leaf->GetId() == id; });
  if (it == level.leavesForSale.end()) {
    LOG_WARNING("Can't find Id = %d for leaf to buy", id);
    return false;
  }
  cLeaf* leaf = *it;
  // `leaf` was copied out first; after this erase `it` is no longer valid.
  level.leavesForSale.erase(it);
  if (!leaf->GetStartSpawn()) leaf->SetStartSpawn(1);
  leaf->SetFadeable(true);
  leaf->Appear();
  // The leaf needs both lists: mainList gives it the object's tick, hover and notifications, and
  // `leaves` lets UpdateLeaves take it off the field and put it back.
  level.mainList.push_back(leaf);
  level.leaves.push_back(leaf);
  level.lastBought = leaf;
  return true;
}
}  // namespace

// Returns whether the purchase took effect. lastBought is reset first, so a failed purchase, a
// bonus, a dish or an order leaves no object from an earlier purchase to blink.
bool cLevel::Buy(int32_t kind, int32_t id) {
  lastBought = nullptr;
  // The first purchase ends the "new object" marking of the level. This has to precede the switch,
  // or it would also clear the mark that BuyObject and BuyLeaf set on what was just bought.
  if (hasNewObjects) {
    for (cCell* cell : mainList) cell->SetFadeable(false);
    hasNewObjects = 0;
  }
  switch (kind) {
    case 0:
      return BuyObject(*this, id);
    case 1:
      return BuyBonus(*this, id);
    case 2:
      return BuyLeaf(*this, id);
    case 3:
      // Dishes and orders need a kitchen-well to go to.
      return kitchWell && kitchWell->AddFood(ToShort(id));
    case 4:
      return kitchWell && kitchWell->AddWaterOrders(ToShort(id));
    default:
      return false;
  }
}
