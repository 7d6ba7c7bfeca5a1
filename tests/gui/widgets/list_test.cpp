// Lists: selecting rows, scrolling with the scroller, removing items and the guarded calls.
#include <memory>

#include "gui/form.h"
#include "gui/widgets/list.h"
#include "support/gui_fixture.h"

namespace {

// A list of 3 rows of 20 px at (100, 100), 150 wide; its scroller stands at x 250 with the
// prev button at y 100..120 and the next button at y 140..160.
class ListTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    EventLog::Clear();
    // The font's height of 20 sets the row height, so three rows make a list 60 high.
    LoadFont("row", 20);
    WriteAni("arrow", 4, 20, 20);
    LoadSources(
        "<Row type=\"Label\" font=\"row\" color1=\"FF000000\" color2=\"FF000001\" color3=\"FF000002\"/>\n"
        "<Arrow type=\"Button\" label=\"Row\" spr=\"arrow.ani\"/>\n"
        "<Scroll type=\"Spin\" prev=\"Arrow\" next=\"Arrow\" label=\"Row\" vert=\"true\" width=\"10\"/>\n"
        "<L type=\"List\" rows=\"3\" width=\"150\" label=\"Row\" color1=\"40FFFFFF\" color2=\"80FF0000\" spin=\"Scroll\"/>\n"
        "<Zero type=\"List\" rows=\"0\" width=\"100\" label=\"Row\" spin=\"Scroll\"/>\n");
    // Names has more items than rows and must scroll; Short has fewer and leaves a row empty. Zero
    // has an item but no rows, and Broken holds an entry without text.
    WriteText("GUI/L.xml",
              "<R><Names src=\"L\" x=\"100\" y=\"100\"><I text=\"a\"/><I text=\"b\"/><I text=\"c\"/>"
              "<I text=\"d\"/><I text=\"e\"/></Names>"
              "<Short src=\"L\" x=\"400\" y=\"100\"><I text=\"x\"/><I text=\"y\"/></Short>"
              "<Zero src=\"Zero\" x=\"0\" y=\"400\"><I text=\"z\"/></Zero>"
              "<Broken src=\"L\" x=\"600\" y=\"400\"><I text=\"a\"/><J/></Broken></R>");
    form_.reset(new cForm("GUI\\L.xml"));
    form_->LoadXml();
    g_GuiManager->SetForm(form_.get(), 0.0f);
    list_ = dynamic_cast<cList*>(form_->GetChild("Names"));
    // A fatal failure in SetUp keeps the test body from running, so tests may use list_ without
    // checking it.
    ASSERT_NE(list_, nullptr);
    list_->SetCallback(EventLog::Callback);
  }
  // Moves first, so the widget under the mouse is hovered before the press, as with a real mouse.
  void Click(float x, float y, int button = 0) {
    g_GuiManager->OnMouseMove(cPoint{x, y});
    g_GuiManager->OnMouseDown(cPoint{x, y}, button);
    g_GuiManager->OnMouseUp(cPoint{x, y}, button);
  }
  // The point lies inside the next button, which covers x 250 to 270 and y 140 to 160.
  void Next() { Click(260, 150); }
  // Reads the visible row labels, not the items, so rows past the last item give empty strings.
  std::vector<std::string> Rows() const {
    std::vector<std::string> texts;
    for (cLabel* row : list_->GetRows()) texts.push_back(row->GetText());
    return texts;
  }
  std::unique_ptr<cForm> form_;
  // Borrowed from form_, which holds the list as a child.
  cList* list_ = nullptr;
};

