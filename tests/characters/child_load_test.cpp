/*
 * Loads birds from XML and checks the state that Load leaves behind, or the log line it writes
 * when it refuses. A load draws on three sources: the bird's own KINDER file, the shared
 * wishes.xml and mood.xml, and the pictures and sounds they name. Most tests rewrite one of these
 * texts in the fixture's folder and load again, so the files on disk are the state that the steps
 * of a test share. The last test leaves the fixture aside and loads the built game's own birds.
 */
#include <gtest/gtest.h>

#include "characters/child_fixture.h"
#include "platform/runtime.h"
#include "support/sandbox.h"

namespace {

using childtest::ChildTest;
using childtest::KinderXml;

// With no WISH elements the queue still gets two entries, a sleep wish after 5000 ms and a go-home
// wish after 0 ms. The serve length of 3000 comes from SERVE in mood.xml, and the mood of 100 puts
// the icon on face 4.
TEST_F(ChildTest, FileWithoutWishesQueuesSleepThenHome) {
  auto child = std::make_unique<cChild>();
  ASSERT_TRUE(child->Load("Kid.xml"));
  EXPECT_EQ(child->GetState(), kChildWithParent);
  EXPECT_TRUE(child->IsBoy());
  EXPECT_EQ(child->GetServeLength(), 3000);
  const std::vector<cWish>& queue = child->GetWishQueue();
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0].type, kWishSleep);
  EXPECT_EQ(queue[0].time, 5000);
  EXPECT_EQ(queue[1].type, kWishParent);
  EXPECT_EQ(queue[1].time, 0);
  EXPECT_EQ(Shown(child->GetSprite()), "Kid/Sprite.ani");
  EXPECT_EQ(Shown(child->GetSexIcon()), "Boy.ani");
  EXPECT_FLOAT_EQ(child->GetSexIcon()->GetScale().x, 0.7f);
  EXPECT_EQ(child->GetMoodIcon()->animator.frame, 4);
}

TEST_F(ChildTest, WishElementsKeepFileOrderSkipUnknownTypesAndDefaultTheirTime) {
  // Five elements go in and three survive: "jump" is no known type and the fourth element has no
  // Type at all. The drink wish has no Time and gets 5000. Sleep and go-home are then added behind
  // the file's own wishes.
  auto child = MakeChild(KinderXml("<WISH Type=\"eat\" Time=\"100\"/><WISH Type=\"jump\" Time=\"1\"/>"
                                   "<WISH Type=\"drink\"/><WISH Time=\"3\"/><WISH Type=\"play\" Time=\"7\"/>",
                                   "", "girl"));
  EXPECT_FALSE(child->IsBoy());
  EXPECT_EQ(Shown(child->GetSexIcon()), "Girl.ani");
  // Wish ids are the bird's index times ten plus the place in the queue, so index 3 gives 30 to
  // 34. Skipped elements use up no number: drink is second and gets 31.
  child->SetIndex(3);
  struct Expected {
    int32_t type, time;
    int16_t id;
  } const expected[] = {{kWishEat, 100, 30}, {kWishDrink, 5000, 31}, {kWishPlay, 7, 32},
                        {kWishSleep, 5000, 33}, {kWishParent, 0, 34}};
  const std::vector<cWish>& queue = child->GetWishQueue();
  ASSERT_EQ(queue.size(), std::size(expected));
  for (size_t i = 0; i < queue.size(); ++i) {
    EXPECT_EQ(queue[i].type, expected[i].type) << i;
    EXPECT_EQ(queue[i].time, expected[i].time) << i;
    EXPECT_EQ(queue[i].id, expected[i].id) << i;
    EXPECT_NE(queue[i].bubble, nullptr) << i;
  }
}

// The two failures are told apart by their log lines: a file that cannot be opened, and a file
// that opens but has another root element.
TEST_F(ChildTest, MissingFileOrRootLogsItsLine) {
  cChild child;
  EXPECT_FALSE(child.Load("Nope.xml"));
  WriteText("Odd.xml", "<CHILD Width=\"1\"/>");
  EXPECT_FALSE(child.Load("Odd.xml"));
  EXPECT_TRUE(LogHas("Can't open XML file with childs Nope.xml\n"));
  EXPECT_TRUE(LogHas("Can't find XML KINDER tag in Odd.xml\n"));
}

