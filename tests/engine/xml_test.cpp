/*
 * Loads XML from loose files and from data.pak through LoadXml and cXmlSettings, and checks the
 * result, the document left behind and the exact log lines. Tests that use the engine's files
 * build an EngineEnv, write their files and call StartFiles before the first load. The table takes
 * LoadXml through its sources and failures, and two further tests cover a null document and reuse
 * of one document. The settings tests follow the search from the user's copy to the shipped file
 * to an empty root, then the way back through Save.
 */
#include "engine/userfolder.h"
#include "engine/xml.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <string>

#include "support/engine_env.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A null name means that file is not written, so a case can have a loose file, a packed one, both
// to see which wins, or neither.
struct LoadCase {
  const char* what;
  const char* looseName;  // written in the working directory when set
  const char* looseText;
  const char* pakName;    // stored in data.pak when set
  const char* pakText;
  const char* query;
  bool ok;
  // Has to be "" and not null when no line is expected, because the test reads its first
  // character.
  const char* logLine;  // empty when none
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }

class LoadXmlBranches : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadXmlBranches, ResultAndMessage) {
  const LoadCase& c = GetParam();
  test::EngineEnv env;
  // Both files are written before StartFiles, so they are there when the file services start.
  if (c.looseName) test::WriteFile(c.looseName, c.looseText);
  if (c.pakName) test::WriteFile("data.pak", test::BuildPak({{c.pakName, c.pakText}}));
  env.StartFiles();
  TiXmlDocument doc;
  EXPECT_EQ(LoadXml(&doc, c.query), c.ok) << c.what;
  if (c.ok) {
    ASSERT_NE(doc.RootElement(), nullptr) << c.what;
    EXPECT_STREQ(doc.RootElement()->Value(), "ROOT") << c.what;
  } else {
    EXPECT_EQ(doc.FirstChild(), nullptr) << c.what;  // nothing half-parsed is left behind
  }
  // ElementsAre with one entry demands exactly one line, so an extra message fails the case as
  // well as a wrong one.
  if (*c.logLine) EXPECT_THAT(env.LogLines(), ElementsAre(c.logLine)) << c.what;
  else EXPECT_THAT(env.LogLines(), IsEmpty()) << c.what;
}

const char kGood[] = "<?xml version=\"1.0\" ?>\n<ROOT a=\"1\"><CHILD/></ROOT>\n";
// CHILD is never closed, so the end tag of ROOT does not match the open element and the parse
// fails.
const char kBroken[] = "<ROOT><CHILD></ROOT>";
// Declaration and comment are valid by themselves, yet a document without a root element counts as
// a failed load.
const char kNoRoot[] = "<?xml version=\"1.0\" ?>\n<!-- nothing but a comment -->\n";