TEST_F(ListTest, TemplateLaysOutRowsBarsAndScroller) {
  EXPECT_EQ(list_->GetRowCount(), 3);
  EXPECT_FLOAT_EQ(list_->GetRowHeight(), 20.0f);
  EXPECT_FLOAT_EQ(list_->GetSize().x, 150.0f);
  EXPECT_FLOAT_EQ(list_->GetSize().y, 60.0f);
  // Row 1 spans y 120 to 140 and its label stands at the middle, 130.
  EXPECT_FLOAT_EQ(list_->GetRows()[1]->GetAbsPosition().y, 130.0f);
  cSpin* scroller = list_->GetScroller();
  EXPECT_FALSE(scroller->IsHorizontal());
  EXPECT_FLOAT_EQ(scroller->GetAbsPosition().x, 250.0f);
  // The scroller fills the list's height: 100 + 60 less the button's 20 is 140.
  EXPECT_FLOAT_EQ(scroller->GetNextButton()->GetAbsPosition().y, 140.0f);
  EXPECT_EQ(scroller->GetCount(), 5);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(list_->GetSelectedItem(), "");  // nothing selected: no item, no read before the items
}

// The selected index is top plus row. Starting from no selection, the first step selects item 0;
// the row then grows to 2, and after that top grows instead, so item 4 is top 2 and row 2.
TEST_F(ListTest, ScrollerStepsTheSelectionAndScrollsAtTheLastRow) {
  struct Step {
    int selected, row, top;
    std::vector<std::string> rows;
  } steps[] = {
      {0, 0, 0, {"a", "b", "c"}}, {1, 1, 0, {"a", "b", "c"}}, {2, 2, 0, {"a", "b", "c"}},
      {3, 2, 1, {"b", "c", "d"}}, {4, 2, 2, {"c", "d", "e"}},
  };
  int n = 0;
  for (const Step& s : steps) {
    Next();
    ++n;
    EXPECT_EQ(list_->GetSelectedIndex(), s.selected) << n;
    EXPECT_EQ(list_->GetSelectedRow(), s.row) << n;
    EXPECT_EQ(list_->GetTop(), s.top) << n;
    EXPECT_EQ(Rows(), s.rows) << n;
    EXPECT_EQ(list_->GetScroller()->GetIndex(), s.selected) << n;
    EXPECT_EQ(EventLog::Count(kEventChanged), n);
  }
  // At the last item there is nowhere to go, so the next button is disabled.
  EXPECT_FALSE(list_->GetScroller()->GetNextButton()->IsEnabled());
  EXPECT_EQ(list_->GetSelectedItem(), "e");
  // Back up: the selection moves up to row 0, then the window scrolls.
  for (int i = 0; i < 3; ++i) Click(260, 110);
  EXPECT_EQ(list_->GetSelectedRow(), 0);
  EXPECT_EQ(list_->GetTop(), 1);
  EXPECT_EQ(list_->GetSelectedItem(), "b");
}

// The row comes from the distance to the list's top: (135 - 100) / 20 gives 1. At y 160 the
// division gives 3, which has to be held at row 2.
TEST_F(ListTest, ClickingARowSelectsItWithAnyButton) {
  Click(120, 135, 1);
  EXPECT_EQ(list_->GetSelectedItem(), "b");
  EXPECT_EQ(list_->GetScroller()->GetIndex(), 1);
  Click(120, 135, 2);  // the same row again still reports
  EXPECT_EQ(EventLog::Count(kEventChanged), 2);
  Click(120, 160);  // the bottom edge belongs to the last row
  EXPECT_EQ(list_->GetSelectedItem(), "c");
  // Row states are read after an Update, once the selection has been passed on to the labels.
  g_GuiManager->Update();
  EXPECT_EQ(list_->GetRows()[2]->GetState(), 2);
  EXPECT_EQ(list_->GetRows()[2]->GetColor(), 0xFF000002u);
}

// The click at y 150 hits row 2, but the list has just items 0 and 1.
TEST_F(ListTest, ClickBelowTheLastItemSelectsNothing) {
  auto* shortList = dynamic_cast<cList*>(form_->GetChild("Short"));
  ASSERT_NE(shortList, nullptr);
  shortList->SetCallback(EventLog::Callback);
  Click(420, 150);
  EXPECT_EQ(shortList->GetSelectedRow(), -1);
  EXPECT_TRUE(EventLog::Entries().empty());
}

