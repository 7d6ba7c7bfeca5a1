// Containers: the children they own, what they pass on to them, and the reload walk.
#include <tinyxml.h>

#include "gui/container.h"
#include "gui/form.h"
#include "support/gui_fixture.h"

namespace {

// Counts what its container passes on.
class CountingWidget : public cWidget {
 public:
  explicit CountingWidget(const std::string& name) : cWidget(name) {}
  void Draw(uint32_t) override { ++draws; }
  void Update() override { ++updates; }
  // The test sets `hover` to choose what the widget reports to its container.
  bool OnMouseMove(const cPoint&) override { ++moves; return hover; }
  void OnMouseDown(const cPoint&, int) override { ++downs; }
  void OnMouseUp(const cPoint&, int) override { ++ups; }
  void Reload(const TiXmlElement* layout) override {
    ++reloads;
    // Only the pointer is kept, so the XML document must outlive any check of it.
    reloadLayout = layout;
  }
  int draws = 0, updates = 0, moves = 0, downs = 0, ups = 0, reloads = 0;
  const TiXmlElement* reloadLayout = nullptr;
  bool hover = false;
};

// The root holds a group and a sibling, and the group holds `inner`. Containers own their
// children, so the raw pointers stay valid as long as the Tree and are never deleted here.
struct Tree {
  cContainer root{"root"};
  cContainer* group = new cContainer("group");
  CountingWidget* inner = new CountingWidget("inner");
  CountingWidget* sibling = new CountingWidget("sibling");
  Tree() {
    group->AddChild(inner);
    root.AddChild(group);
    root.AddChild(sibling);
    root.AddChild(nullptr);
    root.AddChild(new CountingWidget(""));  // unnamed: not indexed
  }
  // Sends one call of each kind from the root, so a widget that is reached gains exactly one on
  // each of its five counters.
  void All() {
    root.Draw(1);
    root.Update();
    root.OnMouseMove(cPoint{});
    root.OnMouseDown(cPoint{}, 0);
    root.OnMouseUp(cPoint{}, 0);
  }
};

TEST(Container, HiddenGroupStopsEverythingDisabledGroupOnlyTheMouse) {
  Tree t;
  // The group, the sibling and the unnamed widget: the null child was ignored.
  EXPECT_EQ(t.root.GetChildren().size(), 3u);
  EXPECT_EQ(t.root.GetChild(""), nullptr);
  t.All();
  EXPECT_EQ(t.inner->draws + t.inner->updates + t.inner->moves + t.inner->downs + t.inner->ups, 5);
  t.group->SetVisible(false);
  t.All();
  // Still 1 from the first round, as the hidden group passed nothing on.
  EXPECT_EQ(t.inner->draws, 1);
  EXPECT_EQ(t.inner->updates, 1);
  EXPECT_EQ(t.inner->moves, 1);
  t.group->SetVisible(true);
  t.group->SetEnabled(false);
  t.All();
  EXPECT_EQ(t.inner->draws, 2);
  EXPECT_EQ(t.inner->updates, 2);
  // The three mouse calls of the first round only, while draws and updates rose to 2.
  EXPECT_EQ(t.inner->moves + t.inner->downs + t.inner->ups, 3);
  // Three rounds of three mouse calls: the group's state does not affect its sibling.
  EXPECT_EQ(t.sibling->moves + t.sibling->downs + t.sibling->ups, 9);
}

TEST(Container, EnablingEnablesEveryChildDisablingLeavesThem) {
  Tree t;
  t.inner->SetEnabled(false);
  t.group->SetEnabled(false);
  EXPECT_FALSE(t.inner->IsEnabled());
  t.inner->SetEnabled(true);
  // Disabling the group again must not reach the child that was just enabled.
  t.group->SetEnabled(false);
  EXPECT_TRUE(t.inner->IsEnabled());
  t.inner->SetEnabled(false);
  t.group->SetEnabled(true);
  // Enabling does reach it, so a child's own disabled state is lost when its group is enabled.
  EXPECT_TRUE(t.inner->IsEnabled());
}

TEST(Container, MouseMoveReachesEveryChildAndReportsAnyHover) {
  Tree t;
  t.inner->hover = true;
  EXPECT_TRUE(t.root.OnMouseMove(cPoint{}));
  EXPECT_EQ(t.sibling->moves, 1);  // routing never stops at the first hover
  t.inner->hover = false;
  EXPECT_FALSE(t.root.OnMouseMove(cPoint{}));
}

TEST_F(GuiTest, ReloadWalksTheTreeWithItsOwnElement) {
  cForm form("R");
  cContainer* group = new cContainer("group");
  CountingWidget* w = new CountingWidget("w");
  group->AddChild(w);
  form.AddChild(group);
  TiXmlDocument doc;
  doc.Parse("<Root><R><group/></R></Root>");
  // The form finds its element "R" under the root by name, and the group finds "group" under that.
  form.Reload(doc.RootElement());
  EXPECT_EQ(w->reloads, 1);
  // The widget receives its parent's element, not one of its own, and is reloaded even though the
  // layout has no "w".
  EXPECT_EQ(w->reloadLayout, doc.RootElement()->FirstChildElement("R")->FirstChildElement("group"));
}

}  // namespace
