// The set of players and profiles.dat: the bytes a save gives, how damaged files read and
// are kept, and the players added, selected and deleted.
#include "game/profile/profiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "engine/safe_save.h"
#include "profile_bytes.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Gives each byte as two upper-case digits and a space, so an expected text ends in a space too:
// "Ann" becomes "41 6E 6E ".
std::string Hex(const std::string& bytes) {
  std::string out;
  // Two digits, the space and the closing 0 that snprintf writes fill all four places.
  char two[4];
  // The bytes are taken as unsigned. A signed 0xC0 would widen to a negative int and print as
  // FFFFFFC0, cut to "FFF".
  for (unsigned char c : bytes) {
    std::snprintf(two, sizeof two, "%02X ", c);
    out += two;
  }
  return out;
}

std::vector<std::string> Names(const cProfileSet& set) {
  std::vector<std::string> names;
  for (const auto& entry : set.All()) names.push_back(entry.first);
  return names;
}

// The ranks are three by three zeros, so the record fits only sets built for three levels. Fields
// not set here keep what RecordBytes starts with.
test::RecordBytes Record(const std::string& name, int32_t money = 0) {
  test::RecordBytes r;
  r.name = name;
  r.ranks = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  r.money = money;
  return r;
}

// The file: the current name, then the records.
std::string File(const std::string& current, const std::vector<test::RecordBytes>& records) {
  std::string out;
  test::Name(out, current);
  for (const auto& r : records) out += r.Bytes();
  return out;
}

// The text lives in a static string, so the pointer outlasts the call, but the next call
// overwrites it. Compare the result before asking for another line.
const char* DamageLine(const char* reason, int players) {
  static std::string line;
  line = std::string("Warning! profiles.dat is damaged (") + reason + "): " + std::to_string(players) + " players read";
  return line.c_str();
}

}  // namespace

// The 43 bytes are the current name (4), the record's own name (4), and then 16, 9 and 10 bytes,
// in the groups of the expected text.
TEST(ProfileSet, ANewPlayerWithThreeLevelsSavesFortyThreeBytes) {
  test::ProfileEnv env;
  cProfileSet set(3);
  // Without a file Load returns false, yet it must still be called: Save refuses to write until a
  // read has been tried.
  EXPECT_FALSE(set.Load());
  ASSERT_TRUE(set.Add("Ann"));
  ASSERT_NE(set.Select("Ann"), nullptr);
  ASSERT_TRUE(set.Save());
  EXPECT_EQ(Hex(env.Read()),
            "41 6E 6E 00 41 6E 6E 00 "
            "00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00 "
            "00 00 00 00 00 00 00 00 00 "
            "00 00 00 00 00 00 00 00 00 00 ");
  EXPECT_THAT(env.LogLines(), IsEmpty());
}

// The stored player is the second record, so a set that simply selected the first one would fail
// here.
TEST(ProfileSet, AFileReadsBackToTheSameBytesAndSelectsTheStoredPlayer) {
  test::ProfileEnv env;
  test::RecordBytes ann = Record("Ann", 1500), bo = Record("Bo");
  ann.difficulty = 1;
  ann.furthest = {1, 2, 1};
  ann.ranks = {{2, 0, 0}, {3, 1, 0}, {0, 0, 0}};
  // Lists of two, one and no items, one with a negative number, make the two records differ in
  // length. The reader has to find where Ann's ends to reach Bo's.
  ann.items = {{{-3, 1}, {5, 2}}, {{2, 3}}, {}};
  const std::string file = File("Bo", {ann, bo});
  env.Write(file);
  cProfileSet set(3);
  ASSERT_TRUE(set.Load());
  EXPECT_THAT(Names(set), ElementsAre("Ann", "Bo"));
  ASSERT_NE(set.Current(), nullptr);
  EXPECT_EQ(set.Current()->name, "Bo");
  EXPECT_EQ(set.Find("Ann")->money, 1500);
  ASSERT_TRUE(set.Save());
  EXPECT_EQ(env.Read(), file);
  EXPECT_THAT(env.LogLines(), IsEmpty());
}

TEST(ProfileSet, TheUserFolderIsReadFirstThenTheWorkingDirectory) {
  test::ProfileEnv env;
  test::WriteFile(env.sandbox.work + "/profiles.dat", File("", {Record("Work")}));
  cProfileSet set(3);
  ASSERT_TRUE(set.Load());
  EXPECT_THAT(Names(set), ElementsAre("Work"));
  env.Write(File("", {Record("User")}));
  // A second Load replaces the players instead of adding to them, or "Work" would still be listed
  // beside "User".
  ASSERT_TRUE(set.Load());
  EXPECT_THAT(Names(set), ElementsAre("User"));
}