// Over a row the list notes the hover row yet returns false; over the scroller it returns true and
// clears the hover row to -1.
TEST_F(ListTest, OnlyTheScrollerCountsAsHover) {
  EXPECT_FALSE(list_->OnMouseMove(cPoint{120, 115}));
  EXPECT_EQ(list_->GetHoverRow(), 0);
  g_GuiManager->Update();
  EXPECT_EQ(list_->GetRows()[0]->GetState(), 1);
  EXPECT_TRUE(list_->OnMouseMove(cPoint{260, 150}));
  EXPECT_EQ(list_->GetHoverRow(), -1);
}

TEST_F(ListTest, RemovingTheSelectedLastItemAndRefreshingSelectsTheNewLast) {
  for (int i = 0; i < 5; ++i) Next();
  // The scroller's count drops at once, while the selection is checked after Refresh, which brings
  // it back into range.
  list_->RemoveItem(4);
  EXPECT_EQ(list_->GetScroller()->GetCount(), 4);
  list_->Refresh();
  EXPECT_EQ(list_->GetSelectedItem(), "d");
  // Top stays 2, so item 3 is now on row 1 and the last row is empty.
  EXPECT_EQ(list_->GetSelectedRow(), 1);  // the selection moves up; the window stays
  EXPECT_EQ(Rows(), (std::vector<std::string>{"c", "d", ""}));
  EXPECT_EQ(list_->FindItem("c"), 2);
  EXPECT_EQ(list_->FindItem("e"), -1);
  list_->RemoveItem(7);  // out of range: ignored
  EXPECT_EQ(list_->GetItems().size(), 4u);
}

// Select moves the row first and the window once the row reaches an edge, just as scroller clicks
// do, but sends no event.
TEST_F(ListTest, SelectWalksTheSelectionAndTheWindow) {
  for (int i = 0; i < 4; ++i) Next();  // top 1, row 2
  Click(260, 110);                      // top 1, row 1
  // From item 2 at top 1 and row 1, one step takes the row to 2 and the next takes top to 2.
  list_->Select(4);
  EXPECT_EQ(list_->GetTop(), 2);
  EXPECT_EQ(list_->GetSelectedRow(), 2);
  Click(260, 110);  // top 2, row 1
  ASSERT_EQ(list_->GetTop(), 2);
  ASSERT_EQ(list_->GetSelectedRow(), 1);
  const int events = EventLog::Count(kEventChanged);
  // From top 2 and row 1, the row reaches 0 first, then top goes down to 0.
  list_->Select(0);
  EXPECT_EQ(list_->GetSelectedRow(), 0);
  EXPECT_EQ(list_->GetTop(), 0);
  EXPECT_EQ(list_->GetScroller()->GetIndex(), 0);
  EXPECT_EQ(EventLog::Count(kEventChanged), events);
}

// One bad entry removes the whole list from the form, while the other lists still load. The log
// gives the path of the entry.
TEST_F(ListTest, AnItemWithoutTextDropsTheList) {
  EXPECT_EQ(form_->GetChild("Broken"), nullptr);
  EXPECT_NE(LogText().find("Broken/J has no \"text\" attribute"), std::string::npos) << LogText();
}

TEST_F(ListTest, GuardedCallsEndOnAValidState) {
  list_->Select(-3);  // cannot go above the first item
  EXPECT_EQ(list_->GetSelectedIndex(), 0);
  // Removing from the back keeps the remaining indices valid.
  for (int i = 4; i >= 0; --i) list_->RemoveItem(i);
  list_->Refresh();  // an empty list keeps no selection
  EXPECT_EQ(list_->GetSelectedRow(), -1);
  EXPECT_EQ(list_->GetSelectedItem(), "");
  // With no items, Select has nothing to walk to and must leave the selection at -1.
  list_->Select(2);
  EXPECT_EQ(list_->GetSelectedRow(), -1);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"", "", ""}));
  auto* zero = dynamic_cast<cList*>(form_->GetChild("Zero"));
  ASSERT_NE(zero, nullptr);
  EXPECT_FLOAT_EQ(zero->GetRowHeight(), 0.0f);
  // This hits the list's own corner; with a row height of 0 no row can be worked out, so its one
  // item stays unselected.
  Click(0, 400);
  EXPECT_EQ(zero->GetSelectedRow(), -1);
}

}  // namespace
