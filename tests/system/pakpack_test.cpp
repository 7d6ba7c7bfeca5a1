// The packer's archives, read back by the game's file manager.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/files.h"
#include "support/engine_env.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Runs the packer through the shell and gives its exit status, or -1 when it did not exit
// normally, so a killed packer never compares equal to 0. The single quotes keep paths with spaces
// whole; a path holding a single quote would end them early.
int Pack(const std::string& output, const std::string& directory) {
  std::string command = std::string("'") + PAKPACK + "' '" + output + "' '" + directory + "' >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads a little-endian word by shifting in the highest byte first: 05 00 00 00 gives 5. The cast
// keeps bytes above 0x7F from being sign-extended, and at() throws when the archive is too short.
uint32_t U32At(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes.at(at + i));
  return v;
}

// The length is given because the data starts with a zero byte: without it the string would end up
// empty.
const std::string kBinary("\0\1\2\xff\0png", 8);

class PakpackTest : public ::testing::Test {
 protected:
  // Five files, one of them empty, and a folder with nothing in it. The tests below count on
  // exactly five entries, so a file added here changes their numbers.
  void SetUp() override {
    tree_ = env_.sandbox.root + "/tree";
    test::WriteFile(tree_ + "/Data/Objects/Bed.xml", "<BED/>");
    test::WriteFile(tree_ + "/Data/Gfx/bed.png", kBinary);
    test::WriteFile(tree_ + "/GUI/Sources.xml", "<SOURCES/>");
    test::WriteFile(tree_ + "/config.xml", "<CONFIG/>");
    test::WriteFile(tree_ + "/empty.txt", "");
    std::filesystem::create_directories(tree_ + "/Data/Empty");
  }
  test::EngineEnv env_;
  std::string tree_;
};

TEST_F(PakpackTest, DirectoryHoldsSortedBackslashNamesAfterAZeroWord) {
  ASSERT_EQ(Pack("data.pak", tree_), 0);
  std::string bytes = test::ReadFile("data.pak");
  EXPECT_EQ(U32At(bytes, 0), 0u);
  EXPECT_EQ(U32At(bytes, 4), 5u);
  env_.StartFiles();
  ASSERT_EQ(g_FileManager->Archives().size(), 1u);
  std::vector<std::string> names;
  uint64_t end = 0;
  for (const cArchiveEntry& e : g_FileManager->Archives()[0].Entries()) {
    names.push_back(e.name);
    // The largest end is kept, so the check does not rest on the order of the data; widening first
    // keeps the sum from wrapping at 32 bits.
    end = std::max<uint64_t>(end, uint64_t{e.offset} + e.size);
  }
  // Byte order puts capitals before small letters, so config.xml follows GUI. Data/Empty leaves no
  // entry.
  EXPECT_THAT(names, ElementsAre("Data\\Gfx\\bed.png", "Data\\Objects\\Bed.xml", "GUI\\Sources.xml", "config.xml",
                                 "empty.txt"));
  EXPECT_EQ(end, bytes.size());  // nothing after the last file
  EXPECT_THAT(env_.LogLines(), IsEmpty());
}

TEST_F(PakpackTest, EveryFileReadsBackByteForByte) {
  ASSERT_EQ(Pack("data.pak", tree_), 0);
  env_.StartFiles();
  // Some names differ from the packed ones in case or slashes and must still be found.
  const std::pair<const char*, std::string> files[] = {{"data/objects/bed.xml", "<BED/>"},
                                                       {"Data\\Gfx\\BED.PNG", kBinary},
                                                       {"GUI/Sources.xml", "<SOURCES/>"},
                                                       {"config.xml", "<CONFIG/>"},
                                                       {"empty.txt", ""}};
  for (const auto& [name, content] : files) {
    cFileData data;
    ASSERT_TRUE(g_FileManager->Open(name, data)) << name;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.data), data.size), content) << name;
  }
  EXPECT_THAT(env_.LogLines(), IsEmpty());
}

TEST_F(PakpackTest, SameTreeGivesTheSameBytes) {
  ASSERT_EQ(Pack("one.pak", tree_), 0);
  ASSERT_EQ(Pack("two.pak", tree_), 0);
  EXPECT_EQ(test::ReadFile("one.pak"), test::ReadFile("two.pak"));
}

TEST_F(PakpackTest, AnArchiveInsideTheTreeDoesNotPackItself) {
  ASSERT_EQ(Pack(tree_ + "/self.pak", tree_), 0);
  ASSERT_EQ(Pack(tree_ + "/self.pak", tree_), 0);  // again, with the old one lying there
  std::string bytes = test::ReadFile(tree_ + "/self.pak");
  // Still five: a packed self.pak would make it six.
  EXPECT_EQ(U32At(bytes, 4), 5u);
  EXPECT_FALSE(std::filesystem::exists(tree_ + "/self.pak.tmp"));
}

TEST_F(PakpackTest, AnEmptyTreeGivesAnEmptyDirectory) {
  std::filesystem::create_directories(env_.sandbox.root + "/nothing");
  ASSERT_EQ(Pack("empty.pak", env_.sandbox.root + "/nothing"), 0);
  // The zero word, then a count of 0.
  EXPECT_EQ(test::ReadFile("empty.pak"), std::string(8, '\0'));
}

TEST_F(PakpackTest, BadArgumentsFailWithoutWriting) {
  EXPECT_NE(Pack("out.pak", env_.sandbox.root + "/missing"), 0);
  EXPECT_NE(Pack("out.pak", tree_ + "/config.xml"), 0);
  test::WriteFile(tree_ + "/odd\\name.txt", "x");  // would read back as a folder
  EXPECT_NE(Pack("out.pak", tree_), 0);
  // All three failed runs named the same output, so one check covers them.
  EXPECT_FALSE(std::filesystem::exists("out.pak"));
  EXPECT_FALSE(std::filesystem::exists("out.pak.tmp"));
  EXPECT_NE(std::system((std::string("'") + PAKPACK + "' >/dev/null 2>&1").c_str()), 0);
}

}  // namespace
