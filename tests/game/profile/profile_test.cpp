// One player's record: what a new player holds, the bytes it writes, how a record the data
// cuts short or fills with impossible values reads, and the shop items' statuses.
#include "game/profile/profile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/files.h"
#include "profile_bytes.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

namespace {

// A file-data buffer holding those bytes, as the file manager hands it over.
void Fill(cFileData& data, const std::string& bytes) {
  // The extra byte keeps the request above zero for an empty record; it is not counted in the size
  // given to Assign.
  auto* copy = static_cast<uint8_t*>(std::malloc(bytes.size() + 1));
  std::memcpy(copy, bytes.data(), bytes.size());
  data.Assign(copy, static_cast<uint32_t>(bytes.size()));
}

// The record Write gives.
std::string Written(const cProfile& profile) {
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* file = open_memstream(&buffer, &size);
  EXPECT_TRUE(profile.Write(file));
  // The stream must be closed before buffer and size are read: open_memstream brings them up to
  // date only on a flush or close. The caller then frees the buffer.
  std::fclose(file);
  // Built with an explicit length because a record holds zero bytes, the first of them right after
  // the name.
  std::string bytes(buffer, size);
  std::free(buffer);
  return bytes;
}

std::vector<int8_t> Ranks(const cProfile& p, int d) { return p.ranks[d]; }

}  // namespace

TEST(Profile, ANewPlayerMayChooseTheFirstLevelInEasyAndTwoInTheOthers) {
  const cProfile ann("Ann", 3);
  EXPECT_EQ(ann.name, "Ann");
  // Furthest levels count from 0, so 0 opens one level and 1 opens two.
  EXPECT_THAT(ann.furthest, ElementsAre(0, 1, 1));
  EXPECT_EQ(ann.difficulty, 0);
  for (int d = 0; d < 3; ++d) EXPECT_THAT(Ranks(ann, d), ElementsAre(0, 0, 0));
  EXPECT_EQ(ann.money, 0);
  for (const auto& category : ann.items) EXPECT_THAT(category, IsEmpty());

  // A set of fewer levels keeps the furthest level inside it.
  EXPECT_THAT(cProfile("Bo", 1).furthest, ElementsAre(0, 1, 1));
  // The limit is the level count itself: with one level a furthest of 1 still fits, with none it
  // drops to 0.
  EXPECT_THAT(cProfile("Cy", 0).furthest, ElementsAre(0, 0, 0));
}

TEST(Profile, ItemsAreWrittenInIncreasingSignedIdOrderAndReadBack) {
  cProfile ann("Ann", 2);
  ann.difficulty = 2;
  ann.furthest = {2, 1, 0};
  ann.ranks = {{{3, 1}, {2, 0}, {0, 1}}};
  // Needs more than 16 bits and a sign, so a narrower or unsigned money field would not survive
  // the round trip.
  ann.money = -70000;
  // Set out of order on purpose. The file must hold -3, 5, 300; compared as unsigned 16-bit
  // numbers, -3 would be 65533 and come last.
  ann.SetItemStatus(1, 300, 1);
  ann.SetItemStatus(1, -3, 2);
  ann.SetItemStatus(1, 5, 3);
  ann.SetItemStatus(3, 7, 1);
  const std::string bytes = Written(ann);

  test::RecordBytes expected;
  expected.name = "Ann";
  expected.difficulty = 2;
  expected.furthest = {2, 1, 0};
  expected.ranks = {{3, 1}, {2, 0}, {0, 1}};
  expected.money = -70000;
  expected.items = {{{-3, 2}, {5, 3}, {300, 1}}, {}, {{7, 1}}};
  EXPECT_EQ(bytes, expected.Bytes());

  cFileData data;
  Fill(data, bytes);
  const char* damage = nullptr;
  const cProfile again(data, 2, &damage);
  EXPECT_EQ(damage, nullptr);
  // Reading must stop exactly at the record's end, after the zero id that closes the third
  // category.
  EXPECT_EQ(data.Remaining(), 0u);
  EXPECT_EQ(Written(again), bytes);
  EXPECT_THAT(again.items[0], ElementsAre(Pair(-3, 2), Pair(5, 3), Pair(300, 1)));
}

