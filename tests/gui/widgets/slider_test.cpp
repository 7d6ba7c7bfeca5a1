// Sliders: grabbing the thumb, dragging with clamping, values set in code, and degenerate ranges.
#include <cmath>
#include <memory>

#include "gui/form.h"
#include "gui/widgets/slider.h"
#include "support/gui_fixture.h"

namespace {

// Each test starts with slider_ at value 0 in a shown form. The fixture's members are destroyed
// after TearDown, so the form outlives the base teardown.
class SliderTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The event log is reached through static calls, so it is emptied here to keep one test's
    // entries out of the next one's counts.
    EventLog::Clear();
    LoadFont("f", 16);
    WriteAni("thumb", 4, 20, 30);
    WriteAni("wide", 4, 200, 30);
    WriteTga("bar.tga", 200, 30);
    // H has real travel: a thumb 20 wide on a bar of 200. Flat has min equal to max and, being
    // vertical, a thumb as high as its bar. Full has a thumb as wide as its bar.
    LoadSources(
        "<Text type=\"Label\" font=\"f\"/>\n"
        "<Thumb type=\"Button\" label=\"Text\" spr=\"thumb.ani\"/>\n"
        "<Wide type=\"Button\" label=\"Text\" spr=\"wide.ani\"/>\n"
        "<H type=\"Slider\" scroll=\"Thumb\" bar=\"bar.tga\" min=\"0\" max=\"1\"/>\n"
        "<Flat type=\"Slider\" scroll=\"Thumb\" bar=\"bar.tga\" vert=\"true\" min=\"10\" max=\"10\"/>\n"
        "<Full type=\"Slider\" scroll=\"Wide\" bar=\"bar.tga\" min=\"0\" max=\"5\"/>\n");
    WriteText("GUI/S.xml",
              "<R><Music src=\"H\" x=\"100\" y=\"200\"/><Flat src=\"Flat\" x=\"400\" y=\"0\"/>"
              "<Full src=\"Full\" x=\"0\" y=\"400\"/></R>");
    form_.reset(new cForm("GUI\\S.xml"));
    form_->LoadXml();
    g_GuiManager->SetForm(form_.get(), 0.0f);
    // The child is found by its element name, while src picks the template. A fatal failure here
    // keeps the test body from running, so the tests use slider_ unchecked.
    slider_ = dynamic_cast<cSlider*>(form_->GetChild("Music"));
    ASSERT_NE(slider_, nullptr);
    slider_->SetEventMask(kEventPress | kEventRelease | kEventChanged);
    slider_->SetCallback(EventLog::Callback);
  }
  void Move(float x, float y) { g_GuiManager->OnMouseMove(cPoint{x, y}); }
  std::unique_ptr<cForm> form_;
  cSlider* slider_ = nullptr;
};

TEST_F(SliderTest, TemplateGivesSizesAndTravel) {
  EXPECT_FLOAT_EQ(slider_->GetSize().x, 200.0f);
  EXPECT_FLOAT_EQ(slider_->GetSize().y, 30.0f);
  EXPECT_FLOAT_EQ(slider_->GetThumb()->GetSize().x, 20.0f);
  EXPECT_FLOAT_EQ(slider_->GetLength(), 180.0f);
  EXPECT_TRUE(slider_->IsHorizontal());
  EXPECT_FLOAT_EQ(slider_->GetThumb()->GetAbsPosition().x, 100.0f);
}

