// Progress bars: ten segments of one animation side by side.
#include "gui/widgets/progressbar.h"
#include "gui/widgets/drawn_fixture.h"

namespace {

class ProgressBarTest : public DrawnFormTest {};

TEST_F(ProgressBarTest, IsTenSegmentsShowingTheSecondFrame) {
  auto* bar = Get<cProgressBar>("Bar");
  EXPECT_FLOAT_EQ(bar->GetSize().x, 120.0f);
  EXPECT_FLOAT_EQ(bar->GetSize().y, 8.0f);
  EXPECT_EQ(bar->GetSegment(0).animator.frame, 1);
  EXPECT_FLOAT_EQ(bar->GetSegment(9).GetPosition().x, 300.0f + 9 * 12.0f);
}

}  // namespace
