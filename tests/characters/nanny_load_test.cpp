// Her files: the nanny file, the slots, the scores, the bonus bar and the award tips.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "characters/nanny_fixture.h"

namespace nannytest {
namespace {

// Compares whole lines, so an expected message must match to the last character.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(NannyTest, LoadReadsEveryFile) {
  // The middle award is left out on purpose: text 2 must then come back as the default "Great",
  // while 1 and 3 come from the file.
  test::WriteFile("Data/Tips.xml", "<TIPS><GOOD Value=\"Fine\"/><SUPER Value=\"Grand\"/></TIPS>");
  auto nanny = MakeNanny();
  EXPECT_EQ(nanny->GetState(), kNannyIdle);
  EXPECT_EQ(nanny->GetSpeed(), 140);
  EXPECT_EQ(nanny->GetLullabyTime(), 3000);
  EXPECT_EQ(nanny->GetAuraSize(), 60);
  EXPECT_EQ(nanny->GetCollSize(), 10);
  EXPECT_EQ(nanny->GetIconSpeed(), 300);
  EXPECT_EQ(nanny->GetBarIconSpeed(), 200);
  const cNanny::cPointValues& p = nanny->GetPointValues();
  // All eleven values go into one vector so that a single failure prints the complete set; the
  // order follows the attributes in kScoresXml.
  EXPECT_EQ((std::vector<int>{p.wish, p.food, p.water, p.toy, p.sleep, p.child, p.parent, p.playUndone,
                              p.childUpset, p.parentUpset, nanny->GetBedCellScore()}),
            (std::vector<int>{5, 10, 10, 10, 15, 20, 20, -10, -20, -30, 5}));
  EXPECT_EQ(nanny->GetAwardText(1), "Fine");
  EXPECT_EQ(nanny->GetAwardText(2), "Great");
  EXPECT_EQ(nanny->GetAwardText(3), "Grand");
  // No OFFSET: the middle of her feet in the idle frame.
  EXPECT_EQ(nanny->GetSprite()->GetOrigin().x, 32.0f);
  // The figures are written 64 x 96, so the default origin is half the width, 32, and the full
  // height, 96.
  EXPECT_EQ(nanny->GetSprite()->GetOrigin().y, 96.0f);
  EXPECT_EQ(nanny->GetSprite()->layerId, 8u);
  EXPECT_EQ(Shown(*nanny), FigureFile("Idle"));
  for (int i = 0; i < 3; ++i) {
    const cNannySlot& slot = nanny->GetSlot(i);
    EXPECT_EQ(slot.position.x, 668.0f + 50.0f * static_cast<float>(i));
    EXPECT_EQ(slot.position.y, 566.0f);
    // Icons are 40 pixels wide and are centred, hence 20.
    EXPECT_EQ(slot.icon->GetOrigin().x, 20.0f);
    EXPECT_EQ(slot.glow->layerId, 4u);
    EXPECT_EQ(slot.glowAlpha, 0.0f);
    EXPECT_EQ(slot.icon->GetAnimation()->fileName, IconFile("BACK"));
  }
  // With no slot effect running, the third slot starts locked.
  EXPECT_EQ(nanny->GetSlot(2).state, kSlotBlocked);
  // Every sound attribute is missing here: a warning each, none for the song.
  const std::vector<std::string> lines = LogLines();
  for (const char* sound : {"EndBonus", "Free", "AwardGood", "AwardGreat", "AwardSuper"}) {
    EXPECT_TRUE(HasLine(lines, std::string("Warning! Sound ") + sound + " from Nanny Not Loaded Nanny.xml")) << sound;
  }
  // The total proves that the five lines above are the sole complaints of this kind.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("Not Loaded") != std::string::npos; }),
            5);
}

TEST_F(NannyTest, AnOffsetAndDecorationsComeFromTheFile) {
  // These values differ from the default ones, and (30, 91) differs from the computed origin (32,
  // 96), so a fallback could not pass unnoticed.
  test::WriteFile("Nanny.xml", NannyXml("Speed=\"90\" LullabyTime=\"10\" AuraSize=\"1\" CollSize=\"2\"",
                                        "<OFFSET XDim=\"30\" YDim=\"91\"/><GRAPH Sprite=\"Gfx/Back.ani\" "
                                        "XDim=\"5\" YDim=\"100\"/>"));
  auto nanny = MakeNanny();
  EXPECT_EQ(nanny->GetSprite()->GetOrigin().x, 30.0f);
  EXPECT_EQ(nanny->GetSprite()->GetOrigin().y, 91.0f);
  EXPECT_EQ(nanny->GetSpeed(), 90);
}

