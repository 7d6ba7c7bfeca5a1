// Spins: stepping, the ends, auto-repeat while a step button is held, and the right button.
#include "gui/form.h"
#include "gui/widgets/spin.h"
#include "support/gui_fixture.h"

namespace {

// The tests' own clock in milliseconds. Hold moves it on in step with the frames, so an event's
// time can be compared exactly.
int g_nowMs = 0;
std::vector<int> g_eventTimes;
// Keeps the shared log working for the counts and stores the time beside it. Steps made within one
// frame all get the time of that frame's end.
void TimedEvent(cWidget* sender, int code) {
  EventLog::Callback(sender, code);
  g_eventTimes.push_back(g_nowMs);
}

class SpinTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    LoadSources("");
    EventLog::Clear();
    g_eventTimes.clear();
    g_nowMs = 0;
    form_ = new cForm("");
    g_GuiManager->SetForm(form_, 0.0f);
  }
  // The form is deleted while the base fixture is still set up, so this has to stay ahead of the
  // base TearDown.
  void TearDown() override {
    delete form_;
    GuiTest::TearDown();
  }
  // A horizontal spin at (10, 10), 100 long, with 20x20 step buttons: prev at 10..30, next at 90..110.
  cSpin* MakeSpin(int items) {
    cSpin* spin = new cSpin("S");
    form_->AddChild(spin);
    spin->GetPrevButton()->SetSize(cPoint{20, 20});
    spin->GetNextButton()->SetSize(cPoint{20, 20});
    spin->SetHorizontal(true);
    spin->SetWidth(100);
    spin->SetPosition(cPoint{10, 10});
    for (int i = 0; i < items; ++i) spin->AddItem("item " + std::to_string(i));
    spin->SetIndex(0);
    // Set last, so nothing done while the spin is being built can reach the log or g_eventTimes.
    spin->SetCallback(TimedEvent);
    return spin;
  }
  void PressNext(int button = 0) { g_GuiManager->OnMouseDown(cPoint{100, 20}, button); }
  void PressPrev(int button = 0) { g_GuiManager->OnMouseDown(cPoint{20, 20}, button); }
  void Release(int button = 0) { g_GuiManager->OnMouseUp(cPoint{400, 400}, button); }
  // Runs whole frames until at least ms have passed; frameMs must be above 0, or the loop never
  // ends. The clock moves before Update, so an event carries the time at the end of its frame.
  void Hold(int ms, int frameMs) {
    SetFrame(frameMs);
    for (int t = 0; t < ms; t += frameMs) {
      g_nowMs += frameMs;
      g_GuiManager->Update();
    }
  }
  cForm* form_ = nullptr;
};

TEST_F(SpinTest, PlacesItsPartsAlongItsAxis) {
  cSpin* spin = MakeSpin(3);
  EXPECT_FLOAT_EQ(spin->GetSize().x, 100.0f);
  EXPECT_FLOAT_EQ(spin->GetSize().y, 20.0f);
  EXPECT_FLOAT_EQ(spin->GetNextButton()->GetAbsPosition().x, 90.0f);
  EXPECT_FLOAT_EQ(spin->GetPrevButton()->GetAbsPosition().x, 10.0f);
  // The caption's position is the middle of the spin: 10 + 100 / 2.
  EXPECT_FLOAT_EQ(spin->GetCaption()->GetAbsPosition().x, 60.0f);
  EXPECT_EQ(spin->GetCaption()->GetText(), "item 0");
  spin->SetHorizontal(false);
  // Width means the length along the axis: in a vertical spin it becomes the height, and the next
  // button sits at 80 - 20 = 60.
  spin->SetWidth(80);
  EXPECT_FLOAT_EQ(spin->GetNextButton()->GetPosition().y, 60.0f);
  EXPECT_FLOAT_EQ(spin->GetSize().x, 20.0f);
  EXPECT_FLOAT_EQ(spin->GetSize().y, 80.0f);
}

TEST_F(SpinTest, HoldingNextRepeatsAfterTheDelay) {
  cSpin* spin = MakeSpin(10);
  PressNext();
  Hold(2000, 50);
  Release();
  EXPECT_EQ(spin->GetIndex(), 5);
  // The press steps at once, the first repeat comes after 1250 ms and the others 250 ms apart:
  // five steps from item 0 to item 5.
  EXPECT_EQ(g_eventTimes, (std::vector<int>{0, 1250, 1500, 1750, 2000}));
  EXPECT_FALSE(spin->IsRepeating());
  Hold(1000, 50);
  EXPECT_EQ(spin->GetIndex(), 5);
  EXPECT_EQ(spin->GetCaption()->GetText(), "item 5");
}