// The message tells the source: a loose file fails in LoadFile, a packed one in Parse. In "loose
// beats the archive" the packed copy is broken, so success proves the loose one was read. Names
// match whatever their case and slashes, as "GUI/main.xml" does for the stored "GUI\Main.xml".
// Writing "a.xml/inner.txt" makes a.xml a folder, which is reported just like a file that is
// nowhere.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadXmlBranches,
    ::testing::Values(
        LoadCase{"loose", "a.xml", kGood, nullptr, nullptr, "a.xml", true, ""},
        LoadCase{"loose, name in another case with backslashes", "Dir/A.xml", kGood, nullptr, nullptr, "dir\\a.XML", true, ""},
        LoadCase{"loose beats the archive", "a.xml", kGood, "a.xml", kBroken, "a.xml", true, ""},
        LoadCase{"loose broken", "a.xml", kBroken, nullptr, nullptr, "a.xml", false, "(TiXml) TiXmlDocument::LoadFile(a.xml) error"},
        LoadCase{"loose without root", "a.xml", kNoRoot, nullptr, nullptr, "a.xml", false, "(TiXml) TiXmlDocument::LoadFile(a.xml) error"},
        LoadCase{"loose empty", "a.xml", "", nullptr, nullptr, "a.xml", false, "(TiXml) TiXmlDocument::LoadFile(a.xml) error"},
        LoadCase{"archive", nullptr, nullptr, "GUI\\Main.xml", kGood, "GUI/main.xml", true, ""},
        LoadCase{"archive broken", nullptr, nullptr, "a.xml", kBroken, "a.xml", false, "(TiXml) TiXmlDocument::Parse(a.xml) error"},
        LoadCase{"archive without root", nullptr, nullptr, "a.xml", kNoRoot, "a.xml", false, "(TiXml) TiXmlDocument::Parse(a.xml) error"},
        LoadCase{"archive empty", nullptr, nullptr, "a.xml", "", "a.xml", false, "(TiXml) TiXmlDocument::Parse(a.xml) error"},
        LoadCase{"nowhere", nullptr, nullptr, nullptr, nullptr, "a.xml", false, "(TiXml) Parser cannot detect a.xml"},
        LoadCase{"a folder is not a file", "a.xml/inner.txt", "x", nullptr, nullptr, "a.xml", false, "(TiXml) Parser cannot detect a.xml"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) {
      // Characters not allowed in a test name become underscores: "loose broken" turns into
      // "loose_broken".
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(LoadXml, NoDocumentIsLogged) {
  test::EngineEnv env;
  env.StartFiles();
  EXPECT_FALSE(LoadXml(nullptr, "Data\\Tips.xml"));
  // The name appears as the caller gave it, with its backslash and capitals.
  EXPECT_THAT(env.LogLines(), ElementsAre("(TiXml) doc==NULL with Data\\Tips.xml"));
}

// Each attempt starts from an empty document, so nothing of an earlier file survives.
TEST(LoadXml, EveryAttemptStartsFromAnEmptyDocument) {
  test::EngineEnv env;
  test::WriteFile("first.xml", "<FIRST><A/><B/></FIRST>");
  test::WriteFile("broken.xml", "<BROKEN><X/><Y>");
  test::WriteFile("data.pak", test::BuildPak({{"packed_broken.xml", "<P><Q/><R>"}, {"second.xml", "<SECOND/>"}}));
  env.StartFiles();
  TiXmlDocument doc;
  // The results are ignored on purpose: a good file, a broken loose one and a broken packed one go
  // before the last. Leftovers would show up as another root, a sibling behind SECOND or an error
  // flag still set.
  for (const char* name : {"first.xml", "broken.xml", "packed_broken.xml", "second.xml"}) LoadXml(&doc, name);
  ASSERT_NE(doc.RootElement(), nullptr);
  EXPECT_STREQ(doc.RootElement()->Value(), "SECOND");
  EXPECT_EQ(doc.RootElement()->NextSibling(), nullptr);
  EXPECT_FALSE(doc.Error());
}

TEST(XmlSettings, ReadsWithDefaultsAndAppendsMissingElements) {
  test::EngineEnv env;
  // The values try the conversions: "640.9" loses its fraction and reads as 640, "TRUE" counts as
  // true despite its case, "yes" is not true, and "x" read as a number gives 0.
  test::WriteFile("config.xml",
                  "<CONFIG><RENDER width=\"640.9\" fullscreen=\"TRUE\" vsync=\"yes\" format=\"x\"/>"
                  "<AUDIO sfx=\"0.5\"/></CONFIG>");
  env.StartFiles();
  cXmlSettings settings;
  ASSERT_TRUE(settings.Load("config.xml"));
  EXPECT_EQ(settings.GetInt("width", "RENDER"), 640);
  EXPECT_EQ(settings.GetInt("height", "RENDER"), 0);
  EXPECT_EQ(settings.GetInt("format", "RENDER"), 0);
  EXPECT_TRUE(settings.GetBool("fullscreen", "RENDER"));
  EXPECT_FALSE(settings.GetBool("vsync", "RENDER"));
  EXPECT_DOUBLE_EQ(settings.GetFloat("sfx", "AUDIO"), 0.5);
  EXPECT_DOUBLE_EQ(settings.GetFloat("music", "AUDIO"), 0.0);
  EXPECT_FALSE(settings.GetBool("tips", "GAME"));
  EXPECT_EQ(settings.GetInt("x", "NOWHERE"), 0);

  // GAME does not exist yet, so this write appends it behind the other elements. AUDIO exists and
  // only gains the attribute music.
  settings.SetBool(true, "tips", "GAME");
  settings.SetFloat(0.5f, "music", "AUDIO");
  settings.SetInt(-3, "width", "RENDER");
  settings.SetBool(false, "fullscreen", "RENDER");
  TiXmlElement* last = settings.Root()->LastChild()->ToElement();
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last->Value(), "GAME");
  EXPECT_STREQ(last->Attribute("tips"), "true");
  TiXmlElement* audio = settings.Root()->FirstChildElement("AUDIO");
  // Floats are written with six decimals, so 0.5 becomes "0.500000".
  EXPECT_STREQ(audio->Attribute("music"), "0.500000");
  TiXmlElement* render = settings.Root()->FirstChildElement("RENDER");
  EXPECT_STREQ(render->Attribute("width"), "-3");
  EXPECT_STREQ(render->Attribute("fullscreen"), "false");
  // Writing to RENDER changed the element that was there and added no second one.
  EXPECT_EQ(settings.Root()->FirstChildElement("RENDER")->NextSiblingElement("RENDER"), nullptr);
}

// Missing everywhere: a new empty root takes every write, every read gives its default.
TEST(XmlSettings, WithoutAnyFileStartsFromAnEmptyRoot) {
  test::EngineEnv env;
  env.StartFiles();
  cXmlSettings settings;
  // False only says that no file was read; the object is usable afterwards.
  EXPECT_FALSE(settings.Load("config.xml"));
  ASSERT_NE(settings.Root(), nullptr);
  EXPECT_EQ(settings.Root()->FirstChild(), nullptr);
  EXPECT_EQ(settings.GetInt("width", "RENDER"), 0);
  settings.SetInt(800, "width", "RENDER");
  EXPECT_EQ(settings.GetInt("width", "RENDER"), 800);
  // The order of the lines shows the order of the search: the user's copy first, then the shipped
  // file.
  EXPECT_THAT(env.LogLines(), ElementsAre("(TiXml) Parser cannot detect " + env.sandbox.UserFile("config.xml"),
                                          "(TiXml) Parser cannot detect config.xml"));
}

TEST(XmlSettings, SaveWritesTheUserCopyAndReadsBack) {
  test::EngineEnv env;
  env.StartFiles();
  cXmlSettings settings;
  // Finds nothing, but creates the root that the writes below need.
  settings.Load("config.xml");
  // 0.25 is exact in binary and in six decimals, so it survives the trip through text and can be
  // compared for equality.
  settings.SetFloat(0.25f, "sfx", "AUDIO");
  settings.SetBool(true, "shadow", "GAME");
  settings.Save("config.xml");
  // The name with .tmp must be gone once Save returns.
  EXPECT_FALSE(std::filesystem::exists(env.sandbox.UserFile("config.xml.tmp")));
  std::string text = test::ReadFile(env.sandbox.UserFile("config.xml"));
  EXPECT_NE(text.find("sfx=\"0.250000\""), std::string::npos) << text;
  EXPECT_NE(text.find("shadow=\"true\""), std::string::npos) << text;
  cXmlSettings again;
  ASSERT_TRUE(again.Load("config.xml"));
  EXPECT_DOUBLE_EQ(again.GetFloat("sfx", "AUDIO"), 0.25);
  EXPECT_TRUE(again.GetBool("shadow", "GAME"));
}

TEST(XmlSettings, WithoutAUserFolderNothingIsSaved) {
  test::Sandbox sandbox;
  // Checks the precondition: with only a sandbox and no EngineEnv there is no user folder. A
  // folder left set by another test would make the result below meaningless.
  ASSERT_EQ(g_UserFolder, nullptr);
  cXmlSettings settings;
  settings.Load("config.xml");
  settings.SetInt(1, "width", "RENDER");
  settings.Save("config.xml");
  // Save does not fall back to the working directory either.
  EXPECT_FALSE(std::filesystem::exists("config.xml"));
}

}  // namespace
