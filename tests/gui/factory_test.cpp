// The widget factory: forms built from layouts and templates given as XML text.
#include <memory>

#include "gui/container.h"
#include "gui/form.h"
#include "gui/widgets/button.h"
#include "gui/widgets/image.h"
#include "gui/widgets/label.h"
#include "support/gui_fixture.h"

namespace {

// Builds forms from layout text and checks which widgets appear, with which parents and values.
// SetUp loads one shared set of templates, since the src of a layout element names the template
// whose type decides the widget class. Build writes the layout to a file, makes a fresh form for
// it and loads it. The fixture owns that form and replaces it at the next Build, so a pointer from
// an earlier Build must not be used after that.
const char* const kTemplates =
    "<Text type=\"Label\" font=\"def14\" color1=\"FF3B2C35\"/>\n"
    "<Menu type=\"Button\" label=\"Text\"/>\n"
    "<Tick type=\"CheckBox\" label=\"Text\"/>\n"
    "<Box type=\"Image\" width=\"100\" height=\"20\" color=\"80FFFFFF\"/>\n"
    "<Odd type=\"Gadget\"/>\n"
    "<Box type=\"Gadget\"/>\n";  // a second template of a tag is never looked at

// A form built from a layout given as text.
class FactoryTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    LoadSources(kTemplates);
  }
  cForm* Build(const std::string& layout) {
    WriteText("GUI/Test.xml", layout);
    // The file is written with a slash and opened with a backslash; both have to lead to the same
    // file.
    form_.reset(new cForm("GUI\\Test.xml"));
    form_->LoadXml();
    return form_.get();
  }
  std::unique_ptr<cForm> form_;
};

