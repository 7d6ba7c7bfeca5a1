// config.xml as the application reads and writes it.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "app/application.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/userfolder.h"
#include "support/sandbox.h"

using ::testing::ElementsAre;

namespace {

// Shared ground for the config tests: a sandbox for the files and at most one application at a
// time. The sandbox is declared before the application, so it is destroyed after it.
class ConfigTest : public ::testing::Test {
 protected:
  // Archives and loose files must exist before the application is made: it reads the
  // archive directories in its constructor.
  cApplication& MakeApp() {
    // The new application is constructed before the assignment destroys an old one. A test that
    // wants a second application must therefore shut down and reset the first, or two would exist
    // at once.
    app_ = std::make_unique<cApplication>("Pellory");
    return *app_;
  }
  void TearDown() override {
    // The pointer is null when a test never made an application, or reset it and made no other.
    if (app_) app_->Shutdown();
    app_.reset();
  }
  std::vector<std::string> LogLines() const {
    std::vector<std::string> all = test::LogTexts(sandbox_.UserFile("LogFile.txt"));
    // The log opens with a header and a blank line, which are dropped. With two lines or fewer the
    // result is empty, since stepping two past the beginning could leave the vector.
    return all.size() <= 2 ? std::vector<std::string>() : std::vector<std::string>(all.begin() + 2, all.end());
  }
  void WriteUserConfig(const std::string& text) { test::WriteFile(sandbox_.UserFile("config.xml"), text); }

  test::Sandbox sandbox_;
  std::unique_ptr<cApplication> app_;
};

// One row of the table: the XML to load and the value each field must hold afterwards, defaults
// included.
struct RenderCase {
  const char* xml;  // the children of the root
  int width, height;
  bool fullScreen;
  uint32_t format;
  bool vsync;
  float sfx, music;
};

// GoogleTest finds this by argument lookup and prints the XML for a failing row instead of the raw
// bytes of the struct.
void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.xml; }

class LoadConfigValues : public ConfigTest, public ::testing::WithParamInterface<RenderCase> {};

TEST_P(LoadConfigValues, ReadIntoTheVideoAndVolumeFields) {
  const RenderCase& c = GetParam();
  cApplication& app = MakeApp();
  WriteUserConfig(std::string("<?xml version=\"1.0\" ?><CONFIG>") + c.xml + "</CONFIG>");
  app.LoadConfig();
  EXPECT_EQ(app.windowWidth, c.width) << c.xml;
  EXPECT_EQ(app.windowHeight, c.height) << c.xml;
  EXPECT_EQ(app.fullScreen, c.fullScreen) << c.xml;
  EXPECT_EQ(app.fullScreenFormat, c.format) << c.xml;
  EXPECT_EQ(app.vsync, c.vsync) << c.xml;
  // The volumes pass through text, so they are compared with a float tolerance: 0.6 has no exact
  // binary form.
  EXPECT_FLOAT_EQ(app.sampleVolume, c.sfx) << c.xml;
  EXPECT_FLOAT_EQ(app.musicVolume, c.music) << c.xml;
}

// Bad video values and bad volumes are treated differently. A width of 0 or a height of 40000
// falls back to the default, while volumes are clamped: -2 becomes 0 and 7 becomes 1. Sizes lose
// their fraction (640.9 gives 640), and "true" counts in any letter case, but "yes" and "1" do
// not.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadConfigValues,
    ::testing::Values(
        RenderCase{"<RENDER width=\"800\" height=\"600\" fullscreen=\"true\" format=\"22\" vsync=\"false\"/>", 800, 600, true, 22, false, 0, 0},
        RenderCase{"<RENDER width=\"640.9\" height=\"480\" fullscreen=\"TRUE\" vsync=\"True\"/>", 640, 480, true, 23, true, 0, 0},
        RenderCase{"<RENDER fullscreen=\"yes\" vsync=\"1\"/>", 800, 600, false, 23, false, 0, 0},
        RenderCase{"<AUDIO sfx=\"0.8\" music=\"0.600000\"/>", 800, 600, false, 23, false, 0.8f, 0.6f},
        RenderCase{"<AUDIO sfx=\"0.5\"/>", 800, 600, false, 23, false, 0.5f, 0},
        // Nonsense keeps the default rather than opening an unusable window.
        RenderCase{"<RENDER width=\"0\" height=\"40000\" format=\"99\"/>", 800, 600, false, 23, false, 0, 0},
        RenderCase{"<RENDER width=\"-640\" height=\"abc\" format=\"-1\"/>", 800, 600, false, 23, false, 0, 0},
        RenderCase{"<RENDER width=\"32767\" height=\"1\"/>", 32767, 1, false, 23, false, 0, 0},
        RenderCase{"<AUDIO sfx=\"-2\" music=\"7\"/>", 800, 600, false, 23, false, 0, 1},
        RenderCase{"", 800, 600, false, 23, false, 0, 0}));

