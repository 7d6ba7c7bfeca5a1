// The list of levels: entries in file order with their texts and preview pictures, and what
// a missing file, a malformed one or an entry short of attributes gives.
#include "game/levelset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "graphics/texture.h"
#include "support/sandbox.h"
#include "support/services.h"
#include "support/image_files.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A renderer on the recording device over the engine's services, with Data\LevelSet.xml
// and a preview picture in the working directory.
class LevelSetTest : public ::testing::Test {
 protected:
  // The initializer may call Services because it is static and needs no finished fixture. The
  // picture is written here so that each test finds it before loading a set.
  LevelSetTest() : services_(Services()) {
    test::WriteFile("Data/Gfx/Map/one.png", testimg::Png(testimg::Pattern(2, 2)));
  }

  static cServiceOptions Services() {
    cServiceOptions options = test::Options(kServicesEngine | kServiceRender);
    // Textures are created on the recording device, so no real graphics device is needed.
    options.backends = test::RecordingDevice();
    return options;
  }

  // The log's lines after its header, without time stamps.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> all = test::LogTexts(sandbox_.UserFile("LogFile.txt"));
    // The first two lines are the header. With two or fewer the list is empty, which also avoids
    // an iterator beyond the end.
    return all.size() <= 2 ? std::vector<std::string>() : std::vector<std::string>(all.begin() + 2, all.end());
  }

  // Keeps the set in the fixture, so the pointer handed out is valid until the next Load or a
  // reset. The lines returned are those logged since the services started, not only those of this
  // load.
  std::vector<std::string> Load(const std::string& xml, cLevelSet** out = nullptr) {
    test::WriteFile("Data/LevelSet.xml", xml);
    set_ = std::make_unique<cLevelSet>("Data\\LevelSet.xml");
    if (out) *out = set_.get();
    return LogLines();
  }

  // The order of these members matters, as they are destroyed from the last to the first: the set
  // gives back its textures while the renderer still exists, and the services end before the
  // sandbox with their log file goes.
  test::Sandbox sandbox_;
  test::ScopedServices services_;
  std::unique_ptr<cLevelSet> set_;
};

// Name, path, upgrade file, hint and info.
std::vector<std::string> Texts(const cLevelInfo& level) {
  return {level.name, level.path, level.upgrade, level.hint, level.info};
}

}  // namespace

TEST_F(LevelSetTest, EntriesComeInFileOrderWithTheirTexts) {
  cLevelSet* set = nullptr;
  // The element NOTALEVEL between the two is skipped without a message and takes no index. Pond
  // has neither hint nor info; both are optional and stay empty without a warning.
  const auto log = Load(
      "<LEVEL Name=\"Meadow\" Path=\"Data\\Levels\\Level-01.xml\" ImgInfo=\"Data\\Gfx\\Map\\one.png\""
      " Upgrade=\"Data\\Upgrades\\u1.xml\" Hint=\"Be quick\" Info=\"The first day\"/>\n"
      "<NOTALEVEL Name=\"skip me\"/>\n"
      "<LEVEL Name=\"Pond\" Path=\"p2\" ImgInfo=\"Data\\Gfx\\Map\\one.png\" Upgrade=\"u2\"/>\n",
      &set);
  EXPECT_THAT(log, IsEmpty());
  ASSERT_EQ(set->Count(), 2u);
  const cLevelInfo& meadow = *set->Get(0);
  EXPECT_THAT(Texts(meadow), ElementsAre("Meadow", "Data\\Levels\\Level-01.xml", "Data\\Upgrades\\u1.xml",
                                         "Be quick", "The first day"));
  const cLevelInfo& pond = *set->Get(1);
  EXPECT_THAT(Texts(pond), ElementsAre("Pond", "p2", "u2", "", ""));
  // Two entries naming one picture share its texture.
  ASSERT_TRUE(meadow.preview.managed);
  EXPECT_EQ(meadow.preview.resource, pond.preview.resource);
  // One reference for each of the two entries.
  EXPECT_EQ(meadow.preview.resource->refCount, 2u);
  // An index just past the end and a negative one both give null.
  EXPECT_EQ(set->Get(2), nullptr);
  EXPECT_EQ(set->Get(-1), nullptr);

  // Destroying the set drops both references, after which the texture manager must hold nothing.
  set_.reset();
  EXPECT_TRUE(g_Render->textureManager.resources.empty());
}

