// What the widgets queue for drawing: images and rectangles, label colours and alpha, the
// progress bar's segments, the cursor's hot spot, and the order keys from "z".
#include <memory>

#include "engine/color.h"
#include "gui/widgets/button.h"
#include "gui/container.h"
#include "gui/widgets/image.h"
#include "gui/widgets/label.h"
#include "support/gui_fixture.h"

namespace {

// Loads one form full of widgets from text templates and a layout, then checks what a GUI draw
// leaves in the render layers and in the widgets' own sprites and glyphs. SetUp writes the font,
// pictures and templates before the form that needs them, then makes the form current without a
// fade. A test fetches a widget by name with Get, changes it and calls Queued, which empties the
// layers and draws once, so counts from two calls can be compared. The fixture owns the form, and
// widget pointers are good only while it lives.
class DrawTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    LoadFont("f", 16, 6);
    WriteAni("seg", 2, 12, 8);
    WriteAni("arrow", 1, 32, 32);
    WriteAni("hand", 1, 24, 30);
    WriteAni("box3", 3, 20, 20);
    WriteTga("pic.tga", 64, 32);
    LoadSources(
        "<Half type=\"Label\" font=\"f\" color1=\"80102030\" color4=\"FF999999\"/>\n"
        "<Tiny type=\"Label\" font=\"f\" lenght=\"1\" color1=\"FFFFFFFF\"/>\n"
        "<Huge type=\"Label\" font=\"f\" lenght=\"2147483647\" shadows=\"true\"/>\n"
        "<Rect type=\"Image\" width=\"100\" height=\"20\" color=\"80FFFFFF\"/>\n"
        "<Pic type=\"Image\" spr=\"pic.tga\"/>\n"
        "<Own type=\"Image\" spr=\"pic.tga\" layer=\"7\"/>\n"
        "<NotOwn type=\"Image\" spr=\"pic.tga\" layer=\"top\"/>\n"
        "<Bar type=\"ProgressBar\" spr=\"seg.ani\"/>\n"
        "<Box3 type=\"CheckBox\" label=\"Half\" spr=\"box3.ani\"/>\n"
        "<Pointer type=\"MultiCursor\"><A ani=\"arrow.ani\" ox=\"3\" oy=\"4\"/><H ani=\"hand.ani\" ox=\"10\"/></Pointer>\n"
        "<Gappy type=\"MultiCursor\"><A ani=\"arrow.ani\"/><X ox=\"1\"/><H ani=\"hand.ani\" ox=\"10\"/></Gappy>\n");
    WriteText("GUI/D.xml",
              "<R><Rect src=\"Rect\" x=\"10\" y=\"20\" z=\"5\"/><Pic src=\"Pic\" x=\"200\" y=\"0\"/>"
              "<Own src=\"Own\"/><NotOwn src=\"NotOwn\" x=\"600\"/><Bar src=\"Bar\" x=\"300\" y=\"300\"/>"
              "<Note src=\"Half\" x=\"400\" y=\"50\" text=\"AB\" align=\"1\"/>"
              "<Tiny src=\"Tiny\" text=\"\"/><Box src=\"Box3\" text=\"Tips\"/>"
              "<Cursor src=\"Pointer\" x=\"50\" y=\"60\"/><Gappy src=\"Gappy\"/></R>");
    // Layer 7 is asked for before the form loads because the Own template names it, and the tests
    // dereference FindLayer(7) without a null check.
    g_Render->GetLayer(7, true, true);
    form_.reset(new cForm("GUI\\D.xml"));
    form_->LoadXml();
    // A fade time of 0 makes the form current at once, so its widgets queue into layer 1 from the
    // first draw.
    g_GuiManager->SetForm(form_.get(), 0.0f);
  }
  template <class T>
  T* Get(const char* name) {
    // A missing child and a child of another class both give null here, so the name is added to
    // the failure message.
    T* widget = dynamic_cast<T*>(form_->GetChild(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // Items queued into a layer by one GUI draw.
  size_t Queued(uint32_t layer) {
    // Every layer is emptied, not just the one asked for, so after Queued(1) a test can also read
    // layer 7 and see the items of the same single draw.
    for (auto& entry : g_Render->layers) entry.second->Clear();
    g_GuiManager->Draw();
    return g_Render->FindLayer(layer)->items.size();
  }
  // Colours are packed as ARGB with alpha in the top byte: 0x80102030 gives 0x80, which is 128.
  static uint32_t Alpha(uint32_t argb) { return argb >> 24; }
  std::unique_ptr<cForm> form_;
};

TEST_F(DrawTest, ALayerThatIsNotANumberCountsAsMissing) {
  auto* notOwn = Get<cImage>("NotOwn");
  EXPECT_FALSE(notOwn->HasOwnLayer());
  const size_t front = Queued(1);
  notOwn->SetVisible(false);
  // Hiding the widget takes exactly one item out of the front layer, which shows that layer="top"
  // left it there.
  EXPECT_EQ(Queued(1), front - 1);
}

TEST_F(DrawTest, ACursorShapeWithoutAPictureKeepsTheNumbersOfTheOthers) {
  auto* cursor = Get<cMultiCursor>("Gappy");
  // X has no picture but still takes number 1, so H stays number 2 as the layout order says.
  EXPECT_EQ(cursor->GetShapeCount(), 3u);
  EXPECT_NE(LogText().find("Gappy/X has no \"ani\" attribute"), std::string::npos) << LogText();
  cursor->SetCursor(2);
  EXPECT_FLOAT_EQ(cursor->GetSize().x, 24.0f);
  EXPECT_FLOAT_EQ(cursor->GetHotSpot(2).x, 10.0f);
  // Selecting the shape without a picture is allowed and gives the cursor a size of zero.
  cursor->SetCursor(1);
  EXPECT_FLOAT_EQ(cursor->GetSize().x, 0.0f);
  Queued(1);  // draws nothing visible, and nothing breaks
}

TEST_F(DrawTest, UntexturedRectangleTakesItsAlphaFromTheColour) {
  auto* rect = Get<cImage>("Rect");
  EXPECT_FLOAT_EQ(rect->GetSize().x, 100.0f);
  EXPECT_FLOAT_EQ(rect->GetSize().y, 20.0f);
  EXPECT_EQ(rect->GetSprite().vertices[0].color, 0x80FFFFFFu);
  // The order key is the layout's z="5".
  EXPECT_EQ(rect->GetSprite().item.orderKey, 5);
  form_->SetAlpha(1.0f);
  // The form's alpha multiplies the colour's own: 128 * 1.0 is 128, and 128 * 0.5 below is 64. The
  // tolerance of 1 allows for rounding to a byte.
  EXPECT_NEAR(Alpha(rect->GetSprite().vertices[0].color), 128, 1);
  form_->SetAlpha(0.5f);
  EXPECT_NEAR(Alpha(rect->GetSprite().vertices[2].color), 64, 1);
  Queued(1);
  // Vertex 2 is the corner opposite the position: 10 + 100 = 110 across and 20 + 20 = 40 down.
  EXPECT_FLOAT_EQ(rect->GetSprite().vertices[2].x, 110.0f);
  EXPECT_FLOAT_EQ(rect->GetSprite().vertices[2].y, 40.0f);
}

TEST_F(DrawTest, ImagesTakeTheirPictureSizeAndAnOwnLayer) {
  auto* pic = Get<cImage>("Pic");
  auto* own = Get<cImage>("Own");
  EXPECT_FLOAT_EQ(pic->GetSize().x, 64.0f);
  EXPECT_TRUE(own->HasOwnLayer());
  const size_t front = Queued(1);
  EXPECT_EQ(g_Render->FindLayer(7)->items.size(), 1u);
  own->SetVisible(false);
  // The front count stays the same when Own is hidden, so it was never queued there; only layer 7
  // loses its item.
  EXPECT_EQ(Queued(1), front);
  EXPECT_EQ(g_Render->FindLayer(7)->items.size(), 0u);
}

TEST_F(DrawTest, LabelAlphaReplacesTheColoursAlpha) {
  auto* note = Get<cLabel>("Note");
  Queued(1);
  // The pointer is taken once and read again after each later draw, which works only while the
  // text object keeps its vertices in the same place.
  const cVertex* v = note->GetTextObject()->GetVertices();
  ASSERT_EQ(note->GetTextObject()->GetCount(), 2);
  EXPECT_EQ(v[0].color, 0x80102030u);
  note->SetAlpha(0.9f);
  Queued(1);
  // The new alpha replaces 0x80 instead of scaling it: 0.9 gives about 230 of 255, where a product
  // would give about 115. Red, green and blue stay as in color1.
  EXPECT_EQ(v[0].color, ColorToArgb(cColor{0.9f, 0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f}));
  note->SetAlpha(0.0f);
  Queued(1);
  EXPECT_EQ(Alpha(v[0].color), 0u);
  // A disabled label takes color4 instead of color1, here the opaque grey FF999999.
  note->SetEnabled(false);
  note->SetAlpha(1.0f);
  Queued(1);
  EXPECT_EQ(v[0].color, 0xFF999999u);
}

TEST_F(DrawTest, CentredLinesCentreEachLineOnX) {
  auto* note = Get<cLabel>("Note");
  note->SetText("AB\nABCD");
  Queued(1);
  const cVertex* v = note->GetTextObject()->GetVertices();
  // Two glyphs and four glyphs make six; the line break adds none.
  ASSERT_EQ(note->GetTextObject()->GetCount(), 6);
  // "AB" is 13 px wide (advance 7, then 6), "ABCD" 27 px; glyphs land on whole pixels.
  EXPECT_FLOAT_EQ(v[0].x, 393.0f);
  // Each glyph has four vertices, so v[8] starts the third glyph, the "A" of the second line.
  // Centred on 400, it begins at 400 - 13.5 = 386.5, which lands on 386; the first line's 393.5
  // lands on 393.
  EXPECT_FLOAT_EQ(v[8].x, 386.0f);
  EXPECT_FLOAT_EQ(v[8].y - v[0].y, 16.0f);
}

TEST_F(DrawTest, LabelCapacityGrowsWithItsText) {
  auto* tiny = Get<cLabel>("Tiny");
  EXPECT_EQ(tiny->GetCapacity(), 1);
  // The template asks for room for one glyph, and a longer text raises that to its own length
  // instead of being cut.
  tiny->SetText("AB");
  EXPECT_EQ(tiny->GetCapacity(), 2);
  Queued(1);
  EXPECT_EQ(tiny->GetTextObject()->GetCount(), 2);
  cLabel huge("huge");
  huge.LoadSource("Huge");  // a capacity past one render item is cut, shadows included
  // The capacity is doubled because a shadow needs a second glyph for each character.
  EXPECT_LE(huge.GetCapacity() * 2, static_cast<int>(kMaxTextGlyphs));
  // A label that never loaded a template has no font: its line height is 0 and drawing it gives no
  // glyphs.
  cLabel bare("bare");
  bare.SetText("AB");
  EXPECT_FLOAT_EQ(bare.GetLineHeight(), 0.0f);
  bare.Draw(1);
  EXPECT_EQ(bare.GetTextObject()->GetCount(), 0);
}

TEST_F(DrawTest, ProgressBarIsTenSegmentsShowingTheSecondFrame) {
  auto* bar = Get<cProgressBar>("Bar");
  // Ten segments of 12 px make 120 px; the height is that of one segment.
  EXPECT_FLOAT_EQ(bar->GetSize().x, 120.0f);
  EXPECT_FLOAT_EQ(bar->GetSize().y, 8.0f);
  // Frames count from 0, so frame 1 is the second.
  EXPECT_EQ(bar->GetSegment(0).animator.frame, 1);
  EXPECT_FLOAT_EQ(bar->GetSegment(9).GetPosition().x, 300.0f + 9 * 12.0f);
}

TEST_F(DrawTest, CursorSitsOnItsHotSpot) {
  auto* cursor = Get<cMultiCursor>("Cursor");
  EXPECT_EQ(cursor->GetShapeCount(), 2u);
  EXPECT_FALSE(cursor->IsFree());
  EXPECT_FLOAT_EQ(cursor->GetSize().x, 32.0f);
  Queued(1);
  // The picture is shifted back by the hot spot so that this spot lies on the position: 50 - 3 =
  // 47 and 60 - 4 = 56.
  EXPECT_FLOAT_EQ(cursor->GetSprite().vertices[0].x, 47.0f);
  EXPECT_FLOAT_EQ(cursor->GetSprite().vertices[0].y, 56.0f);
  cursor->SetCursor(1);
  EXPECT_FLOAT_EQ(cursor->GetSize().x, 24.0f);
  cursor->SetCursor(5);  // no such shape: kept
  EXPECT_EQ(cursor->GetCursor(), 1u);
  cursor->SetPosition(cPoint{100, 100});
  Queued(1);
  // Shape 1 has ox="10" and no oy, which counts as 0, so only x moves: 100 - 10 = 90.
  EXPECT_FLOAT_EQ(cursor->GetSprite().vertices[0].x, 90.0f);
  EXPECT_FLOAT_EQ(cursor->GetSprite().vertices[0].y, 100.0f);
}

TEST_F(DrawTest, CheckBoxWithoutADisabledFrameDrawsOnlyItsCaption) {
  auto* box = Get<cCheckBox>("Box");
  EXPECT_FLOAT_EQ(box->GetSize().x, 20.0f);
  const size_t all = Queued(1);
  box->SetEnabled(false);
  // The box picture has three frames and none for the disabled state, so its item disappears while
  // the caption's stays.
  EXPECT_EQ(Queued(1), all - 1);
}

TEST_F(DrawTest, HiddenFormDrawsNothingButStillGetsTheMouse) {
  form_->SetVisible(false);
  EXPECT_EQ(Queued(1), 0u);
  auto* box = Get<cCheckBox>("Box");
  // Box has no x or y in the layout, so its 20 by 20 px area starts at the origin and contains (5,
  // 5).
  g_GuiManager->OnMouseDown(cPoint{5, 5}, 0);
  EXPECT_TRUE(box->IsChecked());
}

}  // namespace
