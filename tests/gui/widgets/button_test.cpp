// Buttons and check boxes: the state frames, events and sounds of press, drag and release.
#include "gui/widgets/button.h"
#include "gui/container.h"
#include "support/gui_fixture.h"

namespace {

// A form with widgets made in code, shown by the GUI manager so that input is routed as in play.
class ButtonTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    LoadSources("");
    EventLog::Clear();
    form_ = new cForm("");
    g_GuiManager->SetForm(form_, 0.0f);
  }
  void TearDown() override {
    delete form_;
    GuiTest::TearDown();
  }
  template <class T>
  T* Add(T* widget, float x, float y, float w, float h, int frames) {
    form_->AddChild(widget);
    widget->SetSize(cPoint{w, h});
    widget->SetPosition(cPoint{x, y});
    widget->GetSprite().animator.frameCount = frames;
    widget->SetCallback(EventLog::Callback);
    return widget;
  }
  void Move(float x, float y) { g_GuiManager->OnMouseMove(cPoint{x, y}); }
  void Down(float x, float y, int button = 0) { g_GuiManager->OnMouseDown(cPoint{x, y}, button); }
  void Up(float x, float y, int button = 0) { g_GuiManager->OnMouseUp(cPoint{x, y}, button); }

  cForm* form_ = nullptr;
};

// Alpha and order reach both the state sprite and the caption.
template <class T>
void ExpectAlphaAndOrderReachSpriteAndCaption(T* widget) {
  widget->SetAlpha(0.5f);
  EXPECT_EQ(widget->GetSprite().vertices[0].color >> 24, 127u);
  EXPECT_FLOAT_EQ(widget->GetCaption()->GetAlpha(), 0.5f);
  widget->SetOrder(9);
  EXPECT_EQ(widget->GetSprite().item.orderKey, 9);
  EXPECT_EQ(widget->GetCaption()->GetTextObject()->item.orderKey, 9);
}

TEST_F(ButtonTest, AlphaAndOrderReachSpriteAndCaption) {
  ExpectAlphaAndOrderReachSpriteAndCaption(Add(new cButton("B"), 0, 0, 20, 20, 4));
  ExpectAlphaAndOrderReachSpriteAndCaption(Add(new cCheckBox("C"), 30, 0, 20, 20, 4));
}

TEST_F(ButtonTest, PressDragOutDragInRelease) {
  cButton* b = Add(new cButton("B"), 100, 100, 80, 30, 4);
  b->GetCaption()->SetText("Go");
  Move(50, 50);
  EXPECT_EQ(b->GetFrame(), kFrameNormal);
  Move(120, 110);
  EXPECT_EQ(b->GetFrame(), kFrameHover);
  EXPECT_EQ(Hovers(), 1);
  ForgetSounds();
  std::vector<int32_t> frames;
  Down(120, 110);
  frames.push_back(b->GetFrame());
  Move(300, 110);
  frames.push_back(b->GetFrame());
  Move(130, 115);
  frames.push_back(b->GetFrame());
  Up(130, 115);
  frames.push_back(b->GetFrame());
  EXPECT_EQ(frames, (std::vector<int32_t>{2, 1, 2, 1}));
  EXPECT_EQ(EventLog::Count(kEventClick), 1);
  EXPECT_EQ(EventLog::Count(kEventPress), 0);  // the mask holds clicks only
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(Hovers(), 0);
  EXPECT_EQ(b->GetCaption()->GetState(), 1);
  EXPECT_FALSE(b->IsPressed());
}

TEST_F(ButtonTest, ReleaseOutsideCancels) {
  cButton* b = Add(new cButton("B"), 100, 100, 80, 30, 4);
  b->SetEventMask(kEventPress | kEventClick);
  Down(100, 100);
  Move(99, 99);
  Up(99, 99);
  EXPECT_EQ(b->GetFrame(), kFrameNormal);
  EXPECT_EQ(EventLog::Count(kEventPress), 1);
  EXPECT_EQ(EventLog::Count(kEventClick), 0);
  EXPECT_EQ(Clicks(), 0);
  Up(120, 120);  // a second release without a press changes nothing
  EXPECT_EQ(b->GetFrame(), kFrameNormal);
  EXPECT_EQ(EventLog::Count(kEventClick), 0);
}

