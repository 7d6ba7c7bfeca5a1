// The shipped campaign on the built data: every level of the level set loads through the real
// level with no error line and a walking graph that reaches everything, the zones have their
// sizes, the goals rise, and a prize item is one the shop sells in the level's zone.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "characters/nanny.h"
#include "graphics/font.h"
#include "level/graph/waypoint.h"
#include "level/level.h"
#include "level/objects/cell.h"
#include "level/objects/kitchwell.h"
#include "level/objects/leaf.h"
#include "level/objects/parentcell.h"
#include "level/objects/table.h"
#include "gui/widget.h"  // the fixture header needs it first
#include "support/gui_fixture.h"

namespace {

const std::string kGame = PELLORY_GAME_DIR;

struct Entry {
  std::string name, path, preview, upgrade;
};

// The level set holds LEVEL elements at its top level, without a root.
std::vector<Entry> LevelSet() {
  std::vector<Entry> entries;
  TiXmlDocument doc;
  if (!doc.LoadFile((kGame + "/Data/LevelSet.xml").c_str())) return entries;
  for (TiXmlElement* e = doc.FirstChildElement("LEVEL"); e; e = e->NextSiblingElement("LEVEL")) {
    auto text = [e](const char* name) { return e->Attribute(name) ? std::string(e->Attribute(name)) : ""; };
    entries.push_back({text("Name"), text("Path"), text("ImgInfo"), text("Upgrade")});
  }
  return entries;
}

std::string Native(std::string name) {
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

// Zone of a level index, as the shop counts them.
int ZoneOf(int index) { return index <= 10 ? 0 : index <= 22 ? 1 : index <= 32 ? 2 : index <= 42 ? 3 : 4; }

TEST(Campaign, FiftyLevelsInZonesOfElevenTwelveTenTenSeven) {
  const std::vector<Entry> entries = LevelSet();
  ASSERT_EQ(entries.size(), 50u);
  int zones[5] = {};
  for (size_t i = 0; i < entries.size(); ++i) {
    ++zones[ZoneOf(static_cast<int>(i))];
    char file[48];
    std::snprintf(file, sizeof file, "Data\\Levels\\Level-%02d.xml", static_cast<int>(i) + 1);
    EXPECT_EQ(entries[i].path, file) << "the level's number is the one the nanny's scores use";
    for (const std::string& name : {entries[i].path, entries[i].preview, entries[i].upgrade})
      EXPECT_TRUE(std::filesystem::is_regular_file(kGame + "/" + Native(name))) << entries[i].name << ": " << name;
  }
  EXPECT_EQ(std::vector<int>(zones, zones + 5), (std::vector<int>{11, 12, 10, 10, 7}));
}

// The first three levels keep the names and shop files that saves and the shop know; their
// previews are drawn from their layouts like every other level's.
TEST(Campaign, TheFirstThreeEntriesAreCarriedOver) {
  const std::vector<Entry> entries = LevelSet();
  ASSERT_GE(entries.size(), 3u);
  const char* names[] = {"Morning Nursery", "Busy Afternoon", "Rainy Evening"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(entries[i].name, names[i]);
    EXPECT_EQ(entries[i].upgrade, "Data\\Upgrades\\Level-0" + std::to_string(i + 1) + ".xml");
    EXPECT_EQ(entries[i].preview, "Data\\Gfx\\Levels\\Preview\\Level-0" + std::to_string(i + 1) + ".png");
  }
}

// The objects the first levels' shop files sell by Id are there, held back; the third keeps its rain.
TEST(Campaign, TheFirstLevelsKeepTheObjectsTheirShopSells) {
  struct Case {
    int level;
    const char* element;
    const char* id;
  } const cases[] = {{2, "MUSINSTR", "21"}, {2, "LIST", "41"}, {3, "MUSINSTR", "21"}, {3, "LIST", "41"}};
  for (const Case& c : cases) {
    TiXmlDocument doc;
    const std::string file = kGame + "/Data/Levels/Level-0" + std::to_string(c.level) + ".xml";
    ASSERT_TRUE(doc.LoadFile(file.c_str())) << file;
    int found = 0;
    for (TiXmlElement* e = doc.RootElement()->FirstChildElement(c.element); e; e = e->NextSiblingElement(c.element))
      found += e->Attribute("Id") && std::string(e->Attribute("Id")) == c.id;
    EXPECT_EQ(found, 1) << "level " << c.level << " " << c.element << " Id " << c.id;
  }
  TiXmlDocument third;
  ASSERT_TRUE(third.LoadFile((kGame + "/Data/Levels/Level-03.xml").c_str()));
  const TiXmlElement* rain = third.RootElement()->FirstChildElement("RAIN");
  ASSERT_NE(rain, nullptr);
  EXPECT_NE(rain->Attribute("Sound"), nullptr);
  EXPECT_NE(rain->FirstChildElement("COLOR"), nullptr);
}

// Goals and prizes read from the level files themselves.
TEST(Campaign, GoalsRiseAndPrizeItemsAreSoldInTheirZone) {
  const std::vector<Entry> entries = LevelSet();
  TiXmlDocument zonesDoc;
  const bool haveZones = zonesDoc.LoadFile((kGame + "/Data/Upgrades/ZoneUpgrades.xml").c_str());
  int prizes = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile((kGame + "/" + Native(entries[i].path)).c_str())) << entries[i].path;
    TiXmlElement* root = doc.RootElement();
    ASSERT_NE(root, nullptr);
    TiXmlElement* c = root->FirstChildElement("CONDITION");
    ASSERT_NE(c, nullptr) << entries[i].path;
    int easy = 0, medium = 0, hard = 0, master = 0;
    c->QueryIntAttribute("easy", &easy);
    c->QueryIntAttribute("medium", &medium);
    c->QueryIntAttribute("hard", &hard);
    c->QueryIntAttribute("master", &master);
    EXPECT_TRUE(0 < easy && easy < medium && medium < hard && hard < master) << entries[i].path;
    TiXmlElement* p = root->FirstChildElement("PRIZE");
    if (!p) continue;
    ++prizes;
    int type = -1, open = 0, value = 0;
    p->QueryIntAttribute("Type", &type);
    p->QueryIntAttribute("TypeOpen", &open);
    p->QueryIntAttribute("TypeValue", &value);
    EXPECT_TRUE(type >= 0 && type <= 4) << entries[i].path;
    if (open < 1) {
      EXPECT_GT(value, 0) << entries[i].path << ": a money prize";
      continue;
    }
    EXPECT_EQ(open, 1) << entries[i].path << ": prizes are Zone items";
    EXPECT_NE(value, 0) << entries[i].path;
    ASSERT_TRUE(haveZones) << entries[i].path << " names an item while the shop has no Zone items";
    char zone[24];
    std::snprintf(zone, sizeof zone, "ZONE0%d", ZoneOf(static_cast<int>(i)) + 1);
    bool found = false;
    for (TiXmlElement* z = zonesDoc.FirstChildElement(zone); z && !found; z = nullptr)
      for (TiXmlElement* u = z->FirstChildElement(); u; u = u->NextSiblingElement()) {
        int id = 0;
        if (u->QueryIntAttribute("Id", &id) == TIXML_SUCCESS && id == value) found = true;
      }
    EXPECT_TRUE(found) << entries[i].path << ": item " << value << " is not in " << zone;
  }
  EXPECT_GT(prizes, static_cast<int>(entries.size()) / 2) << "most levels have a prize";
}

