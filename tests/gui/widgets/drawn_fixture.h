/*
 * Writes small assets, templates and a layout to disk, then loads them as a real form, so widgets
 * are tested from XML to queued render items. SetUp must go in that order, because templates name
 * the files and the layout names the templates. Tests fetch a widget with Get, change it, and call
 * Queued to draw once and count the items of one layer.
 */
#pragma once
// A form built from a layout with images and rectangles, labels, a progress bar, a check box
// and cursors, shown by the GUI manager; helpers to count what one GUI draw queues.
#include <memory>

#include "gui/form.h"
#include "support/gui_fixture.h"

class DrawnFormTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    LoadFont("f", 16, 6);
    // The numbers are frames, width and height: ten segments of 12 by 8 make a bar 120 wide.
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
    // Requested before the form loads, since Own draws into layer 7 and tests look that layer up.
    g_Render->GetLayer(7, true, true);
    form_.reset(new cForm("GUI\\D.xml"));
    form_->LoadXml();
    g_GuiManager->SetForm(form_.get(), 0.0f);
  }
  // A missing name or a widget of another type gives null; the failure names the widget and the
  // test runs on.
  template <class T>
  T* Get(const char* name) {
    T* widget = dynamic_cast<T*>(form_->GetChild(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // Items queued into a layer by one GUI draw.
  size_t Queued(uint32_t layer) {
    // Items of earlier draws would otherwise be counted again. The layer asked for must already
    // exist, as its pointer is used directly.
    for (auto& entry : g_Render->layers) entry.second->Clear();
    g_GuiManager->Draw();
    return g_Render->FindLayer(layer)->items.size();
  }
  static uint32_t Alpha(uint32_t argb) { return argb >> 24; }
  // Owned here; the manager gets the raw pointer.
  std::unique_ptr<cForm> form_;
};
