// The score panel's or the time indicator's file (the first byte chooses), loaded and run
// for a few frames: scores across every section and back, combos, the tutorial, resets
// with the level's thresholds and with none, drawing on the recording device.
#include <cstdlib>
#include <filesystem>

#include "app/services.h"
#include "engine/timer.h"
#include "fuzz/support/fuzz_support.h"
#include "graphics/render.h"
#include "level/rangpanel.h"
#include "level/timeindicator.h"

namespace {

void Step(int ms) {
  FrameTimer.frameMs = ms;
  FrameTimer.frameSeconds = ms / 1000.0;
}

void RunPanel() {
  cRangPanel panel;
  if (!panel.Load()) return;
  panel.Reset(1000, 2000, 3000);
  const int32_t scores[] = {0, 500, 2500, 2500, 3500, -40, 100, 1999, 3000};
  int16_t combo = 0;
  for (int32_t score : scores) {
    Step(score < 0 ? 0 : 350);
    panel.Update(score, (score / 500) % 8, combo++, score == 100);
    panel.Draw();
    panel.DrawCombo();
    fuzz::RenderFrame();
  }
  panel.Reset(0, 0, 0);
  panel.Update(12, 1, 1, false);
  if (panel.GetRank() != 3) std::abort();
  panel.Reset(0, 2000, 3000);
  panel.Update(-5, 0, 0, false);
  if (panel.GetRank() != 0) std::abort();
}

void RunIndicator() {
  cTimeIndicator indicator(3000);
  if (!indicator.Load()) return;
  for (int frame = 0; frame < 6; ++frame) {
    Step(frame * 400);
    indicator.Update();
    indicator.Draw();
    fuzz::RenderFrame();
    if (indicator.GetFrame() < 0 || (indicator.GetFrameCount() > 0 && indicator.GetFrame() >= indicator.GetFrameCount()))
      std::abort();
  }
  indicator.Start(0);
  if (indicator.GetFrame() != 0) std::abort();
  indicator.Update();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::Start(kServiceLog | kServiceFiles | kServiceRender | kServiceFonts | kServiceAudio,
                {"Data/Gfx", "Data/Sfx", "Data/Fonts"});
    g_Render->GetLayer(1, true, true);
    std::filesystem::create_directories("Data/Objects");
    return true;
  }();
  (void)ready;

  if (size == 0) return 0;
  const bool panel = data[0] % 2 == 0;
  fuzz::WriteFile(panel ? cRangPanel::kFile : cTimeIndicator::kFile, data + 1, size - 1);
  if (panel) RunPanel();
  else RunIndicator();
  return 0;
}