// Bytes compare as unsigned: B (0x42) comes before b (0x62), and 0xC0 comes last. A name that
// begins another goes first, as Ann before Ann2.
TEST(ProfileSet, NamesAreOrderedByTheirBytes) {
  test::ProfileEnv env;
  cProfileSet set(1);
  set.Load();
  // The escape \xC0 ends at the l because that is no hex digit. A letter from a to f there would
  // be read as part of the number.
  for (const char* name : {"bo", "Ann", "\xC0la", "Bo", "Ann2"}) EXPECT_TRUE(set.Add(name));
  EXPECT_FALSE(set.Add("Bo"));
  // An empty name is refused because the file uses one to say that nobody is selected.
  EXPECT_FALSE(set.Add(""));
  EXPECT_THAT(Names(set), ElementsAre("Ann", "Ann2", "Bo", "bo", "\xC0la"));
  EXPECT_EQ(set.Current(), nullptr);
}

// The selection does not pass on to Bo. An unknown name makes Delete return false and leaves the
// set as it was.
TEST(ProfileSet, DeletingTheCurrentPlayerSavesAnEmptyCurrentName) {
  test::ProfileEnv env;
  env.Write(File("Ann", {Record("Ann"), Record("Bo")}));
  cProfileSet set(3);
  ASSERT_TRUE(set.Load());
  ASSERT_NE(set.Current(), nullptr);
  EXPECT_FALSE(set.Delete("Cy"));
  EXPECT_TRUE(set.Delete("Ann"));
  EXPECT_EQ(set.Current(), nullptr);
  EXPECT_FALSE(set.Has("Ann"));
  ASSERT_TRUE(set.Save());
  EXPECT_EQ(env.Read(), File("", {Record("Bo")}));
  cProfileSet again(3);
  again.Load();
  EXPECT_EQ(again.Current(), nullptr);
}

// A current name that matches no record is not treated as damage: the players load, and nothing is
// logged.
TEST(ProfileSet, AStoredNameWithoutARecordSelectsNobody) {
  test::ProfileEnv env;
  env.Write(File("Cy", {Record("Ann")}));
  cProfileSet set(3);
  ASSERT_TRUE(set.Load());
  EXPECT_EQ(set.Current(), nullptr);
  EXPECT_THAT(env.LogLines(), IsEmpty());
}

// A set that was never loaded is empty, so letting it save would wipe out the players on disk.
TEST(ProfileSet, NothingIsWrittenBeforeTheFileWasRead) {
  test::ProfileEnv env;
  env.Write(File("Ann", {Record("Ann")}));
  cProfileSet set(3);
  EXPECT_FALSE(set.Save());
  EXPECT_EQ(env.Read(), File("Ann", {Record("Ann")}));
}

// Load returns true for each of these files, because it still yields a usable set. The copy is
// made by the next Save and not by Load, so reading alone leaves the folder unchanged.
TEST(ProfileSet, ADamagedFileGivesWhatCanBeReadOneLineAndIsKeptBesideTheNextSave) {
  // Without items a record ends in nine rank bytes and ten more. The first case drops 14 bytes,
  // which leaves five of Bo's nine ranks, and Bo still counts as a player.
  const std::string good = File("Ann", {Record("Ann", 7), Record("Bo", 9)});
  test::RecordBytes outOfRange = Record("Bo");
  // A value out of range does not cost the player: Bo stays in the set.
  outOfRange.difficulty = 5;
  // A nameless record is skipped, and reading goes on with the one after it. In the file of 0
  // bytes the first is an empty current name and the second already such a record.
  test::RecordBytes unnamed = Record("");
  // The number of players is also the count expected in the log line. An empty current stands for
  // nobody selected.
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
    std::vector<std::string> players;
    const char* current;
  } cases[] = {
      {"cut inside the second record's ranks", good.substr(0, good.size() - 14), "cut short", {"Ann", "Bo"}, "Ann"},
      {"cut inside the current name", std::string("An"), "cut short", {}, ""},
      {"garbage without a 0 byte", std::string(40, '\x7F'), "cut short", {}, ""},
      {"garbage of 0 bytes", std::string(40, '\0'), "a record without a name", {}, ""},
      {"a name twice", File("Bo", {Record("Bo", 1), Record("Ann"), Record("Bo", 2)}), "a name twice", {"Ann", "Bo"}, "Bo"},
      {"a value out of range", File("", {outOfRange}), "values out of range", {"Bo"}, ""},
      {"a record without a name", File("", {unnamed, Record("Ann")}), "a record without a name", {"Ann"}, ""},
  };
  for (const auto& c : cases) {
    test::ProfileEnv env;
    env.Write(c.bytes);
    cProfileSet set(3);
    ASSERT_TRUE(set.Load()) << c.name;
    EXPECT_THAT(env.LogLines(), ElementsAre(DamageLine(c.reason, static_cast<int>(c.players.size())))) << c.name;
    EXPECT_EQ(Names(set), c.players) << c.name;
    EXPECT_EQ(set.Current() ? set.Current()->name : "", c.current) << c.name;
    EXPECT_FALSE(test::FileExists(env.Path() + ".damaged")) << c.name;
    ASSERT_TRUE(set.Save()) << c.name;
    EXPECT_EQ(test::ReadFile(env.Path() + ".damaged"), c.bytes) << c.name;
    // The file saved now is whole: it reads without a word.
    const std::string saved = env.Read();
    cProfileSet again(3);
    again.Load();
    EXPECT_EQ(env.LogLines().size(), 1u) << c.name;
    EXPECT_EQ(Names(again), c.players) << c.name;
    // Only the first save after the damaged read keeps the copy.
    std::filesystem::remove(env.Path() + ".damaged");
    set.Save();
    EXPECT_FALSE(test::FileExists(env.Path() + ".damaged")) << c.name;
  }
}

