// The level objects' files: the first byte picks the kind (its value modulo the number of
// kinds, so the seeds start with '0', '1', ...), the rest is that object's file, loaded at a
// level position on the game's built data. A loaded object is then updated, drawn, picked,
// hovered, tinted and visited by the game's own nanny for a few frames.
#include <cstdlib>
#include <vector>

#include "app/services.h"
#include "characters/nanny.h"
#include "engine/timer.h"
#include "fuzz/leaftoy_cases.h"
#include "fuzz/support/fuzz_support.h"
#include "graphics/render.h"
#include "level/graph/waypoint.h"
#include "level/objects/bonus.h"
#include "level/objects/kitchwell.h"
#include "level/objects/table.h"

namespace {

constexpr const char* kFile = "object.xml";

void SetFrame(int ms) {
  FrameTimer.frameMs = ms;
  FrameTimer.frameSeconds = ms / 1000.0;
}

// What every object gets once it loaded: clicks and the mouse inside and far outside, the
// nanny's visits, and frames of every length the clock may give.
void Exercise(cCell& cell, cNanny& nanny) {
  const cRect rect = cell.GetRect();
  const float x = (rect.left + rect.right) * 0.5f;
  const float y = (rect.top + rect.bottom) * 0.5f;
  for (const cPoint& at : {cPoint{x, y}, cPoint{rect.left, rect.top}, cPoint{-1e9f, 1e9f}}) {
    uint16_t code = 7;
    cCell* picked = cell.Pick(at.x, at.y, &code);
    if (code != 0 && code != 1 && code != 0xFFFF) std::abort();
    if ((code == 1) != (picked != nullptr)) std::abort();
    cell.Hover(at.x, at.y, &nanny);
  }
  cell.OnNannyChanged(&nanny);
  cell.Interact(&nanny);
  for (const int ms : {0, 16, 700, 5000}) {
    SetFrame(ms);
    cell.Update();
    cell.SetActiveFor(static_cast<uint16_t>(ms));
    cell.TakeEvent(static_cast<uint16_t>(ms % 6));
    cell.SetColor(0xFF808080u);
    cell.SetAlpha(0.5f);
    cell.Draw();
    fuzz::RenderFrame();
  }
  cell.SetActiveFor(0xFFFF);
}

void DeleteNodes(cCell& cell) {
  std::vector<cCell*> parts;
  cell.CollectObjects(parts);
  for (cCell* part : parts) {
    if (part->IsAreaCell()) delete part;
    else if (part != &cell) delete part->GetWaypoint();
  }
  delete cell.GetWaypoint();
}

void KitchWell(cNanny& nanny) {
  cKitchWell well;
  const bool loaded = well.Load(kFile, 240, 180);
  if (loaded) {
    nanny.TakeLeaf();
    Exercise(well, nanny);
    std::vector<cBonusEffect> effects(2);
    effects[0].cook = 2.5f;
    well.SetNannyEffects(effects, 0, 0, 0);
    well.BuyTable(31);
    well.AddWaterOrders(3);
    well.AddFood(2);
    Exercise(well, nanny);
    for (cTable* table : well.GetKitchenTables()) table->Interact(&nanny);
    well.SetNannyEffects({}, 0, 0, 0);
    Exercise(well, nanny);
  }
  DeleteNodes(well);
}

void Table(cNanny& nanny) {
  cTable table;
  if (table.Load(kFile, 300, 320)) {
    for (int i = 0; i < 3; ++i) {
      auto* dish = new cResourceRef;
      dish->AcquireAnimation(i % 2 ? "Data\\Gfx\\Animations\\KitchWell\\Water.ani" : "Data\\Gfx\\Animations\\KitchWell\\Food.ani");
      table.PutItem(dish, i % 2 ? kDishWater : kDishFood);
    }
    if (table.CountFree() + table.CountOccupied() != table.GetPlaces().size()) std::abort();
    Exercise(table, nanny);
    Exercise(table, nanny);
  }
  DeleteNodes(table);
}

// A bonus brought onto a spot at once, taken with free hands, then once more with full ones
// (a toy bonus is refused), and left to run out. Its effect stays on the nanny who took it, so
// each run loads a fresh one rather than the shared nanny.
void Bonus(cNanny&) {
  cNanny nanny;
  if (!nanny.Load("Data\\Objects\\Nanny\\Nanny.xml")) std::abort();
  for (int take = 0; take < 2; ++take) {
    cBonus bonus;
    if (!bonus.Load(kFile, 0, 0)) return;
    bonus.SetShowTime(0);
    SetFrame(16);
    if (!bonus.IsPush()) std::abort();  // no wait
    bonus.SetPosition(400.0f, 300.0f);
    bonus.Show();
    if (!bonus.IsShown() || !bonus.IsActive(&nanny)) std::abort();
    if (take == 1) {
      while (nanny.CountFreeSlots() > 0 && nanny.TakeFood()) {
      }
    }
    const bool refused = nanny.CountFreeSlots() <= 0 && bonus.GetToyValue() > 0;
    Exercise(bonus, nanny);
    if (bonus.WasPickedUp() == refused) std::abort();
    bonus.SetLiveTime(100);
    SetFrame(60);
    bool returned = false;
    for (int frame = 0; frame < 3 && !returned; ++frame) returned = bonus.IsReturn();
    if (!returned || bonus.IsShown()) std::abort();
    bonus.GetEmitter();
    bonus.Update();
    bonus.Draw();
    fuzz::RenderFrame();
    nanny.Update();
  }
}

// In the order of the first byte.
void (*const kKinds[6])(cNanny&) = {
    KitchWell,  // 0 KITCHWELL
    Table,      // 1 TABLE
    [](cNanny& nanny) { fuzz::FuzzLeaf(kFile, nanny); },      // 2 LIST
    [](cNanny& nanny) { fuzz::FuzzToyPlace(kFile, nanny); },  // 3 TOYPLACE
    [](cNanny& nanny) { fuzz::FuzzMusInstr(kFile, nanny); },  // 4 MUSINSTR
    Bonus,      // 5 BONUS
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::Start(kServiceLog | kServiceFiles | kServiceRender | kServiceAudio,
                {"Data/Gfx", "Data/Sfx", "Data/Objects", "Data/Tips.xml"});
    for (uint32_t layer : {1u, 4u, 8u, 10u, 12u}) g_Render->GetLayer(layer, true, true);
    return true;
  }();
  (void)ready;
  fuzz::cInput input(data, size);
  void (*const kind)(cNanny&) = kKinds[input.Byte() % 6];
  fuzz::WriteFile(kFile, input.Rest(), input.RestSize());
  // The game's own nanny, loaded once; every run starts with her hands empty.
  static cNanny* const nanny = [] {
    auto* loaded = new cNanny;
    if (!loaded->Load("Data\\Objects\\Nanny\\Nanny.xml")) std::abort();
    return loaded;
  }();
  nanny->DropAllItems(false);
  nanny->SetState(kNannyIdle);
  kind(*nanny);
  return 0;
}
