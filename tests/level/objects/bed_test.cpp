// The bed: its file with its nests, the level's calls passed to the nests, and the nanny's
// Charm and Music effects while her aura reaches it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "level/objects/bed_fixture.h"

namespace bedtest {
namespace {

// A bed 320 x 100 at the level's (100, 200), with two nests 110 px apart.
std::string BedXml(const std::string& cells = "<CELL File=\"Nest.xml\" XDim=\"10\" YDim=\"10\" Hint=\"right\"/>"
                                              "<CELL File=\"Nest.xml\" XDim=\"120\" YDim=\"10\" Hint=\"Right\"/>",
                   const std::string& size = "Width=\"320\" Height=\"100\"") {
  // The size and the cells are spliced in as raw text, so a case can leave out Height or give a
  // word for Width. X and Y stay 5 and -5, which puts the corner of a bed loaded at (100, 200) at
  // (105, 195).
  return "<BED X=\"5\" Y=\"-5\" " + size + "><GRAPH Sprite=\"Gfx/Bed.ani\" XDim=\"0\" YDim=\"20\"/>" + cells + "</BED>";
}

class BedLoadTest : public BedTest {
 protected:
  // The pictures and Bed.xml are written before Load, which reads them, and the nests are adopted
  // while the bed still lists them. A failed Load is a non-fatal EXPECT, so the caller gets the
  // bed back even then.
  std::unique_ptr<cBed> MakeBed(const std::string& xml = BedXml()) {
    Start();
    nannytest::WriteAni("Gfx/Bed.ani", 320, 100);
    nannytest::WriteAni("Gfx/Charm.ani", 16, 16);
    test::WriteFile("Bed.xml", xml);
    auto bed = std::make_unique<cBed>();
    EXPECT_TRUE(bed->Load("Bed.xml", 100, 200));
    for (cBedCell* nest : bed->GetNests()) Adopt(*nest);
    return bed;
  }
  // A factor of 1 is neutral. An effect with some other factor is recorded even when its icon
  // string is empty; its record then holds a null icon.
  static cBonusEffect Effect(float charm, float music, const std::string& icon = "") {
    cBonusEffect effect;
    effect.charm = charm;
    effect.music = music;
    effect.iconFile = icon;
    return effect;
  }
};

TEST_F(BedLoadTest, NestsSitAtTheLevelOffsetAndTheBedHandsThemOut) {
  auto bed = MakeBed();
  EXPECT_EQ(bed->GetRect().left, 105.0f);
  EXPECT_EQ(bed->GetRect().top, 195.0f);
  EXPECT_EQ(bed->GetRect().right, 425.0f);
  ASSERT_EQ(bed->GetGraphics().size(), 1u);
  // The picture's YDim of 20 is added to the level's 200, not to the bed's own top of 195, which
  // would give 215. The draw key falls as y grows, here to 380.
  EXPECT_EQ(bed->GetGraphics()[0].sprite->GetPosition().y, 220.0f);
  EXPECT_EQ(bed->GetGraphics()[0].sprite->item.orderKey, 600 - 220);
  ASSERT_EQ(bed->GetNests().size(), 2u);
  // Not offset by the bed's own X and Y.
  EXPECT_EQ(bed->GetNests()[1]->GetRect().left, 220.0f);
  EXPECT_EQ(bed->GetNests()[1]->GetRect().top, 210.0f);
  EXPECT_TRUE(bed->GetNests()[0]->IsBubbleRight());
  EXPECT_FALSE(bed->GetNests()[1]->IsBubbleRight());  // exactly "right" only
  // The bed hands out its nests in file order and leaves itself out of the list.
  std::vector<cCell*> objects;
  bed->CollectObjects(objects);
  EXPECT_EQ(objects, (std::vector<cCell*>{bed->GetNests()[0], bed->GetNests()[1]}));
  // The bed is no target of its own: it has no waypoint and is not active, and both calls below
  // take a null nanny. The nests do the real work.
  EXPECT_EQ(bed->GetWaypoint(), nullptr);
  EXPECT_FALSE(bed->IsActive(nullptr));
  EXPECT_TRUE(bed->Interact(nullptr));

  // The nests are 100 x 80, so they span x 110 to 210 and 220 to 320, and y 210 to 290. The point
  // (320, 290) is the second nest's far corner and still counts, 215 falls in the gap, and (420,
  // 200) is on the bed but on no nest.
  struct {
    float x, y;
    uint16_t code;
    int nest;  // -1: none
  } const picks[] = {{150.0f, 250.0f, 1, 0}, {320.0f, 290.0f, 1, 1}, {215.0f, 250.0f, 0, -1}, {420.0f, 200.0f, 0, -1}};
  for (const auto& p : picks) {
    // Starts at a value no pick returns, so a miss has to write 0 rather than leave the code
    // alone.
    uint16_t code = 7;
    cCell* picked = bed->Pick(p.x, p.y, &code);
    EXPECT_EQ(code, p.code) << p.x;
    EXPECT_EQ(picked, p.nest < 0 ? nullptr : bed->GetNests()[static_cast<size_t>(p.nest)]) << p.x;
  }
}

TEST_F(BedLoadTest, BadBedFilesFailAsTheyShould) {
  // A missing or malformed number fails Load without a word in the log, while a missing file,
  // root, File or Sprite, or a failing nest, adds a line. In the failing nest's row both nests are
  // counted, the good one and the failed one.
  struct {
    const char* name;
    std::string text;  // empty: no file
    const char* line;  // null: no new line
    size_t nests;
  } const cases[] = {
      {"no file", "", "Can't open XML file with bed Bed.xml", 0},
      {"wrong root", "<CELL/>", "Can't find XML BED tag in Bed.xml", 0},
      {"no Height", BedXml("", "Width=\"320\""), nullptr, 0},
      {"Width not a number", BedXml("", "Width=\"wide\" Height=\"100\""), nullptr, 0},
      {"CELL without YDim", BedXml("<CELL File=\"Nest.xml\" XDim=\"1\"/>"), nullptr, 0},
      {"CELL without File", BedXml("<CELL XDim=\"1\" YDim=\"1\"/>"), "Error! The bed file Bed.xml has a CELL without File", 0},
      {"a nest that fails", BedXml("<CELL File=\"Nest.xml\" XDim=\"1\" YDim=\"1\"/><CELL File=\"Gone.xml\" XDim=\"1\" YDim=\"1\"/>"),
       "Can't load cell from Bed.xml file", 2},
      {"GRAPH without Sprite", "<BED Width=\"1\" Height=\"1\"><GRAPH XDim=\"0\" YDim=\"0\"/></BED>",
       "Error! The bed file Bed.xml has a GRAPH without Sprite", 0},
      {"GRAPH without XDim", "<BED Width=\"1\" Height=\"1\"><GRAPH Sprite=\"Gfx/Bed.ani\" YDim=\"0\"/></BED>", nullptr, 0},
  };
  Start();
  nannytest::WriteAni("Gfx/Bed.ani", 320, 100);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing a file that is not there is no error, so this also works for the first case, before
    // Bed.xml was ever written.
    if (c.text.empty()) std::filesystem::remove("Bed.xml");
    else test::WriteFile("Bed.xml", c.text);
    const size_t before = LogLines().size();
    cBed bed;
    EXPECT_FALSE(bed.Load("Bed.xml", 0, 0));
    EXPECT_EQ(bed.GetNests().size(), c.nests);  // a failed nest is the bed's to release
    for (cBedCell* nest : bed.GetNests()) Adopt(*nest);
    const std::vector<std::string> lines = LogLines();
    // A named line may stand anywhere in the log, but a silent case must leave the number of lines
    // as it was.
    if (c.line) EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.line;
    else EXPECT_EQ(lines.size(), before);
  }
}

TEST_F(BedLoadTest, TheLevelsCallsReachEveryNest) {
  auto bed = MakeBed();
  auto nanny = MakeNanny();
  auto family = MakeFamily();
  cBedCell* left = bed->GetNests()[0];
  cBedCell* right = bed->GetNests()[1];
  // The first nest is taken, so the bird goes to the one under the point or to none.
  ASSERT_TRUE(bed->DropChild(family->GetChild(0), 150.0f, 250.0f, nanny.get(), 1));
  EXPECT_FALSE(bed->DropChild(family->GetChild(1), 150.0f, 250.0f, nanny.get(), 1));
  ASSERT_TRUE(bed->DropChild(family->GetChild(1), 300.0f, 250.0f, nanny.get(), 1));
  EXPECT_EQ(left->GetChild(), family->GetChild(0));
  EXPECT_EQ(right->GetChild(), family->GetChild(1));
  // Hover asks every nest: the one the pointer left loses its highlight at once.
  EXPECT_TRUE(bed->Hover(150.0f, 250.0f, nanny.get()));
  EXPECT_TRUE(family->GetChild(0)->IsHighlighted());
  // The drop left both birds highlighted, so a bed that stopped at the first nest under the
  // pointer would leave this one lit.
  EXPECT_FALSE(family->GetChild(1)->IsHighlighted());
  EXPECT_FALSE(bed->Hover(10.0f, 10.0f, nanny.get()));
  EXPECT_FALSE(family->GetChild(0)->IsHighlighted());

  EXPECT_TRUE(bed->SetActiveFor(8));
  Wish(family->GetChild(1), kWishDrink);
  ASSERT_TRUE(nanny->TakeWater());
  bed->OnNannyChanged(nanny.get());
  // Only the right nest's bird wants the water, so the two hints differ although both nests got
  // the call.
  EXPECT_FALSE(left->IsHintShown());
  EXPECT_TRUE(right->IsHintShown());
  ASSERT_TRUE(right->Interact(nanny.get()));
  // Kind 2 has no use for the water event and leaves it in place. Kind 1 then finds it in the
  // second nest, and that read clears it, so the next one gives 0.
  EXPECT_EQ(bed->TakeEvent(2), 0);
  EXPECT_EQ(bed->TakeEvent(1), 307);
  EXPECT_EQ(bed->TakeEvent(1), 0);

  bed->SetColor(0xFF808080u);
  EXPECT_EQ(bed->GetGraphics()[0].sprite->vertices[0].color, 0xFF808080u);
  EXPECT_EQ(left->GetGraphics()[0].sprite->vertices[0].color, 0xFF808080u);
  // Alpha is ignored until the bed is made fadeable. Then 0.5 * 255 = 127.5 is cut to 127. Unlike
  // the colour, it is not passed on to the nests, which keep 255.
  bed->SetAlpha(0.5f);
  EXPECT_EQ(bed->GetGraphics()[0].sprite->vertices[0].color, 0xFF808080u);  // not fadeable
  bed->SetFadeable(true);
  bed->SetAlpha(0.5f);
  EXPECT_EQ(bed->GetGraphics()[0].sprite->vertices[0].color >> 24, 127u);
  EXPECT_EQ(left->GetGraphics()[0].sprite->vertices[0].color >> 24, 0xFFu);
}

TEST_F(BedLoadTest, EffectsInTheAurasReachGiveIconsAndFactorsToEveryNest) {
  auto bed = MakeBed();
  // The second effect is neutral in both factors and leaves no record despite its icon, so four
  // effects give three records. The factors multiply: charm 2 * 1 * 1 * 1.5 = 3, music 1 * 1 * 1.5
  // * 2 = 3.
  const std::vector<cBonusEffect> effects = {Effect(2.0f, 1.0f, "Gfx/Charm.ani"), Effect(1.0f, 1.0f, "Gfx/Charm.ani"),
                                             Effect(1.0f, 1.5f), Effect(1.5f, 2.0f, "Gfx/Charm.ani")};
  // Out of reach: the records are kept, the factors stay neutral.
  bed->SetNannyEffects(effects, 700.0f, 500.0f, 50);
  ASSERT_EQ(bed->GetEffectIcons().size(), 3u);
  EXPECT_FALSE(bed->AreEffectsInReach());
  for (cBedCell* nest : bed->GetNests()) EXPECT_EQ(nest->GetCharmFactor(), 1.0f);
  const cSprite* first = bed->GetEffectIcons()[0].icon;
  const cSprite* second = bed->GetEffectIcons()[2].icon;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(bed->GetEffectIcons()[1].icon, nullptr);
  ASSERT_NE(second, nullptr);
  // Icons stack down from the bed's top right corner. The record without a picture takes no room,
  // so the second icon is one 16 px step down, at 195 + 16 = 211.
  EXPECT_EQ(first->GetPosition().x, 425.0f);
  EXPECT_EQ(first->GetPosition().y, 195.0f);
  EXPECT_EQ(second->GetPosition().y, 211.0f);
  EXPECT_EQ(first->layerId, 12u);
  EXPECT_EQ(first->item.orderKey, 600 - 200);
  bed->Draw();
  EXPECT_TRUE(g_Render->FindLayer(12)->items.size() == 1u);  // the bed's picture alone
  g_Render->FindLayer(12)->Clear();

  // The aura touches the corner.
  bed->OnNannyMoved(440.0f, 180.0f, 25);
  // From (440, 180) the corner (425, 195) is 15 px away on both axes, about 21 in all, within the
  // radius of 25. The later move to (460, 160) makes it about 49. The kept records are enough; the
  // effects are not passed again.
  EXPECT_TRUE(bed->AreEffectsInReach());
  for (cBedCell* nest : bed->GetNests()) {
    EXPECT_FLOAT_EQ(nest->GetCharmFactor(), 3.0f);
    EXPECT_FLOAT_EQ(nest->GetMusicFactor(), 3.0f);
  }
  bed->Draw();
  EXPECT_EQ(g_Render->FindLayer(12)->items.size(), 3u);
  g_Render->FindLayer(12)->Clear();
  bed->OnNannyMoved(460.0f, 160.0f, 25);
  EXPECT_FALSE(bed->AreEffectsInReach());
  EXPECT_EQ(bed->GetNests()[0]->GetMusicFactor(), 1.0f);
}

TEST_F(BedLoadTest, BrokenFactorsCountAsNone) {
  auto bed = MakeBed();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Zero, negative, NaN and infinite factors each count as 1 in the product, so one bad effect
  // cannot wipe out or spoil the good one. Their records are still kept.
  bed->SetNannyEffects({Effect(0.0f, -1.0f), Effect(nan, inf), Effect(2.0f, 1.5f)}, 200.0f, 250.0f, 10);
  EXPECT_EQ(bed->GetEffectIcons().size(), 3u);
  EXPECT_FLOAT_EQ(bed->GetNests()[0]->GetCharmFactor(), 2.0f);
  EXPECT_FLOAT_EQ(bed->GetNests()[0]->GetMusicFactor(), 1.5f);
  // A bird in the nest sleeps and decays with the same factors.
  auto nanny = MakeNanny();
  auto family = MakeFamily();
  ASSERT_TRUE(bed->DropChild(family->GetChild(0), 150.0f, 250.0f, nanny.get(), 1));
  family->GetChild(0)->SetState(kChildSleeping);
  StepClock(1000);
  // Six updates would give 9 s of sleep, and the seventh brings it to 10.5 s, past the 10 s
  // needed.
  for (int i = 0; i < 7; ++i) bed->Update();  // 10 s of sleep in 7 s at factor 1.5
  EXPECT_EQ(family->GetChild(0)->GetState(), kChildIdle);
}

}  // namespace
}  // namespace bedtest

