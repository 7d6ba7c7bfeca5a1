// The bonus: its file, its wait for a spot, its time on the field, the click on it and the
// pick-up by the nanny.
#include "level/objects/bonus.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "characters/parent_fixture.h"
#include "graphics/particles.h"
#include "graphics/render.h"
#include "graphics/sprite.h"

namespace parenttest {
namespace {

// A 40x36 picture whose pickable rect starts 4 px right of and 2 px below its position.
std::string BonusXml(const std::string& attributes =
                         "Slot=\"0\" Extra=\"0\" Speed=\"0\" Charm=\"1\" Attractive=\"1\" Music=\"1\" Cook=\"1\"",
                     const std::string& more = "Scores=\"25\" Time=\"15000\" LiveTime=\"8000\"") {
  // attributes carries the effect values and more the score, toy and time values, so a test can
  // change one group and keep the rest. With X=4, Y=2, Width=32 and Height=30 the pickable rect
  // ends at (36, 32) from the bonus's position.
  return "<BONUS X=\"4\" Y=\"2\" Width=\"32\" Height=\"30\" Name=\"Lucky!\" Sprite=\"Gfx/Bonus/Pic.ani\" "
         "SoundGet=\"Sfx/Get.wav\" " +
         attributes + " " + more + "/>";
}

// A bonus goes from kWaiting to kOnField through IsPush, SetPosition and Show, and to kGone
// through Interact, or through IsReturn once its live time has run out.
class BonusTest : public ParentTest {
 protected:
  // The picture and the sound must be on disk before a bonus loads them. The layers are requested
  // here because Queued follows the pointer from FindLayer without a check.
  void SetUp() override {
    ParentTest::SetUp();
    nannytest::WriteAni("Gfx/Bonus/Pic.ani", 40, 36);
    test::WriteFile("Sfx/Get.wav", audio_fixtures::MakeWav(22050, 1, 16, 64));
    StartAudioServices();
    nanny = MakeNanny();
    for (uint32_t layer : {1u, 4u, 12u}) g_Render->GetLayer(layer, true, true);
  }

  // Each call writes Bonus.xml anew and loads it at once, so a test can hold two bonuses with
  // different texts. EXPECT is used because ASSERT needs a function that returns void.
  std::unique_ptr<cBonus> Load(const std::string& text = BonusXml()) {
    test::WriteFile("Bonus.xml", text);
    auto bonus = std::make_unique<cBonus>();
    EXPECT_TRUE(bonus->Load("Bonus.xml", 0, 0));
    return bonus;
  }
  // Put on a spot at (300, 250), as the level shows a bonus whose wait is over.
  std::unique_ptr<cBonus> OnField(const std::string& text = BonusXml()) {
    // With no show time set, IsPush already says yes after one 16 ms frame. The position is set
    // before Show.
    auto bonus = Load(text);
    StepClock(16);
    EXPECT_TRUE(bonus->IsPush());
    bonus->SetPosition(300.0f, 250.0f);
    bonus->Show();
    return bonus;
  }
  // Plays are recorded by sample handle, not by file name, so this first finds the loads of
  // Sfx/Get.wav and then counts the plays made with their handles. It stays 0 when the sound was
  // never loaded.
  int GetPlays() const {
    int count = 0;
    for (const auto& load : audio_.sampleLoads)
      if (load.file.find("Sfx/Get.wav") != std::string::npos)
        for (const auto& play : audio_.plays) count += play.sample == load.handle ? 1 : 0;
    return count;
  }
  bool Queued(uint32_t layer, const cRenderItem* item) const {
    const std::vector<cRenderItem*>& items = g_Render->FindLayer(layer)->items;
    return std::find(items.begin(), items.end(), item) != items.end();
  }

