/*
 * Checks how names are resolved to bytes, first among loose files on disk and then through the pak
 * archives in order, and how damage is reported. Tests write their files and archives first and
 * then call StartFiles, which reads the archive directories. They look at the returned data, the
 * kept entries and the exact log lines. The later tests build broken archives by cutting or
 * patching good ones, and the last ones read strings straight from a cFileData.
 */
#include "engine/files.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/engine_env.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The marker for a failed Open keeps it apart from an empty file, which gives an empty string. The
// size is passed on, so zero bytes inside the data are kept.
std::string Read(const std::string& name) {
  cFileData data;
  if (!g_FileManager->Open(name, data)) return "<none>";
  return std::string(reinterpret_cast<const char*>(data.data), data.size);
}

class FilesTest : public ::testing::Test {
 protected:
  void Pak(const std::string& file, const std::vector<test::PakFile>& entries) {
    test::WriteFile(file, test::BuildPak(entries));
  }
  test::EngineEnv env_;
};

struct LookupCase {
  const char* query;
  bool found;
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << '"' << c.query << '"'; }

// FilesTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ArchiveLookup : public FilesTest, public ::testing::WithParamInterface<LookupCase> {};

// Only A-Z fold, '/' in a query counts as '\', and a stored '/' is never matched.
TEST_P(ArchiveLookup, FoldsCaseAndSeparatorsOfTheQueryOnly) {
  Pak("data.pak", {{"Data\\Objects\\bed.xml", "<BED/>"},
                   {"Data/Tips.xml", "stored with a slash"},
                   {"\xC4pfel.txt", "upper A umlaut"}});
  env_.StartFiles();
  const cArchive& archive = g_FileManager->Archives().at(0);
  const cArchiveEntry* entry = archive.Find(GetParam().query);
  EXPECT_EQ(entry != nullptr, GetParam().found) << GetParam().query;
  // No loose file exists here, so the manager's answer must agree with that of the archive.
  EXPECT_EQ(g_FileManager->Exists(GetParam().query), GetParam().found);
}

// Data/Tips.xml is found under neither spelling, because the query's slash becomes a backslash
// while the stored one stays. The bytes C4 and E4 are not folded together, since they lie outside
// A-Z.
INSTANTIATE_TEST_SUITE_P(
    Table, ArchiveLookup,
    ::testing::Values(LookupCase{"data/objects/BED.xml", true}, LookupCase{"data\\objects\\BED.xml", true},
                      LookupCase{"Data\\Objects\\bed.xml", true}, LookupCase{"DATA/OBJECTS/BED.XML", true},
                      LookupCase{"Data/Objects\\bed.xml", true}, LookupCase{"Data\\Objects\\bed.xm", false},
                      LookupCase{"Data\\Objects\\bed.xml ", false}, LookupCase{"Objects\\bed.xml", false},
                      LookupCase{"Data/Tips.xml", false}, LookupCase{"Data\\Tips.xml", false},
                      LookupCase{"\xC4pfel.txt", true}, LookupCase{"\xE4pfel.txt", false},
                      LookupCase{"", false}));

TEST_F(FilesTest, ALooseFileBeatsTheArchive) {
  Pak("data.pak", {{"Data\\Tips.xml", "from the archive"}});
  test::WriteFile("Data/Tips.xml", "loose");
  env_.StartFiles();
  EXPECT_EQ(Read("Data\\Tips.xml"), "loose");
  // Removing the loose file uncovers the archived one at once, so the disk is looked at again on
  // each Open.
  std::filesystem::remove("Data/Tips.xml");
  EXPECT_EQ(Read("Data\\Tips.xml"), "from the archive");
}

