// The parent's files: its own file with its children, mood.xml and Parentcell.xml.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "characters/parent_fixture.h"
#include "graphics/animation.h"
#include "graphics/sprite.h"

namespace parenttest {
namespace {

// Checks how cParent::Load reads its XML files and what it logs when one is wrong. The fixture's
// SetUp writes a complete working set, so a test only overwrites or removes the file it is about.
// Tests that expect success go through MakeParent, which starts the audio services on first use
// and itself expects Load to return true. Tests that expect failure start the services themselves
// and call Load on a local parent. Log checks through HasLine compare whole lines, so the wording
// must match exactly.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(ParentTest, LoadReadsItsFileItsChildrenAndTheSharedFiles) {
  auto parent = MakeParent();
  EXPECT_EQ(parent->GetState(), kParentNotArrived);
  EXPECT_EQ(parent->GetMood(), 90);
  EXPECT_EQ(parent->GetSpeed(), 100);
  EXPECT_EQ(parent->GetSize().x, 60.0f);
  ASSERT_EQ(parent->GetChildCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(parent->GetChild(i)->GetParent(), parent.get());
  EXPECT_EQ(parent->GetSprite()->layerId, 8u);
  EXPECT_EQ(parent->GetSprite()->GetOrigin().x, 0.0f);
  EXPECT_EQ(parent->GetSprite()->GetAnimation()->fileName, "Gfx/Parent/Stand.ani");
  // Mood 90 shows face 4, centred on the icon.
  EXPECT_EQ(parent->GetMoodIcon()->animator.frame, 4);
  // The icon's frame is 24 px wide, so its centre is at 12.
  EXPECT_EQ(parent->GetMoodIcon()->GetOrigin().x, 12.0f);
  EXPECT_FALSE(HasLine(LogLines(), "Can't load child from file Kinder.xml"));
}

TEST_F(ParentTest, WithoutChildrenAskedForTheKinderElementsWait) {
  // Parent.xml holds two KINDER elements; passing false leaves both unread, and the load still
  // succeeds.
  auto parent = MakeParent("Parent.xml", false);
  EXPECT_EQ(parent->GetChildCount(), 0);
}

TEST_F(ParentTest, AKinderMoodAboveZeroBecomesTheChildsMood) {
  test::WriteFile("P.xml", ParentXml(
      "Width=\"60\" Height=\"80\" Mood=\"90\" TakeStatus=\"1\" GiveStatus=\"1\" X=\"0\" Y=\"0\"",
      "<KINDER File=\"Kinder.xml\" Mood=\"45\"/><KINDER File=\"Kinder.xml\" Mood=\"0\"/>"));
  auto parent = MakeParent("P.xml");
  ASSERT_EQ(parent->GetChildCount(), 2);
  // The first child takes 45 from its KINDER element. The second element's 0 does not count as a
  // mood, so that child keeps the 100 from Kinder.xml.
  EXPECT_EQ(parent->GetChild(0)->GetMood(), 45);
  EXPECT_EQ(parent->GetChild(1)->GetMood(), 100);
}

TEST_F(ParentTest, EveryMissingSoundWarnsWithItsOwnLine) {
  test::WriteFile("Quiet.xml", ParentXml("Width=\"60\" Height=\"80\" Mood=\"90\" TakeStatus=\"1\" "
                                         "GiveStatus=\"1\" X=\"0\" Y=\"0\"", "", false));
  auto parent = MakeParent("Quiet.xml");
  const std::vector<std::string> lines = LogLines();
  // These are the words used in the log lines, not the attribute names: SoundNormalOut is logged
  // as "Normal Out".
  for (const char* sound : {"In", "Normal Out", "Bad Out", "GetChild", "MoodDown", "MoodUp"})
    EXPECT_TRUE(HasLine(lines, std::string("Warning! Sound ") + sound + " from Parent Not Loaded Quiet.xml")) << sound;
  // Muted, not broken.
  parent->SetState(kParentAtGive);
  // With the sounds present, the walk in would start SoundIn and this gain SoundMoodUp; without
  // them both calls must still work and start nothing.
  parent->ChangeMood(30);
  EXPECT_TRUE(audio_.plays.empty());
}

TEST_F(ParentTest, TheHeartOffsetDefaultsToTheStandingFrame) {
  auto parent = MakeParent();
  parent->SetPosition(100.0f, 50.0f);
  // The default offset is the frame of Stand.ani, 60 x 90, and not the Height of 80: 100 + 60 =
  // 160 and 50 + 90 = 140.
  EXPECT_EQ(parent->GetMoodIcon()->GetPosition().x, 160.0f);
  EXPECT_EQ(parent->GetMoodIcon()->GetPosition().y, 140.0f);
  test::WriteFile("P.xml", ParentXml("Width=\"60\" Height=\"80\" Mood=\"90\" TakeStatus=\"1\" GiveStatus=\"1\" "
                                     "X=\"5\" Y=\"-10\" HeartX=\"7\" HeartY=\"3\""));
  auto moved = MakeParent("P.xml");
  moved->SetPosition(100.0f, 50.0f);
  // X and Y shift the parent first, and the heart offset counts from there: 100 + 5 = 105 and 105
  // + 7 = 112 across, 50 - 10 + 3 = 43 down.
  EXPECT_EQ(moved->GetPosition().x, 105.0f);
  EXPECT_EQ(moved->GetMoodIcon()->GetPosition().x, 112.0f);
  EXPECT_EQ(moved->GetMoodIcon()->GetPosition().y, 43.0f);
}

// Each required attribute, missing or not a number, fails the load without a line of its own.
TEST_F(ParentTest, ARequiredAttributeMissingOrNotANumberFailsSilently) {
  const char* const names[] = {"Width", "Height", "Mood", "TakeStatus", "GiveStatus", "X", "Y"};
  StartAudioServices();
  for (const char* skip : names) {
    // The empty replacement leaves the attribute out altogether; the other one keeps it with a
    // value that is not a number.
    for (const char* replacement : {"", "=\"x\""}) {
      std::string attributes;
      // Comparing the pointers is enough here, because skip is taken from the same array as name.
      for (const char* name : names)
        attributes += std::string(" ") + (name == skip ? (*replacement ? name + std::string(replacement) : "")
                                                       : name + std::string("=\"1\""));
      test::WriteFile("Bad.xml", ParentXml(attributes));
      cParent parent;
      EXPECT_FALSE(parent.Load("Bad.xml", true)) << skip << replacement;
    }
  }
  for (const char* anim : {"Sprite=", "SpriteEvil=", "SpriteM=", "SpriteML="}) {
    std::string xml = ParentXml();
    // The leading space and the equals sign keep "Sprite=" from matching inside "SpriteEvil=".
    // Replacing the space with " No" renames the attribute to NoSprite, so the XML stays well
    // formed and only the expected name is missing.
    const size_t at = xml.find(std::string(" ") + anim);
    xml.replace(at, 1, " No");
    test::WriteFile("Bad.xml", xml);
    cParent parent;
    EXPECT_FALSE(parent.Load("Bad.xml", true)) << anim;
  }
  const std::vector<std::string> lines = LogLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("parent") != std::string::npos; }),
            0);
}

