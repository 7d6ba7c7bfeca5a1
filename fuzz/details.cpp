// Bytes as a DETAILS file, named by a small level of the game's built objects: the level
// loads with it or fails leaving no page, then a few hundred frames run the tutorial, each
// page drawn at its own step.
#include <cstdlib>

#include "app/services.h"
#include "engine/timer.h"
#include "fuzz/support/fuzz_support.h"
#include "level/level.h"

namespace {
const char kLevel[] =
    "<LEVEL><CONDITION easy=\"10\" medium=\"20\" hard=\"30\" master=\"90\"/>"
    "<BED File=\"Data\\Objects\\Bed\\Bed.xml\" XDim=\"220\" YDim=\"450\"/>"
    "<KITCHWELL File=\"Data\\Objects\\KitchWell\\KitchWell.xml\" XDim=\"440\" YDim=\"200\"/>"
    "<LIST File=\"Data\\Objects\\Leaf\\Leaf.xml\" XDim=\"60\" YDim=\"556\" StartSpawn=\"1\"/>"
    "<PARENT File=\"Data\\Objects\\Parents\\Finch.xml\" Childs=\"1\" Mood=\"90\" Time=\"100\">"
    "<KINDER File=\"Data\\Objects\\Kinder\\Chick\\Boy.xml\" Mood=\"70\"/></PARENT>"
    "<PARENT File=\"Data\\Objects\\Parents\\Robin.xml\" Childs=\"1\" Mood=\"90\" Time=\"200\">"
    "<KINDER File=\"Data\\Objects\\Kinder\\Chick\\Girl.xml\" Mood=\"70\"/></PARENT>"
    "<GIVEPOINT XDim=\"10\" YDim=\"300\" Width=\"150\" Height=\"90\" WP=\"right\"/>"
    "<TAKEPOINT XDim=\"10\" YDim=\"450\" Width=\"150\" Height=\"90\" WP=\"right\"/>"
    "<DUSTBIN File=\"Data\\Objects\\Dustbin\\Dustbin.xml\" XDim=\"690\" YDim=\"440\"/>"
    "<NANNY File=\"Data\\Objects\\Nanny\\Nanny.xml\"/><DETAILS File=\"Details-7.xml\"/></LEVEL>";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::Start(kServiceLog | kServiceFiles | kServiceRender | kServiceFonts | kServiceAudio,
                {"Data/Gfx", "Data/Objects", "Data/Sfx", "Data/Fonts", "Data/Tips.xml"});
    fuzz::WriteFile("Tutorial-7.xml", kLevel);
    return true;
  }();
  (void)ready;

  fuzz::WriteFile("Details-7.xml", data, size);
  cLevel level;
  const bool loaded = level.Load("Tutorial-7.xml");
  if (loaded != (level.tutorialOn != 0)) std::abort();
  // A tutorial that did not load keeps no page.
  if (!loaded && !level.details.empty()) std::abort();
  if (loaded && level.tutorialStep != 0) std::abort();
  if (!level.details.empty() && (level.tutorialKind < 1 || level.tutorialKind > 5)) std::abort();

  FrameTimer.frameMs = 40;
  FrameTimer.frameSeconds = 0.04;
  for (int frame = 0; frame < 300; ++frame) {
    // Every page gets its step in turn; between them the step machine runs on its own.
    if (frame % 10 == 0 && !level.details.empty()) {
      level.tutorialStep = level.details[static_cast<size_t>(frame / 10) % level.details.size()].number;
    }
    level.Update();
    if (frame % 5 == 0) {
      level.Draw();
      fuzz::RenderFrame();
    }
    const int16_t x = static_cast<int16_t>(40 + (frame * 37) % 720);
    const int16_t y = static_cast<int16_t>(300 + (frame * 53) % 280);
    level.SetMousePos(x, y);
    if (frame % 7 == 0) level.OnMouseDown(0, x, y);
    if (frame % 7 == 3) level.OnMouseUp(0, x, y);
  }
  if (!level.tutorialOn && !level.details.empty()) std::abort();
  level.Clear();
  if (level.tutorialOn || !level.details.empty()) std::abort();
  return 0;
}
