// Forms: a hidden form draws nothing but still gets the mouse.
#include "gui/form.h"
#include "gui/widgets/checkbox.h"
#include "gui/widgets/drawn_fixture.h"

namespace {

class FormTest : public DrawnFormTest {};

TEST_F(FormTest, HiddenFormDrawsNothingButStillGetsTheMouse) {
  form_->SetVisible(false);
  EXPECT_EQ(Queued(1), 0u);
  auto* box = Get<cCheckBox>("Box");
  g_GuiManager->OnMouseDown(cPoint{5, 5}, 0);
  EXPECT_TRUE(box->IsChecked());
}

}  // namespace