// Each row spoils one file of a set that otherwise loads, so the expected line belongs to that one
// change.
struct cFailCase {
  const char* name;
  const char* file;      // written (or removed when text is null) before the load
  const char* text;
  const char* line;      // the log line the failure leaves
};

TEST_F(ParentTest, MissingFilesAndRootsFailWithTheirLines) {
  const cFailCase cases[] = {
      {"no parent file", "Parent.xml", nullptr, "Can't open XML file with parent Parent.xml"},
      {"parent root", "Parent.xml", "<PARENTS/>", "Can't find XML PARENT tag in Parent.xml"},
      {"child file", "Kinder.xml", nullptr, "Error! Can't load child from file Kinder.xml"},
      {"no mood file", "Data/Objects/mood.xml", nullptr, "Error! Can't load mood sprite Data/Objects/mood.xml"},
      {"mood root", "Data/Objects/mood.xml", "<BOY Sprite=\"a.ani\"/>",
       "Error! Can't find MOOD node in file Data/Objects/mood.xml"},
      {"mood sprite", "Data/Objects/mood.xml", "<MOOD/>",
       "Error! The MOOD node in file Data/Objects/mood.xml has no Sprite"},
      {"no cell file", "Data/Objects/Parentcell.xml", nullptr,
       "Error! Can't load parentcell file Data/Objects/Parentcell.xml"},
      {"cell root", "Data/Objects/Parentcell.xml", "<PARENT/>",
       "Error! Can't find PARENTCELL node in file Data/Objects/Parentcell.xml"},
  };
  StartAudioServices();
  for (const cFailCase& c : cases) {
    // The content is kept and written back at the end of the pass, so every row starts from the
    // working set.
    const std::string keep = test::ReadFile(c.file);
    if (c.text) test::WriteFile(c.file, c.text);
    else std::filesystem::remove(c.file);
    {
      // The inner block destroys the half-loaded parent before the log is read.
      cParent parent;
      EXPECT_FALSE(parent.Load("Parent.xml", true)) << c.name;
    }
    // The expected lines all differ, so a line left by an earlier row can't pass for a later one.
    EXPECT_TRUE(HasLine(LogLines(), c.line)) << c.name;
    test::WriteFile(c.file, keep);
  }
}

TEST_F(ParentTest, AFailedChildStaysWithTheParentThatOwnsIt) {
  test::WriteFile("P.xml", ParentXml("Width=\"60\" Height=\"80\" Mood=\"90\" TakeStatus=\"1\" GiveStatus=\"1\" "
                                     "X=\"0\" Y=\"0\"", "<KINDER/><KINDER File=\"Kinder.xml\"/>"));
  StartAudioServices();
  cParent parent;
  EXPECT_FALSE(parent.Load("P.xml", true));
  // One child and not two: the failed child is kept, and the load stops before the valid KINDER
  // that follows it.
  EXPECT_EQ(parent.GetChildCount(), 1);
  EXPECT_TRUE(HasLine(LogLines(), "Error! Can't load child from file "));
}

TEST_F(ParentTest, ParentSpeedMissingOrNotANumberIsFifty) {
  for (const char* cell : {"<PARENTCELL XHint=\"1\" YHint=\"1\"/>", "<PARENTCELL ParentSpeed=\"fast\"/>"}) {
    // Unlike the required numbers in the parent file, a bad ParentSpeed does not fail the load:
    // MakeParent expects success for both cells.
    test::WriteFile("Data/Objects/Parentcell.xml", cell);
    EXPECT_EQ(MakeParent()->GetSpeed(), 50) << cell;
  }
}

}  // namespace
}  // namespace parenttest