TEST_F(ConfigTest, NoConfigAnywhereKeepsTheDefaultsAndSays) {
  cApplication& app = MakeApp();
  app.LoadConfig();
  EXPECT_EQ(app.windowWidth, 800);
  EXPECT_EQ(app.windowHeight, 600);
  EXPECT_EQ(app.fullScreenFormat, 23u);
  EXPECT_FALSE(app.fullScreen);
  EXPECT_FALSE(app.vsync);
  EXPECT_EQ(app.sampleVolume, 0.0f);
  // A setting whose element doesn't exist reads as false.
  EXPECT_FALSE(app.settings.GetBool("tips", "GAME"));
  EXPECT_THAT(LogLines(), ElementsAre("(TiXml) Parser cannot detect " + sandbox_.UserFile("config.xml"),
                                      "(TiXml) Parser cannot detect config.xml", "Loading config file error."));
  // The next save writes a file into the user folder.
  app.SaveConfig();
  // A plain TinyXML document reads the file, so the attributes are compared as written text and
  // don't pass through the application's own conversions.
  TiXmlDocument saved;
  ASSERT_TRUE(saved.LoadFile(sandbox_.UserFile("config.xml").c_str()));
  TiXmlElement* render = saved.RootElement()->FirstChildElement("RENDER");
  ASSERT_NE(render, nullptr);
  EXPECT_STREQ(render->Attribute("width"), "800");
  EXPECT_STREQ(render->Attribute("height"), "600");
  EXPECT_STREQ(render->Attribute("fullscreen"), "false");
  EXPECT_STREQ(render->Attribute("format"), "23");
  EXPECT_STREQ(render->Attribute("vsync"), "false");
}

TEST_F(ConfigTest, SaveThenLoadGivesTheSameSettings) {
  {
    cApplication& app = MakeApp();
    // GAME is not among the fields changed below. It is here to show that a save keeps elements it
    // has no values for.
    WriteUserConfig("<CONFIG><GAME tips=\"true\"/><AUDIO sfx=\"0.25\" music=\"0.75\"/></CONFIG>");
    app.LoadConfig();
    app.windowWidth = 640;
    app.windowHeight = 480;
    app.fullScreen = true;
    app.fullScreenFormat = 22;
    app.vsync = true;
    app.SaveConfig();
    app.Shutdown();
    // The first application must be gone before the second is made. The block also ends the life
    // of the reference, which would dangle after this.
    app_.reset();
  }
  std::string text = test::ReadFile(sandbox_.UserFile("config.xml"));
  // The whole tag is matched as text, so the attribute order and the space before the slash count
  // too.
  EXPECT_NE(text.find("<RENDER width=\"640\" height=\"480\" fullscreen=\"true\" format=\"22\" vsync=\"true\" />"),
            std::string::npos) << text;
  // RENDER was missing: it is appended after the elements already there.
  EXPECT_LT(text.find("<AUDIO"), text.find("<RENDER")) << text;
  cApplication& app = MakeApp();
  app.LoadConfig();
  EXPECT_EQ(app.windowWidth, 640);
  EXPECT_EQ(app.windowHeight, 480);
  EXPECT_TRUE(app.fullScreen);
  EXPECT_EQ(app.fullScreenFormat, 22u);
  EXPECT_TRUE(app.vsync);
  EXPECT_FLOAT_EQ(app.sampleVolume, 0.25f);
  EXPECT_FLOAT_EQ(app.musicVolume, 0.75f);
  EXPECT_TRUE(app.settings.GetBool("tips", "GAME"));
}

