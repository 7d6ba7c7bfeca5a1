// A LEVEL file loaded on the game's built data: loaded again over itself (the previous level
// released after the new one is built), cleared, and loaded once more into the cleared level.
#include <cstdlib>

#include "app/services.h"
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
  level.Clear();
  if (level.loaded || level.panel || level.timeIndicator || level.bigText || level.nanny) std::abort();
  if (level.Load("Level-7.xml") != first) std::abort();
  fuzz::RenderFrame();
  return 0;
}