TEST_F(LevelSetTest, AMissingOrMalformedFileGivesNoLevels) {
  const struct {
    const char* name;
    const char* xml;  // null: no file
  } cases[] = {
      {"no file", nullptr},
      {"malformed", "<LEVEL Name=\"a\" Path=\"b\" ImgInfo=\"c\" Upgrade=\"d\"><LEVEL"},
      {"no element", "<!-- nothing -->"},
  };
  for (const auto& c : cases) {
    // Removes the file of the case before, so "no file" really has none. It does not throw when
    // there is nothing to remove.
    std::filesystem::remove("Data/LevelSet.xml");
    // The malformed text begins with a LEVEL that has its required attributes, yet a file broken
    // further on gives no levels at all, not the part that was readable.
    if (c.xml) test::WriteFile("Data/LevelSet.xml", std::string(c.xml));
    cLevelSet set("Data\\LevelSet.xml");
    EXPECT_EQ(set.Count(), 0u) << c.name;
    EXPECT_EQ(set.Get(0), nullptr) << c.name;
    // The log keeps growing across the cases, so only its last line belongs to this one.
    EXPECT_EQ(LogLines().back(), "Warning! Level set Data\\LevelSet.xml is missing or unreadable: no levels")
        << c.name;
  }
}

TEST_F(LevelSetTest, AnEntryWithoutARequiredAttributeKeepsItsPlaceWithEmptyTexts) {
  cLevelSet* set = nullptr;
  const auto log = Load(
      "<LEVEL Name=\"One\" Path=\"p1\" ImgInfo=\"Data\\Gfx\\Map\\one.png\" Upgrade=\"u1\"/>"
      "<LEVEL Hint=\"h\"/>"
      "<LEVEL Name=\"Three\" Path=\"p3\" Upgrade=\"u3\"/>",
      &set);
  // One line for each missing attribute, in this fixed order. An entry without a name is called
  // "(no name)", while the third is named and lacks only its picture. The missing Info of all
  // three draws no warning.
  EXPECT_THAT(log, ElementsAre("Warning! Level set: LEVEL (no name) has no Name",
                               "Warning! Level set: LEVEL (no name) has no Path",
                               "Warning! Level set: LEVEL (no name) has no Upgrade",
                               "Warning! Level set: LEVEL (no name) has no ImgInfo",
                               "Warning! Level set: LEVEL Three has no ImgInfo"));
  ASSERT_EQ(set->Count(), 3u);
  // The faulty entry keeps index 1, so the levels behind it do not move up. The hint it does have
  // is read.
  const cLevelInfo& second = *set->Get(1);
  EXPECT_THAT(Texts(second), ElementsAre("", "", "", "h", ""));
  EXPECT_EQ(second.preview.resource, &NullTexture);
  EXPECT_EQ(set->Get(2)->name, "Three");
  EXPECT_EQ(set->Get(2)->preview.resource, &NullTexture);
}

TEST_F(LevelSetTest, APictureThatIsNotThereGivesTheNullTexture) {
  cLevelSet* set = nullptr;
  const auto log = Load("<LEVEL Name=\"One\" Path=\"p1\" ImgInfo=\"Data\\Gfx\\gone.png\" Upgrade=\"u1\"/>", &set);
  ASSERT_EQ(set->Count(), 1u);
  EXPECT_EQ(set->Get(0)->preview.resource, &NullTexture);
  // Here the attribute is present and only the file is missing, so the warning comes from the
  // resource manager and names the picture, not the level.
  EXPECT_THAT(log, ElementsAre("Warning! (cManager) File Data\\Gfx\\gone.png dont exist!"));
}
