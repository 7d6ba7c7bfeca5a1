/*
 * Builds a level from its XML file. Load sets the previous level's objects aside, resets the state
 * of one level and calls ReadLevelFile, whose readers run in a fixed order, share one cLoadContext
 * and stop at the first failure. A reader hands a new object to its owner before it reports a
 * broken file, so a half-read level can still be released. After the readers, the old objects go,
 * the waypoint graph is built over the new ones, objects with a shop id are held back, and the
 * starting leaves come onto the field.
 */
#include <tinyxml.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/child.h"
#include "characters/loadhelpers.h"
#include "characters/nanny.h"
#include "characters/parent.h"
#include "engine/geometry.h"
#include "engine/log.h"
#include "engine/xml.h"
#include "engine/xml_attributes.h"
#include "graphics/font.h"
#include "graphics/resource.h"
#include "graphics/sprite.h"
#include "level/graph/waypoint.h"
#include "level/level.h"
#include "engine/color.h"
#include "level/objects/areacell.h"
#include "level/objects/bed.h"
#include "level/objects/bonus.h"
#include "level/objects/dustbin.h"
#include "level/objects/kitchwell.h"
#include "level/objects/leaf.h"
#include "level/objects/musinstr.h"
#include "level/objects/toyplace.h"
#include "level/rain.h"
#include "level/objects/parentcell.h"
#include "level/rangpanel.h"
#include "level/timeindicator.h"

