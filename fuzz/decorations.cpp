// One text as the bonus list and as an upgrade file: the second level loaded on the game's
// data, the list read, every listed bonus bought and the shop's other purchases made, the
// text shown, hidden and shown again as zone, back and label decorations, a few frames run
// and drawn, then the level loaded again and cleared.
#include <cstdlib>
#include <string>

#include "app/services.h"
#include "engine/timer.h"
#include "fuzz/support/fuzz_support.h"
#include "level/level.h"

namespace {
constexpr char kBonusList[] = "Data/Objects/Bonuses/bonuses.xml";
constexpr char kLevel[] = "Data/Levels/Level-02.xml";

void Frames(cLevel& level, int count) {
  for (int i = 0; i < count; ++i) {
    level.Update();
    level.Draw();
    fuzz::RenderFrame();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string shipped = [] {
    // The bonus folder is the target's own, so the list can be replaced; the rest is the game's.
    fuzz::Start(kServiceLog | kServiceFiles | kServiceRender | kServiceFonts | kServiceAudio,
                {"Data/Gfx", "Data/Sfx", "Data/Fonts", "Data/Tips.xml", "Data/Levels", "Data/Objects/Bed",
                 "Data/Objects/Nanny", "Data/Objects/Dustbin", "Data/Objects/KitchWell", "Data/Objects/Leaf",
                 "Data/Objects/MusInstr",
                 "Data/Objects/ToyPlace", "Data/Objects/Kinder", "Data/Objects/Parents", "Data/Objects/Panel.xml",
                 "Data/Objects/Parentcell.xml", "Data/Objects/TimeIndicator.xml", "Data/Objects/mood.xml",
                 "Data/Objects/scores.xml", "Data/Objects/slot.xml", "Data/Objects/wishes.xml",
                 "Data/Objects/Bonuses/Speed.xml", "Data/Objects/Bonuses/Cheer.xml"});
    return fuzz::ReadGameFile(kBonusList);
  }();
  FrameTimer.frameMs = 40;
  FrameTimer.frameSeconds = 0.04;

  fuzz::WriteFile(kBonusList, shipped);
  cLevel level;
  if (!level.Load(kLevel)) std::abort();
  const std::string text(reinterpret_cast<const char*>(data), size);
  fuzz::WriteFile(kBonusList, text);
  fuzz::WriteFile("Upgrade.xml", text);

  level.bonusFiles.clear();
  level.LoadBonusList();
  for (const auto& entry : level.bonusFiles) {
    const size_t before = level.bonuses.size();
    const bool bought = level.Buy(1, entry.first);
    // A bonus that did not load is not kept.
    if (level.bonuses.size() != before + (bought ? 1u : 0u)) std::abort();
    if (level.SetPurchaseHighlight(0, entry.first)) std::abort();
  }
  const int32_t ids[] = {21, 31, 32, 41, 0, 2, -1, 3};
  for (int32_t kind = -1; kind <= 5; ++kind) {
    for (int32_t id : ids) level.Buy(kind, id);
  }
  for (int32_t id : {1, 2}) {
    for (bool show : {true, false, true}) {
      level.ShowZoneUpgrade(id, "Upgrade.xml", show);
      level.ShowBackUpgrade(id, "Upgrade.xml", show);
      level.ShowLabelUpgrade(id, "Upgrade.xml", show);
      for (int32_t category = -1; category <= 3; ++category) level.SetPurchaseHighlight(category, id);
    }
  }
  level.purchaseKind = -1;
  level.highlightPending = 0;
  Frames(level, 3);
  fuzz::WriteFile(kBonusList, shipped);
  if (!level.Load(kLevel)) std::abort();
  Frames(level, 2);
  level.Clear();
  return 0;
}
