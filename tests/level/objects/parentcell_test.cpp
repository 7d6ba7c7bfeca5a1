// The give and take points: seating, picking, handing birds back, highlights, hint and aura.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/parent_fixture.h"
#include "level/objects/parentcell.h"
#include "support/level_host.h"

namespace parenttest {
namespace {

// Compares whole lines, so an expected text has to match the logged one letter for letter.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A 100 x 120 cell at (300, 200), seated as the level seats one.
class ParentCellTest : public ParentTest {
 protected:
  // Starts the audio services once, however many cells a test makes. The rect is set by hand after
  // Load, and the kind after that. The checks are EXPECT because ASSERT can't stand in a function
  // that returns a value.
  std::unique_ptr<cParentCell> MakeCell(int32_t kind) {
    if (!services_) StartAudioServices();
    auto cell = std::make_unique<cParentCell>();
    EXPECT_TRUE(cell->Load("Data/Objects/Parentcell.xml", 300, 200));
    cell->SetRect(300.0f, 200.0f, 400.0f, 320.0f);
    cell->SetKind(kind);
    return cell;
  }
  // Follows the order of a visit: the cell is reserved for its own kind, then gets the parent, who
  // is placed and sent towards the point in the state that fits the kind. Updating the cell also
  // moves its parent, which is what ends the loop. The cap of 2000 updates keeps a parent who
  // never arrives from hanging the test, so a test that depends on the arrival has to check
  // IsAtPoint itself.
  static void Seat(cParentCell& cell, cParent& parent) {
    ASSERT_TRUE(cell.TryReserve(cell.GetKind()));
    cell.SetParent(&parent);
    parent.SetPosition(300.0f, 200.0f);
    parent.SetState(cell.GetKind() == kTakePoint ? kParentAtTake : kParentAtGive);
    StepClock(16);
    for (int i = 0; i < 2000 && !parent.IsAtPoint(); ++i) cell.Update();
  }
  // The bird goes from the parent into the nursery and into her hands.
  static void Carry(cNanny& nanny, cChild* child) {
    child->SetState(kChildCarried);
    ASSERT_TRUE(nanny.PutChild(child));
  }
  static cBonusEffect Attractive(float factor, const std::string& icon) {
    cBonusEffect effect;
    effect.attractive = factor;
    effect.iconFile = icon;
    return effect;
  }
};

TEST_F(ParentCellTest, LoadPlacesTheHintAndReadsTheTips) {
  // Written before the cell is made, so the tips are in place whenever it reads them. TOPARENT2
  // has a Value and PARENTWAIT has none, which gives one replaced text and one built-in text
  // below.
  test::WriteFile("Data/Tips.xml", "<TIPS><TOPARENT2 Value=\"Wrong bird\"/><PARENTWAIT/></TIPS>");
  test::RecordingHost host;
  auto cell = MakeCell(kTakePoint);
  ASSERT_NE(cell->GetHint(), nullptr);
  // The hint stands 30 to the right of the cell's corner at (300, 200) and 20 above it; its order
  // key is 600 - 180 = 420.
  EXPECT_EQ(cell->GetHint()->GetPosition().x, 330.0f);
  EXPECT_EQ(cell->GetHint()->GetPosition().y, 180.0f);
  EXPECT_EQ(cell->GetHint()->GetOrigin().x, 12.0f);
  EXPECT_EQ(cell->GetHint()->layerId, 4u);
  EXPECT_EQ(cell->GetHint()->item.orderKey, 420);
  auto nanny = MakeNanny();
  auto parent = MakeParent();
  auto other = MakeParent();
  Seat(*cell, *parent);
  // With empty hands she gets the waiting tip; the next call, with another parent's bird, gets the
  // tip for a wrong bird. The checks on host.tips rely on this order.
  EXPECT_FALSE(cell->Interact(nanny.get()));
  Carry(*nanny, other->GetChild(0));
  EXPECT_FALSE(cell->Interact(nanny.get()));
  ASSERT_EQ(host.tips.size(), 2u);
  // A key without Value keeps the built-in text.
  EXPECT_EQ(host.tips[0].first, "The parent is waiting for his baby bird.");
  EXPECT_EQ(host.tips[1].first, "Wrong bird");
  EXPECT_FLOAT_EQ(host.tips[1].second, 5.0f);
}

// XHint and YHint are required and must be numbers, while a missing SpriteHint costs just the
// hint: the cell loads and logs a warning. Where no line is expected, the log must not grow at
// all.
TEST_F(ParentCellTest, BadFilesFailAsTheyShould) {
  struct {
    const char* text;  // null: no file
    bool loads;
    const char* line;  // null: none expected
    bool hint;
  } const cases[] = {
      {nullptr, false, "Can't open XML file with parentcell Data/Objects/Parentcell.xml", false},
      {"<PARENT/>", false, "Can't find XML PARENTCELL tag in Data/Objects/Parentcell.xml", false},
      {"<PARENTCELL YHint=\"1\" SpriteHint=\"Gfx/Hint.ani\"/>", false, nullptr, false},
      {"<PARENTCELL XHint=\"1\" YHint=\"up\" SpriteHint=\"Gfx/Hint.ani\"/>", false, nullptr, false},
      {"<PARENTCELL XHint=\"1\" YHint=\"2\"/>", true,
       "Warning! The parentcell file Data/Objects/Parentcell.xml has no SpriteHint: the cell shows no hint", false},
      {"<PARENTCELL XHint=\"1\" YHint=\"2\" SpriteHint=\"Gfx/Hint.ani\"/>", true, nullptr, true},
  };
  // Called directly, because this test makes its cells without MakeCell.
  StartAudioServices();
  for (const auto& c : cases) {
    if (c.text) test::WriteFile("Data/Objects/Parentcell.xml", c.text);
    else std::filesystem::remove("Data/Objects/Parentcell.xml");
    const size_t before = LogLines().size();
    cParentCell cell;
    EXPECT_EQ(cell.Load("Data/Objects/Parentcell.xml", 0, 0), c.loads) << (c.text ? c.text : "no file");
    EXPECT_EQ(cell.GetHint() != nullptr, c.hint) << (c.text ? c.text : "no file");
    const std::vector<std::string> lines = LogLines();
    // HasLine searches the whole log, which is enough because the three expected lines differ from
    // one another.
    if (c.line) EXPECT_TRUE(HasLine(lines, c.line)) << c.line;
    else EXPECT_EQ(lines.size(), before) << c.text;
  }
}

// The code tells the cases apart: 1 for an occupied take point, 0xFFFF for a free one, 0 outside
// the rect and at a give point. The rect's edges count as inside, so (300, 200) and (400, 320) are
// picked and 401 is not.
TEST_F(ParentCellTest, OnlyAnOccupiedTakePointIsPicked) {
  struct {
    int32_t kind;
    bool seated;
    float x, y;
    uint16_t code;
    bool picked;
  } const cases[] = {
      {kTakePoint, false, 350.0f, 250.0f, 0xFFFF, false}, {kTakePoint, true, 350.0f, 250.0f, 1, true},
      {kTakePoint, true, 300.0f, 200.0f, 1, true},        {kTakePoint, true, 400.0f, 320.0f, 1, true},
      {kTakePoint, true, 401.0f, 250.0f, 0, false},       {kTakePoint, false, 299.0f, 250.0f, 0, false},
      {kGivePoint, true, 350.0f, 250.0f, 0, false},       {kGivePoint, false, 350.0f, 250.0f, 0, false},
  };
  auto parent = MakeParent();
  for (const auto& c : cases) {
    auto cell = MakeCell(c.kind);
    // Seating alone decides these answers, so the cell is not reserved first.
    if (c.seated) cell->SetParent(parent.get());
    // 77 is none of the expected codes, so a Pick that left the code untouched would fail in every
    // case.
    uint16_t code = 77;
    cCell* picked = cell->Pick(c.x, c.y, &code);
    EXPECT_EQ(code, c.code) << c.kind << " " << c.x << "," << c.y;
    EXPECT_EQ(picked == cell.get(), c.picked) << c.kind << " " << c.x << "," << c.y;
    EXPECT_EQ(cell->IsActive(nullptr), c.seated);
  }
}

// A reservation needs the right kind and a cell that isn't taken yet, and it lasts until the
// seated parent is removed.
TEST_F(ParentCellTest, TheFirstFreeCellOfTheKindIsReservedOnce) {
  auto cell = MakeCell(kTakePoint);
  auto parent = MakeParent();
  auto other = MakeParent();
  EXPECT_FALSE(cell->TryReserve(kGivePoint));
  EXPECT_TRUE(cell->TryReserve(kTakePoint));
  EXPECT_FALSE(cell->TryReserve(kTakePoint));
  EXPECT_EQ(cell->TakeEvent(3), 101);
  cell->SetParent(parent.get());
  // A second parent is logged as a warning but still replaces the first, so from here RemoveParent
  // refuses the first one and accepts the other.
  cell->SetParent(other.get());
  EXPECT_TRUE(HasLine(LogLines(), "Warning! Wrong parent inclusion in parent cell"));
  EXPECT_EQ(cell->GetParent(), other.get());
  EXPECT_FALSE(cell->RemoveParent(parent.get()));
  EXPECT_TRUE(cell->RemoveParent(other.get()));
  EXPECT_FALSE(cell->IsReserved());
  EXPECT_EQ(cell->GetParent(), nullptr);
  // Reserved again but without a parent, the cell logs a warning on Update instead of using the
  // null pointer.
  EXPECT_TRUE(cell->TryReserve(kTakePoint));
  cell->Update();
  EXPECT_TRUE(HasLine(LogLines(), "Warning! Parent pointer is NULL during parentcell update."));
}

// Hands back both birds in turn. The first pays the nanny and leaves the parent waiting at the
// point; the second also brings the parent's payment and the leaving sound, and turns him away
// from the right.
TEST_F(ParentCellTest, HandingBackTheLastBirdPaysBothAndSendsTheParentAway) {
  test::RecordingHost host;
  auto cell = MakeCell(kTakePoint);
  auto nanny = MakeNanny();
  auto parent = MakeParent();
  // Both birds have to be out in the nursery, or there would be nothing left to wait for after the
  // first.
  for (int i = 0; i < 2; ++i) parent->GetChild(i)->SetState(kChildIdle);
  Seat(*cell, *parent);
  ASSERT_TRUE(parent->IsAtPoint());

  Carry(*nanny, parent->GetChild(0));
  // The test reports each change of her hands itself, and the hint is checked after that call.
  // With the parent's own bird it comes on; with empty hands it goes off.
  cell->OnNannyChanged(nanny.get());
  EXPECT_TRUE(cell->IsHintShown());
  EXPECT_TRUE(cell->Interact(nanny.get()));
  EXPECT_EQ(nanny->TakeChild(false), nullptr);
  cell->OnNannyChanged(nanny.get());
  EXPECT_FALSE(cell->IsHintShown());
  EXPECT_EQ(parent->GetChild(0)->GetState(), kChildWithParent);
  // Kept so that the second payment can be measured alone, as the difference from this score.
  const int32_t afterFirst = nanny->GetScore();
  EXPECT_GT(afterFirst, 0);
  EXPECT_EQ(parent->GetState(), kParentAtTake);
  EXPECT_TRUE(parent->IsAtPoint());
  EXPECT_EQ(Plays("SoundGetChild"), 1);
  EXPECT_EQ(cell->TakeEvent(2), 23);

  Carry(*nanny, parent->GetChild(1));
  EXPECT_TRUE(cell->Interact(nanny.get()));
  // The child's 20 and the parent's 20 at least.
  EXPECT_GE(nanny->GetScore() - afterFirst, 40);
  EXPECT_FALSE(parent->IsFacingRight());
  EXPECT_EQ(Plays("SoundNormalOut"), 1);
  EXPECT_TRUE(host.tips.empty());
}

TEST_F(ParentCellTest, AnotherParentsBirdIsRefusedAndStaysInHerHands) {
  test::RecordingHost host;
  auto cell = MakeCell(kTakePoint);
  auto nanny = MakeNanny();
  auto parent = MakeParent();
  auto other = MakeParent();
  Seat(*cell, *parent);
  Carry(*nanny, other->GetChild(0));
  cell->OnNannyChanged(nanny.get());
  EXPECT_FALSE(cell->IsHintShown());
  EXPECT_FALSE(cell->Interact(nanny.get()));
  // Getting the bird back from her proves that the refusal did not take it.
  EXPECT_EQ(nanny->TakeChild(false), other->GetChild(0));
  ASSERT_EQ(host.tips.size(), 1u);
  // The same refusal as in the test of the tips, where the TOPARENT2 value of the file replaces
  // this text.
  EXPECT_EQ(host.tips[0].first, "Take the baby bird to his parent.");
  // The refusal is silent with tips off.
  host.tipsOn = false;
  EXPECT_FALSE(cell->Interact(nanny.get()));
  EXPECT_EQ(host.tips.size(), 1u);
}

// The bird belongs to the seated parent here, so a matching bird is not enough: a give point
// neither shows the hint nor takes the bird back.
TEST_F(ParentCellTest, AWalkingTakeParentRefusesAndAGivePointNeverHints) {
  auto give = MakeCell(kGivePoint);
  auto nanny = MakeNanny();
  auto parent = MakeParent();
  Seat(*give, *parent);
  Carry(*nanny, parent->GetChild(0));
  give->OnNannyChanged(nanny.get());
  EXPECT_FALSE(give->IsHintShown());
  // Parent state 2: nothing to hand back here.
  EXPECT_FALSE(give->Interact(nanny.get()));
  EXPECT_EQ(nanny->TakeChild(false), parent->GetChild(0));
}

// Three of the six factors count: 1.5 * 2.0 * 1.25 = 3.75. The factors 1.0, 0.0 and NaN are
// dropped together with their icons.
TEST_F(ParentCellTest, TheAuraMultipliesAttractiveFactorsInsideAndIconsStack) {
  auto cell = MakeCell(kTakePoint);
  auto parent = MakeParent();
  Seat(*cell, *parent);
  const std::vector<cBonusEffect> effects = {
      Attractive(1.5f, "Gfx/Bonus.ani"), Attractive(1.0f, "Gfx/Bonus.ani"), Attractive(2.0f, ""),
      Attractive(0.0f, "Gfx/Bonus.ani"), Attractive(std::numeric_limits<float>::quiet_NaN(), "Gfx/Bonus.ani"),
      Attractive(1.25f, "Gfx/Bonus.ani")};
  // The position passed along lies inside the rect, so the aura is on at once, without a call to
  // OnNannyMoved.
  cell->SetNannyEffects(effects, 350.0f, 250.0f, 0);
  // 1.0 and the nonsense factors make no entry; the one without an icon leaves no gap.
  ASSERT_EQ(cell->GetEffectIconCount(), 3u);
  // The 2.0 effect has no icon, but keeps its entry as a null, so indexes follow the effects that
  // were kept. The second visible icon is therefore entry 2, one step of 16 below the first.
  EXPECT_EQ(cell->GetEffectIcon(1), nullptr);
  EXPECT_EQ(cell->GetEffectIcon(0)->GetPosition().x, 400.0f);
  EXPECT_EQ(cell->GetEffectIcon(0)->GetPosition().y, 200.0f);
  EXPECT_EQ(cell->GetEffectIcon(2)->GetPosition().y, 216.0f);
  EXPECT_EQ(cell->GetEffectIcon(2)->layerId, 12u);
  EXPECT_TRUE(cell->IsAuraOn());
  EXPECT_FLOAT_EQ(parent->GetAuraFactor(), 3.75f);

  // The radius widens the reach of the rect: x 250 is 50 left of the edge at 300, so it is out
  // with radius 0 and just in with radius 50. Out of reach the factor falls back to 1.
  struct {
    float x, y;
    uint16_t radius;
    bool on;
  } const cases[] = {{300.0f, 320.0f, 0, true}, {250.0f, 250.0f, 0, false}, {250.0f, 250.0f, 50, true},
                     {401.0f, 250.0f, 0, false}};
  for (const auto& c : cases) {
    cell->OnNannyMoved(c.x, c.y, c.radius);
    EXPECT_EQ(cell->IsAuraOn(), c.on) << c.x << "," << c.y << " r" << c.radius;
    EXPECT_FLOAT_EQ(parent->GetAuraFactor(), c.on ? 3.75f : 1.0f);
  }
  // The new list replaces the old one, giving 1.5 * 2.0 = 3.0 rather than a product with 3.75. The
  // last case above had left the aura off, and the position given here turns it on again.
  cell->SetNannyEffects({Attractive(1.5f, ""), Attractive(2.0f, "")}, 350.0f, 250.0f, 0);
  EXPECT_FLOAT_EQ(parent->GetAuraFactor(), 3.0f);
  // Removing the parent also clears the icons. A later move of the nanny finds no parent to give
  // the factor to and is logged.
  EXPECT_TRUE(cell->RemoveParent(parent.get()));
  EXPECT_EQ(cell->GetEffectIconCount(), 0u);
  cell->OnNannyMoved(350.0f, 250.0f, 0);
  EXPECT_TRUE(HasLine(LogLines(), "Warning! Parent cell withiut Parent. Can't Place Aura bonus"));
}

TEST_F(ParentCellTest, HoverHighlightsTheTakeParentAndItsBirdsInTheNursery) {
  auto cell = MakeCell(kTakePoint);
  auto parent = MakeParent();
  // One bird is set idle and the other is left as made, so the checks show that the highlight
  // picks out birds by their state.
  parent->GetChild(0)->SetState(kChildIdle);
  Seat(*cell, *parent);
  // The lower right corner still counts as inside; one step further right, the highlights of
  // parent and bird go off together.
  EXPECT_TRUE(cell->Hover(400.0f, 320.0f, nullptr));
  EXPECT_TRUE(parent->IsHighlighted());
  EXPECT_TRUE(parent->GetChild(0)->IsHighlighted());
  EXPECT_FALSE(parent->GetChild(1)->IsHighlighted());
  EXPECT_FALSE(cell->Hover(401.0f, 320.0f, nullptr));
  EXPECT_FALSE(parent->IsHighlighted());
  EXPECT_FALSE(parent->GetChild(0)->IsHighlighted());
}

TEST_F(ParentCellTest, HoverOnAGivePointHighlightsTheBirdUnderTheMouse) {
  auto cell = MakeCell(kGivePoint);
  auto parent = MakeParent();
  Seat(*cell, *parent);
  // Birds of 40 centred at 380 and 420 on the row y 260: the second stands outside the rect.
  EXPECT_TRUE(cell->Hover(370.0f, 260.0f, nullptr));
  EXPECT_TRUE(parent->GetChild(0)->IsHighlighted());
  EXPECT_EQ(cell->ChildAt(370.0f, 260.0f), parent->GetChild(0));
  // Inside the cell's rect but over no bird: here Hover gives false and clears the highlight,
  // unlike at a take point.
  EXPECT_FALSE(cell->Hover(330.0f, 210.0f, nullptr));
  EXPECT_FALSE(parent->GetChild(0)->IsHighlighted());
  // Lights the bird again, so that leaving the rect has a highlight to clear.
  cell->Hover(370.0f, 260.0f, nullptr);
  EXPECT_FALSE(cell->Hover(500.0f, 260.0f, nullptr));
  EXPECT_FALSE(parent->GetChild(0)->IsHighlighted());
  // The point is the same as before, so the null comes from the state: a parent who is gone offers
  // no birds.
  parent->SetState(kParentGone);
  EXPECT_EQ(cell->ChildAt(370.0f, 260.0f), nullptr);
}

TEST_F(ParentCellTest, ActiveForAndTutorialEvents) {
  struct {
    int32_t kind;
    uint16_t action;
    bool active;
  } const actions[] = {{kTakePoint, 14, true}, {kTakePoint, 0xFFFF, true}, {kTakePoint, 3, false},
                       {kGivePoint, 3, true},  {kGivePoint, 0xFFFF, true}};
  // A take point answers to 14 and a give point to 3, while 0xFFFF fits both. Each case gets a
  // fresh cell, so no earlier action carries over.
  for (const auto& a : actions) {
    auto cell = MakeCell(a.kind);
    EXPECT_EQ(cell->SetActiveFor(a.action), a.active) << a.kind << " " << a.action;
  }
  auto give = MakeCell(kGivePoint);
  give->SetActiveFor(14);
  give->SetActiveFor(0);
  auto parent = MakeParent();
  ASSERT_TRUE(give->TryReserve(kGivePoint));
  give->SetParent(parent.get());
  parent->SetPosition(300.0f, 200.0f);
  parent->SetState(kParentAtGive);
  // Kind 1 waits for the parent to stand; other kinds keep the code.
  EXPECT_EQ(give->TakeEvent(1), 0);
  EXPECT_EQ(give->TakeEvent(9), 0);
  EXPECT_EQ(give->TakeEvent(2), 0);
  EXPECT_EQ(give->TakeEvent(3), 0);
  // Starts the visit over: the cell is freed, reserved and given the parent again, and this time
  // the updates run until he stands at the point.
  ASSERT_TRUE(give->RemoveParent(parent.get()));
  ASSERT_TRUE(give->TryReserve(kGivePoint));
  give->SetParent(parent.get());
  StepClock(16);
  for (int i = 0; i < 2000 && !parent->IsAtPoint(); ++i) give->Update();
  // Reading the event clears it, so the same question gives 0 the second time.
  EXPECT_EQ(give->TakeEvent(1), 1);
  EXPECT_EQ(give->TakeEvent(1), 0);
}

}  // namespace
}  // namespace parenttest