TEST(Profile, ARecordCutShortKeepsWhatWasReadAndNewPlayerValuesForTheRest) {
  test::RecordBytes full;
  full.name = "Ann";
  full.difficulty = 1;
  full.furthest = {3, 2, 2};
  full.ranks = {{1, 2, 3}, {3, 2, 1}, {2, 2, 2}};
  full.money = 500;
  full.items = {{{4, 2}}, {{9, 1}}, {}};
  const std::string bytes = full.Bytes();
  // The name takes 4 bytes with its terminator, then difficulty and three furthest levels take 4
  // each, so the ranks start at 20, money at 29 and the items at 33.
  const size_t ranksAt = 4 + 16;
  const struct {
    const char* name;
    // How many leading bytes survive. Keeping 13 leaves the first furthest level whole and one
    // byte of the second, so 3 is kept and the others stay 1. Keeping 35 leaves an item's id
    // without its status, and that item is dropped.
    size_t keep;
    int32_t difficulty;
    std::vector<int32_t> furthest;
    std::vector<int8_t> easyRanks, mediumRanks;
    int32_t money;
    size_t zoneItems, backItems;
  } cases[] = {
      {"inside the name", 2, 0, {0, 1, 1}, {0, 0, 0}, {0, 0, 0}, 0, 0, 0},
      {"inside the difficulty", 6, 0, {0, 1, 1}, {0, 0, 0}, {0, 0, 0}, 0, 0, 0},
      {"inside the furthest levels", 13, 1, {3, 1, 1}, {0, 0, 0}, {0, 0, 0}, 0, 0, 0},
      {"inside the ranks", ranksAt + 4, 1, {3, 2, 2}, {1, 2, 3}, {3, 0, 0}, 0, 0, 0},
      {"inside the money", ranksAt + 9 + 2, 1, {3, 2, 2}, {1, 2, 3}, {3, 2, 1}, 0, 0, 0},
      {"inside an item pair", ranksAt + 9 + 4 + 2, 1, {3, 2, 2}, {1, 2, 3}, {3, 2, 1}, 500, 0, 0},
      {"before the last category ends", bytes.size() - 2, 1, {3, 2, 2}, {1, 2, 3}, {3, 2, 1}, 500, 1, 1},
  };
  for (const auto& c : cases) {
    cFileData data;
    Fill(data, bytes.substr(0, c.keep));
    const char* damage = nullptr;
    const cProfile p(data, 3, &damage);
    EXPECT_STREQ(damage, "cut short") << c.name;
    // The odd bytes of a half field are used up too, so they cannot be taken for the start of
    // another record.
    EXPECT_EQ(data.Remaining(), 0u) << c.name;
    EXPECT_EQ(p.difficulty, c.difficulty) << c.name;
    EXPECT_EQ(std::vector<int32_t>(p.furthest.begin(), p.furthest.end()), c.furthest) << c.name;
    EXPECT_EQ(Ranks(p, 0), c.easyRanks) << c.name;
    EXPECT_EQ(Ranks(p, 1), c.mediumRanks) << c.name;
    // The last difficulty's ranks keep one entry per level even when none could be read, so
    // indexing them by level still works.
    EXPECT_EQ(p.ranks[2].size(), 3u) << c.name;
    EXPECT_EQ(p.money, c.money) << c.name;
    EXPECT_EQ(p.items[0].size(), c.zoneItems) << c.name;
    EXPECT_EQ(p.items[1].size(), c.backItems) << c.name;
  }
}