namespace bedtest {
namespace {

TEST_F(BedLoadTest, TheGamesBedLoadsWithEveryPictureAndSound) {
  Start();
  // The game's own folders are linked under the relative paths its files use. A link does not
  // create its parent folders, so Data/Objects has to exist by now.
  for (const char* dir : {"Data/Objects/Bed", "Data/Gfx", "Data/Sfx"})
    std::filesystem::create_directory_symlink(std::string(PELLORY_GAME_DIR) + "/" + dir, dir);
  const size_t before = LogLines().size();
  cBed bed;
  ASSERT_TRUE(bed.Load("Data/Objects/Bed/Bed.xml", 250, 320));
  for (cBedCell* nest : bed.GetNests()) Adopt(*nest);
  EXPECT_EQ(LogLines().size(), before);  // no missing picture or sound
  ASSERT_GE(bed.GetNests().size(), 3u);
  int kinds[3] = {0, 0, 0};
  for (cBedCell* nest : bed.GetNests()) {
    // Kinds run from -1 (none) over 0 (girls) to 1 (boys), so adding one turns them into indexes 0
    // to 2.
    ++kinds[nest->GetKind() + 1];
    // The streak is shown as the frame number and the tests expect it to reach 3, which needs
    // frames 0 to 3.
    for (const cBedCell::cNestGraphic& graphic : nest->GetGraphics())
      EXPECT_GE(graphic.sprite->animator.frameCount, 4);
    EXPECT_NE(nest->GetHint()->GetAnimation(), nullptr);
  }
  EXPECT_EQ(kinds[0], 1);  // one nest that takes its first bird's kind
  EXPECT_GE(kinds[2], 1);  // a boys' nest
  EXPECT_GE(kinds[1], 1);
}

}  // namespace
}  // namespace bedtest
