// A file replaced safely: whichever step of the save fails, the old file stays as it was,
// no temporary file is left and the log names the file and the reason.
#include "engine/safe_save.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "support/engine_env.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// These three functions set errno as well as failing, because the reason in the log line is the
// text of that error.
int FullDisk(std::FILE*) {
  errno = ENOSPC;
  return EOF;
}
int SyncFails(int) {
  errno = EIO;
  return -1;
}
int RenameFails(const char*, const char*) {
  errno = EACCES;
  return -1;
}

}  // namespace

TEST(SafeSave, AFailingStepKeepsTheOldFileAndSaysWhy) {
  // A null pointer leaves a step with its system call, so each row makes exactly one step fail.
  const struct {
    const char* step;
    int (*flush)(std::FILE*);
    int (*sync)(int);
    int (*rename)(const char*, const char*);
    bool writerFails;
    const char* reason;
  } cases[] = {
      {"writing", FullDisk, nullptr, nullptr, false, "No space left on device"},
      {"the writer itself", nullptr, nullptr, nullptr, true, "Input/output error"},
      {"fsync", nullptr, SyncFails, nullptr, false, "Input/output error"},
      {"rename", nullptr, nullptr, RenameFails, false, "Permission denied"},
  };
  for (const auto& c : cases) {
    test::EngineEnv env;
    const std::string path = env.sandbox.UserFile("scores.dat");
    test::WriteFile(path, std::string("old"));
    cSaveCalls calls = SystemSaveCalls();
    if (c.flush) calls.flush = c.flush;
    if (c.sync) calls.sync = c.sync;
    if (c.rename) calls.rename = c.rename;
    // Declared inside the loop, after the environment, so it is destroyed before the environment
    // at the end of each case.
    cScopedSaveCalls failing(calls);
    const bool saved = SaveFileSafely(path, [&c](std::FILE* file) {
      // The new text is written even when the writer then reports failure, so the old file can
      // only survive if this goes to another file. The writer sets no errno, yet its row expects
      // "Input/output error" as the reason.
      std::fputs("new", file);
      return !c.writerFails;
    });
    EXPECT_FALSE(saved) << c.step;
    EXPECT_EQ(test::ReadFile(path), "old") << c.step;
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << c.step;
    EXPECT_THAT(env.LogLines(), ElementsAre("Error! Can't save " + path + " (" + c.reason + ").")) << c.step;
  }
}

// The folder is synced after the rename, so a false result here does not mean that the old content
// is still in place. A caller must not take false as proof that nothing changed.
TEST(SafeSave, AFolderThatCannotBeSyncedIsReportedAfterTheFileIsReplaced) {
  test::EngineEnv env;
  const std::string path = env.sandbox.UserFile("scores.dat");
  cSaveCalls calls = SystemSaveCalls();
  calls.syncFolder = [](const std::string&) {
    errno = EIO;
    return false;
  };
  cScopedSaveCalls failing(calls);
  EXPECT_FALSE(SaveFileSafely(path, std::string("new")));
  EXPECT_EQ(test::ReadFile(path), "new");
  EXPECT_THAT(env.LogLines(), ElementsAre("Error! Can't save " + path + " (Input/output error)."));
}

TEST(SafeSave, AGoodSaveReplacesTheFileByteForByte) {
  test::EngineEnv env;
  const std::string path = env.sandbox.UserFile("scores.dat");
  // The old text is longer than the new one, so a leftover tail would show.
  test::WriteFile(path, std::string("a much longer old file"));
  // The length has to be given: the first byte is zero, and without the 8 the string would end
  // there and be empty.
  const std::string bytes("\0\1\2\xFF new", 8);
  EXPECT_TRUE(SaveFileSafely(path, bytes));
  EXPECT_EQ(test::ReadFile(path), bytes);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_THAT(env.LogLines(), IsEmpty());
}
