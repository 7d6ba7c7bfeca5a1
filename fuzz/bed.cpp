// A BED file or a CELL file (the first byte chooses: even the bed, odd its first nest) beside
// the game's other one, loaded at a level position; then a baby bird of the game dropped into
// every nest, its wishes served by the game's nanny, hovered, picked, under Charm and Music
// effects, updated and drawn on the recording device.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/services.h"
#include "characters/bonuseffect.h"
#include "characters/child.h"
#include "characters/nanny.h"
#include "engine/timer.h"
#include "fuzz/support/fuzz_support.h"
#include "graphics/render.h"
#include "level/graph/waypoint.h"
#include "level/objects/bed.h"
#include "level/objects/bedcell.h"

namespace {

const char kBirdFile[] = "Data/Objects/Kinder/Chick/Boy.xml";

void Frames(cBed& bed, int count, int ms) {
  FrameTimer.frameMs = ms;
  FrameTimer.frameSeconds = ms / 1000.0;
  for (int i = 0; i < count; ++i) {
    bed.Update();
    bed.Draw();
    fuzz::RenderFrame();
  }
}

void Serve(cBedCell& nest, cNanny& nanny, int32_t wish) {
  cChild* child = nest.GetChild();
  if (!child) return;
  child->SetState(kChildWish);
  child->GetCurrentWish()->type = wish;
  child->GetCurrentWish()->shown = true;
  nanny.TakeFood();
  nanny.TakeWater();
  nest.OnNannyChanged(&nanny);
  nest.Interact(&nanny);
  nest.Update();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string gameBed = [] {
    fuzz::Start(kServiceLog | kServiceFiles | kServiceRender | kServiceAudio,
                {"Data/Gfx", "Data/Sfx", "Data/Objects", "Data/Tips.xml"});
    for (uint32_t layer : {4u, 8u, 10u, 12u}) g_Render->GetLayer(layer, true, true);
    std::string bed = fuzz::ReadGameFile("Data/Objects/Bed/Bed.xml");
    // The bed's first nest is the one the fuzzer may write.
    const std::string first = "Data\\Objects\\Bed\\Nest.xml";
    const size_t at = bed.find(first);
    if (at == std::string::npos) std::abort();
    return bed.replace(at, first.size(), "Cell.xml");
  }();
  fuzz::cInput input(data, size);
  const uint8_t chosen = input.Byte();
  if (chosen % 2 == 0) {
    fuzz::WriteFile("Bed.xml", input.Rest(), input.RestSize());
    fuzz::WriteFile("Cell.xml", fuzz::ReadGameFile("Data/Objects/Bed/Nest.xml"));
  } else {
    fuzz::WriteFile("Bed.xml", gameBed);
    fuzz::WriteFile("Cell.xml", input.Rest(), input.RestSize());
  }

  std::vector<cWaypoint*> nodes;
  {
    cBed bed;
    bed.Load("Bed.xml", 120, 300);
    std::vector<cCell*> nests;
    bed.CollectObjects(nests);
    for (cCell* nest : nests)
      if (nest->GetWaypoint()) nodes.push_back(nest->GetWaypoint());

    cNanny nanny;
    nanny.Load("Data/Objects/Nanny/Nanny.xml");
    std::vector<cChild*> birds;
    for (cBedCell* nest : bed.GetNests()) {
      auto* child = new cChild;
      birds.push_back(child);
      if (!child->Load(kBirdFile)) continue;
      const cPoint centre = nest->GetRect().Centre();
      if (nest->GetRect().left > nest->GetRect().right) continue;
      bed.DropChild(child, centre.x, centre.y, &nanny, static_cast<uint16_t>(chosen / 2 % 3));
      uint16_t code = 7;
      bed.Pick(centre.x, centre.y, &code);
      if (code != 0 && code != 1 && code != 0xFFFF) std::abort();
      bed.Hover(centre.x, centre.y, &nanny);
    }
    bed.Hover(-1e9f, -1e9f, &nanny);
    cBonusEffect charm;
    charm.charm = 2.0f;
    charm.music = std::nanf("");
    charm.iconFile = "Data\\Gfx\\Animations\\Bed\\NestHint.ani";
    const cRect rect = bed.GetRect();
    bed.SetNannyEffects({charm}, rect.left, rect.top, 40);
    Frames(bed, 3, 400);
    for (cBedCell* nest : bed.GetNests()) {
      for (int32_t wish : {kWishEat, kWishDrink, kWishPlay, kWishSleep}) Serve(*nest, nanny, wish);
      bed.TakeEvent(static_cast<uint16_t>(1 + chosen % 5));
    }
    bed.SetActiveFor(0xFFFF);
    bed.SetActiveFor(8);
    bed.SetFadeable(true);
    bed.SetAlpha(0.5f);
    bed.SetColor(0xFF808080u);
    bed.OnNannyMoved(-1e6f, -1e6f, 40);
    Frames(bed, 3, 1500);
    // The birds go before the nests that point at them.
    nanny.SetLullabyChild(nullptr);
    for (cChild* child : birds) delete child;
  }
  for (cWaypoint* node : nodes) delete node;
  return 0;
}
