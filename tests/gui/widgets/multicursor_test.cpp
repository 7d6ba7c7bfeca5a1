// Cursors: the shapes, their hot spots and shapes without a picture.
#include "gui/widgets/multicursor.h"
#include "gui/widgets/drawn_fixture.h"

namespace {

// Shapes are numbered in template order, and SetCursor picks the one whose size and hot spot
// apply. A draw places the picture at the cursor position minus the hot spot, so vertices are read
// after Queued.
class MultiCursorTest : public DrawnFormTest {};

// The entry without a picture keeps slot 1 with size 0, so the hand stays number 2.
TEST_F(MultiCursorTest, ACursorShapeWithoutAPictureKeepsTheNumbersOfTheOthers) {
  auto* cursor = Get<cMultiCursor>("Gappy");
  EXPECT_EQ(cursor->GetShapeCount(), 3u);
  EXPECT_NE(LogText().find("Gappy/X has no \"ani\" attribute"), std::string::npos) << LogText();
  cursor->SetCursor(2);
  EXPECT_FLOAT_EQ(cursor->GetSize().x, 24.0f);
  EXPECT_FLOAT_EQ(cursor->GetHotSpot(2).x, 10.0f);
  cursor->SetCursor(1);
  EXPECT_FLOAT_EQ(cursor->GetSize().x, 0.0f);
  Queued(1);  // draws nothing visible, and nothing breaks
}

TEST_F(MultiCursorTest, CursorSitsOnItsHotSpot) {
  auto* cursor = Get<cMultiCursor>("Cursor");
  EXPECT_EQ(cursor->GetShapeCount(), 2u);
  EXPECT_FALSE(cursor->IsFree());
  EXPECT_FLOAT_EQ(cursor->GetSize().x, 32.0f);
  Queued(1);
  // Position (50, 60) less hot spot (3, 4) gives (47, 56).
  EXPECT_FLOAT_EQ(cursor->GetSprite().vertices[0].x, 47.0f);
  EXPECT_FLOAT_EQ(cursor->GetSprite().vertices[0].y, 56.0f);
  cursor->SetCursor(1);
  EXPECT_FLOAT_EQ(cursor->GetSize().x, 24.0f);
  cursor->SetCursor(5);  // no such shape: kept
  EXPECT_EQ(cursor->GetCursor(), 1u);
  cursor->SetPosition(cPoint{100, 100});
  Queued(1);
  // The hand's template has ox 10 and no oy, which counts as 0.
  EXPECT_FLOAT_EQ(cursor->GetSprite().vertices[0].x, 90.0f);
  EXPECT_FLOAT_EQ(cursor->GetSprite().vertices[0].y, 100.0f);
}

}  // namespace