// One row breaks one file; the other three keep their good text, so the failure can be put down to
// that file.
struct FailCase {
  const char* name;
  const char* file;     // written with `text`; an empty text removes the file
  std::string text;
  const char* line;     // expected in the log; null: nothing to name
};

TEST_F(NannyTest, EachBrokenFileFailsTheLoadWithItsLine) {
  // The complete set of integers, used by rows that break something else in the nanny file, so
  // that a missing number is not what fails them.
  const std::string ints = "Speed=\"140\" LullabyTime=\"3000\" AuraSize=\"60\" CollSize=\"10\"";
  const FailCase cases[] = {
      {"no nanny file", "Nanny.xml", "", "Can't open XML file with nanny Nanny.xml"},
      {"nanny root", "Nanny.xml", "<NANY/>", "Can't find XML NANNY tag in Nanny.xml"},
      {"a figure missing", "Nanny.xml", NannyXml(ints, "", 7), "Can't find SpriteCUp in nanny file Nanny.xml"},
      {"Speed missing", "Nanny.xml", NannyXml("LullabyTime=\"3000\" AuraSize=\"60\" CollSize=\"10\""), nullptr},
      {"CollSize not a number", "Nanny.xml", NannyXml("Speed=\"1\" LullabyTime=\"3\" AuraSize=\"6\" CollSize=\"x\""),
       nullptr},
      {"OFFSET half", "Nanny.xml", NannyXml(ints, "<OFFSET XDim=\"3\"/>"),
       "Can't find XDim or YDim of OFFSET in nanny file Nanny.xml"},
      {"GRAPH without Sprite", "Nanny.xml", NannyXml(ints, "<GRAPH XDim=\"3\" YDim=\"4\"/>"),
       "Can't find Sprite, XDim or YDim of GRAPH in nanny file Nanny.xml"},
      {"no slots file", "Data/Objects/slot.xml", "", "Can't open XML file with slots sprites Nanny.xml"},
      {"slots root", "Data/Objects/slot.xml", "<SLOT/>", "Can't find SLOTS XML tag in file Nanny.xml"},
      {"no SPRITES", "Data/Objects/slot.xml", SlotsXml("", false), "Can't find SPRITES XML tag in file Nanny.xml"},
      {"an icon missing", "Data/Objects/slot.xml", SlotsXml("<BACK File=\"Gfx/Back.ani\"/>"),
       "Can't find LEAF with a File in Data/Objects/slot.xml"},
      {"no ADD", "Data/Objects/slot.xml", "<SLOTS><LEFT XDim=\"1\" YDim=\"2\"/><RIGHT XDim=\"1\" YDim=\"2\"/></SLOTS>",
       "Can't find ADD with XDim and YDim in Data/Objects/slot.xml"},
      {"no scores file", "Data/Objects/scores.xml", "", "Error! Can't open XML file with scores Nanny.xml"},
      {"scores root", "Data/Objects/scores.xml", "<SCORE/>", "Error! Can't find SCORES XML tag in file Nanny.xml"},
      {"BedCellScore missing", "Data/Objects/scores.xml",
       "<SCORES WishScore=\"5\" FoodScore=\"10\" WaterScore=\"10\" ToyScore=\"10\" SleepScore=\"15\" "
       "ChildScore=\"20\" ParentScore=\"20\" PlayUndone=\"-10\" ChildUpset=\"-20\" ParentUpset=\"-30\"/>",
       nullptr},
      {"no bonuses file", "Data/Objects/Bonuses/bonuses.xml", "",
       "Error! Can't open XML file with bonuses common items Nanny.xml"},
      {"bonuses root", "Data/Objects/Bonuses/bonuses.xml", "<BONUSES/>",
       "Error! Can't find BONUS XML tag in file Data/Objects/Bonuses/bonuses.xml"},
      {"bonus Speed missing", "Data/Objects/Bonuses/bonuses.xml", "<BONUS Back=\"Gfx/Back.ani\"/>", nullptr},
  };
  // Index i pairs a good text here with its path in `files`.
  const std::string good[] = {NannyXml(), SlotsXml(), kScoresXml, kBonusesXml};
  const char* const files[] = {"Nanny.xml", "Data/Objects/slot.xml", "Data/Objects/scores.xml",
                               "Data/Objects/Bonuses/bonuses.xml"};
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Writing all four again undoes the previous row, including a file it had removed.
    for (int i = 0; i < 4; ++i) test::WriteFile(files[i], good[i]);
    if (c.text.empty()) std::filesystem::remove(c.file);
    else test::WriteFile(c.file, c.text);
    // Removed while no services run, so the lines found later were logged by this row.
    std::filesystem::remove("LogFile.txt");
    StartServices();
    {
      // The inner block destroys the nanny before the services are reset at the end of the row.
      cNanny nanny;
      EXPECT_FALSE(nanny.Load("Nanny.xml"));
      // A load that failed halfway must still leave an object that can be updated and drawn.
      nanny.Update();
      nanny.Draw();
    }
    const std::vector<std::string> lines = LogLines();
    if (c.line) {
      // Rows with a null line check no more than that Load returned false.
      EXPECT_TRUE(HasLine(lines, c.line)) << testing::PrintToString(lines);
    }
    // Ends this row's services so that the next one can delete the log and start again.
    services_.reset();
  }
}