// With three levels the ranges are 0 to 2 for difficulty, 0 to 3 for furthest and 0 to 3 for a
// rank. A value outside goes to the nearest end, not to a new player's value: difficulty 3 becomes
// 2, and -1 becomes 0.
TEST(Profile, ValuesThatIndexTablesAreBroughtIntoRange) {
  const struct {
    int32_t difficulty, furthest;
    int8_t rank;
    int32_t wantDifficulty, wantFurthest;
    int8_t wantRank;
    bool damaged;
  } cases[] = {
      {2, 3, 3, 2, 3, 3, false},  // furthest may equal the level count: every level won
      {3, 4, 4, 2, 3, 3, true},
      {-1, -1, -1, 0, 0, 0, true},
      {1000000, 1000000, 127, 2, 3, 3, true},
  };
  for (const auto& c : cases) {
    test::RecordBytes record;
    record.name = "Ann";
    record.difficulty = c.difficulty;
    record.furthest = {c.furthest, 1, 1};
    record.ranks = {{c.rank, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    cFileData data;
    Fill(data, record.Bytes());
    const char* damage = nullptr;
    const cProfile p(data, 3, &damage);
    EXPECT_EQ(p.difficulty, c.wantDifficulty) << c.difficulty;
    EXPECT_EQ(p.furthest[0], c.wantFurthest) << c.furthest;
    // Widened to int so that a failure prints the rank as a number, not as a character.
    EXPECT_EQ(p.ranks[0][0], c.wantRank) << int{c.rank};
    if (c.damaged) EXPECT_STREQ(damage, "values out of range");
    else EXPECT_EQ(damage, nullptr);
  }
}

TEST(Profile, AnItemStoredTwiceKeepsItsFirstStatus) {
  test::RecordBytes record;
  record.name = "Ann";
  // The profile is read with no levels, so the default furthest of 1 would itself be out of range
  // and the repeated item would not be the only damage.
  record.furthest = {0, 0, 0};
  record.items = {{{8, 2}, {8, 3}}, {}, {}};
  cFileData data;
  Fill(data, record.Bytes());
  const char* damage = nullptr;
  const cProfile p(data, 0, &damage);
  EXPECT_EQ(p.GetItemStatus(1, 8), 2);
  EXPECT_STREQ(damage, "an item twice");
}

TEST(Profile, ItemIdZeroAndCategoriesPastThreeAreNeverStored) {
  test::EngineEnv env;
  cProfile ann("Ann", 1);
  // In the file an id of 0 ends a category, so an item stored under it would cut off the list when
  // read back.
  ann.SetItemStatus(1, 0, 1);
  ann.SetItemStatus(0, 4, 1);
  ann.SetItemStatus(4, 4, 1);
  for (const auto& category : ann.items) EXPECT_THAT(category, IsEmpty());
  EXPECT_THAT(env.LogLines(), ElementsAre("Warning! Profile Ann: item id 0 of category 1 is not stored",
                                          "Warning! Profile Ann: no shop category 0 for item 4",
                                          "Warning! Profile Ann: no shop category 4 for item 4"));
  // An unknown category and an item never set both read as status 0.
  EXPECT_EQ(ann.GetItemStatus(4, 4), 0);
  EXPECT_EQ(ann.GetItemStatus(2, 4), 0);
  ann.SetItemStatus(2, 4, 3);
  // A later call replaces the status, even with a lower one, unlike a repeated item in a file,
  // where the first wins.
  ann.SetItemStatus(2, 4, 1);
  EXPECT_EQ(ann.GetItemStatus(2, 4), 1);
}

// Ranks 3, 2, 0 add up to 5, and 5 / 3 gives 1; 1, 1, 0 give 2 / 3, which is 0. With no levels the
// result is 0 and nothing is divided by zero.
TEST(Profile, AverageRankIsTheTruncatedMeanOfTheDifficultysRanks) {
  const struct {
    std::vector<int8_t> ranks;
    int32_t average;
  } cases[] = {
      {{3, 2, 0}, 1}, {{3, 3, 3}, 3}, {{1, 1, 0}, 0}, {{2}, 2}, {{}, 0},
  };
  for (const auto& c : cases) {
    cProfile p("Ann", c.ranks.size());
    p.ranks[1] = c.ranks;
    EXPECT_EQ(p.AverageRank(1), c.average) << c.ranks.size();
    // Easy's ranks are still zero, which shows that the other difficulty's ranks do not leak into
    // its average.
    EXPECT_EQ(p.AverageRank(0), 0);
  }
  // A difficulty outside 0 to 2 gives 0 instead of indexing past the ranks.
  EXPECT_EQ(cProfile("Ann", 3).AverageRank(3), 0);
  EXPECT_EQ(cProfile("Ann", 3).AverageRank(-1), 0);
}
