#pragma once
// A form with widgets made in code, shown by the GUI manager so that input is routed as in play.
#include "gui/form.h"
#include "support/gui_fixture.h"

class WidgetFormTest : public GuiTest {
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
