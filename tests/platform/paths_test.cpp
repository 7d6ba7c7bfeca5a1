/*
 * Checks how platform::ResolveFile matches a name, whatever its case and slashes, to the spelling
 * on disk, and which names platform::ListFiles returns. Each test builds its own tree, and the
 * sandbox has to exist before the first WriteFile because most names are relative to the working
 * directory. The cache tests set folder times back by hand, so a listing trusted for its time
 * alone would give a stale answer.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "support/sandbox.h"

using ::testing::ElementsAre;

namespace {

struct ResolveCase {
  const char* name;
  const char* path;  // empty: no such file
};

// GoogleTest finds this by argument type; the quotes keep the case with the empty name visible in
// a failure.
void PrintTo(const ResolveCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

// The plain TESTs below share this name but not the fixture; the table's cases register as
// Table/Resolve.
class Resolve : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(Resolve, BackslashesAndCasePerComponent) {
  test::Sandbox sandbox;
  test::WriteFile("Data/Gfx/Bed.png", "png");
  test::WriteFile("GUI/Sources.xml", "<SOURCES/>");
  test::WriteFile("config.xml", "<CONFIG/>");
  std::filesystem::create_directories("Data/Objects");
  EXPECT_EQ(platform::ResolveFile(GetParam().name), GetParam().path) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Resolve,
    ::testing::Values(ResolveCase{"Data\\Gfx\\Bed.png", "Data/Gfx/Bed.png"},
                      ResolveCase{"data\\gfx\\bed.PNG", "Data/Gfx/Bed.png"},
                      ResolveCase{"DATA/gfx\\BED.png", "Data/Gfx/Bed.png"},
                      ResolveCase{"gui\\sources.xml", "GUI/Sources.xml"},
                      ResolveCase{"./Config.XML", "config.xml"},
                      ResolveCase{"Data\\Gfx\\Bed.png\\", ""},   // a trailing separator names a folder
                      ResolveCase{"Data\\Objects", ""},          // folders are not files
                      ResolveCase{"data", ""},
                      ResolveCase{"config.xml\\x", ""},          // a file is not a folder
                      ResolveCase{"Data\\Gfx\\Bed", ""},
                      ResolveCase{"", ""}));

TEST(Resolve, AbsolutePathsKeepTheirRoot) {
  test::Sandbox sandbox;
  test::WriteFile(sandbox.root + "/Abs/File.TXT", "x");
  EXPECT_EQ(platform::ResolveFile(sandbox.root + "/abs/file.txt"), sandbox.root + "/Abs/File.TXT");
}

// The directory listings are cached; files made or removed a moment later are still seen.
TEST(Resolve, SeesFilesMadeRightAfterALookup) {
  test::Sandbox sandbox;
  test::WriteFile("Data/First.xml", "1");
  ASSERT_EQ(platform::ResolveFile("data\\first.xml"), "Data/First.xml");
  // Folder times are coarse: a file made within the same tick leaves the time unchanged.
  const auto listed = std::filesystem::last_write_time("Data");
  test::WriteFile("Data/Second.xml", "2");
  // With the old time back, the folder looks unchanged although it now holds Second.xml.
  std::filesystem::last_write_time("Data", listed);
  EXPECT_EQ(platform::ResolveFile("data\\second.xml"), "Data/Second.xml");
  std::filesystem::rename("Data/First.xml", "Data/FIRST.xml");
  EXPECT_EQ(platform::ResolveFile("data\\first.xml"), "Data/FIRST.xml");
  std::filesystem::remove("Data/FIRST.xml");
  EXPECT_EQ(platform::ResolveFile("data\\first.xml"), "");
}

// The same relative name in another working directory is another directory.
TEST(Resolve, ANewWorkingDirectoryIsNotConfusedWithTheOld) {
  std::filesystem::file_time_type listed;
  {
    test::Sandbox sandbox;
    test::WriteFile("Data/Bed.xml", "1");
    EXPECT_EQ(platform::ResolveFile("data/bed.xml"), "Data/Bed.xml");
    listed = std::filesystem::last_write_time("Data");
  }
  test::Sandbox sandbox;
  test::WriteFile("Data/BED.XML", "2");
  // Both Data folders now share a relative name and a time, so a listing kept from the first would
  // wrongly answer Data/Bed.xml.
  std::filesystem::last_write_time("Data", listed);
  EXPECT_EQ(platform::ResolveFile("data/bed.xml"), "Data/BED.XML");
}

// c.pak.txt has the suffix only in its middle and dir.pak is a folder, so both are left out; a
// missing folder gives an empty list.
TEST(ListFiles, RegularFilesWithTheSuffixSortedWithoutCase) {
  test::Sandbox sandbox;
  for (const char* n : {"b.pak", "A.PAK", "c.pak.txt", "d.Pak", "e.pa"}) test::WriteFile(n, "x");
  std::filesystem::create_directories("dir.pak");
  EXPECT_THAT(platform::ListFiles(".", ".pak"), ElementsAre("A.PAK", "b.pak", "d.Pak"));
  EXPECT_THAT(platform::ListFiles("missing", ".pak"), ElementsAre());
}

}  // namespace