// KinderXml leaves out an attribute by its exact name, so skipping "Sprite" keeps "SpriteEvil" and
// the rest. HeartX, HeartY and CryInterval are not in this list, and the sounds have their own
// test below.
TEST_F(ChildTest, EachRequiredAttributeFailsTheLoadWhenMissing) {
  const char* const required[] = {"Width",     "Height",      "Mood",        "MoodStatus", "MoodFactor",
                                  "EatTime",   "DrinkTime",   "SleepTime",   "Sex",        "Sprite",
                                  "SpriteEvil", "SpriteCry",  "SpriteEat",   "SpriteDrink", "SpriteSleep",
                                  "SpriteMove", "SpriteMoveL", "SpriteFood", "SpriteWater", "XFood",
                                  "YFood"};
  for (const char* attribute : required) {
    WriteText("Kid.xml", KinderXml("", attribute));
    cChild child;
    EXPECT_FALSE(child.Load("Kid.xml")) << attribute;
  }
  // Text that does not begin with a number counts as missing.
  std::string xml = KinderXml();
  // The 10 is the length of Width="40" with its quotes, so exactly that attribute is swapped.
  xml.replace(xml.find("Width=\"40\""), 10, "Width=\"x4\"");
  WriteText("Kid.xml", xml);
  cChild child;
  EXPECT_FALSE(child.Load("Kid.xml"));
}

// Sounds are optional, unlike the attributes above: Load succeeds and logs a warning that names
// the sound without its "Sound" prefix.
TEST_F(ChildTest, MissingSoundWarnsAndStaysSilent) {
  const char* const sounds[][2] = {{"SoundMoodDown", "MoodDown"},
                                   {"SoundMoodUp", "MoodUp"},
                                   {"SoundWishAppear", "WishAppear"},
                                   {"SoundCry", "Cry"}};
  for (const auto& sound : sounds) {
    WriteText("Kid.xml", KinderXml("", sound[0]));
    cChild child;
    EXPECT_TRUE(child.Load("Kid.xml")) << sound[0];
    EXPECT_TRUE(LogHas(std::string("Sound ") + sound[1] + " from Child Not Loaded Kid.xml\n")) << sound[0];
  }
  auto child = MakeChild(KinderXml("", "SoundMoodUp"));
  ForgetBirdSounds();
  // The mood goes from 100 to 50 and then to 80. Both steps would normally be heard, so the single
  // entry shows that the missing sound is passed over without disturbing the other.
  child->ChangeMood(-50);
  child->ChangeMood(30);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"SoundMoodDown"});
}

// Each case breaks one shared file. An empty text means that the file is deleted, any other text
// replaces it.
TEST_F(ChildTest, SharedFilesFailWithTheirLines) {
  struct Case {
    const char* file;
    std::string text;
    const char* line;
  } const cases[] = {
      {"Data/Objects/wishes.xml", "", "Can't load wishes files Data/Objects/wishes.xml\n"},
      {"Data/Objects/wishes.xml", "<WISH/>", "Can't find WISHES Xml tag in files Data/Objects/wishes.xml\n"},
      {"Data/Objects/wishes.xml", childtest::WishesXml("SLEEP"), "Can't load wish\n"},
      {"Data/Objects/wishes.xml", childtest::WishesXml("WISHWAIT"), "Can't load wish\n"},
      {"Data/Objects/mood.xml", "", "Can't load mood sprite Data/Objects/mood.xml\n"},
      {"Data/Objects/mood.xml", childtest::MoodXml("MOOD"), "Can't find MOOD node in file Data/Objects/mood.xml\n"},
      {"Data/Objects/mood.xml", childtest::MoodXml("BOY"), "Can't find BOY or GIRL node in file Data/Objects/mood.xml\n"},
      {"Data/Objects/mood.xml", childtest::MoodXml("SERVE"), "Can't find SERVE node in file Data/Objects/mood.xml\n"},
  };
  for (const Case& c : cases) {
    // Both files are written whole again for each case, so that damage from the case before cannot
    // cause the failure being checked.
    WriteText("Data/Objects/wishes.xml", childtest::WishesXml());
    WriteText("Data/Objects/mood.xml", childtest::MoodXml());
    if (c.text.empty()) std::filesystem::remove(c.file);
    else WriteText(c.file, c.text);
    cChild child;
    EXPECT_FALSE(child.Load("Kid.xml")) << c.line;
    EXPECT_TRUE(LogHas(c.line)) << c.line;
  }
  // A boy needs no GIRL element.
  WriteText("Data/Objects/wishes.xml", childtest::WishesXml());
  // The bird in Kid.xml is a boy, so only the BOY picture is looked for.
  WriteText("Data/Objects/mood.xml", childtest::MoodXml("GIRL"));
  cChild boy;
  EXPECT_TRUE(boy.Load("Kid.xml"));
}