// Every object the nanny may be sent to, with its node.
std::vector<std::pair<std::string, cWaypoint*>> Targets(cLevel& level) {
  std::vector<std::pair<std::string, cWaypoint*>> out;
  std::vector<cCell*> cells;
  // What is for sale too: once bought, she must reach it. The kitchen-well's parts are its
  // tables; the stand-in it gives the graph builder would be ours to delete.
  auto collect = [&cells](cCell* cell) {
    auto* kitchen = dynamic_cast<cKitchWell*>(cell);
    if (!kitchen) {
      cell->CollectObjects(cells);
      return;
    }
    cells.push_back(kitchen);
    for (const std::vector<cTable*>* tables : {&kitchen->GetWellTables(), &kitchen->GetKitchenTables(),
                                                &kitchen->GetWellTablesForSale(), &kitchen->GetKitchenTablesForSale()})
      cells.insert(cells.end(), tables->begin(), tables->end());
  };
  for (cCell* cell : level.mainList) collect(cell);
  for (cCell* cell : level.toBuy) collect(cell);
  auto named = [](const char* what, cCell* cell) {
    const cRect r = cell->GetRect();
    return std::string(what) + " (" + std::to_string(static_cast<int>(r.left)) + ", " +
           std::to_string(static_cast<int>(r.top)) + ")";
  };
  for (cCell* cell : cells) out.emplace_back(named(typeid(*cell).name(), cell), cell->GetWaypoint());
  for (cParentCell* cell : level.parentCells) out.emplace_back(named("parent cell", cell), cell->GetWaypoint());
  for (cLeaf* leaf : level.leaves) out.emplace_back(named("leaf", leaf), leaf->GetWaypoint());
  for (cLeaf* leaf : level.leavesForSale) out.emplace_back(named("leaf for sale", leaf), leaf->GetWaypoint());
  for (const cBonusSpot& spot : level.bonusSpots) out.emplace_back("bonus spot", spot.waypoint);
  return out;
}

TEST(Campaign, EveryLevelLoadsWithoutAnErrorAndReachesEverything) {
  const std::vector<Entry> entries = LevelSet();
  ASSERT_FALSE(entries.empty());
  test::Sandbox sandbox;
  cServiceOptions options = test::BuiltGameOptions(kGame, sandbox.work, kServiceFonts);
  test::ScopedServices services(options);
  ASSERT_TRUE(services.Started());
  cLevel level;
  size_t seen = 0;
  for (const Entry& entry : entries) {
    ASSERT_TRUE(level.Load(entry.path)) << entry.path;
    EXPECT_NE(level.nanny, nullptr);
    EXPECT_FALSE(level.parents.empty()) << entry.path;
    ASSERT_NE(level.nanny->GetWaypoint(), nullptr) << entry.path;
    for (const auto& [what, node] : Targets(level)) {
      ASSERT_NE(node, nullptr) << entry.path << ": " << what;
      EXPECT_TRUE(level.FindPath(level.nanny->GetWaypoint(), node))
          << entry.path << ": the nanny cannot reach a " << what << " at " << node->GetPosition().x << ", "
          << node->GetPosition().y;
    }
    const std::string log = test::ReadFile(sandbox.work + "/LogFile.txt").substr(seen);
    seen += log.size();
    for (const char* bad : {"Error!", "Can't Build way", "Can't Place WP", "Found non-unique"})
      EXPECT_EQ(log.find(bad), std::string::npos) << entry.path << ":\n" << log;
  }
  level.Clear();
}

}  // namespace
