/*
 * Checks where the user folder is placed and what Combine returns when there is none. The
 * constructor looks for the documents folder and makes the named folder inside it; Path then gives
 * that folder, or null on failure. The tests steer the search with environment variables and files
 * in a sandbox: XDG_DOCUMENTS_DIR, the entry in user-dirs.dirs, and Documents under the home
 * folder. Combine puts its result in a shared buffer, so a test copies or compares it before the
 * next call.
 */
#include "engine/userfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/sandbox.h"

namespace {

TEST(UserFolder, IsMadeInsideTheDocumentsFolder) {
  test::Sandbox sandbox;
  std::filesystem::remove_all(sandbox.docs);  // made with its parents
  cUserFolder folder("Pellory");
  ASSERT_NE(folder.Path(), nullptr);
  EXPECT_EQ(std::string(folder.Path()), sandbox.UserDir());
  EXPECT_TRUE(std::filesystem::is_directory(sandbox.UserDir()));
  EXPECT_STREQ(folder.Name(), "Pellory");
  EXPECT_EQ(std::string(folder.Combine("config.xml")), sandbox.UserFile("config.xml"));
}

// The result lives in one shared buffer: the next call overwrites it.
TEST(UserFolder, CombineSharesOneBuffer) {
  test::Sandbox sandbox;
  cUserFolder folder("Pellory");
  const char* first = folder.Combine("profiles.dat");
  const char* second = folder.Combine("scores.dat");
  EXPECT_EQ(first, second);
  EXPECT_EQ(std::string(first), sandbox.UserFile("scores.dat"));
}

TEST(UserFolder, UserDirsEntryAndHomeDocumentsAreTheFallbacks) {
  test::Sandbox sandbox;
  test::ScopedEnv noDocs("XDG_DOCUMENTS_DIR", nullptr);
  {
    cUserFolder folder("Pellory");
    ASSERT_NE(folder.Path(), nullptr);
    EXPECT_EQ(std::string(folder.Path()), sandbox.home + "/Documents/Pellory");
  }
  // The comment line and the desktop entry must be skipped to reach the documents entry, and $HOME
  // in its value is replaced by the sandbox's home.
  test::WriteFile(sandbox.home + "/.config/user-dirs.dirs",
                  "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                  "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  cUserFolder folder("Pellory");
  ASSERT_NE(folder.Path(), nullptr);
  EXPECT_EQ(std::string(folder.Path()), sandbox.home + "/Dokumente/Pellory");
}

struct NoFolderCase {
  const char* what;
  bool docsIsAFile;  // else: no documents folder can be found at all
};

class NoUserFolder : public ::testing::TestWithParam<NoFolderCase> {};

// Without a folder every file goes to the working directory under its bare name.
TEST_P(NoUserFolder, CombineReturnsTheBareName) {
  test::Sandbox sandbox;
  // Optional, so that a branch makes only the overrides it needs while they last to the end of the
  // test. Declared after the sandbox, they are undone before it goes.
  std::optional<test::ScopedEnv> docs, home;
  if (GetParam().docsIsAFile) {
    test::WriteFile(sandbox.root + "/plainfile", "x");
    // A plain file cannot hold a folder, so making "Pellory" inside it fails.
    docs.emplace("XDG_DOCUMENTS_DIR", (sandbox.root + "/plainfile").c_str());
  } else {
    docs.emplace("XDG_DOCUMENTS_DIR", nullptr);
    // HOME has to go too, or the Documents folder under it would be the fallback.
    home.emplace("HOME", nullptr);
  }
  cUserFolder folder("Pellory");
  EXPECT_EQ(folder.Path(), nullptr) << GetParam().what;
  EXPECT_STREQ(folder.Combine("config.xml"), "config.xml");
}

INSTANTIATE_TEST_SUITE_P(Cases, NoUserFolder,
                         ::testing::Values(NoFolderCase{"folder cannot be made", true},
                                           NoFolderCase{"no documents folder", false}));

TEST(UserFolder, APathTooLongForTheBufferFallsBackToTheBareName) {
  test::Sandbox sandbox;
  cUserFolder folder("Pellory");
  // Far too long for the buffer. The short name afterwards shows that a failed join does not spoil
  // the next one.
  const std::string longName(5000, 'a');
  EXPECT_EQ(std::string(folder.Combine(longName.c_str())), longName);
  EXPECT_EQ(std::string(folder.Combine("LogFile.txt")), sandbox.UserFile("LogFile.txt"));
}

}  // namespace