TEST_F(ChildTest, StartFrameIsRandomWithinTheFramesAndZeroWithoutFrames) {
  WriteAni("Kid/Many", 4, 40, 40);
  std::string xml = KinderXml("", "Sprite");
  // The text begins with "<KINDER", which is 7 characters long, so the attribute lands right
  // behind the tag name. The default Sprite was left out first, as an element may not carry the
  // same attribute twice.
  xml.insert(7, " Sprite=\"Kid/Many.ani\"");
  // A fixed seed makes the eight starting frames the same on each run.
  platform::SeedRand(7);
  for (int i = 0; i < 8; ++i) {
    auto child = MakeChild(xml);
    EXPECT_GE(child->GetSprite()->animator.frame, 0);
    EXPECT_LT(child->GetSprite()->animator.frame, 4);
    // The highlight has to start on the bird's own frame, or its outline would show a different
    // pose.
    EXPECT_EQ(child->GetHighlightSprite()->animator.frame, child->GetSprite()->animator.frame);
  }
  // A figure file that is not there falls back to an animation without frames.
  xml = KinderXml("", "Sprite");
  xml.insert(7, " Sprite=\"Kid/Gone.ani\"");
  // MakeChild expects the load to succeed, so a missing figure picture is not an error. With no
  // frames to choose from, the start frame has to be 0.
  auto child = MakeChild(xml);
  EXPECT_EQ(child->GetSprite()->animator.frame, 0);
}

}  // namespace

namespace {

// The game's own birds, as the build makes them (the pictures come from the art).
TEST(ChildData, TheBuiltBirdsLoad) {
  test::Sandbox sandbox;
  {
    // The services live in the inner block, and so do the birds, which are destroyed at the end of
    // each pass while the renderer and audio still exist.
    cServiceOptions options = test::BuiltGameOptions(PELLORY_GAME_DIR, sandbox.work);
    test::ScopedServices services(options);
    ASSERT_TRUE(services.Started());
    // The flag beside each path is the sex the file should give, true for a boy.
    const std::pair<const char*, bool> files[] = {{"Data/Objects/Kinder/Chick/Boy.xml", true},
                                                  {"Data/Objects/Kinder/Chick/Girl.xml", false},
                                                  {"Data/Objects/Kinder/Tufty/Boy.xml", true},
                                                  {"Data/Objects/Kinder/Tufty/Girl.xml", false}};
    for (const auto& [file, boy] : files) {
      cChild child;
      ASSERT_TRUE(child.Load(file)) << file;
      EXPECT_EQ(child.IsBoy(), boy) << file;
      // Two entries mean that the file brings no wishes of its own and gets just sleep and
      // go-home.
      EXPECT_EQ(child.GetWishQueue().size(), 2u) << file;
      EXPECT_EQ(child.GetServeLength(), 10000);
      EXPECT_EQ(child.GetSprite()->GetSize().x, 48.0f) << file;
      EXPECT_EQ(child.GetSprite()->animator.frameCount, 2) << file;
      EXPECT_EQ(child.GetFoodSprite()->animator.frameCount, 4) << file;
      EXPECT_EQ(child.GetWaterSprite()->animator.frameCount, 4) << file;
      EXPECT_EQ(child.GetMoodIcon()->animator.frameCount, 6) << file;
      EXPECT_EQ(child.GetWishQueue()[0].bubble->GetSize().x, 40.0f) << file;
    }
    // Every picture is there.
    for (const std::string& line : test::LogTexts(sandbox.work + "/LogFile.txt"))
      if (line.find("Gfx") != std::string::npos) ADD_FAILURE() << line;
  }
  // Done after the block has ended and the services are gone.
  std::filesystem::current_path(sandbox.work);
}

}  // namespace
