// scores.dat of any bytes read by the real high-score screen, a score tried for the player,
// then saved and read again: every table holds five rows, highest first, and the second read
// gives the rows the first one kept.
#include <cstdlib>
#include <string>

#include "app/services.h"
#include "engine/files.h"
#include "fuzz/support/fuzz_support.h"
#include "game/gameapp.h"
#include "game/profile/profile.h"
#include "game/screens/highscores.h"
#include "graphics/font.h"
#include "gui/guimanager.h"

namespace {

cHighScores::Table FirstRows(const cHighScores::Table& table) {
  return cHighScores::Table(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(cHighScores::kRows));
}

bool SameRows(const cHighScores::Table& a, const cHighScores::Table& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].score != b[i].score || a[i].name != b[i].name) return false;
  return true;
}

void CheckTables(const cHighScores& scores) {
  for (int32_t t = 0; t < cHighScores::kTables; ++t) {
    const cHighScores::Table& table = scores.GetTable(t);
    if (table.size() < cHighScores::kRows) std::abort();
    for (size_t i = 1; i < table.size(); ++i)
      if (table[i - 1].score < table[i].score) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static cProfile* player = nullptr;
  static const bool ready = [] {
    // The game's user folder inside the scratch folder.
    setenv("XDG_DOCUMENTS_DIR", fuzz::ScratchDir().c_str(), 1);
    fuzz::Start(kServicesAll, {"Data", "GUI/Sources.xml", "GUI/HighScores.xml", "GUI/ClearScoresMessage.xml"});
    for (const char* font : {"def14", "small", "LittleText", "BigText", "Numbers"}) g_FontManager->Load(font);
    g_GuiManager->LoadSources("GUI\\Sources.xml");
    // The application that names the player; never started, it owns nothing here.
    static cGameApp app;
    player = new cProfile("Fuzzy", 3);
    app.currentProfile = player;
    return true;
  }();
  (void)ready;

  fuzz::cInput input(data, size);
  const int32_t table = input.Byte() % 4;
  const int32_t score = static_cast<int32_t>(input.Word() | (static_cast<uint32_t>(input.Word()) << 16));
  fuzz::WriteFile(UserFilePath("scores.dat"), input.Rest(), input.RestSize());

  // One screen for the whole run: each input is read by its Load as the start reads it.
  static cHighScores& scores = *new cHighScores;
  scores.Load();
  CheckTables(scores);
  scores.TryAddScore(score, table);
  CheckTables(scores);
  if (!scores.Save()) std::abort();
  cHighScores::Table kept[cHighScores::kTables];
  for (int32_t t = 0; t < cHighScores::kTables; ++t) kept[t] = FirstRows(scores.GetTable(t));
  scores.Load();
  for (int32_t t = 0; t < cHighScores::kTables; ++t)
    if (!SameRows(FirstRows(scores.GetTable(t)), kept[t])) std::abort();
  return 0;
}
