// The nanny file, slot.xml or scores.xml (the first byte chooses) beside the game's other
// nanny files, loaded on the recording device; then a walk, her hands and a few frames.
#include <filesystem>
#include <string>
#include <vector>

#include "app/services.h"
#include "characters/child.h"
#include "characters/nanny.h"
#include "engine/timer.h"
#include "fuzz/support/fuzz_support.h"
#include "graphics/particles.h"
#include "level/graph/waypoint.h"

namespace {

const char* const kFiles[3] = {"Nanny.xml", "Data/Objects/slot.xml", "Data/Objects/scores.xml"};

void Step(cNanny& nanny, int ms) {
  FrameTimer.frameMs = ms;
  FrameTimer.frameSeconds = ms / 1000.0;
  nanny.Update();
  nanny.Draw();
  fuzz::RenderFrame();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The pictures and tips are the game's; the files the input may replace are our own copies.
  static const std::vector<std::string> good = [] {
    fuzz::Start(kServiceLog | kServiceFiles | kServiceRender, {"Data/Gfx", "Data/Tips.xml"});
    std::filesystem::create_directories("Data/Objects/Bonuses");
    fuzz::WriteFile("Data/Objects/Bonuses/bonuses.xml", fuzz::ReadGameFile("Data/Objects/Bonuses/bonuses.xml"));
    return std::vector<std::string>{fuzz::ReadGameFile("Data/Objects/Nanny/Nanny.xml"),
                                    fuzz::ReadGameFile("Data/Objects/slot.xml"),
                                    fuzz::ReadGameFile("Data/Objects/scores.xml")};
  }();
  fuzz::cInput input(data, size);
  const int chosen = input.Byte() % 3;
  for (int i = 0; i < 3; ++i) {
    if (i == chosen) fuzz::WriteFile(kFiles[i], input.Rest(), input.RestSize());
    else fuzz::WriteFile(kFiles[i], good[static_cast<size_t>(i)]);
  }

  cWaypoint a, b, c;
  a.SetPosition(100, 100);
  b.SetPosition(100, 300);
  c.SetPosition(400, 300);
  cNanny nanny;
  const bool loaded = nanny.Load(kFiles[0]);
  nanny.SetWaypoint(&a);
  std::vector<cWaypoint*> path = {&a, &b, &c};
  nanny.WalkPath(path);
  nanny.TakeFood();
  nanny.TakeLeaf();
  Step(nanny, 40);
  nanny.BackupSlots();
  cChild bird;
  nanny.PutChild(&bird);
  for (int i = 0; i < 4; ++i) Step(nanny, 250);
  nanny.TakeChild(true);
  nanny.AwardScore(1);
  nanny.SetState(kNannyAction);
  Step(nanny, 5000);
  nanny.DropAllItems(false);
  Step(nanny, 600);
  std::vector<cFloatingText> texts;
  nanny.MoveFloatingTexts(texts);
  for (cFloatingText& text : texts) delete text.emitter;
  (void)loaded;
  return 0;
}
