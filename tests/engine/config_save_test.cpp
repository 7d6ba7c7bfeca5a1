// The settings file saved safely: a save that cannot be made says so in the log, and the
// old file stays as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/xml.h"
#include "support/engine_env.h"

using ::testing::Contains;
using ::testing::Not;

// A folder standing where a file is needed makes each of the two steps fail: writing the temporary
// file, or renaming it over the old one.
TEST(ConfigSave, ASaveThatCannotBeMadeIsLoggedAndLeavesNoTemporaryFile) {
  const struct {
    const char* name;
    const char* blocker;  // a folder where the save needs a file
    const char* reason;
  } cases[] = {
      {"the temporary file cannot be made", "config.xml.tmp", "Is a directory"},
      {"the rename over the old file fails", "config.xml", "Is a directory"},
  };
  for (const auto& c : cases) {
    test::EngineEnv env;
    env.StartFiles();
    std::filesystem::create_directories(env.sandbox.UserFile(c.blocker));
    cXmlSettings settings;
    settings.Load("config.xml");
    settings.SetInt(640, "width", "RENDER");
    settings.Save("config.xml");
    const std::string path = env.sandbox.UserFile("config.xml");
    EXPECT_THAT(env.LogLines(), Contains("Error! Can't save " + path + " (" + c.reason + ").")) << c.name;
    // Only the failed rename can leave a temporary file behind. In the other case that path is the
    // blocking folder itself, which must survive.
    if (std::string(c.blocker) == "config.xml") {
      EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << c.name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(env.sandbox.UserFile(c.blocker))) << c.name;
  }
}

TEST(ConfigSave, AGoodSaveLogsNothingAndReplacesTheOldFile) {
  test::EngineEnv env;
  env.StartFiles();
  // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
  // file closed before Load reads it.
  std::ofstream(env.sandbox.UserFile("config.xml")) << "<CONFIG><RENDER width=\"800\"/></CONFIG>";
  cXmlSettings settings;
  ASSERT_TRUE(settings.Load("config.xml"));
  settings.SetInt(640, "width", "RENDER");
  settings.Save("config.xml");
  for (const std::string& line : env.LogLines()) EXPECT_EQ(line.find("Can't save"), std::string::npos) << line;
  // A fresh object reads the file back, so the 640 has to come from disk and not from the settings
  // still in memory.
  cXmlSettings again;
  ASSERT_TRUE(again.Load("config.xml"));
  EXPECT_EQ(again.GetInt("width", "RENDER"), 640);
  EXPECT_FALSE(std::filesystem::exists(env.sandbox.UserFile("config.xml.tmp")));
}
