// Syncing the folder of a saved file, as the safe saves do after their rename.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/paths.h"

namespace {

class SyncFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pellory_sync_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::ofstream(dir_ + "/config.xml") << "<CONFIG/>";
    old_ = std::filesystem::current_path();
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  std::string dir_;
  std::filesystem::path old_;
};

}  // namespace

TEST_F(SyncFolderTest, TheFolderOfAFileIsSyncedWhereverThePathPoints) {
  std::filesystem::create_directories(dir_ + "/sub");
  std::filesystem::current_path(dir_ + "/sub");
  const std::string paths[] = {
      dir_ + "/config.xml",   // an existing file
      dir_ + "/not-yet.xml",  // the file need not exist, only its folder
      "here.xml",             // no folder: the working one
      "../config.xml",        // relative, up
      "/etc",                 // in the root
      dir_ + "/sub/",         // a folder named with its slash
  };
  for (const std::string& path : paths) EXPECT_TRUE(platform::SyncFolderOf(path)) << path;
}

TEST_F(SyncFolderTest, AFolderThatIsNotThereFails) {
  const struct {
    std::string path;
    int error;
  } cases[] = {
      {dir_ + "/missing/config.xml", ENOENT},
      {dir_ + "/config.xml/inside", ENOTDIR},  // a file where the folder should be
  };
  for (const auto& c : cases) {
    errno = 0;
    EXPECT_FALSE(platform::SyncFolderOf(c.path)) << c.path;
    EXPECT_EQ(errno, c.error) << c.path;
  }
}
