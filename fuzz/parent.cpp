// A PARENT file or Parentcell.xml (the first byte chooses) beside the game's other one, the
// parent seated in a cell at a give point and then at a take point, walking in and out,
// hovered, picked, visited by an empty-handed nanny, under an aura, drawn on the recording device.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/services.h"
#include "characters/bonuseffect.h"
#include "characters/nanny.h"
#include "characters/parent.h"
#include "engine/timer.h"
#include "fuzz/support/fuzz_support.h"
#include "graphics/render.h"
#include "level/objects/parentcell.h"

namespace {

// The order matters: the first byte modulo 2 indexes this array, and the game's own copies in
// `good` are listed in the same order.
const char* const kFiles[2] = {"Parent.xml", "Data/Objects/Parentcell.xml"};
const char kMood[] = "<MOOD Sprite=\"Data\\Gfx\\Animations\\Parents\\Hint.ani\"/>";

// The clock is set once for the whole batch, so each Update sees the same step: 30 frames of 200
// ms make 6 seconds of game time.
void Frames(cParentCell& cell, int count, int ms) {
  FrameTimer.frameMs = ms;
  FrameTimer.frameSeconds = ms / 1000.0;
  for (int i = 0; i < count; ++i) {
    cell.Update();
    cell.Draw();
    fuzz::RenderFrame();
  }
}

// Seats the one shared parent, runs the cell and takes the parent out again, so the next cell can
// have it. Any answer other than the expected one aborts, including a refused reservation or
// removal.
void Visit(cParentCell& cell, cParent& parent, int32_t kind, cNanny& nanny) {
  if (!cell.TryReserve(kind)) std::abort();
  cell.SetParent(&parent);
  parent.SetPosition(300.0f, 200.0f);
  parent.SetState(kind == kTakePoint ? kParentAtTake : kParentAtGive);
  Frames(cell, 30, 200);
  const cRect rect = cell.GetRect();
  const float x = (rect.left + rect.right) * 0.5f;
  const float y = (rect.top + rect.bottom) * 0.5f;
  cell.Hover(x, y, &nanny);
  cell.Hover(-5.0f, -5.0f, &nanny);
  // 7 is not an accepted code, so a Pick that leaves `code` unwritten aborts below.
  uint16_t code = 7;
  cell.Pick(x, y, &code);
  if (code != 0 && code != 1 && code != 0xFFFF) std::abort();
  cell.ChildAt(x, y);
  cell.OnNannyChanged(&nanny);
  if (cell.Interact(&nanny)) std::abort();  // nothing in her hands
  cBonusEffect effect;
  effect.attractive = 2.0f;
  effect.iconFile = "Data\\Gfx\\Animations\\Parents\\Hint.ani";
  cell.SetNannyEffects({effect}, x, y, 30);
  Frames(cell, 3, 1500);
  cell.TakeEvent(1);
  parent.SetState(kind == kTakePoint ? kParentGoneWithChildren : kParentGone);
  Frames(cell, 30, 200);
  parent.TakeGivenCount();
  if (!cell.RemoveParent(&parent)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Runs once per process; later inputs reuse these strings and the mood file, which no input
  // replaces.
  static const std::vector<std::string> good = [] {
    fuzz::Start(kServiceLog | kServiceFiles | kServiceRender | kServiceAudio, {"Data/Gfx", "Data/Sfx", "Data/Tips.xml"});
    for (uint32_t layer : {4u, 8u, 12u}) g_Render->GetLayer(layer, true, true);
    std::filesystem::create_directories("Data/Objects");
    fuzz::WriteFile("Data/Objects/mood.xml", kMood);
    return std::vector<std::string>{fuzz::ReadGameFile("Data/Objects/Parents/Robin.xml"),
                                    fuzz::ReadGameFile("Data/Objects/Parentcell.xml")};
  }();
  fuzz::cInput input(data, size);
  const int chosen = input.Byte() % 2;
  // Both files are written on every run, otherwise the previous input's bytes would stay in the
  // file not chosen now. A first byte of 3 gives 1, so Parentcell.xml gets the input.
  for (int i = 0; i < 2; ++i) {
    if (i == chosen) fuzz::WriteFile(kFiles[i], input.Rest(), input.RestSize());
    else fuzz::WriteFile(kFiles[i], good[static_cast<size_t>(i)]);
  }

  cNanny nanny;
  // Declared before the cells, so it is destroyed after them.
  cParent parent;
  // The result is ignored here and for both cells: the visits run even on a file that failed to
  // load.
  parent.Load(kFiles[0], true);
  cParentCell give;
  give.Load(kFiles[1], 300, 200);
  // Set after Load, so the points Visit probes come from this rect: its middle is 350, 260.
  give.SetRect(300.0f, 200.0f, 400.0f, 320.0f);
  give.SetKind(kGivePoint);
  cParentCell take;
  take.Load(kFiles[1], 500, 200);
  take.SetRect(500.0f, 200.0f, 600.0f, 320.0f);
  take.SetKind(kTakePoint);
  Visit(give, parent, kGivePoint, nanny);
  Visit(take, parent, kTakePoint, nanny);
  parent.ChangeMood(30);
  parent.ChangeMood(-30);
  // Not a number on purpose; the colour change and Update that follow run with it in place.
  parent.SetAuraFactor(std::nanf(""));
  parent.SetColor(0x80FFFFFFu);
  parent.Update();
  return 0;
}