// A.pak comes first although b.pak was written first, so the order follows the names and not the
// time of writing. A name missing from the first archive is still looked up in the next.
TEST_F(FilesTest, TheFirstArchiveWinsAndEachIsReadInOrder) {
  Pak("b.pak", {{"same.txt", "from b"}, {"only_b.txt", "b"}});
  Pak("A.pak", {{"same.txt", "from A"}});
  test::WriteFile("notes.txt", "not an archive");
  std::filesystem::create_directories("folder.pak");  // a directory is not an archive
  env_.StartFiles();
  ASSERT_EQ(g_FileManager->Archives().size(), 2u);
  EXPECT_EQ(g_FileManager->Archives()[0].FileName(), "A.pak");
  EXPECT_EQ(Read("same.txt"), "from A");
  EXPECT_EQ(Read("only_b.txt"), "b");
  EXPECT_THAT(env_.LogLines(), IsEmpty());
}

TEST_F(FilesTest, NameFoundNowhereIsLoggedAndEmptiesTheTarget) {
  test::WriteFile("present.txt", "abc");
  env_.StartFiles();
  cFileData data;
  ASSERT_TRUE(g_FileManager->Open("present.txt", data));
  EXPECT_EQ(data.size, 3u);
  // The same object is used again on purpose: a failed Open must clear the bytes of the earlier
  // file, or a caller could go on reading them.
  EXPECT_FALSE(g_FileManager->Open("missing.txt", data));
  EXPECT_EQ(data.data, nullptr);
  EXPECT_EQ(data.cursor, nullptr);
  EXPECT_EQ(data.size, 0u);
  EXPECT_THAT(env_.LogLines(), ElementsAre("Error! cFileManager::Open(). Can't find missing.txt."));
}

TEST_F(FilesTest, CharBufferHasAClosingZero) {
  Pak("data.pak", {{"a.xml", "<A/>"}, {"empty.txt", ""}});
  test::WriteFile("loose.txt", "xyz");
  env_.StartFiles();
  for (const char* name : {"a.xml", "loose.txt", "empty.txt"}) {
    char* buffer = nullptr;
    // The odd starting value shows that Open sets the size, also when the entry is empty.
    uint32_t size = 99;
    ASSERT_TRUE(g_FileManager->Open(name, &buffer, size)) << name;
    EXPECT_EQ(std::strlen(buffer), size) << name;
    EXPECT_EQ(buffer[size], 0);
    // The caller owns the buffer and releases it with free, not with delete.
    std::free(buffer);
  }
  // Starts from a pointer that is not null, to show that failure resets it and leaves nothing for
  // the caller to free.
  char* buffer = reinterpret_cast<char*>(1);
  EXPECT_FALSE(g_FileManager->Open("nothing.txt", &buffer));
  EXPECT_EQ(buffer, nullptr);
}

// The disk lookup ignores case and accepts backslashes, but counts neither archive entries nor
// folders. Both questions stay silent in the log, unlike a failed Open.
TEST_F(FilesTest, ExistsOnDiskIgnoresArchivesAndDirectories) {
  Pak("data.pak", {{"packed.txt", "p"}});
  test::WriteFile("Data/Loose.TXT", "l");
  env_.StartFiles();
  EXPECT_TRUE(g_FileManager->ExistsOnDisk("data\\loose.txt"));
  EXPECT_FALSE(g_FileManager->ExistsOnDisk("packed.txt"));
  EXPECT_TRUE(g_FileManager->Exists("packed.txt"));
  EXPECT_FALSE(g_FileManager->ExistsOnDisk("Data"));
  EXPECT_FALSE(g_FileManager->Exists("Data"));
  EXPECT_THAT(env_.LogLines(), IsEmpty());  // neither logs
}

TEST_F(FilesTest, AnArchiveWithNoEntriesAddsNothingAndSaysNothing) {
  Pak("empty.pak", {});
  env_.StartFiles();
  ASSERT_EQ(g_FileManager->Archives().size(), 1u);
  EXPECT_THAT(g_FileManager->Archives()[0].Entries(), IsEmpty());
  EXPECT_THAT(env_.LogLines(), IsEmpty());
}

TEST_F(FilesTest, TheFirstWordIsIgnored) {
  test::WriteFile("data.pak", test::BuildPak({{"x.txt", "x"}}, 0xDEADBEEFu));
  env_.StartFiles();
  EXPECT_EQ(Read("x.txt"), "x");
}

// Damaged archives: a log line, the entries read before the damage, no crash.
struct DamageCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> names;  // entries kept
  const char* logLine;             // empty when none
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.what; }

