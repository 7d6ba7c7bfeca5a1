// Round check boxes: the press area is a circle around the centre.
#include "gui/widgets/roundcheckbox.h"
#include "gui/widgets/form_fixture.h"

namespace {

class RoundCheckBoxTest : public WidgetFormTest {};

TEST_F(RoundCheckBoxTest, OfRadiusZeroTogglesOnlyOnItsCentre) {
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

}  // namespace