  std::unique_ptr<cNanny> nanny;
};

TEST_F(BonusTest, LoadReadsTheFileAndKeepsTheBonusWaiting) {
  auto bonus = Load(BonusXml("Slot=\"3\" Extra=\"0\" Speed=\"40\" Charm=\"1.5\" Attractive=\"0.5\" Music=\"2\" "
                             "Cook=\"1.25\"",
                             "Scores=\"25\" Toy=\"7\" Parents=\"12\" Time=\"15000\" LiveTime=\"8000\""));
  const cRect rect = bonus->GetRect();
  EXPECT_EQ((std::vector<float>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<float>{4, 2, 36, 32}));
  const cBonusEffect& effect = bonus->GetEffect();
  // Slot is a flag here: 3 reads as true, and so does -1 in the next test.
  EXPECT_TRUE(effect.slot);
  EXPECT_FALSE(effect.extra);
  EXPECT_EQ(effect.speed, 40);
  EXPECT_EQ((std::vector<float>{effect.charm, effect.attractive, effect.music, effect.cook}),
            (std::vector<float>{1.5f, 0.5f, 2.0f, 1.25f}));
  // Time goes into the effect as its duration; LiveTime, 8000 here, is the bonus's own time on the
  // field.
  EXPECT_EQ(effect.timeLeft, 15000);
  EXPECT_EQ(effect.icon, nullptr);
  EXPECT_TRUE(bonus->HasEffect());
  EXPECT_EQ(bonus->GetName(), "Lucky!");
  EXPECT_EQ((std::vector<int>{bonus->GetPoints(), bonus->GetToyValue(), bonus->GetParentsMood()}),
            (std::vector<int>{25, 7, 12}));
  EXPECT_EQ(bonus->GetSprite()->layerId, 12u);
  EXPECT_EQ(bonus->GetSprite()->item.orderKey, 0);
  EXPECT_EQ(bonus->GetState(), cBonus::kWaiting);
  EXPECT_FALSE(bonus->IsShown());
  EXPECT_EQ(bonus->GetStars()->state, cParticleEmitter::kStopped);
  EXPECT_EQ(bonus->GetEmitter(), nullptr);
}

// HasEffect decides whether Interact hands over an effect. A speed of -30 counts as none while 1
// counts, and a single factor other than 1, such as Cook 0.5, is enough. The pick-up itself
// succeeds either way.
TEST_F(BonusTest, OnlyANeutralEffectGivesTheNannyNothing) {
  struct Case {
    const char* effect;
    bool has;
  } const cases[] = {
      {"Slot=\"0\" Extra=\"0\" Speed=\"0\" Charm=\"1\" Attractive=\"1\" Music=\"1\" Cook=\"1\"", false},
      {"Slot=\"0\" Extra=\"0\" Speed=\"-30\" Charm=\"1.0\" Attractive=\"1\" Music=\"1\" Cook=\"1\"", false},
      {"Slot=\"-1\" Extra=\"0\" Speed=\"0\" Charm=\"1\" Attractive=\"1\" Music=\"1\" Cook=\"1\"", true},
      {"Slot=\"0\" Extra=\"1\" Speed=\"0\" Charm=\"1\" Attractive=\"1\" Music=\"1\" Cook=\"1\"", true},
      {"Slot=\"0\" Extra=\"0\" Speed=\"1\" Charm=\"1\" Attractive=\"1\" Music=\"1\" Cook=\"1\"", true},
      {"Slot=\"0\" Extra=\"0\" Speed=\"0\" Charm=\"1\" Attractive=\"1\" Music=\"1\" Cook=\"0.5\"", true},
  };
  for (const Case& c : cases) {
    auto nannyHere = MakeNanny();
    auto bonus = OnField(BonusXml(c.effect));
    EXPECT_EQ(bonus->HasEffect(), c.has) << c.effect;
    nannyHere->SetState(kNannyArrived);
    EXPECT_TRUE(bonus->Interact(nannyHere.get())) << c.effect;
    EXPECT_EQ(nannyHere->TakeEffects().size(), c.has ? 1u : 0u) << c.effect;
  }
}

TEST_F(BonusTest, LoadFailures) {
  const std::string effect = "Slot=\"0\" Extra=\"0\" Speed=\"0\" Charm=\"1\" Attractive=\"1\" Music=\"1\" Cook=\"1\"";
  const std::string times = "Time=\"1\" LiveTime=\"1\"";
  // Cuts one attribute and its leading blank out of a complete text. For Width, at is 6 and end is
  // 15, the closing quote, so ten characters go. The blank in the search keeps Time from matching
  // inside LiveTime. The attribute must be in the text, as at is not checked.
  auto without = [&](const std::string& attribute) {
    std::string text = "<BONUS Width=\"1\" Height=\"1\" Sprite=\"Gfx/Bonus/Pic.ani\" " + effect + " " + times + "/>";
    const size_t at = text.find(" " + attribute + "=\"");
    const size_t end = text.find('"', text.find('"', at) + 1);
    return text.erase(at, end - at + 1);
  };
  struct Case {
    std::string name;
    std::string text;  // empty: no file
    const char* line;  // null: no line that names the file
  };
  std::vector<Case> cases = {
      {"no file", "", "Can't open XML file with bonus Bonus.xml"},
      {"other root", "<BONUSES/>", "Can't find XML BONUS tag in Bonus.xml"},
      {"no Sprite", without("Sprite"), "Error! The bonus file Bonus.xml has no Sprite"},
      {"Width not a number", "<BONUS Width=\"w\" Height=\"1\" Sprite=\"a.ani\" " + effect + " " + times + "/>", nullptr},
  };
  // Each of these eleven numbers is required: leaving out a single one fails the load, without a
  // line that names the file.
  for (const char* attribute :
       {"Width", "Height", "Slot", "Extra", "Speed", "Charm", "Attractive", "Music", "Cook", "Time", "LiveTime"})
    cases.push_back({std::string("no ") + attribute, without(attribute), nullptr});
  for (const Case& c : cases) {
    std::filesystem::remove("Bonus.xml");
    if (!c.text.empty()) test::WriteFile("Bonus.xml", c.text);
    // The log keeps growing over the cases, so the count taken here marks where this case's lines
    // begin.
    const size_t before = LogLines().size();
    cBonus bonus;
    EXPECT_FALSE(bonus.Load("Bonus.xml", 0, 0)) << c.name;
    const std::vector<std::string> lines = LogLines();
    std::string added;
    for (size_t i = before; i < lines.size(); ++i) added += lines[i] + "\n";
    if (c.line) EXPECT_NE(added.find(c.line), std::string::npos) << c.name << ": " << added;
    else EXPECT_EQ(added.find("Bonus.xml"), std::string::npos) << c.name << ": " << added;
  }
}

TEST_F(BonusTest, AMissingSoundIsWarnedAboutAndTheBonusStillLoads) {
  std::string text = BonusXml();
  text.erase(text.find("SoundGet"), std::string("SoundGet=\"Sfx/Get.wav\" ").size());
  auto bonus = OnField(text);
  const std::vector<std::string> lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Warning! Sound Get from Bonus Not Loaded Bonus.xml"), lines.end());
  EXPECT_TRUE(bonus->Interact(nanny.get()));
  EXPECT_EQ(GetPlays(), 0);
}

// Ten points are the fallback for a Scores value that is absent or not above zero. Each case has a
// fresh nanny, so points do not add up between cases.
TEST_F(BonusTest, ScoresMissingZeroOrNegativeGiveTenPoints) {
  struct Case {
    const char* scores;
    int points;
  } const cases[] = {{"", 10}, {"Scores=\"0\"", 10}, {"Scores=\"-40\"", 10}, {"Scores=\"25\"", 25}};
  for (const Case& c : cases) {
    auto nannyHere = MakeNanny();
    auto bonus = OnField(BonusXml(
        "Slot=\"0\" Extra=\"0\" Speed=\"0\" Charm=\"1\" Attractive=\"1\" Music=\"1\" Cook=\"1\"",
        std::string(c.scores) + " Time=\"1000\" LiveTime=\"1000\""));
    EXPECT_TRUE(bonus->Interact(nannyHere.get())) << c.scores;
    EXPECT_EQ(nannyHere->GetScore(), c.points) << c.scores;
  }
}

// Interact hands over the points, the effect, the floating texts and the sound at once and sets
// kGone, but the picture stays up until IsReturn is next asked.
TEST_F(BonusTest, ThePickUpGivesPointsEffectNameAndSound) {
  auto bonus = OnField(BonusXml("Slot=\"0\" Extra=\"0\" Speed=\"60\" Charm=\"1\" Attractive=\"1\" Music=\"1\" "
                                "Cook=\"1\""));
  nanny->SetState(kNannyArrived);
  EXPECT_TRUE(bonus->IsActive(nanny.get()));
  ASSERT_TRUE(bonus->Interact(nanny.get()));
  EXPECT_EQ(nanny->GetState(), kNannyIdle);
  EXPECT_EQ(nanny->GetScore(), 25);
  EXPECT_EQ(nanny->GetSpeedBonus(), 60);
  const std::vector<cBonusEffect>& effects = nanny->TakeEffects();
  ASSERT_EQ(effects.size(), 1u);
  // The effect names the bonus's own Sprite file as its icon.
  EXPECT_EQ(effects[0].iconFile, "Gfx/Bonus/Pic.ani");
  EXPECT_EQ(effects[0].timeLeft, 15000);
  std::vector<cFloatingText> texts;
  nanny->MoveFloatingTexts(texts);
  ASSERT_EQ(texts.size(), 2u);  // the name, then the points
  EXPECT_EQ(GetPlays(), 1);
  EXPECT_TRUE(bonus->WasPickedUp());
  EXPECT_EQ(bonus->GetState(), cBonus::kGone);
  EXPECT_FALSE(bonus->IsActive(nanny.get()));
  // Still shown until the level takes it back in the next frame.
  EXPECT_TRUE(bonus->IsShown());
  // For a bonus already picked up IsReturn answers true without waiting for the live time, and it
  // does the clean-up: it hides the bonus and stops the stars. GetEmitter then gives the stars,
  // where it gave null after loading.
  EXPECT_TRUE(bonus->IsReturn());
  EXPECT_FALSE(bonus->IsShown());
  EXPECT_EQ(bonus->GetStars()->state, cParticleEmitter::kStopped);
  EXPECT_EQ(bonus->GetEmitter(), bonus->GetStars());
}

// A toy needs a hand, so Interact refuses it while both are full and changes nothing: the bonus
// stays on the field, with no points and no sound. The same bonus can be taken later, once a hand
// is free.
TEST_F(BonusTest, AToyBonusWaitsForAFreeHand) {
  const std::string effect = "Slot=\"0\" Extra=\"0\" Speed=\"0\" Charm=\"1\" Attractive=\"1\" Music=\"1\" Cook=\"1\"";
  auto toy = OnField(BonusXml(effect, "Toy=\"30\" Time=\"1000\" LiveTime=\"9000\""));
  auto plain = OnField(BonusXml(effect, "Time=\"1000\" LiveTime=\"9000\""));
  ASSERT_TRUE(nanny->TakeFood());
  ASSERT_TRUE(nanny->TakeWater());
  ASSERT_EQ(nanny->CountFreeSlots(), 0);
  nanny->SetState(kNannyArrived);
  EXPECT_FALSE(toy->Interact(nanny.get()));
  EXPECT_EQ(toy->GetState(), cBonus::kOnField);
  EXPECT_FALSE(toy->WasPickedUp());
  EXPECT_EQ(nanny->GetScore(), 0);
  EXPECT_EQ(GetPlays(), 0);
  // Without a toy value the bonus goes whatever she carries.
  EXPECT_TRUE(plain->Interact(nanny.get()));
  EXPECT_EQ(nanny->GetScore(), 10);

  ASSERT_TRUE(nanny->GiveWater(true));
  EXPECT_TRUE(toy->Interact(nanny.get()));
  EXPECT_EQ(nanny->GiveBonusToy(false), 30);
}

TEST_F(BonusTest, TheBonusWaitsForItsTimeAndThenForASpot) {
  auto bonus = Load();
  bonus->SetShowTime(1000);
  // Each IsPush call adds one frame's time: 400 and 800 are below the 1000 to wait, 1200 is past
  // it. A second call in the same frame would therefore shorten the wait.
  StepClock(400);
  EXPECT_FALSE(bonus->IsPush());
  EXPECT_FALSE(bonus->IsPush());
  // Every spot taken: the level does not show it, and it asks again every frame.
  for (int frame = 0; frame < 20; ++frame) EXPECT_TRUE(bonus->IsPush());
  bonus->SetPosition(300.0f, 250.0f);
  bonus->Show();
  // Its live time counts from the frame it is shown.
  EXPECT_EQ(bonus->GetTimer(), 0);
  // IsReturn counts in the same way. Seven frames of 1000 ms make 7000; the eighth reaches the
  // LiveTime of 8000 and ends the bonus, so reaching the limit is enough.
  StepClock(1000);
  for (int frame = 0; frame < 7; ++frame) EXPECT_FALSE(bonus->IsReturn());
  EXPECT_TRUE(bonus->IsReturn());
  EXPECT_EQ(bonus->GetState(), cBonus::kGone);
  EXPECT_FALSE(bonus->IsShown());
  EXPECT_FALSE(bonus->WasPickedUp());
  // Once gone it never comes back.
  EXPECT_FALSE(bonus->IsPush());
}

// IsPush belongs to the waiting state and IsReturn to the time after Show. Called out of turn,
// each answers false and logs one line. The count of 1 also shows that the proper IsPush call
// inside OnField logs nothing.
TEST_F(BonusTest, TheGuardsLogAndGoOn) {
  auto bonus = OnField();
  EXPECT_FALSE(bonus->IsPush());
  auto waiting = Load();
  EXPECT_FALSE(waiting->IsReturn());
  const std::vector<std::string> lines = LogLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Wrong function call IsPush - Bonus"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Wrong function call IsReturn - Bonus"), 1);
}

