// The high-score tables on the game's own layout: which totals enter, what scores.dat holds
// after shutdown, what a damaged file reads as, and the clear confirmation.
#include "game/screens/highscores.h"

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "engine/safe_save.h"
#include "game/screens/clearscoresmessage.h"
#include "gui/widgets/checkbox.h"
#include "gui/widgets/label.h"
#include "game/shell_fixture.h"

namespace {

using Rows = std::vector<std::pair<std::string, int32_t>>;
using test::Click;

// One record as the file holds it: the name, a 0 byte, the score in four little-endian bytes.
std::string Record(const std::string& name, int32_t score) {
  std::string out(name);
  // The 0 byte is pushed on its own because appending it as a C string would add nothing.
  out.push_back('\0');
  // The cast keeps the bits of a negative score: -2 is stored as FE FF FF FF.
  test::AppendU32(out, static_cast<uint32_t>(score));
  return out;
}

// Records follow each other with no header or separator. A whole file is three such runs of five,
// in table order, so a reader can tell the tables apart only by counting.
std::string Records(const Rows& rows) {
  std::string out;
  for (const auto& [name, score] : rows) out += Record(name, score);
  return out;
}

// The round brackets pick the constructor that makes five copies of one row.
Rows Defaults(const std::string& name) { return Rows(5, {name, 0}); }

// What a table holds, as rows.
Rows RowsOf(const cHighScores::Table& table) {
  Rows rows;
  for (const cScoreEntry& entry : table) rows.emplace_back(entry.name, entry.score);
  return rows;
}

// A missing label and a widget of another type both end as null here. The text returned then names
// the label, so a failed comparison says which one it was.
std::string Text(const cContainer& screen, const std::string& name) {
  const auto* label = dynamic_cast<const cLabel*>(screen.GetChild(name));
  return label ? label->GetText() : "(no label " + name + ")";
}

// A missing box counts as unchecked, so a false result alone does not show that the box exists.
bool Checked(const cContainer& screen, const char* name) {
  const auto* box = dynamic_cast<const cCheckBox*>(screen.GetChild(name));
  return box && box->IsChecked();
}

// Each test follows the application's life: scores.dat is put in place, the start reads it, the
// test changes the tables, and the shutdown writes them back.
class Scores : public test::ShellTest {
 protected:
  std::string ScoresPath() const { return sandbox.UserFile("scores.dat"); }
  void WriteScores(const std::string& bytes) const { test::WriteFile(ScoresPath(), bytes); }
  // The application started on that scores.dat, past the logos.
  cHighScores& StartWith(const std::string& bytes) {
    // The file has to be there before the start, which is when it is read.
    WriteScores(bytes);
    return Started();
  }
  cHighScores& Started() {
    cGameApp& app = AtMenus();
    EXPECT_NE(app.highScores, nullptr);
    return *app.highScores;
  }
  std::string Shutdown() {
    // Shutdown writes the scores, so the file is read only after it. Resetting the pointer
    // destroys the application and lets the next start build a new one; references to the old
    // score screen must not be used afterwards.
    app_->Shutdown();
    app_.reset();
    return test::ReadFile(ScoresPath());
  }
  std::string DefaultName() const { return "Nanny"; }
};

TEST_F(Scores, WithoutAFileEveryTableShowsFiveDefaultRowsAndShutdownWritesFifteen) {
  cHighScores& scores = Started();
  EXPECT_EQ(scores.GetDefaultName(), DefaultName());
  for (int32_t t = 0; t < cHighScores::kTables; ++t) EXPECT_EQ(RowsOf(scores.GetTable(t)), Defaults(DefaultName())) << t;
  for (int i = 1; i <= 5; ++i) {
    // The labels n1 to n5 and r1 to r5 show the names and scores of the table now selected, which
    // is Easy at the start.
    EXPECT_EQ(Text(scores, "n" + std::to_string(i)), DefaultName());
    EXPECT_EQ(Text(scores, "r" + std::to_string(i)), "0");
  }
  EXPECT_TRUE(Checked(scores, "Easy"));
  EXPECT_EQ(LogText().find("scores.dat"), std::string::npos) << "a first start logs nothing";
  const Rows defaults = Defaults(DefaultName());
  EXPECT_EQ(Shutdown(), Records(defaults) + Records(defaults) + Records(defaults));
}

// Medium sits between two tables of default rows, so a score filed in the wrong table would show
// in the file.
TEST_F(Scores, AScoreEntersOnlyAboveTheFifthRowAndTheFileKeepsFive) {
  const Rows table = {{"a", 900}, {"b", 800}, {"c", 700}, {"d", 600}, {"e", 500}};
  const Rows defaults = Defaults("z");
  cHighScores& scores = StartWith(Records(defaults) + Records(table) + Records(defaults));
  Ann();
  // A score equal to the fifth row stays out; it has to be higher, as 501 is.
  EXPECT_FALSE(scores.TryAddScore(500, 1));
  EXPECT_TRUE(scores.TryAddScore(501, 1));
  EXPECT_EQ(scores.GetCurrentTable(), 1);
  EXPECT_TRUE(Checked(scores, "Medium"));
  EXPECT_FALSE(Checked(scores, "Easy"));
  EXPECT_EQ(Text(scores, "n5"), "Ann");
  EXPECT_EQ(Text(scores, "r5"), "501");
  // The fifth row is now Ann's 501, and 700 beats it. Among equal scores the older one stays
  // ahead, so Ann goes behind c.
  EXPECT_TRUE(scores.TryAddScore(700, 1));
  // In memory the table grows to seven rows. It is cut to five only in the file.
  EXPECT_EQ(RowsOf(scores.GetTable(1)),
            (Rows{{"a", 900}, {"b", 800}, {"c", 700}, {"Ann", 700}, {"d", 600}, {"Ann", 501}, {"e", 500}}));
  const Rows kept = {{"a", 900}, {"b", 800}, {"c", 700}, {"Ann", 700}, {"d", 600}};
  EXPECT_EQ(Shutdown(), Records(defaults) + Records(kept) + Records(defaults));
}

// The profile gives the name for the row, so without one nothing can be entered. The valid tables
// are 0 to 2, and both neighbours of that range are refused.
TEST_F(Scores, NoPlayerOrNoSuchTableTakesNothing) {
  cHighScores& scores = Started();
  app_->currentProfile = nullptr;
  EXPECT_FALSE(scores.TryAddScore(1000, 0));
  Ann();
  EXPECT_FALSE(scores.TryAddScore(1000, -1));
  EXPECT_FALSE(scores.TryAddScore(1000, 3));
  for (int32_t t = 0; t < cHighScores::kTables; ++t) EXPECT_EQ(RowsOf(scores.GetTable(t)), Defaults(DefaultName()));
}

TEST_F(Scores, LeavingAGameForTheMenusOffersATotalAboveZero) {
  cHighScores& scores = Started();
  Ann();
  // The mode picks the table, so mode 2 files the total under the third one.
  app_->SetMode(2);
  app_->totalScore = 0;
  app_->BackToMenu(true);
  EXPECT_EQ(RowsOf(scores.GetTable(2)), Defaults(DefaultName()));
  app_->totalScore = 1234567;
  app_->BackToMenu(true);
  // The total is cleared once it has been offered, so going back to the menu again can't enter it
  // twice.
  EXPECT_EQ(app_->totalScore, 0);
  ASSERT_FALSE(scores.GetTable(2).empty());
  EXPECT_EQ(scores.GetTable(2)[0].name, "Ann");
  // Adding the score also switched the screen to its table, so the first label shows it, with
  // commas between the thousands.
  EXPECT_EQ(Text(scores, "r1"), "1,234,567");
  const std::string file = Shutdown();
  const std::string hard = Records(Rows{{"Ann", 1234567}}) + Records(Rows(4, {DefaultName(), 0}));
  // The third table comes last in the file. Comparing from the end avoids working out the length
  // of the two before it.
  EXPECT_EQ(file.substr(file.size() - hard.size()), hard);
}

TEST_F(Scores, ARecordIsTheNameItsZeroByteAndALittleEndianScore) {
  // The -2 stands in the middle on purpose: reading sorts the rows, so it moves to the end. The
  // empty name is valid and keeps its score.
  const Rows easy = {{"Max", 0x01020304}, {"", 7}, {"Lo", -2}, {"x", 1}, {"y", 0}};
  const Rows defaults = Defaults("n");
  std::string bytes = Records(easy) + Records(defaults) + Records(defaults);
  // The length is given because the literal holds a 0 byte, where it would otherwise stop. Three
  // letters, the 0 and four score bytes make 8.
  EXPECT_EQ(bytes.substr(0, 8), std::string("Max\0\x04\x03\x02\x01", 8));
  cHighScores& scores = StartWith(bytes);
  EXPECT_EQ(RowsOf(scores.GetTable(0)), (Rows{{"Max", 0x01020304}, {"", 7}, {"x", 1}, {"y", 0}, {"Lo", -2}}));
  EXPECT_EQ(Text(scores, "r1"), "16,909,060");
  EXPECT_EQ(Text(scores, "r5"), "-2");
}

TEST_F(Scores, DamagedFilesStillGiveFiveSortedRowsPerTable) {
  const Rows two = {{"a", 20}, {"b", 10}};
  std::string garbage(100 * 1024, '\0');
  // Fills the buffer from the index alone, so the garbage is the same on each run.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 2654435761u) >> 13);
  const std::string longName(10000, 'W');
  // The flag says whether the log must call the file cut short, which happens when it ends before
  // fifteen records. The garbage is long enough and has enough 0 bytes to supply them all.
  const struct Case {
    const char* what;
    std::string bytes;
    bool cut;
  } cases[] = {
      {"empty", "", true},
      {"two records", Records(two), true},
      {"cut inside a name", Records(two) + "Pet", true},
      {"cut inside a score", Records(two) + std::string("Pet\0\x05\x00", 6), true},
      {"garbage", garbage, false},
      {"a long name without its zero byte", longName, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cHighScores& scores = StartWith(c.bytes);
    for (int32_t t = 0; t < cHighScores::kTables; ++t) {
      const cHighScores::Table& table = scores.GetTable(t);
      ASSERT_EQ(table.size(), 5u) << t;
      // Equal neighbours are allowed, since default rows share the score 0.
      for (size_t i = 1; i < table.size(); ++i) EXPECT_GE(table[i - 1].score, table[i].score) << t;
    }
    // Labels show at most 24 characters, whatever the length of the stored name.
    for (int i = 1; i <= 5; ++i) EXPECT_LE(Text(scores, "n" + std::to_string(i)).size(), 24u);
    EXPECT_EQ(LogText().find("scores.dat is cut short") != std::string::npos, c.cut) << LogText();
    const std::string written = Shutdown();
    // Fifteen records come back from what was written.
    cHighScores& again = Started();
    for (int32_t t = 0; t < cHighScores::kTables; ++t) EXPECT_EQ(again.GetTable(t).size(), 5u);
    // The log starts afresh with the application, so a line from the damaged read can't be found
    // here.
    EXPECT_EQ(LogText().find("scores.dat is cut short"), std::string::npos);
    // Reading the written file and writing it again must change nothing, or the scores would drift
    // with each start.
    EXPECT_EQ(Shutdown(), written);
  }
  // What a cut file had is kept; the rest are default rows.
  cHighScores& scores = StartWith(Records(two) + std::string("Pet\0\x05\x00", 6));
  // Pet keeps its name, but only two of its four score bytes were there, so the score becomes 0
  // and not 5.
  EXPECT_EQ(RowsOf(scores.GetTable(0)), (Rows{{"a", 20}, {"b", 10}, {"Pet", 0}, {DefaultName(), 0}, {DefaultName(), 0}}));
  EXPECT_EQ(RowsOf(scores.GetTable(1)), Defaults(DefaultName()));
  // The running application has to end before the next file is put in place, or its own shutdown
  // would write over it.
  Shutdown();
  cHighScores& longOne = StartWith(longName);
  EXPECT_EQ(Text(longOne, "n1"), std::string(24, 'W'));
  // A plain comparison keeps a failure from printing both 10000-character names.
  EXPECT_TRUE(longOne.GetTable(0)[0].name == longName) << "the file keeps the name whole";
}

TEST_F(Scores, ClearConfirmedOnMediumResetsEveryTableAndShowsMedium) {
  const Rows rows = {{"a", 50}, {"b", 40}, {"c", 30}, {"d", 20}, {"e", 10}};
  cHighScores& scores = StartWith(Records(rows) + Records(rows) + Records(rows));
  scores.Show(true);
  // The new-player screen the logos ended in fades no more.
  Settle();
  Click(scores.GetChild("Medium"));
  // Clicking the tab changes the table and unchecks the other box, so the three boxes act as one
  // choice.
  EXPECT_EQ(scores.GetCurrentTable(), 1);
  EXPECT_FALSE(Checked(scores, "Easy"));
  // The tab already shown stays checked when clicked again.
  Click(scores.GetChild("Medium"));
  EXPECT_TRUE(Checked(scores, "Medium"));
  Click(scores.GetChild("Clear"));
  // The message fades in, and it becomes the current screen only once that has settled.
  Settle();
  cClearScoresMessage* message = scores.GetClearMessage();
  ASSERT_EQ(g_GuiManager->GetCurrent(), message);
  // No keeps everything.
  Click(message->GetChild("Back"));
  Settle();
  EXPECT_EQ(g_GuiManager->GetCurrent(), &scores);
  EXPECT_EQ(RowsOf(scores.GetTable(0)), rows);
  Click(scores.GetChild("Clear"));
  Settle();
  // The message is the same object as the first time, so the pointer taken above still holds.
  Click(message->GetChild("Yes"));
  Settle();
  EXPECT_EQ(g_GuiManager->GetCurrent(), &scores);
  for (int32_t t = 0; t < cHighScores::kTables; ++t) EXPECT_EQ(RowsOf(scores.GetTable(t)), Defaults(DefaultName()));
  // Clearing empties all three tables but leaves the player on the one that was shown.
  EXPECT_EQ(scores.GetCurrentTable(), 1);
  EXPECT_TRUE(Checked(scores, "Medium"));
  EXPECT_EQ(Text(scores, "n1"), DefaultName());
  EXPECT_EQ(Text(scores, "r1"), "0");
}

TEST_F(Scores, ASaveThatFailsKeepsTheOldFileAndSaysSo) {
  const std::string old = Records(Defaults("old")) + Records(Defaults("old")) + Records(Defaults("old"));
  cHighScores& scores = StartWith(old);
  Ann();
  ASSERT_TRUE(scores.TryAddScore(10, 0));
  cSaveCalls calls = SystemSaveCalls();
  // The rename puts the new file in the old one's place. Failing there leaves the old bytes whole.
  calls.rename = [](const char*, const char*) {
    errno = EACCES;
    return -1;
  };
  {
    cScopedSaveCalls failing(calls);
    EXPECT_FALSE(scores.Save());
  }
  EXPECT_EQ(test::ReadFile(ScoresPath()), old);
  EXPECT_NE(LogText().find("Can't save " + ScoresPath()), std::string::npos);
  // The new score is still in memory after the failure, so saving again on the real calls writes
  // it.
  EXPECT_TRUE(scores.Save());
  EXPECT_NE(test::ReadFile(ScoresPath()), old);
}

}  // namespace

namespace {

TEST_F(Scores, LayoutsWithoutTheirWidgetsAreNamedAndTheTablesWorkOn) {
  // Both layouts are replaced before the start, which reads them. This one keeps only the Easy
  // tab, and the loop below checks some of the widgets it lacks.
  test::WriteFile("GUI/HighScores.xml", "<HighScores><Easy src=\"ScoreTab\" text=\"Easy\"/></HighScores>");
  // The text breaks off inside a tag, so even Yes, though begun, is reported as having no widget.
  test::WriteFile("GUI/ClearScoresMessage.xml", "<ClearScoresMessage><Yes");
  cHighScores& scores = Started();
  for (const char* name : {"n1", "r5", "Medium", "Hard", "Clear"})
    EXPECT_NE(LogText().find("GUI\\HighScores.xml has no widget " + std::string(name)), std::string::npos) << name;
  EXPECT_NE(LogText().find("GUI\\ClearScoresMessage.xml has no widget Yes"), std::string::npos);
  // Without n1 the default rows have no name.
  EXPECT_EQ(RowsOf(scores.GetTable(0)), Defaults(""));
  Ann();
  // The tables don't depend on the labels: 5 beats the fifth row's 0 and is entered with nothing
  // to show it on.
  EXPECT_TRUE(scores.TryAddScore(5, 2));
  // Medium has no box here, so switching to it can only uncheck Easy.
  scores.ShowTable(1);
  EXPECT_FALSE(Checked(scores, "Easy"));
  scores.Show(true);
  Settle();
  const std::string file = Shutdown();
  // A row without a name is five bytes, the 0 and the score, so the file still counts out to
  // fifteen records.
  EXPECT_EQ(file, Records(Defaults("")) + Records(Defaults("")) + Records(Rows{{"Ann", 5}}) + Records(Rows(4, {"", 0})));
}

}  // namespace