namespace {
// Render layers of this file: a GRAPH goes to 15, or to 6 when its Top is set, and the texts and
// queue marks go to 4.
constexpr uint32_t kBelowLayer = 15;
constexpr uint32_t kAboveLayer = 6;
constexpr uint32_t kTextLayer = 4;
constexpr uint16_t kDecorationOrder = 10;
constexpr uint32_t kTextCapacity = 400;
constexpr const char* kQueueMarkFile = "Data/Gfx/Animations/Check.ani";

// A required integer: false when the attribute is missing or not a number.
bool ReadInt(const TiXmlElement* element, const char* attribute, int& out) {
  return ReadRequiredInt(element, attribute, out);
}

bool IsSet(const TiXmlElement* element, const char* attribute) {
  return GetXmlInt(element, attribute, 0) != 0;
}

// Clamps instead of wrapping: 40000 becomes 32767, where a plain cast would turn it into -25536
// and put the object on the other side of the field.
int16_t ToShort(int value) {
  return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

// The file (File, or the attribute given), XDim and YDim of an object element; false when one
// is missing, with a line for the missing file (a missing position fails without one, as every
// required number does).
struct cPlacement {
  // Points into the XML document, so it is valid only while that document lives; here that is
  // until Load returns.
  const char* file = nullptr;
  int x = 0;
  int y = 0;
};

bool ReadPlacement(const TiXmlElement* element, const char* levelName, cPlacement& out,
                   const char* fileAttribute = "File") {
  if (!ReadInt(element, "XDim", out.x) || !ReadInt(element, "YDim", out.y)) return false;
  out.file = element->Attribute(fileAttribute);
  if (!out.file) {
    LOG_ERROR("The %s of level %s has no %s", element->Value(), levelName, fileAttribute);
    return false;
  }
  return true;
}

// A RAIN's COLOR channel: 0..255, anything else 0.
float RainChannel(const TiXmlElement* color, const char* attribute) {
  int value = 0;
  // A value out of range is not clamped to the nearest end: 255 gives 1.0, but 300 gives 0.
  if (!ReadInt(color, attribute, value) || value < 0 || value > 255) return 0.0f;
  return static_cast<float>(value) / 255.0f;
}

// Moods live in 0..100 whatever the file says.
int16_t ToMood(int value) { return static_cast<int16_t>(std::clamp(value, 0, 100)); }

// Arrival time of a PARENT that has no readable Time.
constexpr int kDefaultArrivalMs = 20000;
constexpr const char* kParentCellFile = "Data/Objects/Parentcell.xml";

// The facing of a give or take point's node: exact words, right when missing or unknown.
eDirection ParentCellDirection(const char* text) {
  const std::string word = text ? text : "";
  if (word == "up") return eDirection::Up;
  if (word == "down") return eDirection::Down;
  if (word == "left") return eDirection::Left;
  return eDirection::Right;
}
}  // namespace

// Working data of one Load call. It owns the document, so `root` and the attribute strings the
// readers pass around stay valid until the end of the load.
struct cLevel::cLoadContext {
  std::string file;
  // Points into `file`, which therefore must not change once Load has set both.
  const char* name = "";  // the level file as given, for the log lines
  TiXmlDocument document;
  const TiXmlElement* root = nullptr;
  // The old level's objects. ReleaseObjects empties it on success and on failure.
  cLevelObjects previous;
  std::vector<cRect> blocks;
  // The latest arrival time among the parents, -1 without parents. ReadParents sets it and
  // StartIndicatorAndPanel passes it to the time indicator, so the parents must be read first.
  int32_t levelTime = -1;
};

int16_t LevelNumberFromName(const std::string& levelFile) {
  // The folders are cut off first, so a dash or a dot in a folder name has no effect on the
  // number.
  const size_t slash = levelFile.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? levelFile : levelFile.substr(slash + 1);
  const size_t dash = name.rfind('-');
  const size_t dot = name.rfind('.');
  if (dash != std::string::npos && dot != std::string::npos && dash > dot) return 0;
  // Without a dash the digits are taken from the start of the name: "7.xml" gives 7,
  // "level-12.xml" gives 12, and "level.xml" gives 0 because its first character is no digit.
  size_t i = dash == std::string::npos ? 0 : dash + 1;
  const size_t end = dot == std::string::npos ? name.size() : dot;
  int value = 0;
  // The cap is applied after every digit, so a long number can't overflow the int:
  // "level-99999.xml" goes 9, 99, 999, 9999 and then stays at 32767, which still fits the int16_t
  // result.
  for (; i < end && name[i] >= '0' && name[i] <= '9'; ++i) value = std::min(value * 10 + (name[i] - '0'), 32767);
  return static_cast<int16_t>(value);
}

bool cLevel::Load(const std::string& levelFile) {
  // Cleared before anything is touched, so each early exit leaves a level that Update, Draw and
  // the mouse ignore.
  loaded = false;
  cLoadContext context;
  context.file = levelFile;
  context.name = context.file.c_str();

  // The previous level lives on until the new one is built, so what both use stays loaded.
  SetObjectsAside(context.previous);
  // The nodes these refer to belong to the `waypoints` set aside above, so the references are
  // dropped here and nothing is deleted through them.
  bonusSpots.clear();
  path.clear();

  // Objects for sale that nobody bought were taken out of `mainList` by HoldBackForSale, so they
  // are not in the set put aside and must be deleted separately. The same holds for the leaves for
  // sale.
  for (cCell* cell : toBuy) delete cell;
  toBuy.clear();
  for (cLeaf* leaf : leavesForSale) delete leaf;
  leavesForSale.clear();

  // A shown upgrade stays loaded: the shop shows it again for the new level.
  for (std::vector<cUpgradeEntry>* entries : {&zoneUpgrades, &backUpgrades, &labelUpgrades}) {
    std::vector<cUpgradeEntry> kept;
    for (cUpgradeEntry& entry : *entries) {
      if (entry.shown) {
        // The entry keeps its sprite but starts hidden; only entries that were already hidden lose
        // theirs.
        entry.shown = 0;
        kept.push_back(entry);
      } else {
        delete entry.sprite;
      }
    }
    entries->swap(kept);
  }

  goals.clear();
  allParentsGone = 0;
  endTimer = 0;
  ResetTransientState();
  MakeTexts();
  MakeQueueMarks();

  blinkTime = 0.0f;
  frozen = 0;
  hasNewObjects = 0;
  bonusFiles.clear();
  kitchWell = nullptr;
  purchaseKind = -1;
  highlightPending = 0;
  // This pointer and the sprites in `shownUpgrades` are borrowed from the old level or from the
  // upgrade lists, whose hidden sprites were just deleted, so neither may outlive this point.
  lastBought = nullptr;
  shownUpgrades.clear();
  prize = cPrizeObjective{};
  tint = -1;
  // The rain object is kept for later levels and only stopped. ReadRain starts it again when the
  // new level has a RAIN.
  if (rain) rain->Stop();
  elapsed = 0.0f;

  const bool ok = ReadLevelFile(context);
  // Released here too when the file broke off before the graph.
  ReleaseObjects(context.previous);
  // What was read before the failure stays in the lists while `loaded` is false. Its nodes are
  // gathered into `waypoints` so that the next Load or Clear frees each of them once.
  if (!ok) {
    AdoptObjectNodes();
    return false;
  }
  loaded = true;
  return true;
}

// Both texts are made by the first Load and reused by later ones, so this may be called for every
// level.
void cLevel::MakeTexts() {
  if (!bigText) {
    bigText = new cText;
    bigText->Init("def14", kTextCapacity, 0, kTextLayer);
    bigText->shadow = true;
    bigText->alignment = 1;
  }
  if (!smallText) {
    smallText = new cText;
    smallText->Init("LittleText", kTextCapacity, 1, kTextLayer);
    smallText->shadow = true;
    smallText->alignment = 0;
  }
}

void cLevel::MakeQueueMarks() {
  // The first mark's sprite stands for the whole array: once it exists, all marks were made by an
  // earlier Load. They share the one animation in `queueMarkAnimation`, which must live as long as
  // their sprites use it.
  if (queueMarks[0].sprite) return;
  delete queueMarkAnimation;
  queueMarkAnimation = new cResourceRef;
  queueMarkAnimation->AcquireAnimation(kQueueMarkFile);
  for (cQueueMark& mark : queueMarks) {
    delete mark.sprite;
    mark.sprite = new cSprite;
    mark.sprite->SetAnimation(queueMarkAnimation);
    mark.sprite->ResetSize();
    mark.sprite->layerId = kTextLayer;
    mark.sprite->item.orderKey = 0;
    mark.shown = 0;
  }
}

bool cLevel::ReadLevelFile(cLoadContext& context) {
  if (!LoadXml(&context.document, context.file)) {
    LOG_INFO("Can't open XML level file %s", context.name);
    return false;
  }
  context.root = context.document.FirstChildElement("LEVEL");
  if (!context.root) {
    LOG_ERROR("The level file %s has no LEVEL element", context.name);
    return false;
  }
  // The order matters. ReadParents must come before ReadParentCells, which does nothing without
  // parents, before ReadNanny, which hands the parents to her, and before StartIndicatorAndPanel,
  // which needs the level time. The first reader that returns false keeps the later ones from
  // running.
  if (!ReadGraphs(context) || !ReadCondition(context) || !ReadPrize(context) || !ReadBeds(context) ||
      !ReadLeaves(context) || !ReadKitchWell(context) || !ReadBonusCells(context) || !ReadBonuses(context) ||
      !ReadParents(context) || !ReadParentCells(context) || !ReadNanny(context) ||
      !StartIndicatorAndPanel(context) || !ReadBlocks(context) || !ReadToyPlaces(context) ||
      !ReadDustbin(context) || !ReadMusInstr(context) || !ReadDetails(context) || !ReadRain(context))
    return false;
  // The new objects have loaded their files by now, so what they share with the old level is in
  // use again and the old objects can go.
  ReleaseObjects(context.previous);
  if (!BuildGraph(context)) return false;
  // This has to run after BuildGraph, so that objects for sale get their nodes too, and before
  // BringStartLeaves: ReadLeaves marks a leaf for sale with StartSpawn, so it would otherwise
  // appear unbought.
  HoldBackForSale();
  BringStartLeaves();
  // A rain kept from an earlier level tints the new objects at once.
  if (rain) ApplyColor();
  return true;
}

bool cLevel::ReadGraphs(cLoadContext& context) {
  const TiXmlElement* element = context.root->FirstChildElement("GRAPH");
  if (!element) LOG_INFO("Can't load graph from level %s file", context.name);
  // A level may have no GRAPH at all, but one entry without its sprite or position fails the whole
  // load.
  for (; element; element = element->NextSiblingElement("GRAPH")) {
    cPlacement at;
    if (!ReadPlacement(element, context.name, at, "Sprite")) return false;
    const char* file = at.file;
    const int x = at.x;
    const int y = at.y;
    const bool top = IsSet(element, "Top");
    const bool isNew = IsSet(element, "New");
    // One new object anywhere in the file is enough to set this, and SetPaused uses it to decide
    // on the blinking at level start.
    if (isNew) hasNewObjects = 1;
    cSprite* sprite = new cSprite;
    sprite->Load(file);
    sprite->SetPositionXY(static_cast<float>(x), static_cast<float>(y));
    sprite->layerId = top ? kAboveLayer : kBelowLayer;
    sprite->item.orderKey = kDecorationOrder;
    graphs.push_back({static_cast<float>(x), static_cast<float>(y), sprite, static_cast<uint8_t>(isNew ? 1 : 0)});
  }
  return true;
}

// A missing CONDITION is no failure: fixed goals are used and `difficulty` becomes 0. With a
// CONDITION, `difficulty` keeps the value it had before the load.
bool cLevel::ReadCondition(cLoadContext& context) {
  const TiXmlElement* element = context.root->FirstChildElement("CONDITION");
  if (!element) {
    LOG_WARNING("Can't load win condition from level %s file. Set ot easy 1000 points", context.name);
    goals = {1000, 1500, 2500};
    difficulty = 0;
    masterPoints = 100;
    return true;
  }
  int easy = 0;
  int medium = 0;
  int hard = 0;
  int master = 0;
  // All four numbers are required and nothing is stored until they are read, so a failure leaves
  // `goals` empty, as Load made it.
  if (!ReadInt(element, "easy", easy) || !ReadInt(element, "medium", medium) || !ReadInt(element, "hard", hard) ||
      !ReadInt(element, "master", master))
    return false;
  goals = {easy, medium, hard};
  masterPoints = master;
  return true;
}

bool cLevel::ReadPrize(cLoadContext& context) {
  const TiXmlElement* element = context.root->FirstChildElement("PRIZE");
  // Load has reset `prize` to type -1, so leaving it alone means no objective. When there is a
  // PRIZE, only its Type is required and the other values default to 0.
  if (!element) return true;
  int type = 0;
  if (!ReadInt(element, "Type", type)) return false;
  prize.type = type;
  prize.value = GetXmlInt(element, "Value", 0);
  prize.typeOpen = GetXmlInt(element, "TypeOpen", 0);
  prize.typeValue = GetXmlInt(element, "TypeValue", 0);
  return true;
}

bool cLevel::ReadBeds(cLoadContext& context) {
  const TiXmlElement* element = context.root->FirstChildElement("BED");
  if (!element) LOG_INFO("Can't load beds from level %s file", context.name);
  for (; element; element = element->NextSiblingElement("BED")) {
    cPlacement at;
    if (!ReadPlacement(element, context.name, at)) return false;
    const bool isNew = IsSet(element, "New");
    const int id = GetXmlInt(element, "Id", -1);
    cBed* bed = new cBed;
    // Listed before its file is read, so a bed that fails to load is still owned by the level and
    // gets released with it.
    mainList.push_back(bed);
    if (!bed->Load(at.file, ToShort(at.x), ToShort(at.y))) {
      LOG_INFO("Can't load bed from %s file", at.file);
      return false;
    }
    bed->SetFadeable(isNew);
    if (isNew) hasNewObjects = 1;
    // An id other than -1 marks the bed as a shop item, and HoldBackForSale later moves it to
    // `toBuy`.
    if (id != -1) bed->SetId(id);
    // Overwritten for each BED, so the last one in the file is the bed that tutorial step 2
    // accepts a bird on.
    lastBed = bed;
  }
  return true;
}

bool cLevel::ReadLeaves(cLoadContext& context) {
  const TiXmlElement* element = context.root->FirstChildElement("LIST");
  if (!element) LOG_WARNING("Can't load leaf from level %s file if any", context.name);
  for (; element; element = element->NextSiblingElement("LIST")) {
    cPlacement at;
    if (!ReadPlacement(element, context.name, at)) return false;
    auto* leaf = new cLeaf;
    leaf->SetStartSpawn(IsSet(element, "StartSpawn") ? 1 : 0);
    int id = -1;
    if (ReadInt(element, "Id", id)) {
      // A leaf for sale comes onto the field as soon as it is bought.
      leaf->SetId(id);
      leaf->SetStartSpawn(1);
    }
    leaves.push_back(leaf);
    if (!leaf->Load(at.file, ToShort(at.x), ToShort(at.y))) {
      LOG_INFO("Can't load leaf from %s file", at.file);
      return false;
    }
  }
  return true;
}

bool cLevel::ReadKitchWell(cLoadContext& context) {
  const TiXmlElement* element = context.root->FirstChildElement("KITCHWELL");
  if (!element) {
    LOG_INFO("Can't load KitchWell from level %s file if any", context.name);
    return true;
  }
  cPlacement at;
  if (!ReadPlacement(element, context.name, at)) return false;
  const bool isNew = IsSet(element, "New");
  auto* well = new cKitchWell;
  mainList.push_back(well);
  if (!well->Load(at.file, ToShort(at.x), ToShort(at.y))) {
    LOG_INFO("Can't load kitWell from %s file", at.file);
    return false;
  }
  well->SetFadeable(isNew);
  if (isNew) hasNewObjects = 1;
  // Set only after a successful load, so `kitchWell` is either null or a well that read its file.
  // The object itself belongs to `mainList`.
  kitchWell = well;
  return true;
}

bool cLevel::ReadBonusCells(cLoadContext& context) {
  const TiXmlElement* element = context.root->FirstChildElement("BONUSCELL");
  if (!element) LOG_INFO("Can't load Bonus cell from level %s file if any", context.name);
  for (; element; element = element->NextSiblingElement("BONUSCELL")) {
    int x = 0;
    int y = 0;
    if (!ReadInt(element, "XDim", x) || !ReadInt(element, "YDim", y)) return false;
    auto* node = new cWaypoint;
    node->SetDirection(eDirection::Down);
    bonusSpots.push_back({static_cast<float>(x), static_cast<float>(y), 0, node});
  }
  // A failed bonus list is only logged; the level still loads.
  if (!LoadBonusList()) LOG_ERROR("Can'y load Bonus id's");
  return true;
}

bool cLevel::ReadBonuses(cLoadContext& context) {
  const TiXmlElement* element = context.root->FirstChildElement("BONUS");
  if (!element) LOG_INFO("Can't load Bonus from level %s file if any", context.name);
  for (; element; element = element->NextSiblingElement("BONUS")) {
    int showTime = 0;
    const char* file = element->Attribute("File");
    if (!ReadInt(element, "ShowTime", showTime)) return false;
    if (!file) {
      LOG_ERROR("A BONUS of level %s has no File", context.name);
      return false;
    }
    auto* bonus = new cBonus;
    bonuses.push_back(bonus);
    // Placed on a spot only when it is shown.
    if (!bonus->Load(file, 0, 0)) {
      LOG_INFO("Can't load bonus from %s file", file);
      return false;
    }
    bonus->SetShowTime(showTime);
  }
  return true;
}

bool cLevel::ReadParents(cLoadContext& context) {
  context.levelTime = -1;
  const TiXmlElement* element = context.root->FirstChildElement("PARENT");
  if (!element) LOG_WARNING("Can't load Parent from level %s file if any", context.name);
  for (; element; element = element->NextSiblingElement("PARENT")) {
    const char* file = element->Attribute("File");
    if (!file) {
      LOG_ERROR("A PARENT of level %s has no File", context.name);
      return false;
    }
    // Without Childs the parent brings the children of its own file too.
    const bool ownChildren = GetXmlInt(element, "Childs", 0) == 0;
    cParent* parent = new cParent;
    parents.push_back(parent);
    if (!parent->Load(file, ownChildren)) {
      LOG_ERROR("Can't load parent from file");
      return false;
    }
    int mood = 0;
    // The mood is optional here and then stays as the parent's file left it, while ReadChildren
    // requires one for each KINDER.
    if (ReadInt(element, "Mood", mood)) parent->SetMood(ToMood(mood));
    int time = 0;
    if (!ReadInt(element, "Time", time)) {
      LOG_ERROR("Parent tag doesn't have Time attribute");
      time = kDefaultArrivalMs;
    }
    parent->SetArrivalTime(time);
    // Keeps the maximum: arrivals at 5000, 20000 and 12000 give a level time of 20000.
    context.levelTime = std::max(context.levelTime, static_cast<int32_t>(time));
    if (!ReadChildren(element, parent)) return false;
  }
  // Numbered after the loop, when the list is complete, so that a parent's index is its position
  // in `parents`.
  for (size_t i = 0; i < parents.size(); ++i) parents[i]->SetIndex(ToShort(static_cast<int>(i)));
  return true;
}

bool cLevel::ReadChildren(const TiXmlElement* parentElement, cParent* parent) {
  for (const TiXmlElement* element = parentElement->FirstChildElement("KINDER"); element;
       element = element->NextSiblingElement("KINDER")) {
    const char* file = element->Attribute("File");
    int mood = 0;
    if (!ReadInt(element, "Mood", mood)) return false;
    if (!file) {
      LOG_ERROR("A KINDER has no File");
      return false;
    }
    cChild* child = new cChild;
    const bool ok = child->Load(file);
    // Added before the result is checked, because the parent owns its children and must release
    // this one even when its file is broken.
    parent->AddChild(child);
    if (!ok) {
      LOG_ERROR("Can't load child from file %s", file);
      return false;
    }
    child->SetParent(parent);
    child->SetMood(ToMood(mood));
  }
  return true;
}

bool cLevel::ReadParentCells(cLoadContext& context) {
  // Points without parents would never be used.
  if (parents.empty()) return true;
  // Give and take points differ only in tag, kind and log text, so one loop reads both from this
  // table.
  struct Kind {
    const char* tag;
    int32_t kind;
    const char* missing;
  } const kinds[] = {{"GIVEPOINT", kGivePoint, "Can't load GivePoint from level %s file if any"},
                     {"TAKEPOINT", kTakePoint, "Can't load TakePoint from level %s file if any"}};
  for (const Kind& kind : kinds) {
    const TiXmlElement* element = context.root->FirstChildElement(kind.tag);
    if (!element) LOG_WARNING(kind.missing, context.name);
    for (; element; element = element->NextSiblingElement(kind.tag)) {
      cParentCell* cell = new cParentCell;
      // Owned by the level before its numbers are read, so the early returns below leak nothing.
      parentCells.push_back(cell);
      int x = 0;
      int y = 0;
      int width = 0;
      int height = 0;
      if (!ReadInt(element, "XDim", x) || !ReadInt(element, "YDim", y)) return false;
      // The cell reports its own failures and goes on without a hint.
      cell->Load(kParentCellFile, ToShort(x), ToShort(y));
      if (!ReadInt(element, "Width", width) || !ReadInt(element, "Height", height)) return false;
      const float left = static_cast<float>(x);
      const float top = static_cast<float>(y);
      // Width and Height are turned into absolute edges: XDim 100 with Width 60 gives a rectangle
      // from 100 to 160.
      cell->SetRect(left, top, left + static_cast<float>(width), top + static_cast<float>(height));
      cWaypoint* node = new cWaypoint;
      node->SetDirection(ParentCellDirection(element->Attribute("WP")));
      cell->SetWaypoint(node);
      cell->SetKind(kind.kind);
    }
  }
  return true;
}

// The nanny is required: a level without a NANNY, or with one that names no file, does not load.
bool cLevel::ReadNanny(cLoadContext& context) {
  const TiXmlElement* element = context.root->FirstChildElement("NANNY");
  if (!element) {
    LOG_ERROR("Can't find NANNY XML tag in Level file");
    return false;
  }
  const char* file = element->Attribute("File");
  if (!file) {
    LOG_ERROR("The NANNY of level %s has no File", context.name);
    return false;
  }
  nanny = new cNanny;
  if (!nanny->Load(file)) {
    LOG_ERROR("Can't load Nanny from %s file", file);
    return false;
  }
  clearance = nanny->GetCollSize();
  // She gets the list as it stands now, which is why ReadParents has to have finished.
  nanny->SetParents(parents);
  nanny->SetLevelNumber(LevelNumberFromName(context.file));
  return true;
}

bool cLevel::StartIndicatorAndPanel(cLoadContext& context) {
  // Made once; one whose file failed is dropped, so the next level tries the file again.
  if (timeIndicator) {
    timeIndicator->Start(context.levelTime);
  } else {
    timeIndicator = new cTimeIndicator(context.levelTime);
    if (!timeIndicator->Load()) {
      LOG_ERROR("Can't load time indicator %s", cTimeIndicator::kFile);
      // Deleting and nulling keeps the rule that a non-null `timeIndicator` has loaded its file,
      // on which the branch above and Draw rely. The panel below follows the same rule.
      delete timeIndicator;
      timeIndicator = nullptr;
      return false;
    }
  }
  if (panel) {
    panel->Reset(0, 0, 0);
  } else {
    panel = new cRangPanel;
    if (!panel->Load()) {
      LOG_ERROR("Can't load score panel %s", cRangPanel::kFile);
      delete panel;
      panel = nullptr;
      return false;
    }
  }
  return true;
}

bool cLevel::ReadBlocks(cLoadContext& context) {
  for (const TiXmlElement* element = context.root->FirstChildElement("BLOCK"); element;
       element = element->NextSiblingElement("BLOCK")) {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    if (!ReadInt(element, "PosX", x) || !ReadInt(element, "PosY", y) || !ReadInt(element, "Width", width) ||
        !ReadInt(element, "Height", height))
      return false;
    const float left = static_cast<float>(x);
    const float top = static_cast<float>(y);
    // Obstacles are kept only in the context, since BuildGraph is their sole user, and they vanish
    // with it when Load returns.
    context.blocks.push_back({left, top, left + static_cast<float>(width), top + static_cast<float>(height)});
  }
  return true;
}

bool cLevel::ReadToyPlaces(cLoadContext& context) {
  const TiXmlElement* element = context.root->FirstChildElement("TOYPLACE");
  if (!element) LOG_INFO("Can't load Toyplace from level %s file if any", context.name);
  for (; element; element = element->NextSiblingElement("TOYPLACE")) {
    cPlacement at;
    if (!ReadPlacement(element, context.name, at)) return false;
    const bool isNew = IsSet(element, "New");
    auto* place = new cToyPlace;
    int id = -1;
    // A toy place with an id is a shop item and leaves the field in HoldBackForSale.
    if (ReadInt(element, "Id", id)) place->SetId(id);
    mainList.push_back(place);
    if (!place->Load(at.file, ToShort(at.x), ToShort(at.y))) {
      LOG_ERROR("Can't load toyplace from level file %s", at.file);
      return false;
    }
    place->SetFadeable(isNew);
    if (isNew) hasNewObjects = 1;
  }
  return true;
}

bool cLevel::ReadDustbin(cLoadContext& context) {
  const TiXmlElement* element = context.root->FirstChildElement("DUSTBIN");
  if (!element) {
    // Unlike the toy places and the instrument, the dustbin is required, so its absence ends the
    // load.
    LOG_ERROR("Can't load Dustbin from level %s file ", context.name);
    return false;
  }
  cPlacement at;
  if (!ReadPlacement(element, context.name, at)) return false;
  const bool isNew = IsSet(element, "New");
  cDustbin* dustbin = new cDustbin;
  mainList.push_back(dustbin);
  if (!dustbin->Load(at.file, ToShort(at.x), ToShort(at.y))) {
    LOG_ERROR("Can't load dustbin from level file %s", at.file);
    return false;
  }
  dustbin->SetFadeable(isNew);
  if (isNew) hasNewObjects = 1;
  return true;
}

bool cLevel::ReadMusInstr(cLoadContext& context) {
  const TiXmlElement* element = context.root->FirstChildElement("MUSINSTR");
  if (!element) {
    LOG_INFO("Can't load Musical instrument from level %s file if any", context.name);
    return true;
  }
  // Only the first MUSINSTR is read; further ones in the file are ignored.
  cPlacement at;
  if (!ReadPlacement(element, context.name, at)) return false;
  const bool isNew = IsSet(element, "New");
  auto* instrument = new cMusInstr;
  int id = -1;
  if (ReadInt(element, "Id", id)) instrument->SetId(id);
  mainList.push_back(instrument);
  if (!instrument->Load(at.file, ToShort(at.x), ToShort(at.y))) {
    LOG_ERROR("Can't load mus instrument from level file %s", at.file);
    return false;
  }
  instrument->SetFadeable(isNew);
  if (isNew) hasNewObjects = 1;
  return true;
}

bool cLevel::ReadDetails(cLoadContext& context) {
  const TiXmlElement* element = context.root->FirstChildElement("DETAILS");
  if (!element) return true;
  const char* file = element->Attribute("File");
  if (!file) {
    LOG_ERROR("The DETAILS of level %s has no File", context.name);
    return false;
  }
  // A broken tutorial fails the whole level, so it is never played with some of its pages missing.
  if (!LoadDetails(file)) {
    LOG_ERROR("Can't load details from file %s", file);
    return false;
  }
  StartTutorial();
  return true;
}

bool cLevel::ReadRain(cLoadContext& context) {
  const TiXmlElement* element = context.root->FirstChildElement("RAIN");
  if (!element) return true;
  int startFrom = 0;
  int startTo = 0;
  int lengthFrom = 0;
  if (!ReadInt(element, "StartFrom", startFrom) || !ReadInt(element, "StartTo", startTo) ||
      !ReadInt(element, "LengthFrom", lengthFrom))
    return false;
  // Without LengthTo the range has a single value, so LengthFrom alone sets the length.
  const int lengthTo = GetXmlInt(element, "LengthTo", lengthFrom);
  const int frequency = GetXmlInt(element, "Frequency", 10);
  // Without a colour the rain falls without tinting the scene.
  uint32_t argb = 0xFFFFFFFFu;
  if (const TiXmlElement* color = element->FirstChildElement("COLOR")) {
    cColor rgb;
    rgb.a = 1.0f;
    rgb.r = RainChannel(color, "R");
    rgb.g = RainChannel(color, "G");
    rgb.b = RainChannel(color, "B");
    argb = ColorToArgb(rgb);
  }
  // The object is made by the first level that has rain and reused afterwards; Load has stopped it
  // before this restart.
  if (!rain) rain = new cRain;
  rain->Start(startFrom, startTo, lengthFrom, lengthTo, argb, frequency, element->Attribute("Sound"));
  return true;
}

bool cLevel::BuildGraph(cLoadContext& context) {
  // The builders see the objects that get nodes, plus stand-ins for the obstacles.
  std::vector<cCell*> objects;
  // The real list is parked in `objects` while `mainList` serves as the builders' input. Until the
  // swap back, `mainList` holds borrowed objects mixed with temporary area cells.
  objects.swap(mainList);
  for (cCell* cell : objects) cell->CollectObjects(mainList);
  for (cLeaf* leaf : leaves) AddStandIn(leaf->GetRect(), leaf->GetWaypoint());
  // The parent cells are not in the main list until a parent is seated, but get their nodes now.
  for (cParentCell* cell : parentCells) AddStandIn(cell->GetRect(), cell->GetWaypoint());
  // A spot is as big as the bonuses that come onto it.
  const cRect bonusRect = bonuses.empty() ? cRect{12.0f, 12.0f, 52.0f, 52.0f} : bonuses.front()->GetRect();
  for (const cBonusSpot& spot : bonusSpots) {
    // Bonuses are loaded at 0, 0, so their rectangle works as an offset from the spot. With the
    // default one, a spot at 100, 200 covers 112, 212 to 152, 252.
    const float left = spot.x + bonusRect.left;
    const float top = spot.y + bonusRect.top;
    AddStandIn({left, top, left + bonusRect.right - bonusRect.left, top + bonusRect.bottom - bonusRect.top},
               spot.waypoint);
  }
  for (const cRect& block : context.blocks) {
    cAreaCell* area = new cAreaCell;
    area->SetRect(block.left, block.top, block.right, block.bottom);
    area->SetBlock(1);
    mainList.push_back(area);
  }
  const bool ok = MakeWaypointGraph(context.root->Attribute("WpFile"));
  // Only the temporary area cells are deleted. The other entries are still owned through `objects`
  // and must survive.
  for (cCell* cell : mainList) {
    if (cell->IsAreaCell()) delete cell;
  }
  // Done before the result is checked, so that a failed graph also leaves the real objects in
  // `mainList`, where they can be released.
  mainList.swap(objects);
  if (!ok) return false;
  // The nanny starts at the first node. There is one, because MakeWaypointGraph returns false when
  // the graph came out empty.
  if (nanny) nanny->SetWaypoint(waypoints.front());
  return true;
}

// Splits by id and keeps the order within each list: objects with ids -1, 4, -1 leave two in
// `mainList` and put the one with id 4 in `toBuy`. The leaves are split the same way.
void cLevel::HoldBackForSale() {
  std::vector<cCell*> kept;
  for (cCell* cell : mainList) (cell->GetId() != -1 ? toBuy : kept).push_back(cell);
  mainList.swap(kept);
  std::vector<cLeaf*> keptLeaves;
  for (cLeaf* leaf : leaves) (leaf->GetId() != -1 ? leavesForSale : keptLeaves).push_back(leaf);
  leaves.swap(keptLeaves);
}

void cLevel::AddStandIn(const cRect& rect, cWaypoint* node) {
  auto* area = new cAreaCell;
  area->SetRect(rect.left, rect.top, rect.right, rect.bottom);
  area->SetWaypoint(node);
  mainList.push_back(area);
}

void cLevel::BringStartLeaves() {
  for (cLeaf* leaf : leaves) {
    // A leaf without StartSpawn stays off the field and waits in `leaves`. One that appears is in
    // both `leaves` and `mainList` from then on.
    if (!leaf->GetStartSpawn()) continue;
    leaf->Appear();
    mainList.push_back(leaf);
  }
  // The tutorial of the leaves lets them be taken when it gets there.
  if (tutorialOn && tutorialKind == 5) {
    // Applies to every leaf on the level, also those not on the field yet, and comes after Appear
    // so that the inactive state is the last one set.
    for (cLeaf* leaf : leaves) leaf->SetActive(0);
  }
}