TEST_F(BonusTest, ShownOnASpotTheRectAndTheStarsGoWithIt) {
  auto bonus = OnField();
  const cRect rect = bonus->GetRect();
  EXPECT_EQ((std::vector<float>{rect.left, rect.top, rect.right, rect.bottom}),
            (std::vector<float>{304, 252, 336, 282}));
  EXPECT_EQ(bonus->GetPosition().x, 300.0f);
  EXPECT_EQ(bonus->GetSprite()->GetPosition().y, 250.0f);
  // The key is 600 less the y position, so a bonus lower on the screen gets a smaller one. Before
  // Show it was 0.
  EXPECT_EQ(bonus->GetSprite()->item.orderKey, 350);
  const cParticleEmitter* stars = bonus->GetStars();
  EXPECT_NE(stars->state, cParticleEmitter::kStopped);
  EXPECT_EQ(stars->spawnMode, cParticleEmitter::kInRectangle);
  // The stars spawn over the whole 40x36 picture, measured from its position, not just over the
  // smaller pickable rect.
  EXPECT_EQ((std::vector<float>{stars->position.x, stars->position.y, stars->spawnA, stars->spawnB, stars->spawnC,
                                stars->spawnD}),
            (std::vector<float>{300, 250, 0, 0, 40, 36}));
  EXPECT_EQ(stars->layer, 1u);
  EXPECT_EQ(stars->item.orderKey, 30);
  EXPECT_EQ(stars->item.vertexFormat, &AdditiveFormat);

  StepClock(200);
  bonus->Update();
  ASSERT_EQ(stars->particles.size(), 5u);  // 25 a second
  for (const cParticle* star : stars->particles) {
    EXPECT_GE(star->quad.GetPosition().x, 300.0f);
    EXPECT_LE(star->quad.GetPosition().x, 340.0f);
    EXPECT_EQ(star->velocity.x, 0.0f);
    EXPECT_EQ(star->velocity.y, 0.0f);
  }
  bonus->Draw();
  EXPECT_TRUE(Queued(12, &bonus->GetSprite()->item));
  EXPECT_TRUE(Queued(1, &stars->item));
}

