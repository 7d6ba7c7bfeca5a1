#pragma once
// The three high-score tables (Easy, Medium, Hard) and the screen that shows them. The tables
// live in scores.dat in the user folder: read when the screen is made, written when it goes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/screen.h"

class cCheckBox;
class cClearScoresMessage;
class cFileData;
class cLabel;

struct cScoreEntry {
  int32_t score = 0;
  std::string name;
};

class cHighScores : public cScreen {
 public:
  static constexpr int32_t kTables = 3;
  // Rows shown and written per table.
  static constexpr size_t kRows = 5;
  // Highest first; equal scores in the order they came.
  using Table = std::vector<cScoreEntry>;

  cHighScores();
  ~cHighScores() override;

  void OnWidgetEvent(cWidget* sender, int code) override;

  // Reads scores.dat; without one every table holds five default rows. A file cut short gives
  // default rows for the records it lacks, so every table still holds five.
  void Load();
  // Writes the first five rows of each table; a failure is logged and keeps the old file.
  bool Save() const;
  void Clear();
  // Five rows {default name, 0} added to each table.
  void SetDefaults();
  // Goes after the rows of an equal score; a table outside 0..2 takes nothing.
  void AddScore(const std::string& name, int32_t score, int32_t table);
  // The current player enters the table with a score above its fifth row, and the table is
  // shown. False without a player or for a table outside 0..2.
  bool TryAddScore(int32_t score, int32_t table);
  void ShowTable(int32_t table);

  const Table& GetTable(int32_t table) const { return tables_[static_cast<size_t>(table)]; }
  int32_t GetCurrentTable() const { return currentTable_; }
  const std::string& GetDefaultName() const { return defaultName_; }
  cClearScoresMessage* GetClearMessage() const { return clearMessage_; }

 private:
  static bool IsTable(int32_t table) { return table >= 0 && table < kTables; }
  void ReadTables(cFileData& data);

  std::array<Table, kTables> tables_;
  std::array<cLabel*, kRows> nameLabels_{};
  std::array<cLabel*, kRows> scoreLabels_{};
  std::array<cCheckBox*, kTables> tabs_{};
  int32_t currentTable_ = 0;
  cClearScoresMessage* clearMessage_ = nullptr;
  std::string defaultName_;
};
