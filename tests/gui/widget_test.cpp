// The widget base: attribute readers, the common instance attributes, hit tests and events.
#include <tinyxml.h>

#include "gui/container.h"
#include "gui/widget.h"
#include "support/gui_fixture.h"

namespace {

// Checks the XML attribute readers on elements built in memory, then the widget base: hit tests,
// events, positions and the attributes common to all instances. Element makes a node with a single
// attribute, so a reader asked for another name sees it as absent. Tables of cases pair each text
// with the value it must give, and the text is printed when a check fails. These tests use no
// fixture and set up neither files nor a GUI manager.
TiXmlElement Element(const char* attribute, const char* value) {
  TiXmlElement element("E");
  element.SetAttribute(attribute, value);
  return element;
}

TEST(XmlReaders, Colors) {
  struct Case {
    const char* text;
    uint32_t expected;
  } cases[] = {
      {"80FF0000", 0x80FF0000u},  // alpha 128, pure red
      {"FFFFFF", 0x00FFFFFFu},    // six digits: a fully transparent white
      {"ff", 0x000000FFu},
      {"aBcD1234", 0xABCD1234u},
      {"", 0u},
      {"123456789", 0x23456789u},          // only the last eight digits count
      {"FFFFFFFFFFFFFFFFFF", 0xFFFFFFFFu},
  };
  // Each hex digit pushes the value four bits to the left in 32 bits, so with nine digits the
  // leading 1 of 123456789 drops out. Shorter texts fill from the right, which leaves the alpha of
  // FFFFFF at 0.
  for (const Case& c : cases) {
    TiXmlElement e = Element("color", c.text);
    EXPECT_EQ(GetXmlColor(&e, "color"), c.expected) << c.text;
  }
  // An absent attribute and a null element both read as 0.
  TiXmlElement e = Element("other", "FF");
  EXPECT_EQ(GetXmlColor(&e, "color"), 0u);
  EXPECT_EQ(GetXmlColor(nullptr, "color"), 0u);
}

TEST(XmlReaders, BoolsDoublesAndIntegers) {
  struct Case {
    const char* text;
    bool boolean;
    double decimal;
    int integer;
  } cases[] = {
      {"True", true, 0.0, -1}, {"TRUE", true, 0.0, -1}, {"yes", false, 0.0, -1},
      {"1", false, 1.0, 1},    {"12.7", false, 12.7, 12}, {"-3.5x", false, -3.5, -3},
      {"abc", false, 0.0, -1}, {"", false, 0.0, -1},    {"nan", false, 0.0, -1},
      {"0x10", false, 0.0, 0}, {"-0X1p4", false, 0.0, 0}, {" 2.5e1", false, 25.0, 2},
  };
  // Numbers are read up to the first character that does not fit: "-3.5x" gives -3.5, and "0x10"
  // gives 0 because hexadecimal is not accepted. The integer reader stops at the point, so "
  // 2.5e1" is 25 as a double but 2 as an integer. Where no digits are found it returns the
  // fallback, -1 here, while the double is 0.
  for (const Case& c : cases) {
    TiXmlElement e = Element("a", c.text);
    EXPECT_EQ(GetXmlBool(&e, "a"), c.boolean) << c.text;
    EXPECT_DOUBLE_EQ(GetXmlDouble(&e, "a"), c.decimal) << c.text;
    EXPECT_EQ(GetXmlInt(&e, "a", -1), c.integer) << c.text;
  }
  EXPECT_FALSE(GetXmlBool(nullptr, "a"));
  EXPECT_DOUBLE_EQ(GetXmlDouble(nullptr, "a"), 0.0);
  TiXmlElement e = Element("b", "true");
  EXPECT_FALSE(GetXmlBool(&e, "a"));
  // Without a fallback argument an absent integer is 0.
  EXPECT_EQ(GetXmlInt(&e, "a"), 0);
}

TEST(Widget, HitTestIncludesAllEdges) {
  cWidget w("w");
  w.SetPosition(cPoint{10, 20});
  w.SetSize(cPoint{30, 40});
  EXPECT_TRUE(w.HitTest(cPoint{10, 20}));
  // The far corner is 10 + 30 = 40 and 20 + 40 = 60, and it still belongs to the widget.
  EXPECT_TRUE(w.HitTest(cPoint{40, 60}));
  EXPECT_FALSE(w.HitTest(cPoint{40.01f, 60}));
  EXPECT_FALSE(w.HitTest(cPoint{9.99f, 30}));
  // A new widget has size zero, and since the edges count, it is hit at exactly one point.
  cWidget dot("dot");
  dot.SetPosition(cPoint{5, 5});
  EXPECT_TRUE(dot.HitTest(cPoint{5, 5}));
  EXPECT_FALSE(dot.HitTest(cPoint{5, 5.5f}));
  EXPECT_FLOAT_EQ(w.GetCentre().x, 25.0f);
  EXPECT_FLOAT_EQ(w.GetCentre().y, 40.0f);
}

TEST(Widget, FireEventHonoursMaskAndCallback) {
  // The log is shared between tests, so earlier entries have to go first.
  EventLog::Clear();
  cWidget w("w");
  w.FireEvent(kEventClick);  // no callback
  w.SetCallback(EventLog::Callback);
  w.FireEvent(kEventClick);  // mask 0
  w.SetEventMask(kEventClick);
  // A callback alone is not enough: the mask starts at 0, and a code outside it is dropped without
  // a call.
  w.FireEvent(kEventChanged);
  EXPECT_TRUE(EventLog::Entries().empty());
  w.FireEvent(kEventClick);
  ASSERT_EQ(EventLog::Entries().size(), 1u);
  EXPECT_EQ(EventLog::Entries()[0].sender, &w);
  EXPECT_EQ(EventLog::Entries()[0].code, kEventClick);
}

TEST(Widget, AbsolutePositionFollowsTheParent) {
  cContainer parent("p");
  cWidget* child = new cWidget("c");
  parent.AddChild(child);
  parent.SetPosition(cPoint{100, 50});
  child->SetPosition(cPoint{5, 6});
  EXPECT_FLOAT_EQ(child->GetAbsPosition().x, 105.0f);
  EXPECT_FLOAT_EQ(child->GetAbsPosition().y, 56.0f);
  // The child's own position stays (5, 6); its absolute one follows when the parent moves later.
  parent.SetPosition(cPoint{0, 0});
  EXPECT_FLOAT_EQ(child->GetAbsPosition().x, 5.0f);
}

// Remembers what the common attributes asked of it.
class ProbeWidget : public cWidget {
 public:
  using cWidget::cWidget;
  // Counting the calls tells an order of 0 that was set from one that was never set.
  void SetOrder(uint16_t z) override { order = z; ++orders; }
  void LoadSource(const std::string& name) override { source = name; }
  int order = -1;
  int orders = 0;
  std::string source;
};

TEST(Widget, LoadCommonReadsTheInstanceAttributes) {
  struct Case {
    const char* xml;
    float x, y;
    int z;
    bool visible, free;
    const char* src;
  } cases[] = {
      {"<W x=\"12.7\" y=\"-3\" z=\"4\" src=\"T\"/>", 12, -3, 4, true, false, "T"},
      {"<W visible=\"True\" free=\"TRUE\"/>", 0, 0, 0, true, true, ""},
      {"<W visible=\"yes\" free=\"no\"/>", 0, 0, 0, false, false, ""},
      {"<W x=\"abc\" visible=\"false\"/>", 0, 0, 0, false, false, ""},
  };
  for (const Case& c : cases) {
    TiXmlDocument doc;
    doc.Parse(c.xml);
    ProbeWidget w("W");
    // Positions are cut to whole numbers, so 12.7 becomes 12. A widget without a visible attribute
    // is shown, but once it is given, anything other than "true" in some letter case hides it,
    // even "yes".
    w.LoadCommon(doc.RootElement());
    EXPECT_FLOAT_EQ(w.GetPosition().x, c.x) << c.xml;
    EXPECT_FLOAT_EQ(w.GetPosition().y, c.y) << c.xml;
    EXPECT_FLOAT_EQ(w.GetAbsPosition().x, c.x) << c.xml;
    EXPECT_EQ(w.orders, 1) << c.xml;  // always called, 0 without "z"
    EXPECT_EQ(w.order, c.z) << c.xml;
    EXPECT_EQ(w.IsVisible(), c.visible) << c.xml;
    EXPECT_EQ(w.IsFree(), c.free) << c.xml;
    EXPECT_EQ(w.source, c.src) << c.xml;
    EXPECT_TRUE(w.IsEnabled());
  }
  ProbeWidget untouched("W");
  // A null element changes nothing; not even SetOrder is called.
  untouched.LoadCommon(nullptr);
  EXPECT_EQ(untouched.orders, 0);
}

}  // namespace