TEST_F(SpinTest, ALongFrameStepsSeveralTimes) {
  cSpin* spin = MakeSpin(10);
  PressPrev();  // at the start: nothing changes and no repeat starts
  EXPECT_FALSE(spin->IsRepeating());
  spin->SetIndex(9);
  PressPrev();
  Hold(1750, 1750);
  EXPECT_EQ(spin->GetIndex(), 5);  // one at the press, three at 1250, 1500 and 1750
  // Setting the index to 9 in code adds no event; the four are the steps from 9 down to 5.
  EXPECT_EQ(EventLog::Count(kEventChanged), 4);
}

TEST_F(SpinTest, ReachingTheEndStopsTheRepeat) {
  cSpin* spin = MakeSpin(3);
  PressNext();
  // Long enough to pass 1500, when a third step would be due if the repeat had not ended at the
  // last item.
  Hold(1600, 50);
  EXPECT_EQ(spin->GetIndex(), 2);
  EXPECT_EQ(g_eventTimes, (std::vector<int>{0, 1250}));
  EXPECT_FALSE(spin->IsRepeating());
  EXPECT_FALSE(spin->GetNextButton()->IsEnabled());
  EXPECT_FALSE(spin->GetNextButton()->IsPressed());  // disabled while held: the press is gone
  EXPECT_TRUE(spin->GetPrevButton()->IsEnabled());
  Release();
}

TEST_F(SpinTest, OneItemDisablesBothButtons) {
  cSpin* spin = MakeSpin(1);
  EXPECT_FALSE(spin->GetPrevButton()->IsEnabled());
  EXPECT_FALSE(spin->GetNextButton()->IsEnabled());
  // The index is clamped to the single item, 0, where it already is, so the call reports no
  // change.
  EXPECT_FALSE(spin->SetIndex(5));
  EXPECT_EQ(spin->GetIndex(), 0);
}

TEST_F(SpinTest, RightButtonDoesNotStep) {
  cSpin* spin = MakeSpin(5);
  PressNext(1);  // the flag is still clear while this press is handled
  EXPECT_EQ(spin->GetIndex(), 1);
  Release(1);
  // This press misses the spin and only leaves the right button down. From then on neither button
  // steps, the left one included.
  g_GuiManager->OnMouseDown(cPoint{}, 1);  // right button held
  PressNext(1);
  PressNext(0);
  EXPECT_EQ(spin->GetIndex(), 1);
  EXPECT_FALSE(spin->IsRepeating());
  Release(1);
}

TEST_F(SpinTest, SetCountShrinksTheIndex) {
  cSpin* spin = MakeSpin(5);
  spin->SetIndex(2);
  spin->SetCount(0);
  EXPECT_EQ(spin->GetIndex(), -1);
  // From the empty state's -1, any index asked for lands on 0 and counts as a change.
  EXPECT_TRUE(spin->SetIndex(3));
  EXPECT_EQ(spin->GetIndex(), 0);
  EXPECT_TRUE(spin->GetNextButton()->IsEnabled());
  spin->SetCount(2);
  // The old texts do not come back: growing from 0 to 2 fills the list with empty items, not with
  // "item 1".
  EXPECT_EQ(spin->GetItems()[1], "");
}

TEST_F(SpinTest, ItemsComeFromTheLayout) {
  LoadSources("<Text type=\"Label\" font=\"def14\"/><Arrow type=\"Button\" label=\"Text\"/>"
              "<Pick type=\"Spin\" next=\"Arrow\" prev=\"Arrow\" label=\"Text\" width=\"120\"/>");
  WriteText("GUI/S.xml", "<R><Mode src=\"Pick\" x=\"5\"><I text=\"640x480\"/><I text=\"800x600\"/></Mode>"
                         "<Bad src=\"Pick\"><I text=\"a\"/><I/></Bad></R>");
  cForm form("GUI\\S.xml");
  form.LoadXml();
  auto* spin = dynamic_cast<cSpin*>(form.GetChild("Mode"));
  ASSERT_NE(spin, nullptr);
  // One item without text drops the whole spin, not just that item, and the log names the element.
  EXPECT_EQ(form.GetChild("Bad"), nullptr);
  EXPECT_NE(LogText().find("Bad/I has no \"text\" attribute"), std::string::npos) << LogText();
  EXPECT_EQ(spin->GetCount(), 2);
  EXPECT_EQ(spin->GetIndex(), 0);
  EXPECT_EQ(spin->GetCaption()->GetText(), "640x480");
  EXPECT_TRUE(spin->IsHorizontal());
  EXPECT_FLOAT_EQ(spin->GetSize().x, 120.0f);
  EXPECT_EQ(spin->GetEventMask(), kEventChanged);
  // The buttons report presses and the spin reports changes, so a listener hears one event for
  // each step taken.
  EXPECT_EQ(spin->GetNextButton()->GetEventMask(), kEventPress);
}

}  // namespace
