/*
 * Keeps three ranked tables in memory, loads them on construction and saves them on destruction.
 * Rows enter through AddScore, whether read from the file, filled in as defaults or earned by the
 * player, which keeps each table sorted. A table may grow past five rows, but display, saving and
 * the entry test look only at the first five. AddScore, Clear and SetDefaults leave the labels
 * alone, so ShowTable must follow them before the change is seen.
 */
#include "game/screens/highscores.h"

#include <algorithm>
#include <cstdio>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/safe_save.h"
#include "game/format.h"
#include "game/gameapp.h"
#include "game/profile/profile.h"
#include "game/screens/clearscoresmessage.h"
#include "game/screens/layout.h"
#include "gui/widgets/checkbox.h"
#include "gui/widgets/label.h"

namespace {

const char kScoresFile[] = "scores.dat";
const char* const kTabNames[cHighScores::kTables] = {"Easy", "Medium", "Hard"};
// A row shows no more of a name than this; players' names are far shorter.
constexpr size_t kShownNameLength = 24;

// One record: the name up to its 0 byte, then the score as four little-endian bytes. False
// when the data ends first; what was there is kept (a cut name, a score of 0).
bool ReadRecord(cFileData& data, cScoreEntry& entry) {
  const size_t before = data.Remaining();
  data.ReadString(entry.name);
  // The bytes used exceed the name's length only when a 0 byte was read after it. "Ann", its 0 and
  // four score bytes make 8 before and 4 left, and 4 + 3 < 8 holds. A bare "Ann" at the end gives
  // 0 + 3 < 3, so the record counts as cut.
  const bool named = data.Remaining() + entry.name.size() < before;
  if (!named || data.Remaining() < 4) {
    // Moving to the end makes the later records fail too, so leftover bytes are not taken for
    // another name.
    data.cursor = data.end;
    return false;
  }
  uint32_t bits = 0;
  for (size_t i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(data.cursor[i]) << (8 * i);
  data.cursor += 4;
  entry.score = static_cast<int32_t>(bits);
  return true;
}

bool WriteRecord(std::FILE* file, const cScoreEntry& entry) {
  const auto bits = static_cast<uint32_t>(entry.score);
  unsigned char score[4];
  for (size_t i = 0; i < 4; ++i) score[i] = static_cast<unsigned char>((bits >> (8 * i)) & 0xFF);
  // The extra byte is the string's closing 0, which ReadRecord needs to find where the name ends.
  return std::fwrite(entry.name.c_str(), 1, entry.name.size() + 1, file) == entry.name.size() + 1 &&
         std::fwrite(score, 1, sizeof score, file) == sizeof score;
}

}  // namespace

cHighScores::cHighScores() : cScreen("HighScores", true) {
  clearMessage_ = new cClearScoresMessage(this);
  const std::string& layout = GetName();
  for (size_t i = 0; i < kRows; ++i) {
    nameLabels_[i] = BindWidget<cLabel>(this, "n" + std::to_string(i + 1), layout);
    scoreLabels_[i] = BindWidget<cLabel>(this, "r" + std::to_string(i + 1), layout);
  }
  for (int32_t t = 0; t < kTables; ++t)
    tabs_[static_cast<size_t>(t)] = BindListened<cCheckBox>(this, kTabNames[t], layout);
  ListenTo(this, "Clear", layout);
  // Must be read before Load and ShowTable: Load uses it for missing rows, and ShowTable
  // overwrites this label.
  defaultName_ = TextOf(nameLabels_[0]);
  Load();
  ShowTable(0);
}

cHighScores::~cHighScores() {
  Save();
  delete clearMessage_;
}

void cHighScores::OnWidgetEvent(cWidget* sender, int) {
  if (!sender) return;
  for (int32_t t = 0; t < kTables; ++t) {
    if (sender != tabs_[static_cast<size_t>(t)]) continue;
    ShowTable(t);
    return;
  }
  if (sender->GetName() == "Clear" && clearMessage_) clearMessage_->Show(false);
}

void cHighScores::Load() {
  // Reading only adds rows, so a second Load would otherwise mix the file's rows with those
  // already held.
  Clear();
  cFileData data;
  if (!OpenUserFile(kScoresFile, data)) {
    SetDefaults();
    return;
  }
  ReadTables(data);
}

void cHighScores::ReadTables(cFileData& data) {
  int records = 0;
  for (int32_t t = 0; t < kTables; ++t) {
    for (size_t row = 0; row < kRows; ++row) {
      cScoreEntry entry;
      const bool whole = ReadRecord(data, entry);
      if (whole) ++records;
      // Past the end of a short file: a default row, so every table still holds five.
      if (!whole && entry.name.empty()) entry.name = defaultName_;
      AddScore(entry.name, entry.score, t);
    }
  }
  const int expected = kTables * static_cast<int>(kRows);
  if (records < expected) LOG_WARNING("%s is cut short: %d of %d records read", kScoresFile, records, expected);
}

bool cHighScores::Save() const {
  return SaveFileSafely(UserFilePath(kScoresFile), [this](std::FILE* file) {
    for (const Table& table : tables_) {
      const size_t rows = std::min(table.size(), kRows);
      // Rows are written in table order without a count or separator, so ReadTables relies on five
      // per table to tell where the next one starts.
      for (size_t row = 0; row < rows; ++row)
        if (!WriteRecord(file, table[row])) return false;
    }
    return true;
  });
}

void cHighScores::Clear() {
  for (Table& table : tables_) table.clear();
}

void cHighScores::SetDefaults() {
  for (int32_t t = 0; t < kTables; ++t)
    for (size_t row = 0; row < kRows; ++row) AddScore(defaultName_, 0, t);
}

void cHighScores::AddScore(const std::string& name, int32_t score, int32_t table) {
  if (!IsTable(table)) return;
  Table& rows = tables_[static_cast<size_t>(table)];
  // Finds the first row with a lower score. With 50, 30, 30, 10 a new 30 goes in at index 3,
  // behind its equals and before the 10.
  const auto after = std::upper_bound(rows.begin(), rows.end(), score,
                                      [](int32_t value, const cScoreEntry& entry) { return value > entry.score; });
  rows.insert(after, cScoreEntry{score, name});
}

bool cHighScores::TryAddScore(int32_t score, int32_t table) {
  const cGameApp* app = GetGameApp();
  const cProfile* player = app ? app->currentProfile : nullptr;
  if (!player || !IsTable(table)) return false;
  const Table& rows = tables_[static_cast<size_t>(table)];
  const size_t shown = std::min(rows.size(), kRows);
  // A score equal to the fifth row's stays out.
  const bool enters = shown < kRows || std::any_of(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(shown),
                                                   [score](const cScoreEntry& entry) { return entry.score < score; });
  // Five default rows of 0 already fill a table, so a score of 0 is refused there while 1 gets in.
  if (!enters) return false;
  AddScore(player->name, score, table);
  ShowTable(table);
  return true;
}

void cHighScores::ShowTable(int32_t table) {
  if (!IsTable(table)) return;
  const Table& rows = tables_[static_cast<size_t>(table)];
  const size_t shown = std::min(rows.size(), kRows);
  // Rows without an entry keep their texts.
  for (size_t row = 0; row < shown; ++row) {
    SetTextOf(nameLabels_[row], rows[row].name.substr(0, kShownNameLength));
    SetTextOf(scoreLabels_[row], FormatThousands(rows[row].score));
  }
  // Clearing the boxes first leaves just the shown table's tab checked, also when the call came
  // from code and not from a click.
  UncheckAll(tabs_.begin(), tabs_.end());
  if (cCheckBox* tab = tabs_[static_cast<size_t>(table)]) tab->SetChecked(true);
  currentTable_ = table;
}