std::string TwoEntryPak() { return test::BuildPak({{"first.txt", "1111"}, {"second.txt", "2222"}}); }

// The count is the second 32-bit word of the archive, bytes 4 to 7, and is replaced without
// changing the length.
std::string WithCount(std::string bytes, uint32_t count) {
  std::string c;
  test::AppendU32(c, count);
  return bytes.replace(4, 4, c);
}

class DamagedArchive : public FilesTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedArchive, IsLoggedAndKeepsWhatWasRead) {
  const DamageCase& c = GetParam();
  test::WriteFile("damaged.pak", c.bytes);
  test::WriteFile("good.pak", test::BuildPak({{"good.txt", "fine"}}));
  env_.StartFiles();
  // A damaged archive stays in the list with the entries it gave. It is at index 0 because
  // damaged.pak sorts before good.pak.
  ASSERT_EQ(g_FileManager->Archives().size(), 2u);
  std::vector<std::string> names;
  for (const cArchiveEntry& e : g_FileManager->Archives()[0].Entries()) names.push_back(e.name);
  EXPECT_EQ(names, c.names) << c.what;
  if (*c.logLine) EXPECT_THAT(env_.LogLines(), ElementsAre(c.logLine)) << c.what;
  else EXPECT_THAT(env_.LogLines(), IsEmpty()) << c.what;
  EXPECT_EQ(Read("good.txt"), "fine");  // the other archive still works
}