TEST_F(ButtonTest, RightButtonPressesButNeverClicks) {
  cButton* b = Add(new cButton("B"), 0, 0, 50, 50, 4);
  b->SetEventMask(kEventPress | kEventClick);
  Down(10, 10, 1);
  EXPECT_EQ(b->GetFrame(), kFramePressed);
  Up(10, 10, 1);
  EXPECT_EQ(EventLog::Count(kEventPress), 1);
  EXPECT_EQ(EventLog::Count(kEventClick), 0);
  EXPECT_EQ(Clicks(), 0);
  EXPECT_FALSE(b->IsPressed());
  // A left click while the right button is held does not click either.
  Down(10, 10, 1);
  Down(10, 10, 0);
  Up(10, 10, 0);
  EXPECT_EQ(EventLog::Count(kEventClick), 0);
  Up(10, 10, 1);
  Down(10, 10, 2);
  Up(10, 10, 2);
  EXPECT_EQ(EventLog::Count(kEventClick), 1);
}

TEST_F(ButtonTest, PressThatBeganOutsideNeverClicks) {
  Add(new cButton("B"), 100, 100, 80, 30, 4);
  Down(10, 10);
  Move(120, 110);
  Up(120, 110);
  EXPECT_EQ(EventLog::Count(kEventClick), 0);
}

cButton* g_disableMe = nullptr;
void DisableOnClick(cWidget*, int code) {
  EventLog::Callback(g_disableMe, code);
  g_disableMe->SetEnabled(false);
}

TEST_F(ButtonTest, DisabledInsideItsOwnClickHandlerEndsOnTheDisabledFrame) {
  cButton* b = Add(new cButton("B"), 0, 0, 50, 50, 4);
  g_disableMe = b;
  b->SetCallback(DisableOnClick);
  Move(10, 10);
  Down(10, 10);
  Up(10, 10);
  EXPECT_EQ(EventLog::Count(kEventClick), 1);
  EXPECT_EQ(b->GetFrame(), kFrameDisabled);
  EXPECT_EQ(b->GetCaption()->GetState(), 3);
  EXPECT_FALSE(b->IsPressed());
}

TEST_F(ButtonTest, DisablingClearsThePressAndEnablingShowsTheHoverSilently) {
  cButton* b = Add(new cButton("B"), 0, 0, 50, 50, 4);
  Move(10, 10);
  Down(10, 10);
  ForgetSounds();
  b->SetEnabled(false);
  EXPECT_FALSE(b->IsPressed());
  EXPECT_EQ(b->GetFrame(), kFrameDisabled);
  b->SetEnabled(true);
  EXPECT_EQ(b->GetFrame(), kFrameHover);
  EXPECT_EQ(Hovers(), 0);
  Up(10, 10);  // the press did not survive
  EXPECT_EQ(EventLog::Count(kEventClick), 0);
  Move(200, 200);
  b->SetEnabled(false);
  b->SetEnabled(true);
  EXPECT_EQ(b->GetFrame(), kFrameNormal);
  // Without a disabled frame the first frame stands in.
  b->GetSprite().animator.frameCount = 3;
  b->SetEnabled(false);
  EXPECT_EQ(b->GetFrame(), kFrameNormal);
}

TEST_F(ButtonTest, CaptionColourFollowsTheStateAndTheDisabledColourWins) {
  cLabel label("L");
  WriteText("GUI/Sources.xml", "<R><T type=\"Label\" color1=\"FF000001\" color2=\"FF000002\" "
                               "color3=\"FF000003\" color4=\"FF000004\"/></R>");
  g_GuiManager->LoadSources("GUI\\Sources.xml");
  label.LoadSource("T");
  EXPECT_EQ(label.GetColor(), 0xFF000001u);
  label.SetState(2);
  EXPECT_EQ(label.GetColor(), 0xFF000003u);
  label.SetEnabled(false);
  EXPECT_EQ(label.GetColor(), 0xFF000004u);
  label.SetState(1);
  EXPECT_EQ(label.GetColor(), 0xFF000004u);
  label.SetEnabled(true);
  EXPECT_EQ(label.GetColor(), 0xFF000002u);
  EXPECT_FLOAT_EQ(label.GetLineHeight(), 0.0f);  // no font loaded
}

