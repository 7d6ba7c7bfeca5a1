// A LEVEL file loaded on the game's built data: loaded again over itself (the previous level
// released after the new one is built), a few frames with clicks, cleared, and loaded once
// more into the cleared level.
#include <cstdlib>

#include "app/services.h"
#include "engine/timer.h"
#include "fuzz/support/fuzz_support.h"
#include "graphics/render.h"
#include "level/level.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::Start(kServiceLog | kServiceFiles | kServiceRender | kServiceFonts | kServiceAudio,
                {"Data/Gfx", "Data/Objects", "Data/Sfx", "Data/Fonts", "Data/Tips.xml"});
    return true;
  }();
  (void)ready;

  fuzz::WriteFile("Level-7.xml", data, size);
  cLevel level;
  const bool first = level.Load("Level-7.xml");
  if (first != level.loaded) std::abort();
  // A level that loads always has the nanny on a node of its graph.
  if (first && (!level.nanny || level.waypoints.empty() || level.goals.size() != 3)) std::abort();
  const bool second = level.Load("Level-7.xml");
  if (second != first) std::abort();
  FrameTimer.frameMs = 40;
  FrameTimer.frameSeconds = 0.04;
  const int16_t clicks[][2] = {{400, 300}, {718, 432}, {100, 500}, {30, 30}};
  for (const auto& at : clicks) {
    level.SetMousePos(at[0], at[1]);
    level.OnMouseDown(0, at[0], at[1]);
    level.OnMouseUp(0, at[0], at[1]);
    for (int frame = 0; frame < 3; ++frame) {
      level.Update();
      level.Draw();
      fuzz::RenderFrame();
    }
  }
  level.OnMouseUp(1, 0, 0);
  level.Clear();
  if (level.loaded || level.panel || level.timeIndicator || level.bigText || level.nanny) std::abort();
  if (level.Load("Level-7.xml") != first) std::abort();
  fuzz::RenderFrame();
  return 0;
}