// The rect includes its edges, so both corners hit while one pixel outside misses. code starts at
// 7 to show that Pick writes it on a miss too: 1 for a hit, 0 outside, and 0xFFFF on a bonus
// already picked up.
TEST_F(BonusTest, AClickOnTheBonus) {
  auto bonus = OnField();
  struct Case {
    float x, y;
    uint16_t code;
    bool hit;
  } const cases[] = {{304, 252, 1, true}, {336, 282, 1, true}, {320, 260, 1, true}, {303, 260, 0, false},
                     {320, 283, 0, false}};
  for (const Case& c : cases) {
    uint16_t code = 7;
    EXPECT_EQ(bonus->Pick(c.x, c.y, &code), c.hit ? bonus.get() : nullptr) << c.x << "," << c.y;
    EXPECT_EQ(code, c.code) << c.x << "," << c.y;
  }
  // Picked up, still in the main list for this frame: the click ends there.
  ASSERT_TRUE(bonus->Interact(nanny.get()));
  uint16_t code = 7;
  EXPECT_EQ(bonus->Pick(320, 260, &code), nullptr);
  EXPECT_EQ(code, 0xFFFF);
}

}  // namespace
}  // namespace parenttest

namespace {

// The game's own bonuses, as the build makes them: every BONUSLIST entry loads without a
// warning and each kind has its own picture and its own gift.
TEST(BonusData, EveryListedBonusLoads) {
  test::Sandbox sandbox;
  cServiceOptions options = test::BuiltGameOptions(PELLORY_GAME_DIR, sandbox.work);
  test::ScopedServices services(options);
  ASSERT_TRUE(services.Started());
  TiXmlDocument document;
  ASSERT_TRUE(document.LoadFile("Data/Objects/Bonuses/bonuses.xml"));
  const TiXmlElement* list = document.FirstChildElement("BONUSLIST");
  ASSERT_NE(list, nullptr);
  // Sets drop repeats, so with nine entries a shared id or picture would leave fewer than nine and
  // fail the counts at the end.
  std::set<int> ids;
  std::set<std::string> pictures;
  std::vector<cBonusEffect> effects;
  for (const TiXmlElement* entry = list->FirstChildElement("BONUS"); entry; entry = entry->NextSiblingElement("BONUS")) {
    int id = 0;
    ASSERT_EQ(entry->QueryIntAttribute("Id", &id), TIXML_SUCCESS);
    ids.insert(id);
    cBonus bonus;
    ASSERT_TRUE(bonus.Load(entry->Attribute("File"), 0, 0)) << entry->Attribute("File");
    pictures.insert(bonus.GetSpriteFile());
    EXPECT_EQ(bonus.GetSprite()->GetSize().x, 48.0f) << bonus.GetSpriteFile();
    EXPECT_FALSE(bonus.GetName().empty());
    EXPECT_TRUE(bonus.HasEffect() || bonus.GetToyValue() > 0 || bonus.GetParentsMood() > 0) << bonus.GetName();
    // A bonus without an effect has no kind to compare. The others are checked against each effect
    // met before, so each pair is compared once.
    if (!bonus.HasEffect()) continue;
    for (const cBonusEffect& other : effects) EXPECT_FALSE(other.SameKind(bonus.GetEffect())) << bonus.GetName();
    effects.push_back(bonus.GetEffect());
  }
  EXPECT_EQ(ids.size(), 9u);
  EXPECT_EQ(pictures.size(), 9u);
  for (const std::string& line : test::LogTexts(options.logName))
    EXPECT_EQ(line.find("Warning"), std::string::npos) << line;
}

}  // namespace
