// Buttons: the state frames, events and sounds of press, drag and release.
#include "gui/widgets/button.h"
#include "gui/widgets/form_fixture.h"

namespace {

// Each test adds one button to the fixture's form and sends mouse input through the GUI manager,
// so routing and hit testing are exercised too. Results are read from the frame, the caption
// state, the logged events and the sound counters. Fixture callbacks feed EventLog, and the event
// mask decides which codes get there. ForgetSounds must come after the setup moves in tests that
// count sounds from a later point.
class ButtonTest : public WidgetFormTest {};

// Alpha 0.5 gives 0.5 * 255 = 127.5, stored as 127 in the sprite's vertex colour.
TEST_F(ButtonTest, AlphaAndOrderReachSpriteAndCaption) {
  ExpectAlphaAndOrderReachSpriteAndCaption(Add(new cButton("B"), 0, 0, 20, 20, 4));
}

// The button covers x 100 to 180 and y 100 to 130, so x 300 is a drag outside.
TEST_F(ButtonTest, PressDragOutDragInRelease) {
  cButton* b = Add(new cButton("B"), 100, 100, 80, 30, 4);
  b->GetCaption()->SetText("Go");
  Move(50, 50);
  EXPECT_EQ(b->GetFrame(), kFrameNormal);
  Move(120, 110);
  EXPECT_EQ(b->GetFrame(), kFrameHover);
  EXPECT_EQ(Hovers(), 1);
  // Drops the hover sound of the first entry, so the later count of 0 proves that dragging back in
  // is silent.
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
  // Dragged outside while held, the button shows frame 1, not the normal frame; the release inside
  // also ends on 1.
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
  // The top left corner belongs to the button, while (99, 99) is just outside it.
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
  // Button 1 still owns the press here, so releasing button 0 ends nothing.
  Down(10, 10, 0);
  Up(10, 10, 0);
  EXPECT_EQ(EventLog::Count(kEventClick), 0);
  Up(10, 10, 1);
  // Button 2 clicks like button 0; only button 1 is refused.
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

// The callback is a plain function without captures, so the test hands it the button here before
// clicking.
cButton* g_disableMe = nullptr;
void DisableOnClick(cWidget*, int code) {
  EventLog::Callback(g_disableMe, code);
  g_disableMe->SetEnabled(false);
}

// The release must not put the hover frame back after the callback has disabled the button.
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
  // The mouse still stands at (10, 10), so enabling goes straight to the hover frame.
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

// Half the size is rounded down: 81 / 2 gives 40 and 31 / 2 gives 15. The absolute x adds the
// button's own 100.
TEST_F(ButtonTest, CaptionIsPlacedByWidthAndHeight) {
  cButton* b = Add(new cButton("B"), 100, 200, 81, 31, 4);
  b->SetText("Play");
  EXPECT_FLOAT_EQ(b->GetCaption()->GetPosition().x, 40.0f);
  EXPECT_FLOAT_EQ(b->GetCaption()->GetPosition().y, 15.0f);
  EXPECT_FLOAT_EQ(b->GetCaption()->GetAbsPosition().x, 140.0f);
}

}  // namespace