// The group carries x, y, visible and z on purpose: none of them may have an effect, while the
// buttons inside it must still be built as its children.
TEST_F(FactoryTest, ContainerGroupsItsChildrenAndIgnoresItsOwnAttributes) {
  cForm* form = Build(
      "<Root>\n"
      "  <Group src=\"Container\" x=\"50\" y=\"60\" visible=\"false\" z=\"3\">\n"
      "    <Ok src=\"Menu\" x=\"10\" y=\"20\" text=\"OK\"/>\n"
      "    <Cancel src=\"Menu\" x=\"10\" y=\"60\" text=\"Cancel\"/>\n"
      "    <Help src=\"Menu\" x=\"10\" y=\"100\" text=\"Help\"/>\n"
      "  </Group>\n"
      "  <Title src=\"Text\" x=\"400\" y=\"30\" text=\"Pellory\" align=\"1\"/>\n"
      "</Root>\n");
  ASSERT_EQ(form->GetChildren().size(), 2u);
  auto* group = dynamic_cast<cContainer*>(form->GetChild("Group"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(form->GetChild("Ok"), nullptr);  // grandchildren are not searched
  EXPECT_TRUE(group->IsVisible());
  // A child's absolute position adds its parent's, so if the group took y="60", Cancel would land
  // at 120 instead of 60.
  EXPECT_FLOAT_EQ(group->GetPosition().x, 0.0f);
  ASSERT_EQ(group->GetChildren().size(), 3u);
  auto* cancel = dynamic_cast<cButton*>(group->GetChild("Cancel"));
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->GetParent(), group);
  EXPECT_EQ(cancel->GetCaption()->GetText(), "Cancel");
  EXPECT_FLOAT_EQ(cancel->GetAbsPosition().y, 60.0f);  // layout coordinates are screen coordinates
  auto* title = dynamic_cast<cLabel*>(form->GetChild("Title"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetText(), "Pellory");
  EXPECT_EQ(title->GetAlignment(), 1);
  EXPECT_EQ(title->GetColor(), 0xFF3B2C35u);
  // The layout gives no size; the form itself covers 800 by 600.
  EXPECT_FLOAT_EQ(form->GetSize().x, 800.0f);
  EXPECT_FLOAT_EQ(form->GetSize().y, 600.0f);
}

TEST_F(FactoryTest, DuplicateTagsReadTheFirstElementAndTheIndexKeepsTheLast) {
  cForm* form = Build(
      "<Root>\n"
      "  <Name src=\"Text\" x=\"1\" text=\"first\"/>\n"
      "  <Name src=\"Text\" x=\"2\" text=\"second\"/>\n"
      "</Root>\n");
  ASSERT_EQ(form->GetChildren().size(), 2u);
  auto* a = dynamic_cast<cLabel*>(form->GetChildren()[0]);
  auto* b = dynamic_cast<cLabel*>(form->GetChildren()[1]);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->GetText(), "first");
  // Attributes are looked up by tag name, and that finds the first Name element both times. The
  // second label therefore gets the first one's text and its x of 1 as well.
  EXPECT_EQ(b->GetText(), "first");
  EXPECT_FLOAT_EQ(b->GetPosition().x, 1.0f);
  // Both widgets stay in the child list, but a lookup by name returns the one added later.
  EXPECT_EQ(form->GetChild("Name"), b);
}

// Covers the ways an element can fail to name a class: a template of unknown type, an empty src,
// no src, an unknown template, and "container" in lower case, which is not the built-in
// "Container". Only F gives a widget, and the failures before it do not stop the build.
TEST_F(FactoryTest, ElementsWithoutAClassAreSkipped) {
  cForm* form = Build(
      "<Root>\n"
      "  <A src=\"Odd\"/>\n"
      "  <B src=\"\"/>\n"
      "  <C/>\n"
      "  <D src=\"NoSuchTemplate\"/>\n"
      "  <E src=\"container\"/>\n"
      "  <F src=\"Box\" x=\"5\"/>\n"
      "</Root>\n");
  ASSERT_EQ(form->GetChildren().size(), 1u);
  auto* image = dynamic_cast<cImage*>(form->GetChild("F"));
  ASSERT_NE(image, nullptr);
  EXPECT_FLOAT_EQ(image->GetSize().x, 100.0f);
  EXPECT_FLOAT_EQ(image->GetSize().y, 20.0f);
  // The alpha comes from the first two digits of 80FFFFFF: 0x80 is 128, about 0.5.
  EXPECT_FLOAT_EQ(image->GetColorAlpha(), 128.0f / 255.0f);
}

// An absent text attribute drops the widget, whether it is a label, a button or a check box. An
// empty one counts as given, so Empty is the only child left.
TEST_F(FactoryTest, MissingTextDropsThatWidgetWithAMessage) {
  cForm* form = Build(
      "<Root>\n"
      "  <Caption src=\"Text\"/>\n"
      "  <Go src=\"Menu\"/>\n"
      "  <Agree src=\"Tick\" align=\"2\"/>\n"
      "  <Empty src=\"Text\" text=\"\"/>\n"
      "</Root>\n");
  ASSERT_EQ(form->GetChildren().size(), 1u);
  EXPECT_NE(form->GetChild("Empty"), nullptr);
  const std::string log = LogText();
  EXPECT_NE(log.find("Caption has no \"text\" attribute"), std::string::npos) << log;
  EXPECT_NE(log.find("Go has no \"text\" attribute"), std::string::npos) << log;
  EXPECT_NE(log.find("Agree has no \"text\" attribute"), std::string::npos) << log;
}

TEST_F(FactoryTest, MissingOrBrokenLayoutLeavesTheFormEmpty) {
  cForm missing("GUI\\Nothing.xml");
  missing.LoadXml();
  EXPECT_TRUE(missing.GetChildren().empty());
  // A is never closed, so the document does not parse, and not even the part before the error is
  // built.
  cForm* broken = Build("<Root><A src=\"Box\"></Root>");
  EXPECT_TRUE(broken->GetChildren().empty());
  // Nothing of a failed build is left for the next one.
  EXPECT_EQ(Build("<Root><A src=\"Box\"/></Root>")->GetChildren().size(), 1u);
}

}  // namespace