TEST_F(SliderTest, DragMovesTheThumbAndTheValueWithinTheBar) {
  // The press lands 10 inside the thumb and the drag keeps that offset: at x 200 the thumb goes to
  // 200 - 100 - 10 = 90, and 90 of the 180 travel gives 0.5.
  Move(110, 210);
  g_GuiManager->OnMouseDown(cPoint{110, 210}, 0);
  EXPECT_TRUE(slider_->IsHeld());
  slider_->SetValue(0.9f);  // ignored while held
  EXPECT_FLOAT_EQ(slider_->GetValue(), 0.0f);
  Move(200, 260);  // off the bar vertically: only x counts
  EXPECT_FLOAT_EQ(slider_->GetValue(), 0.5f);
  EXPECT_FLOAT_EQ(slider_->GetThumb()->GetPosition().x, 90.0f);
  EXPECT_FLOAT_EQ(slider_->GetThumb()->GetPosition().y, 0.0f);
  Move(700, 210);
  EXPECT_FLOAT_EQ(slider_->GetValue(), 1.0f);
  EXPECT_FLOAT_EQ(slider_->GetThumb()->GetPosition().x, 180.0f);
  Move(700, 211);  // every move while held reports, changed or not
  Move(-50, 210);
  EXPECT_FLOAT_EQ(slider_->GetValue(), 0.0f);
  g_GuiManager->OnMouseUp(cPoint{500, 500}, 0);  // anywhere lets go
  EXPECT_FALSE(slider_->IsHeld());
  EXPECT_EQ(EventLog::Count(kEventPress), 1);
  // The moves to 200, 700, 700 and -50 count; the one before the press does not.
  EXPECT_EQ(EventLog::Count(kEventChanged), 4);
  EXPECT_EQ(EventLog::Count(kEventRelease), 1);
  EXPECT_EQ(EventLog::Entries().back().code, kEventRelease);
  EXPECT_EQ(Clicks(), 0);  // the thumb makes no click sound
  Move(600, 600);
  g_GuiManager->OnMouseUp(cPoint{500, 500}, 0);
  EXPECT_EQ(EventLog::Count(kEventRelease), 1);
}

TEST_F(SliderTest, PressBesideTheThumbDoesNothing) {
  // x 250 is on the bar (100..300) but past the thumb (100..120), so the thumb must not jump
  // there.
  g_GuiManager->OnMouseDown(cPoint{250, 210}, 0);
  EXPECT_FALSE(slider_->IsHeld());
  Move(260, 210);
  EXPECT_FLOAT_EQ(slider_->GetValue(), 0.0f);
  EXPECT_TRUE(EventLog::Entries().empty());
}

TEST_F(SliderTest, SetValueClampsAndPlacesTheThumb) {
  slider_->SetValue(2.0f);
  EXPECT_FLOAT_EQ(slider_->GetValue(), 1.0f);
  EXPECT_FLOAT_EQ(slider_->GetThumb()->GetPosition().x, 180.0f);
  slider_->SetValue(0.25f);
  // A quarter of the 180 travel is 45, and the bar's own x of 100 makes it 145 on the screen.
  EXPECT_FLOAT_EQ(slider_->GetThumb()->GetPosition().x, 45.0f);
  EXPECT_FLOAT_EQ(slider_->GetThumb()->GetAbsPosition().x, 145.0f);
  slider_->SetValue(-1.0f);
  EXPECT_FLOAT_EQ(slider_->GetValue(), 0.0f);
  // Values set in code stay silent; only the user's actions reach the callback.
  EXPECT_TRUE(EventLog::Entries().empty());
}

TEST_F(SliderTest, EmptyRangeOrNoTravelStaysFinite) {
  auto* flat = dynamic_cast<cSlider*>(form_->GetChild("Flat"));
  auto* full = dynamic_cast<cSlider*>(form_->GetChild("Full"));
  ASSERT_TRUE(flat && full);
  EXPECT_FALSE(flat->IsHorizontal());
  EXPECT_FLOAT_EQ(flat->GetLength(), 0.0f);
  EXPECT_FLOAT_EQ(full->GetLength(), 0.0f);
  flat->SetValue(3.0f);
  EXPECT_FLOAT_EQ(flat->GetValue(), 10.0f);
  EXPECT_FLOAT_EQ(flat->GetThumb()->GetPosition().y, 0.0f);
  full->SetValue(4.0f);
  EXPECT_FLOAT_EQ(full->GetThumb()->GetPosition().x, 0.0f);
  g_GuiManager->OnMouseDown(cPoint{10, 410}, 0);
  ASSERT_TRUE(full->IsHeld());
  // With no travel, position over length would be 0 / 0. The drag must give the minimum instead of
  // a NaN.
  Move(150, 410);
  EXPECT_TRUE(std::isfinite(full->GetValue()));
  EXPECT_FLOAT_EQ(full->GetValue(), 0.0f);
  EXPECT_FLOAT_EQ(full->GetThumb()->GetPosition().x, 0.0f);
}

}  // namespace