// Both records share one key, so the set holds one Bo with the money of the second.
TEST(ProfileSet, TheLaterRecordOfANameWins) {
  test::ProfileEnv env;
  env.Write(File("", {Record("Bo", 1), Record("Bo", 2)}));
  cProfileSet set(3);
  set.Load();
  ASSERT_EQ(set.Count(), 1u);
  EXPECT_EQ(set.Find("Bo")->money, 2);
}

TEST(ProfileSet, ASaveThatFailsKeepsTheOldFile) {
  test::ProfileEnv env;
  const std::string old = File("Ann", {Record("Ann", 5)});
  env.Write(old);
  cProfileSet set(3);
  ASSERT_TRUE(set.Load());
  set.Current()->money = 6;
  // Starts from the real calls and replaces only sync, so the save gets as far as flushing its
  // data before it fails.
  cSaveCalls calls = SystemSaveCalls();
  calls.sync = [](int) {
    errno = EIO;
    return -1;
  };
  {
    // The failing calls hold only inside this block. The save after it runs on the real ones
    // again.
    cScopedSaveCalls failing(calls);
    EXPECT_FALSE(set.Save());
  }
  EXPECT_EQ(env.Read(), old);
  EXPECT_THAT(env.LogLines(), Contains("Error! Can't save " + env.Path() + " (Input/output error)."));
  // The failed save did not touch the set in memory, so trying again writes the changed money, 6
  // instead of 5.
  EXPECT_TRUE(set.Save());
  EXPECT_EQ(env.Read(), File("Ann", {Record("Ann", 6)}));
}

TEST(ProfileSet, ADamagedOriginalThatCannotBeKeptIsNotSavedOver) {
  test::ProfileEnv env;
  // Ten bytes are both names with their 0 bytes (8) and two bytes of the record.
  const std::string damaged = File("Ann", {Record("Ann")}).substr(0, 10);
  env.Write(damaged);
  // A directory under the copy's name stops the copy from being made. It is empty, so remove can
  // take it away later.
  std::filesystem::create_directories(env.Path() + ".damaged");
  cProfileSet set(3);
  set.Load();
  EXPECT_FALSE(set.Save());
  EXPECT_EQ(env.Read(), damaged);
  std::filesystem::remove(env.Path() + ".damaged");
  // The copy is still owed after the refused save, so this one makes it first and then writes.
  EXPECT_TRUE(set.Save());
  EXPECT_EQ(test::ReadFile(env.Path() + ".damaged"), damaged);
}

// A file saved while the game had another number of levels does not fit the records read now:
// it gives the damaged-file line and its bytes are kept beside the next save.
TEST(ProfileSet, AFileFromAnotherLevelCountIsDamagedAndKept) {
  // Covers a reader that expects far more, just one more, and far fewer levels than were written.
  const struct {
    size_t written, read;
  } cases[] = {{3, 50}, {49, 50}, {50, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.written) + " levels read as " + std::to_string(c.read));
    test::ProfileEnv env;
    {
      cProfileSet old(c.written);
      old.Load();
      for (const char* name : {"Ann", "Bo"}) {
        ASSERT_TRUE(old.Add(name));
        cProfile* player = old.Select(name);
        ASSERT_NE(player, nullptr);
        player->money = 120;
        player->ranks[0][0] = 2;
        player->SetItemStatus(1, 3, 1);
      }
      ASSERT_TRUE(old.Save());
    }
    const std::string original = env.Read();
    // The log may already hold lines from writing the file, so only what the second Load adds is
    // counted.
    const size_t before = env.LogLines().size();
    cProfileSet set(c.read);
    ASSERT_TRUE(set.Load());
    const std::vector<std::string> lines = env.LogLines();
    ASSERT_EQ(lines.size(), before + 1);
    // Searching backwards from position 0 can match only at the start. The reason and the player
    // count are left open, as they depend on how the records happen to be misread.
    EXPECT_EQ(lines.back().rfind("Warning! profiles.dat is damaged (", 0), 0u) << lines.back();
    ASSERT_TRUE(set.Save());
    EXPECT_EQ(test::ReadFile(env.Path() + ".damaged"), original);
  }
}
