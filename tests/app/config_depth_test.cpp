// A config.xml nested tens of thousands deep once overflowed the stack in TinyXML at start-up.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "engine/log.h"
#include "support/sandbox.h"

using ::testing::ElementsAre;

namespace {

TEST(ConfigDepth, AConfigNestedFortyThousandDeepStartsTheGameOnTheDefaults) {
  test::Sandbox sandbox;
  std::string deep;
  // No tag is ever closed, so the text is 120000 characters of pure nesting, far beyond the 256
  // levels the parser accepts.
  for (int i = 0; i < 40000; ++i) deep += "<a>";
  test::WriteFile(sandbox.UserFile("config.xml"), deep);
  auto app = std::make_unique<cApplication>("Pellory");
  app->LoadConfig();
  EXPECT_EQ(app->windowWidth, 800);
  EXPECT_EQ(app->windowHeight, 600);
  EXPECT_FALSE(app->fullScreen);
  EXPECT_EQ(app->fullScreenFormat, 23u);
  EXPECT_FALSE(app->vsync);
  ASSERT_NE(app->settings.Root(), nullptr);
  // The refused document leaves an empty root behind, not a null one and not the part read before
  // the limit.
  EXPECT_EQ(app->settings.Root()->FirstChild(), nullptr);
  std::vector<std::string> lines = test::LogTexts(sandbox.UserFile("LogFile.txt"));
  ASSERT_GE(lines.size(), 2u);  // the header and its blank line
  // The order follows the search: the user's copy is refused for its depth, the shipped file isn't
  // found, then the load as a whole gives up.
  EXPECT_THAT(std::vector<std::string>(lines.begin() + 2, lines.end()),
              ElementsAre("Warning! XML file " + sandbox.UserFile("config.xml") + " is nested deeper than 256 levels",
                          "(TiXml) Parser cannot detect config.xml", "Loading config file error."));
  app->Shutdown();
}

}  // namespace
