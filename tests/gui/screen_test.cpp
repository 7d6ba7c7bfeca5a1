// Screens: navigation with one level of memory, the Back button, and event forwarding.
#include "gui/widgets/button.h"
#include "gui/screen.h"
#include "support/gui_fixture.h"

namespace {

// Moves between screens through the GUI manager and checks which one is current, which one it
// remembers as previous, and which widget events reach it. TestScreen connects its Go button and
// its nested check box to ForwardWidgetEvent and records what OnWidgetEvent receives. The fixture
// writes the layout files before any screen is built, because the constructor already looks for
// its children. Show and Close may start a fade that blocks clicks, so tests run Settle first
// where the next step needs a finished switch.
class TestScreen : public cScreen {
 public:
  TestScreen(const std::string& name, bool back) : cScreen(name, back) {
    // GetChild searches direct children only, so the check box has to be reached through its
    // group.
    if (auto* group = dynamic_cast<cContainer*>(GetChild("Group")))
      if (cWidget* tick = group->GetChild("Tick")) tick->SetCallback(ForwardWidgetEvent);
    if (cWidget* go = GetChild("Go")) go->SetCallback(ForwardWidgetEvent);
  }
  void OnWidgetEvent(cWidget* sender, int code) override {
    senders.push_back(sender);
    codes.push_back(code);
  }
  std::vector<cWidget*> senders;
  std::vector<int> codes;
};

class ScreenTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    LoadSources(
        "<Text type=\"Label\" font=\"def14\"/>\n"
        "<Menu type=\"Button\" label=\"Text\"/>\n"
        "<Tick type=\"CheckBox\" label=\"Text\"/>\n");
    const std::string layout =
        "<Root>\n"
        "  <Back src=\"Menu\" x=\"700\" y=\"550\" text=\"Back\"/>\n"
        "  <Go src=\"Menu\" x=\"100\" y=\"100\" text=\"Go\"/>\n"
        "  <Group src=\"Container\"><Tick src=\"Tick\" x=\"300\" y=\"200\" text=\"Tips\"/></Group>\n"
        "</Root>\n";
    // The three screens share one layout and differ only in name; Bare has no Back button.
    for (const char* name : {"M", "A", "B"}) WriteText(std::string("GUI/") + name + ".xml", layout);
    WriteText("GUI/Bare.xml", "<Root><Go src=\"Menu\" text=\"Go\"/></Root>");
    SetFrame(100);
  }
  // Runs frames until no fade is left.
  void Settle() {
    // The limit of ten frames, one second at 100 ms each, keeps a fade that never ends from
    // hanging the test.
    for (int i = 0; i < 10 && g_GuiManager->IsFading(); ++i) g_GuiManager->Update();
  }
  void Click(const cPoint& p, int button) {
    // The move comes first, as with a real mouse, so the widget under the point knows about the
    // pointer before the press.
    g_GuiManager->OnMouseMove(p);
    g_GuiManager->OnMouseDown(p, button);
    g_GuiManager->OnMouseUp(p, button);
  }
};

TEST_F(ScreenTest, NavigationRemembersOneLevel) {
  TestScreen m("M", true), a("A", true), b("B", true);
  m.Show(true);
  a.Show(false);
  Settle();
  b.Show(false);
  Settle();
  EXPECT_EQ(b.GetPreviousScreen(), &a);
  EXPECT_EQ(a.GetPreviousScreen(), &m);
  b.Close();
  EXPECT_TRUE(g_GuiManager->IsFading());
  EXPECT_EQ(g_GuiManager->GetCurrent(), &a);
  Settle();
  // Closing b went back to a without changing what a remembers, so a still leads to m and not to
  // b.
  a.Close();
  Settle();
  EXPECT_EQ(g_GuiManager->GetCurrent(), &m);
  // Showing the current screen again makes it its own previous screen.
  m.Show(true);
  EXPECT_EQ(m.GetPreviousScreen(), &m);
  // A screen that is its own previous screen closes to itself and stays current.
  m.Close();
  Settle();
  EXPECT_EQ(g_GuiManager->GetCurrent(), &m);
}

TEST_F(ScreenTest, BackButtonClosesOnALeftClickOnly) {
  TestScreen m("M", false), a("A", true);
  m.Show(true);
  a.Show(true);
  // A right click at the same point must neither close the screen nor start a fade.
  Click(cPoint{700, 550}, 1);
  EXPECT_EQ(g_GuiManager->GetCurrent(), &a);
  EXPECT_FALSE(g_GuiManager->IsFading());
  Click(cPoint{700, 550}, 0);
  EXPECT_EQ(g_GuiManager->GetCurrent(), &m);
  EXPECT_TRUE(g_GuiManager->IsFading());
  SetFrame(125);
  // Four frames of 125 ms make 500 ms, which just reaches the end of the fade; the next Update
  // finishes it.
  for (int i = 0; i < 4; ++i) g_GuiManager->Update();
  EXPECT_TRUE(g_GuiManager->IsFading());
  g_GuiManager->Update();
  EXPECT_FALSE(g_GuiManager->IsFading());
}

TEST_F(ScreenTest, EventsFromNestedWidgetsReachTheScreen) {
  TestScreen a("A", true);
  a.Show(true);
  // The check box also reacts to button 2, and the event names the check box itself as sender, not
  // the group around it.
  Click(cPoint{300, 200}, 2);
  Click(cPoint{100, 100}, 0);
  ASSERT_EQ(a.codes.size(), 2u);
  EXPECT_EQ(a.codes[0], kEventChanged);
  EXPECT_EQ(a.senders[0]->GetName(), "Tick");
  EXPECT_EQ(a.codes[1], kEventClick);
  EXPECT_EQ(a.senders[1], a.GetChild("Go"));
}

TEST_F(ScreenTest, InstantShowDuringAFadeIsCurrentAtOnce) {
  TestScreen m("M", false), a("A", false), b("B", false);
  m.Show(true);
  a.Show(false);
  g_GuiManager->Update();
  b.Show(true);
  EXPECT_EQ(g_GuiManager->GetCurrent(), &b);
  // During the fade a is already current and m is on its way out, so b remembers a.
  EXPECT_EQ(b.GetPreviousScreen(), &a);
  g_GuiManager->Update();
  EXPECT_FALSE(g_GuiManager->IsFading());
}

TEST_F(ScreenTest, ClosingWithoutAPreviousScreenEmptiesTheScreen) {
  TestScreen a("A", false);
  // The screen was never shown and has no previous one, so Close switches to no form at all, still
  // with a fade.
  a.Close();
  EXPECT_EQ(g_GuiManager->GetCurrent(), nullptr);
  EXPECT_TRUE(g_GuiManager->IsFading());
}

TEST_F(ScreenTest, MissingBackButtonIsLogged) {
  // The screen asks for a Back button that its layout lacks; its other widgets are built all the
  // same.
  TestScreen bare("Bare", true);
  EXPECT_NE(bare.GetChild("Go"), nullptr);
  EXPECT_NE(LogText().find("Screen GUI\\Bare.xml has no \"Back\" button"), std::string::npos) << LogText();
}

}  // namespace