TEST_F(ButtonTest, CheckBoxTogglesOnThePressWithAnyButton) {
  cCheckBox* c = Add(new cCheckBox("C"), 0, 0, 20, 20, 4);
  for (int button : {0, 1, 2}) {
    Down(5, 5, button);
    EXPECT_EQ(c->IsChecked(), button != 1) << button;
    EXPECT_EQ(c->GetCaption()->GetState(), 2);
    Up(5, 5, button);
    EXPECT_EQ(c->GetCaption()->GetState(), 1);
  }
  EXPECT_EQ(EventLog::Count(kEventChanged), 3);
  EXPECT_EQ(Checks(), 3);
  EXPECT_TRUE(c->IsChecked());
  EXPECT_EQ(c->GetFrame(), kFrameChecked);
  Move(100, 100);
  EXPECT_EQ(c->GetFrame(), kFrameChecked);  // a checked box keeps its frame
  c->SetChecked(false);
  EXPECT_EQ(c->GetFrame(), kFrameUnchecked);
  c->SetChecked(true);
  EXPECT_EQ(EventLog::Count(kEventChanged), 3);  // no event
  EXPECT_EQ(Checks(), 3);                       // no sound
  c->SetChecked(false);
  Move(5, 5);
  EXPECT_EQ(c->GetFrame(), kFrameHover);
}

TEST_F(ButtonTest, CheckBoxWithoutADisabledFrameDisappearsWhileDisabled) {
  cCheckBox* c = Add(new cCheckBox("C"), 0, 0, 20, 20, 3);
  c->SetChecked(true);
  c->SetEnabled(false);
  EXPECT_EQ(c->GetFrame(), kFrameUnchecked);
  c->SetEnabled(true);
  EXPECT_EQ(c->GetFrame(), kFrameChecked);
  c->GetSprite().animator.frameCount = 4;
  c->SetEnabled(false);
  EXPECT_EQ(c->GetFrame(), kFrameDisabled);
  Down(5, 5);  // disabled widgets get no mouse
  EXPECT_TRUE(c->IsChecked());
}

TEST_F(ButtonTest, RoundCheckBoxOfRadiusZeroTogglesOnlyOnItsCentre) {
  cRoundCheckBox* r = Add(new cRoundCheckBox("R"), 0, 0, 20, 20, 4);
  Down(10, 11);
  EXPECT_FALSE(r->IsChecked());
  Down(10, 10);
  EXPECT_TRUE(r->IsChecked());
  EXPECT_EQ(EventLog::Count(kEventChanged), 1);
  EXPECT_FALSE(r->IsPressed());
  r->SetRadius(8);
  Down(16, 15);  // 36 + 25 <= 64
  EXPECT_FALSE(r->IsChecked());
  // A release inside the rectangle but outside the circle shows the hover frame.
  Up(1, 1);
  EXPECT_EQ(r->GetFrame(), kFrameHover);
  EXPECT_FALSE(r->OnMouseMove(cPoint{1, 1}));
  EXPECT_EQ(r->GetFrame(), kFrameUnchecked);
}

TEST_F(ButtonTest, UncheckAllClearsARange) {
  cCheckBox* boxes[3] = {new cCheckBox("a"), new cCheckBox("b"), new cCheckBox("c")};
  for (cCheckBox* b : boxes) {
    form_->AddChild(b);
    b->SetChecked(true);
  }
  UncheckAll(boxes, boxes + 3);
  for (cCheckBox* b : boxes) EXPECT_FALSE(b->IsChecked());
}

TEST_F(ButtonTest, CaptionsArePlacedByWidthHeightAndAlignment) {
  cButton* b = Add(new cButton("B"), 100, 200, 81, 31, 4);
  b->SetText("Play");
  EXPECT_FLOAT_EQ(b->GetCaption()->GetPosition().x, 40.0f);
  EXPECT_FLOAT_EQ(b->GetCaption()->GetPosition().y, 15.0f);
  EXPECT_FLOAT_EQ(b->GetCaption()->GetAbsPosition().x, 140.0f);
  cCheckBox* c = Add(new cCheckBox("C"), 0, 0, 25, 20, 4);
  const float expected[] = {25.0f, 12.0f, 0.0f};
  for (int align = 0; align < 3; ++align) {
    c->GetCaption()->SetAlignment(static_cast<uint8_t>(align));
    c->SetText("Tips");
    EXPECT_FLOAT_EQ(c->GetCaption()->GetPosition().x, expected[align]) << align;
  }
}

}  // namespace
