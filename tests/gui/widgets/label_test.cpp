// Labels: the colour of each state, alpha over the colour's own, centred lines and capacity.
#include "engine/color.h"
#include "gui/widgets/label.h"
#include "gui/widgets/drawn_fixture.h"
#include "gui/widgets/form_fixture.h"

namespace {

// Labels made in code check which colour is chosen; labels from the layout are drawn so that glyph
// vertices can be read.
class LabelTest : public WidgetFormTest {};
class LabelDrawTest : public DrawnFormTest {};

// State n takes colour n + 1, so state 2 gives color3. A state set while disabled is remembered
// and shows once the label is enabled.
TEST_F(LabelTest, CaptionColourFollowsTheStateAndTheDisabledColourWins) {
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

// Until SetAlpha is called the colour keeps its own alpha 0x80. Afterwards the given alpha stands
// in for it instead of multiplying it: 0.9 is not halved.
TEST_F(LabelDrawTest, AlphaReplacesTheColoursAlpha) {
  auto* note = Get<cLabel>("Note");
  // Vertices are written by the draw, so each change needs another Queued before reading.
  Queued(1);
  const cVertex* v = note->GetTextObject()->GetVertices();
  ASSERT_EQ(note->GetTextObject()->GetCount(), 2);
  EXPECT_EQ(v[0].color, 0x80102030u);
  note->SetAlpha(0.9f);
  Queued(1);
  EXPECT_EQ(v[0].color, ColorToArgb(cColor{0.9f, 0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f}));
  note->SetAlpha(0.0f);
  Queued(1);
  EXPECT_EQ(Alpha(v[0].color), 0u);
  note->SetEnabled(false);
  note->SetAlpha(1.0f);
  Queued(1);
  EXPECT_EQ(v[0].color, 0xFF999999u);
}

// Around x 400 the lines start at 400 - 6.5 = 393.5, cut to 393, and 400 - 13.5 = 386.5, cut to
// 386.
TEST_F(LabelDrawTest, CentredLinesCentreEachLineOnX) {
  auto* note = Get<cLabel>("Note");
  note->SetText("AB\nABCD");
  Queued(1);
  const cVertex* v = note->GetTextObject()->GetVertices();
  ASSERT_EQ(note->GetTextObject()->GetCount(), 6);
  // "AB" is 13 px wide (advance 7, then 6), "ABCD" 27 px; glyphs land on whole pixels.
  EXPECT_FLOAT_EQ(v[0].x, 393.0f);
  // Four vertices per glyph put the second line's first glyph at index 8; the line break takes no
  // glyph.
  EXPECT_FLOAT_EQ(v[8].x, 386.0f);
  EXPECT_FLOAT_EQ(v[8].y - v[0].y, 16.0f);
}

TEST_F(LabelDrawTest, CapacityGrowsWithItsText) {
  auto* tiny = Get<cLabel>("Tiny");
  EXPECT_EQ(tiny->GetCapacity(), 1);
  tiny->SetText("AB");
  EXPECT_EQ(tiny->GetCapacity(), 2);
  Queued(1);
  EXPECT_EQ(tiny->GetTextObject()->GetCount(), 2);
  cLabel huge("huge");
  huge.LoadSource("Huge");  // a capacity past one render item is cut, shadows included
  // A shadow doubles the glyphs, so twice the capacity must fit.
  EXPECT_LE(huge.GetCapacity() * 2, static_cast<int>(kMaxTextGlyphs));
  cLabel bare("bare");
  bare.SetText("AB");
  EXPECT_FLOAT_EQ(bare.GetLineHeight(), 0.0f);
  // Without a font the draw leaves no glyphs, though text is set.
  bare.Draw(1);
  EXPECT_EQ(bare.GetTextObject()->GetCount(), 0);
}

}  // namespace
