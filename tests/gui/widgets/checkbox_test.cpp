// Check boxes: toggling on the press, the frames with and without a disabled one, captions.
#include "gui/widgets/checkbox.h"
#include "gui/widgets/drawn_fixture.h"
#include "gui/widgets/form_fixture.h"

namespace {

// Boxes made in code get mouse input through the form, and the tests compare the checked flag with
// the frame, caption state, events and sounds. User presses report a change, while SetChecked and
// UncheckAll alter the flag from code. The number of frames decides how a disabled box looks,
// which the drawing fixture confirms by counting queued items.
class CheckBoxTest : public WidgetFormTest {};
class CheckBoxDrawTest : public DrawnFormTest {};

TEST_F(CheckBoxTest, AlphaAndOrderReachSpriteAndCaption) {
  ExpectAlphaAndOrderReachSpriteAndCaption(Add(new cCheckBox("C"), 0, 0, 20, 20, 4));
}

// Three presses starting from unchecked give on, off, on, so just the middle one, button 1, leaves
// the box unchecked.
TEST_F(CheckBoxTest, TogglesOnThePressWithAnyButton) {
  cCheckBox* c = Add(new cCheckBox("C"), 0, 0, 20, 20, 4);
  for (int button : {0, 1, 2}) {
    Down(5, 5, button);
    EXPECT_EQ(c->IsChecked(), button != 1) << button;
    // The caption shows state 2 while held and returns to hover state 1 on release, whatever the
    // flag is.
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

// With 3 frames a disabled box falls back to the unchecked frame, but the flag is kept, so
// enabling restores the checked frame.
TEST_F(CheckBoxTest, WithoutADisabledFrameDisappearsWhileDisabled) {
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

TEST_F(CheckBoxTest, UncheckAllClearsARange) {
  cCheckBox* boxes[3] = {new cCheckBox("a"), new cCheckBox("b"), new cCheckBox("c")};
  for (cCheckBox* b : boxes) {
    form_->AddChild(b);
    b->SetChecked(true);
  }
  // The end pointer is one past the last box, as in standard algorithms.
  UncheckAll(boxes, boxes + 3);
  for (cCheckBox* b : boxes) EXPECT_FALSE(b->IsChecked());
}

TEST_F(CheckBoxTest, CaptionIsPlacedByWidthHeightAndAlignment) {
  cCheckBox* c = Add(new cCheckBox("C"), 0, 0, 25, 20, 4);
  const float expected[] = {25.0f, 12.0f, 0.0f};
  for (int align = 0; align < 3; ++align) {
    // Alignment is set before the text because the expected place is read after SetText. Alignment
    // 0 puts x at the full width 25, 1 at 25 / 2 rounded down to 12, and 2 at 0.
    c->GetCaption()->SetAlignment(static_cast<uint8_t>(align));
    c->SetText("Tips");
    EXPECT_FLOAT_EQ(c->GetCaption()->GetPosition().x, expected[align]) << align;
  }
}

TEST_F(CheckBoxDrawTest, WithoutADisabledFrameDrawsOnlyItsCaption) {
  auto* box = Get<cCheckBox>("Box");
  EXPECT_FLOAT_EQ(box->GetSize().x, 20.0f);
  const size_t all = Queued(1);
  box->SetEnabled(false);
  // Exactly the box sprite is missing; the caption stays queued.
  EXPECT_EQ(Queued(1), all - 1);
}

}  // namespace
