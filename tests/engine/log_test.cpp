/*
 * Drives the log and the shared format buffer against a real file in a sandbox, with a clock set
 * by hand so that timestamps can be compared as exact text. The fixture installs the clock and the
 * user folder before a test calls CreateLog, which takes its path from that folder and writes a
 * stamped header at once. The macros reach the log through the global g_Log, which TearDown
 * destroys again. Log lines and FormatString write into the same FormatBuffer, so several tests
 * check when its text is replaced and when it survives.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/userfolder.h"
#include "platform/runtime.h"
#include "support/sandbox.h"

namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda reads clock_ at every call, so a test moves time by changing its fields.
    platform::SetClockSource([this] { return clock_; });
    g_UserFolder = new cUserFolder("Pellory");
  }
  void TearDown() override {
    // Tests that made no log come through here too; DestroyLog then only returns false.
    DestroyLog(&g_Log);
    delete g_UserFolder;
    g_UserFolder = nullptr;
    // The clock source holds a pointer to this fixture, so it must be removed before the fixture
    // is destroyed.
    platform::SetClockSource(nullptr);
  }
  std::string LogPath() const { return sandbox_.UserFile("LogFile.txt"); }
  std::string Contents() const { return test::ReadFile(LogPath()); }

  test::Sandbox sandbox_;
  platform::LocalTime clock_{2026, 12, 17, 9, 5, 3, 42};
};

const char kHeader[] = "[09:05:03.042]  LogFile.txt (17.12.2026)\n\n";

TEST_F(LogTest, FileHoldsHeaderBlankLineAndTheThreeLevels) {
  ASSERT_TRUE(CreateLog("LogFile.txt", &g_Log));
  g_Log->Log("Window. OK.");
  clock_.hour = 23;
  clock_.millisecond = 7;
  g_Log->Warning("Sound %s missing", "bed.wav");
  clock_.minute = 59;
  g_Log->Error("%d of %d", 3, 4);
  g_Log->NewLine();
  EXPECT_EQ(Contents(), std::string(kHeader) +
                            "[09:05:03.042]  Window. OK.\n"
                            "[23:05:03.007]  Warning! Sound bed.wav missing\n"
                            "[23:59:03.007]  Error! 3 of 4\n"
                            "\n");
  EXPECT_STREQ(g_Log->Timestamp(), "[23:59:03.007]");
}

TEST_F(LogTest, AFreshLogEmptiesTheOldFile) {
  test::WriteFile(LogPath(), "lines of an earlier run\n");
  ASSERT_TRUE(CreateLog("LogFile.txt", &g_Log));
  g_Log->Log("this run");
  EXPECT_EQ(Contents(), std::string(kHeader) + "[09:05:03.042]  this run\n");
  // A second CreateLog replaces the object and starts over.
  ASSERT_TRUE(CreateLog("LogFile.txt", &g_Log));
  EXPECT_EQ(Contents(), kHeader);
}

TEST_F(LogTest, MacrosDropLinesWhileThereIsNoLog) {
  ASSERT_EQ(g_Log, nullptr);
  LOG_INFO("dropped %d", 1);
  LOG_ERROR("dropped");
  EXPECT_FALSE(test::FileExists(LogPath()));
  EXPECT_FALSE(DestroyLog(&g_Log));
}

TEST_F(LogTest, FormatStringTextIsOverwrittenByTheNextLogLine) {
  ASSERT_TRUE(CreateLog("LogFile.txt", &g_Log));
  char* label = FormatString("%s %03d", "level", 7);
  // The result is the shared buffer itself, not a copy, so label shows whatever is formatted next.
  EXPECT_EQ(label, FormatBuffer);
  EXPECT_STREQ(label, "level 007");
  LOG_WARNING("%s", "next line");
  EXPECT_STREQ(label, "next line");
}

// A caller may hand a FormatString result straight to a log call.
TEST_F(LogTest, ArgumentInTheSharedBufferIsReadBeforeItIsOverwritten) {
  ASSERT_TRUE(CreateLog("LogFile.txt", &g_Log));
  // The argument already lies in FormatBuffer when the log formats its line, so the new text has
  // to be built elsewhere first. Timestamp and "Error!" go to the file but not into the buffer.
  LOG_ERROR("Can't load %s", FormatString("%s.png", "Data\\Gfx\\bed"));
  EXPECT_STREQ(FormatBuffer, "Can't load Data\\Gfx\\bed.png");
  EXPECT_STREQ(FormatString("<%s>", FormatBuffer), "<Can't load Data\\Gfx\\bed.png>");
  EXPECT_EQ(Contents(), std::string(kHeader) + "[09:05:03.042]  Error! Can't load Data\\Gfx\\bed.png\n");
}

TEST_F(LogTest, LongLinesAreCutToTheBuffer) {
  ASSERT_TRUE(CreateLog("LogFile.txt", &g_Log));
  const std::string longText(300, 'x');
  g_Log->Log("%s", longText.c_str());
  // 255 characters and the terminator are kept, so 45 of the 300 are lost. The limit is for the
  // message alone: the timestamp in the file comes on top of it.
  EXPECT_EQ(std::strlen(FormatBuffer), 255u);
  EXPECT_EQ(Contents(), std::string(kHeader) + "[09:05:03.042]  " + std::string(255, 'x') + "\n");
  EXPECT_EQ(std::strlen(FormatString("%s!", longText.c_str())), 255u);
}

TEST_F(LogTest, NullFormatWritesNothingAndKeepsTheBuffer) {
  ASSERT_TRUE(CreateLog("LogFile.txt", &g_Log));
  FormatString("kept");
  const char* none = nullptr;
  g_Log->Log(none);
  g_Log->Warning(none);
  g_Log->Error(none);
  EXPECT_STREQ(FormatBuffer, "kept");
  EXPECT_EQ(FormatString(none), FormatBuffer);
  EXPECT_STREQ(FormatBuffer, "kept");
  // Only the header is there, so Warning and Error do not leave a bare prefix either.
  EXPECT_EQ(Contents(), kHeader);
}

TEST_F(LogTest, LineThatCannotBeWrittenIsLostAndLeavesTheBuffer) {
  ASSERT_TRUE(CreateLog("LogFile.txt", &g_Log));
  // The log object outlives its folder here, so the next line has nowhere to go.
  std::filesystem::remove_all(sandbox_.UserDir());
  FormatString("kept");
  g_Log->Log("lost %d", 1);
  EXPECT_STREQ(FormatBuffer, "kept");
  EXPECT_FALSE(test::FileExists(LogPath()));
}

TEST_F(LogTest, CreateFailsWhenTheFileCannotBeMade) {
  EXPECT_FALSE(CreateLog(nullptr, &g_Log));
  EXPECT_FALSE(CreateLog("LogFile.txt", nullptr));
  // A directory in the way of the file: the object stays, every line is dropped.
  std::filesystem::create_directories(LogPath());
  EXPECT_FALSE(CreateLog("LogFile.txt", &g_Log));
  // A false result does not mean there is no object: g_Log is set and still has to be destroyed.
  ASSERT_NE(g_Log, nullptr);
  g_Log->Log("dropped");
  EXPECT_TRUE(DestroyLog(&g_Log));
  EXPECT_EQ(g_Log, nullptr);
}

TEST_F(LogTest, WithoutAUserFolderTheLogLandsInTheWorkingDirectory) {
  delete g_UserFolder;
  // The null has to be stored, because TearDown deletes this pointer again.
  g_UserFolder = nullptr;
  ASSERT_TRUE(CreateLog("LogFile.txt", &g_Log));
  EXPECT_STREQ(g_Log->FullPath(), "LogFile.txt");
  EXPECT_EQ(test::ReadFile(sandbox_.work + "/LogFile.txt"), kHeader);
}

}  // namespace
