// The edit box: the character limit, refused characters, backspace, focus and the caret.
#include <memory>

#include "gui/container.h"
#include "gui/widgets/editbox.h"
#include "support/gui_fixture.h"

namespace {

// Characters and keys go to the GUI manager, which passes them to the box holding the focus, and
// never to a box directly. Making a box gives it the focus, so Make followed by Type reaches the
// newest box. The tests then compare the text, which changes at once, with the caption, which
// Update refreshes with or without the caret.
class EditBoxTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    EventLog::Clear();
    LoadSources(
        "<Text type=\"Label\" font=\"def14\"/>\n"
        "<Field type=\"EditBox\" label=\"Text\" offset=\"6\"/>\n"
        "<Short type=\"EditBox\" label=\"Text\" max_chars=\"3\"/>\n"
        "<Long type=\"EditBox\" label=\"Text\" max_chars=\"200\"/>\n"
        "<Wordy type=\"EditBox\" label=\"Text\" max_chars=\"many\"/>\n"
        "<Blank type=\"EditBox\" label=\"Text\" max_chars=\"\"/>\n"
        "<Zero type=\"EditBox\" label=\"Text\" max_chars=\"0\"/>\n");
  }
  // The callback is set after loading, so just later changes are logged.
  std::unique_ptr<cEditBox> Make(const char* templateName) {
    std::unique_ptr<cEditBox> box(new cEditBox("Name"));
    box->LoadSource(templateName);
    box->SetCallback(EventLog::Callback);
    return box;
  }
  // The unsigned type keeps bytes above 127 from turning negative when widened to int.
  static void Type(const std::string& text) {
    for (unsigned char c : text) g_GuiManager->OnChar(c);
  }
};

// A missing, empty or non-numeric max_chars falls back to 7, while an explicit 0 is kept and
// refuses all typing.
TEST_F(EditBoxTest, LimitsComeFromTheTemplate) {
  struct Case {
    const char* source;
    int maxChars;
  } cases[] = {{"Field", 7}, {"Short", 3}, {"Long", 200}, {"Wordy", 7}, {"Blank", 7}, {"Zero", 0}};
  for (const Case& c : cases) {
    auto box = Make(c.source);
    EventLog::Clear();
    EXPECT_EQ(box->GetMaxChars(), c.maxChars) << c.source;
    // Five characters too many are typed; the refused ones must add neither text nor events, so
    // Short ends with 3 of each.
    Type(std::string(static_cast<size_t>(c.maxChars) + 5, 'x'));
    EXPECT_EQ(box->GetText().size(), static_cast<size_t>(c.maxChars)) << c.source;
    EXPECT_EQ(EventLog::Count(kEventChanged), c.maxChars) << c.source;
  }
}

// Codes 32 to 126 are the accepted range, tested at both ends. Code 8 as a character does nothing,
// because backspace works through OnKeyDown.
TEST_F(EditBoxTest, RefusesControlAndHighCharacters) {
  auto box = Make("Field");
  for (int c : {31, 127, 128, 200, 255, 8, 13}) g_GuiManager->OnChar(c);
  EXPECT_EQ(box->GetText(), "");
  EXPECT_TRUE(EventLog::Entries().empty());
  for (int c : {32, 65, 126}) g_GuiManager->OnChar(c);
  EXPECT_EQ(box->GetText(), " A~");
}

TEST_F(EditBoxTest, BackspaceRemovesTheLastCharacter) {
  auto box = Make("Short");
  g_GuiManager->OnKeyDown(8);  // empty: nothing to remove, no event
  EXPECT_TRUE(EventLog::Entries().empty());
  Type("abc");
  g_GuiManager->OnKeyDown(8);
  EXPECT_EQ(box->GetText(), "ab");
  g_GuiManager->OnKeyDown(46);  // other keys do nothing
  EXPECT_EQ(box->GetText(), "ab");
  // Three typed characters and one backspace make 4; Clear below empties the text without an
  // event.
  EXPECT_EQ(EventLog::Count(kEventChanged), 4);
  box->Clear();
  EXPECT_EQ(box->GetText(), "");
  EXPECT_EQ(EventLog::Count(kEventChanged), 4);
}

TEST_F(EditBoxTest, NewestBoxHasTheFocusUntilABoxIsDestroyed) {
  auto first = Make("Field");
  EXPECT_EQ(g_GuiManager->GetFocus(), first.get());
  auto second = Make("Field");
  EXPECT_EQ(g_GuiManager->GetFocus(), second.get());
  Type("z");
  EXPECT_EQ(first->GetText(), "");
  EXPECT_EQ(second->GetText(), "z");
  // Destroying even a box without the focus clears the focus, so the next character reaches
  // nobody.
  first.reset();
  EXPECT_EQ(g_GuiManager->GetFocus(), nullptr);
  Type("y");
  EXPECT_EQ(second->GetText(), "z");
}

TEST_F(EditBoxTest, CaretShowsInTheSecondHalfOfEachSecond) {
  auto box = Make("Field");
  Type("ab");
  SetFrame(125);
  std::vector<std::string> shown;
  // The caret needs more than half a second: 0.5 shows none, 0.625 does. At 1.125 the timer wraps
  // to 0.125 and the caption stays as it was, so the caret goes at 1.25 and returns at 1.625.
  for (int i = 0; i < 16; ++i) {
    box->Update();
    shown.push_back(box->GetCaption()->GetText());
  }
  // Frames end at 0.125 .. 2.0 s; the frame that passes 1 s only wraps the timer.
  const std::vector<std::string> expected = {"ab",  "ab",  "ab",  "ab",  "ab|", "ab|", "ab|", "ab|",
                                             "ab|", "ab",  "ab",  "ab",  "ab|", "ab|", "ab|", "ab|"};
  EXPECT_EQ(shown, expected);
  // The template's offset of 6 becomes the caption's x.
  EXPECT_FLOAT_EQ(box->GetCaption()->GetPosition().x, 6.0f);
  // Only the focus box refreshes its caption.
  g_GuiManager->SetFocus(nullptr);
  Type("c");
  box->Update();
  EXPECT_EQ(box->GetCaption()->GetText(), "ab|");
}

}  // namespace
