// The game's four small XML lists, the first byte choosing which: the level set, the logos
// (then shown and stepped to the end), the loading pictures (then shown and released) and
// the money texts, each read from the rest of the input.
#include <cstdlib>
#include <string>

#include "app/services.h"
#include "engine/timer.h"
#include "fuzz/support/fuzz_support.h"
#include "game/gameapp.h"
#include "game/levelset.h"
#include "game/screens/loadingscreen.h"
#include "game/screens/logo.h"
#include "graphics/font.h"
#include "gui/guimanager.h"

namespace {

void LevelSet() {
  cLevelSet set("Fuzz.xml");
  for (size_t i = 0; i < set.Count(); ++i)
    if (!set.Get(static_cast<int>(i))) std::abort();
  if (set.Get(-1) || set.Get(static_cast<int>(set.Count()))) std::abort();
}

void Logos() {
  cLogo logo;
  logo.Show(true);
  for (int i = 0; i < 4 && !logo.IsDone(); ++i) fuzz::StepGui(1200);
  while (!logo.IsDone()) logo.NextLogo();
  g_GuiManager->SetForm(nullptr, 0.0f);
}

void LoadingPictures() {
  cLoadingScreen screen;
  screen.Show(true);
  fuzz::StepGui(16);
  screen.ReleasePicture();
  g_GuiManager->SetForm(nullptr, 0.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::Start(kServicesAll, {"Data", "GUI/Sources.xml", "GUI/Logo.xml", "GUI/LoadingScreen.xml"});
    for (const char* font : {"def14", "small", "LittleText", "BigText", "Numbers"}) g_FontManager->Load(font);
    g_GuiManager->LoadSources("GUI\\Sources.xml");
    return true;
  }();
  (void)ready;

  fuzz::cInput input(data, size);
  const int which = input.Byte() % 4;
  const std::string rest(reinterpret_cast<const char*>(input.Rest()), input.RestSize());
  switch (which) {
    case 0:
      fuzz::WriteFile("Fuzz.xml", rest);
      LevelSet();
      break;
    case 1:
      fuzz::WriteFile("GUI/Logos.xml", rest);
      Logos();
      break;
    case 2:
      fuzz::WriteFile("GUI/LoadingPictures.xml", rest);
      LoadingPictures();
      break;
    default:
      fuzz::WriteFile("GUI/Money.xml", rest);
      ReadMoneyTexts("GUI\\Money.xml");
      break;
  }
  return 0;
}