// Neither Load nor StartServices is called here, so each call below has to cope without sprites
// and without services.
TEST_F(NannyTest, AnUnloadedNannyIsHarmless) {
  cNanny nanny;
  // Two nodes, since a shorter path would be ignored and the walking code would not run.
  std::vector<cWaypoint*> path = {Node(0, 0), Node(0, 10)};
  nanny.SetWaypoint(path[0]);
  nanny.WalkPath(path);
  Frames(nanny, 2, 100);
  nanny.Draw();
  // No slot sprites, but the hands work.
  EXPECT_TRUE(nanny.TakeFood());
  Frames(nanny, 2, 100);
  // The item taken above is found again, so slot contents do not depend on an icon being loaded.
  EXPECT_TRUE(nanny.GiveFood(true));
  EXPECT_EQ(nanny.GetSlot(2).state, kSlotBlocked);
}

// The game's own data, as the build makes it (the pictures come from the art).
TEST(NannyData, TheBuiltNannyLoads) {
  test::Sandbox sandbox;
  {
    cServiceOptions options = test::BuiltGameOptions(PELLORY_GAME_DIR, sandbox.work);
    test::ScopedServices services(options);
    ASSERT_TRUE(services.Started());
    cNanny nanny;
    ASSERT_TRUE(nanny.Load("Data/Objects/Nanny/Nanny.xml"));
    EXPECT_EQ(nanny.GetSpeed(), 140);
    EXPECT_EQ(nanny.GetLullabyTime(), 3000);
    EXPECT_EQ(nanny.GetAuraSize(), 60);
    EXPECT_EQ(nanny.GetCollSize(), 10);
    EXPECT_EQ(nanny.GetSprite()->GetOrigin().x, 32.0f);
    // A 64 x 96 figure would get (32, 96) by default, so 94 shows that the origin comes from the
    // data file.
    EXPECT_EQ(nanny.GetSprite()->GetOrigin().y, 94.0f);
    EXPECT_EQ(nanny.GetPointValues().sleep, 15);
    EXPECT_EQ(nanny.GetBedCellScore(), 5);
    EXPECT_EQ(nanny.GetIconSpeed(), 300);
    EXPECT_EQ(nanny.GetBarIconSpeed(), 200);
    EXPECT_EQ(nanny.GetSlot(2).position.x, 768.0f);
    // Every picture and sound is there.
    EXPECT_EQ(nanny.GetSprite()->GetSize().x, 64.0f);
    EXPECT_EQ(nanny.GetSprite()->GetSize().y, 96.0f);
    EXPECT_EQ(nanny.GetSlot(0).icon->GetSize().x, 40.0f);
    const std::string log = test::ReadFile(sandbox.work + "/LogFile.txt");
    // A missing picture or sound need not make Load return false, so the log is searched too; "Not
    // Loaded" is the wording used for sounds.
    EXPECT_EQ(log.find("dont exist"), std::string::npos) << log;
    EXPECT_EQ(log.find("Not Loaded"), std::string::npos) << log;
  }
  // Runs after the services have ended and before the sandbox is destroyed, so the working
  // directory is the sandbox's own by then.
  std::filesystem::current_path(sandbox.work);
}

}  // namespace
}  // namespace nannytest
