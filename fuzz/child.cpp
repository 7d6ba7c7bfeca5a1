// A KINDER file, wishes.xml or mood.xml (the first byte chooses) beside the game's other bird
// files, loaded on the recording device; then the bird's wishes, services and mood for a while.
#include <filesystem>
#include <string>
#include <vector>

#include "app/services.h"
#include "characters/child.h"
#include "engine/timer.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// Runs parallel to the texts kept in good, so one index picks both a path and its contents; entry
// 0 is also the file the bird loads.
const char* const kFiles[3] = {"Kid.xml", "Data/Objects/wishes.xml", "Data/Objects/mood.xml"};

// Both timer fields are set from the same ms, so they agree: 900 gives 0.9 s.
void Step(cChild& child, int ms) {
  FrameTimer.frameMs = ms;
  FrameTimer.frameSeconds = ms / 1000.0;
  child.Update();
  child.Draw();
  fuzz::RenderFrame();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> good = [] {
    fuzz::Start(kServiceLog | kServiceFiles | kServiceRender, {"Data/Gfx"});
    // Made here rather than linked through Start, because two files in it are rewritten for every
    // input.
    std::filesystem::create_directories("Data/Objects");
    return std::vector<std::string>{fuzz::ReadGameFile("Data/Objects/Kinder/Chick/Boy.xml"),
                                    fuzz::ReadGameFile("Data/Objects/wishes.xml"),
                                    fuzz::ReadGameFile("Data/Objects/mood.xml")};
  }();
  fuzz::cInput input(data, size);
  const int chosen = input.Byte() % 3;
  // All three files are written each time, so nothing from the previous input's choice remains. A
  // first byte of 4 gives 1, wishes.xml.
  for (int i = 0; i < 3; ++i) {
    if (i == chosen) fuzz::WriteFile(kFiles[i], input.Rest(), input.RestSize());
    else fuzz::WriteFile(kFiles[i], good[static_cast<size_t>(i)]);
  }

  cChild child;
  if (!child.Load(kFiles[0])) return 0;
  child.SetPosition(300.0f, 300.0f, true);
  child.SetState(kChildIdle);
  child.SetFactors(0.0f, -1.0f);
  child.ChangeMood(30);
  for (int i = 0; i < 12; ++i) {
    Step(child, 900);
    cWish* wish = child.GetCurrentWish();
    // The state is tested first, so the wish is read only while the bird is wishing.
    if (child.GetState() != kChildWish || wish->type == kWishParent) continue;
    child.FadeWishBubble();
    // Picked from the wish's type, so this must precede the reset below; a play wish falls through
    // to idle.
    child.SetState(wish->type == kWishEat ? kChildEating : wish->type == kWishDrink ? kChildDrinking
                   : wish->type == kWishSleep                                   ? kChildSleeping
                                                                                : kChildIdle);
    wish->type = kWishNone;
    wish->shown = false;
  }
  child.SetColor(0x80FFFFFFu);
  child.ChangeMood(-60);
  Step(child, 5000);
  // No Step follows, so the fade is updated and drawn by direct calls in the carried state.
  child.SetState(kChildCarried);
  child.UpdateWishFade();
  child.DrawWishFade();
  return 0;
}
