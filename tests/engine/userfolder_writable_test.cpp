// A user folder that exists but takes no files is no better than none: the game writes into
// the working directory and says so, and a log that cannot be written says so once.
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/log.h"
#include "engine/userfolder.h"
#include "support/sandbox.h"

namespace {

// True when a file can be made in the folder even though its mode says no (root can).
bool ModeIsIgnored(const std::string& folder) {
  // Mode bits alone do not answer this, so a file is really made, then removed so that the folder
  // is left as it was.
  std::string probe = folder + "/probe";
  std::FILE* f = std::fopen(probe.c_str(), "w");
  if (!f) return false;
  std::fclose(f);
  std::remove(probe.c_str());
  return true;
}

// The three kinds fail in different ways: a folder without write permission, a path that cannot
// become a folder because a file has it, and an existing folder that takes no new files even from
// root.
struct UnusableCase {
  const char* what;
  enum Kind { kReadOnlyFolder, kFileInTheWay, kProcFolder } kind;
};

void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.what; }

class UnusableUserFolder : public ::testing::TestWithParam<UnusableCase> {
 protected:
  void TearDown() override {
    DestroyLog(&g_Log);
    delete g_UserFolder;
    g_UserFolder = nullptr;
    // The read-only case leaves the folder at mode 0555, so the owner's rights are given back
    // before sandbox_ is destroyed. The test for a directory passes over the case where a plain
    // file has this path.
    if (std::filesystem::is_directory(sandbox_.UserDir()))
      std::filesystem::permissions(sandbox_.UserDir(), std::filesystem::perms::owner_all);
  }

  test::Sandbox sandbox_;
};

TEST_P(UnusableUserFolder, FallsBackToTheWorkingDirectoryWhereTheLogLands) {
  const UnusableCase& c = GetParam();
  const char* name = "Pellory";
  std::optional<test::ScopedEnv> docs;
  std::string wanted = sandbox_.UserDir();
  switch (c.kind) {
    case UnusableCase::kReadOnlyFolder:
      std::filesystem::create_directories(sandbox_.UserDir());
      // 0555 lets everyone list and enter the folder but not make files in it.
      ASSERT_EQ(chmod(sandbox_.UserDir().c_str(), 0555), 0);
      // Skipping leaves the test body at once, but TearDown still runs and restores the mode.
      if (ModeIsIgnored(sandbox_.UserDir())) GTEST_SKIP() << "file modes do not bind this user (root)";
      break;
    case UnusableCase::kFileInTheWay:
      test::WriteFile(sandbox_.UserDir(), "not a folder");
      break;
    case UnusableCase::kProcFolder:
      // A folder of /proc takes no new files, whoever asks: "self" in "/proc".
      if (!std::filesystem::is_directory("/proc/self")) GTEST_SKIP() << "no /proc";
      // With "/proc" as documents folder and "self" as name, the user folder becomes /proc/self,
      // which already exists.
      docs.emplace("XDG_DOCUMENTS_DIR", "/proc");
      name = "self";
      wanted = "/proc/self";
      break;
  }
  g_UserFolder = new cUserFolder(name);
  EXPECT_EQ(g_UserFolder->Path(), nullptr) << c.what;
  // Path is null as if there were no folder, while Refused keeps the path that was turned down so
  // that the log can name it.
  ASSERT_NE(g_UserFolder->Refused(), nullptr) << c.what;
  EXPECT_EQ(std::string(g_UserFolder->Refused()), wanted) << c.what;
  EXPECT_STREQ(g_UserFolder->Combine("config.xml"), "config.xml") << c.what;

  ASSERT_TRUE(CreateLog("LogFile.txt", &g_Log)) << c.what;
  g_Log->Log("a line");
  std::vector<std::string> lines = test::LogTexts(sandbox_.work + "/LogFile.txt");
  // The warning stands between the header and the first line the test logs, so CreateLog writes it
  // by itself.
  EXPECT_THAT(lines, ::testing::ElementsAre(
                         ::testing::StartsWith("LogFile.txt ("), "",
                         "Warning! Cannot write in " + wanted + "; the game's files go to the working directory.",
                         "a line"))
      << c.what;
  // Nothing was left behind in the refused folder.
  if (c.kind == UnusableCase::kReadOnlyFolder) {
    EXPECT_TRUE(std::filesystem::is_empty(sandbox_.UserDir()));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableUserFolder,
                         ::testing::Values(UnusableCase{"read-only folder", UnusableCase::kReadOnlyFolder},
                                           UnusableCase{"a file where the folder should be", UnusableCase::kFileInTheWay},
                                           UnusableCase{"a folder no file can be made in", UnusableCase::kProcFolder}),
                         [](const ::testing::TestParamInfo<UnusableCase>& info) {
                           // GoogleTest takes no spaces or hyphens in the name of a case, so
                           // "read-only folder" becomes "read_only_folder". The names must also
                           // stay distinct after this.
                           std::string n = info.param.what;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST(WritableUserFolder, IsUsedAndKeepsNoProbeFile) {
  test::Sandbox sandbox;
  cUserFolder folder("Pellory");
  ASSERT_NE(folder.Path(), nullptr);
  EXPECT_EQ(folder.Refused(), nullptr);
  // Whether the folder takes files is found out while the object is made, and nothing of that
  // trial may remain.
  EXPECT_TRUE(std::filesystem::is_empty(sandbox.UserDir()));
}

class UnwritableLog : public ::testing::Test {
 protected:
  // The log is not made here, because the tests first have to start the capture of stderr or block
  // the path.
  void SetUp() override { g_UserFolder = new cUserFolder("Pellory"); }
  void TearDown() override {
    DestroyLog(&g_Log);
    delete g_UserFolder;
    g_UserFolder = nullptr;
  }
  std::string LogPath() const { return sandbox_.UserFile("LogFile.txt"); }

  test::Sandbox sandbox_;
};

TEST_F(UnwritableLog, ALogThatCannotBeOpenedSaysSoOnceOnStderr) {
  std::filesystem::create_directories(LogPath());  // a folder in the way of the file
  // The capture has to start before CreateLog, since that call already fails and reports it.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(CreateLog("LogFile.txt", &g_Log));
  ASSERT_NE(g_Log, nullptr);
  // Five lines, a warning, an error and a blank line are lost after the failed creation, yet the
  // message appears once.
  for (int i = 0; i < 5; ++i) g_Log->Log("line %d", i);
  g_Log->Warning("warning");
  g_Log->Error("error");
  g_Log->NewLine();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Pellory: cannot write the log file " + LogPath() + "\n");
}

TEST_F(UnwritableLog, ALogThatStopsBeingWritableSaysSoOnceOnStderr) {
  testing::internal::CaptureStderr();
  ASSERT_TRUE(CreateLog("LogFile.txt", &g_Log));
  g_Log->Log("kept");
  // Creation and the first line succeeded, so the message is still unused: "lost" brings it out
  // and "lost too" stays silent.
  std::filesystem::remove_all(sandbox_.UserDir());
  g_Log->Log("lost");
  g_Log->Log("lost too");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Pellory: cannot write the log file " + LogPath() + "\n");
}

TEST_F(UnwritableLog, AWritableLogSaysNothingOnStderr) {
  // The captured text must be empty, so a working log does not report its path or success there
  // either.
  testing::internal::CaptureStderr();
  ASSERT_TRUE(CreateLog("LogFile.txt", &g_Log));
  g_Log->Log("a line");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(test::FileExists(LogPath()));
}

}  // namespace