// Where config.xml comes from: the user's copy, else the shipped file (loose, then archive).
struct LayerCase {
  // One row of the search order. A null pointer means that copy is not created, and the width
  // tells which copy was read.
  const char* what;
  const char* user;   // the user folder's copy, when set
  const char* loose;  // the shipped loose file, when set
  const char* packed; // the shipped file inside data.pak, when set
  int width;
  std::vector<std::string> log;  // "%u" stands for the user copy's path
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.what; }

// Each text has a width of its own: 1024 is the user's copy, 640 the loose file, 720 the archive.
// A result of 800 means none was used.
const char kUser[] = "<CONFIG><RENDER width=\"1024\" height=\"768\"/></CONFIG>";
const char kLoose[] = "<CONFIG><RENDER width=\"640\" height=\"480\"/></CONFIG>";
const char kPacked[] = "<CONFIG><RENDER width=\"720\" height=\"540\"/></CONFIG>";
// RENDER is complete but AUDIO and the root are never closed. If anything from a half-parsed file
// were kept, the width would come out as 320.
const char kBroken[] = "<CONFIG><RENDER width=\"320\" height=\"200\"/><AUDIO>";

class ConfigLayers : public ConfigTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(ConfigLayers, UserCopyThenShippedFileThenArchive) {
  const LayerCase& c = GetParam();
  // Shipped files have to be in place before MakeApp(), while the user's copy need only exist
  // before LoadConfig().
  if (c.loose) test::WriteFile("config.xml", c.loose);
  if (c.packed) test::WriteFile("data.pak", test::BuildPak({{"config.xml", c.packed}}));
  cApplication& app = MakeApp();
  if (c.user) WriteUserConfig(c.user);
  app.LoadConfig();
  EXPECT_EQ(app.windowWidth, c.width) << c.what;
  // Only the file that was read is in the document: one RENDER, nothing after it.
  TiXmlElement* root = app.settings.Root();
  ASSERT_NE(root, nullptr);
  // A sibling after RENDER would mean that two files had been merged, or that remains of a failed
  // parse had stayed in the document.
  if (TiXmlElement* render = root->FirstChildElement("RENDER")) {
    EXPECT_EQ(render->NextSibling(), nullptr) << c.what;
  } else {
    EXPECT_EQ(root->FirstChild(), nullptr) << c.what;  // the fresh empty root
  }
  std::vector<std::string> expected;
  for (std::string line : c.log) {
    size_t at = line.find("%u");
    // The path depends on the sandbox, so the table can't hold it. Two characters are replaced,
    // the length of the marker.
    if (at != std::string::npos) line.replace(at, 2, sandbox_.UserFile("config.xml"));
    expected.push_back(line);
  }
  // The lists must match exactly, so the empty list in the first row demands a load that logs
  // nothing.
  EXPECT_EQ(LogLines(), expected) << c.what;
}

// A failed user copy logs one line and the search goes on. The closing "Loading config file
// error." appears only in the last row, where both copies are broken and the defaults stay.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigLayers,
    ::testing::Values(
        LayerCase{"user copy wins", kUser, kLoose, kPacked, 1024, {}},
        LayerCase{"shipped loose file", nullptr, kLoose, kPacked, 640, {"(TiXml) Parser cannot detect %u"}},
        LayerCase{"shipped in the archive", nullptr, nullptr, kPacked, 720, {"(TiXml) Parser cannot detect %u"}},
        LayerCase{"broken user copy, loose shipped", kBroken, kLoose, nullptr, 640,
                  {"(TiXml) TiXmlDocument::LoadFile(%u) error"}},
        LayerCase{"broken user copy, shipped in the archive", kBroken, nullptr, kPacked, 720,
                  {"(TiXml) TiXmlDocument::LoadFile(%u) error"}},
        LayerCase{"broken user copy, broken shipped copy", kBroken, nullptr, kBroken, 800,
                  {"(TiXml) TiXmlDocument::LoadFile(%u) error", "(TiXml) TiXmlDocument::Parse(config.xml) error",
                   "Loading config file error."}}),
    [](const ::testing::TestParamInfo<LayerCase>& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "user copy wins"
      // becomes "user_copy_wins". Descriptions must stay distinct after the replacement, as
      // duplicate names are refused.
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

}  // namespace