// The header takes 8 bytes and the first entry 18: nine letters, a zero and two 32-bit numbers. A
// cut at 8 + 18 + 5 thus falls inside the second name, and one at 8 + 10 + 6 inside the first
// entry's numbers. With the huge count, reading has to stop at the end of the bytes, not at the
// count.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedArchive,
    ::testing::Values(
        DamageCase{"zero-length file", "", {}, "Error! cArchive::Open(). Damaged archive damaged.pak: no directory."},
        DamageCase{"no count", std::string("\0\0\0\0\2\0", 6), {}, "Error! cArchive::Open(). Damaged archive damaged.pak: no directory."},
        DamageCase{"cut inside the second name", TwoEntryPak().substr(0, 8 + 18 + 5), {"first.txt"},
                   "Error! cArchive::Open(). Damaged archive damaged.pak: 2 entries announced, 1 read."},
        DamageCase{"cut inside a number", TwoEntryPak().substr(0, 8 + 10 + 6), {},
                   "Error! cArchive::Open(). Damaged archive damaged.pak: 2 entries announced, 0 read."},
        DamageCase{"huge count", WithCount(TwoEntryPak(), 0xFFFFFFFFu), {"first.txt", "second.txt"},
                   "Error! cArchive::Open(). Damaged archive damaged.pak: 4294967295 entries announced, 2 read."},
        DamageCase{"count short of the entries", WithCount(TwoEntryPak(), 1), {"first.txt"}, ""}),
    [](const ::testing::TestParamInfo<DamageCase>& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "no count"
      // becomes no_count. The results must also differ from each other.
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(FilesTest, AnEntryPastTheEndFailsItsReadAndTheSearchGoesOn) {
  std::string damaged = test::BuildPak({{"data.txt", "0123456789"}, {"tail.txt", "abc"}});
  // The stored bytes are 13 in all, 10 and 3. Losing 5 leaves 8, so data.txt is cut short and
  // tail.txt is gone altogether, while the directory before them stays whole.
  damaged.resize(damaged.size() - 5);  // the stored bytes end early
  test::WriteFile("a.pak", damaged);
  test::WriteFile("b.pak", test::BuildPak({{"tail.txt", "from b"}}));
  env_.StartFiles();
  EXPECT_EQ(Read("data.txt"), "<none>");
  EXPECT_EQ(Read("tail.txt"), "from b");
  EXPECT_THAT(env_.LogLines(), ElementsAre("Error! cFileManager::Open(). Damaged entry data.txt in pak-file a.pak.",
                                           "Error! cFileManager::Open(). Can't find data.txt.",
                                           "Error! cFileManager::Open(). Damaged entry tail.txt in pak-file a.pak."));
}

TEST_F(FilesTest, OffsetPlusSizeIsCheckedWithoutWrapping) {
  std::string bytes;
  test::AppendU32(bytes, 0);
  test::AppendU32(bytes, 1);
  // The explicit length of 8 keeps the closing zero, which the archive format needs after the
  // name.
  bytes += std::string("big.bin\0", 8);
  test::AppendU32(bytes, 0xFFFFFFF0u);  // offset
  test::AppendU32(bytes, 0x20u);        // size: the 32-bit sum would wrap to 0x10
  // The file is 24 bytes long, so a wrapped sum of 0x10 would pass as inside it. Only a wider sum
  // or a subtraction catches this entry.
  test::WriteFile("wrap.pak", bytes);
  env_.StartFiles();
  EXPECT_EQ(Read("big.bin"), "<none>");
  char* buffer = nullptr;
  EXPECT_FALSE(g_FileManager->Open("big.bin", &buffer));
}

TEST_F(FilesTest, AnArchiveGoneAtReadTimeIsLoggedAndSkipped) {
  Pak("a.pak", {{"x.txt", "from a"}});
  Pak("b.pak", {{"x.txt", "from b"}});
  env_.StartFiles();
  // The directory was read at the start, but the bytes are fetched from the archive on Open. The
  // entry is therefore still known when its file is gone, and the search moves on to b.pak.
  std::filesystem::remove("a.pak");
  EXPECT_EQ(Read("x.txt"), "from b");
  EXPECT_THAT(env_.LogLines(), ElementsAre("Error! cFileManager::Open(). Can't find pak-file a.pak."));
}

// The archive is opened directly, without the file manager. The line lacks the "Error!" that
// damaged archives get.
TEST_F(FilesTest, AnArchiveThatCannotBeOpenedAtStartIsAnInformationLine) {
  cArchive archive("nowhere.pak");
  EXPECT_FALSE(archive.Open());
  EXPECT_THAT(archive.Entries(), IsEmpty());
  EXPECT_THAT(env_.LogLines(), ElementsAre("cArchive::Open(). Can't find file nowhere.pak."));
}

// Empty is a success here, unlike a missing name. The cursor already stands at the end, and
// ReadString still overwrites its target.
TEST_F(FilesTest, ZeroLengthEntryAndLooseFileReadAsEmpty) {
  Pak("data.pak", {{"empty.txt", ""}});
  test::WriteFile("zero.txt", "");
  env_.StartFiles();
  cFileData data;
  for (const char* name : {"empty.txt", "zero.txt"}) {
    ASSERT_TRUE(g_FileManager->Open(name, data)) << name;
    EXPECT_EQ(data.size, 0u);
    EXPECT_EQ(data.cursor, data.end);
    std::string s = "x";
    data.ReadString(s);
    EXPECT_EQ(s, "");
  }
}

TEST(FileData, ReadStringStopsAtZeroAndAtTheEnd) {
  cFileData data;
  uint8_t* bytes = static_cast<uint8_t*>(std::malloc(4));
  std::memcpy(bytes, "ab\0c", 4);
  data.Assign(bytes, 4);
  std::string s;
  data.ReadString(s);
  EXPECT_EQ(s, "ab");
  // The cursor moves past the zero as well, so the next read starts at c. That last string has no
  // zero and ends with the data instead.
  EXPECT_EQ(data.cursor, data.data + 3);
  data.ReadString(s);
  EXPECT_EQ(s, "c");
  EXPECT_EQ(data.cursor, data.end);
  // A read at the end must clear old text and leave the cursor where it is.
  s = "old";
  data.ReadString(s);
  EXPECT_EQ(s, "");
  EXPECT_EQ(data.cursor, data.end);
}

// An object that was never filled must behave like one read to its end.
TEST(FileData, EmptyObjectReadsNothing) {
  cFileData data;
  std::string s = "old";
  data.ReadString(s);
  EXPECT_EQ(s, "");
  EXPECT_EQ(data.Remaining(), 0u);
}

}  // namespace
