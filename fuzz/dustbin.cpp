// A DUSTBIN file loaded at a level position, then a few frames of use: picks, hovers, a
// refused and a successful visit of the nanny, the lid's timer and drawing on the recording
// device. The game's pictures are linked in, so the real file's animations exist.
#include <cstdlib>

#include "app/services.h"
#include "characters/nanny.h"
#include "engine/timer.h"
#include "fuzz/support/fuzz_support.h"
#include "graphics/render.h"
#include "level/graph/waypoint.h"
#include "level/objects/dustbin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::Start(kServiceLog | kServiceFiles | kServiceRender, {"Data/Gfx"});
    for (uint32_t layer : {4u, 12u}) g_Render->GetLayer(layer, true, true);
    return true;
  }();
  (void)ready;

  fuzz::WriteFile("bin.xml", data, size);
  cDustbin bin;
  const bool loaded = bin.Load("bin.xml", 120, 340);
  if (!loaded && bin.GetWaypoint()) std::abort();  // a failed load makes no node
  const cRect rect = bin.GetRect();
  const float x = (rect.left + rect.right) * 0.5f;
  const float y = (rect.top + rect.bottom) * 0.5f;
  uint16_t code = 7;
  bin.Pick(x, y, &code);
  if (code != 0 && code != 1) std::abort();
  code = 7;
  bin.Pick(-1e9f, -1e9f, &code);
  if (code != 0) std::abort();

  cNanny nanny;
  bin.Hover(x, y, &nanny);
  bin.OnNannyChanged(&nanny);
  if (bin.Interact(&nanny)) std::abort();  // empty hands
  nanny.TakeFood();
  if (!bin.Interact(&nanny) || nanny.CountUsedSlots() != 0) std::abort();
  FrameTimer.frameMs = 700;
  FrameTimer.frameSeconds = 0.7;
  for (int frame = 0; frame < 4; ++frame) {
    bin.Update();
    bin.SetFadeable(frame % 2 == 0);
    bin.SetAlpha(0.5f);
    bin.Draw();
    fuzz::RenderFrame();
  }
  if (bin.IsThrowing()) std::abort();  // 2.8 s after the throw
  delete bin.GetWaypoint();
  return 0;
}
