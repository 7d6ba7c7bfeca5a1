// One frame of a busy menu screen through the GUI manager: the mouse move routed to every
// widget, the per-frame update and the drawing queued into the layers (no device work).
// 10 buttons, 12 labels, 4 check boxes, 2 spins, a list of 8 rows over 40 names, a slider,
// an edit box and the cursor, built from XML like the game's screens.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/files.h"
#include "engine/timer.h"
#include "graphics/font.h"
#include "graphics/render.h"
#include "gui/form.h"
#include "gui/guimanager.h"
#include "platform/d3d8_recording.h"
#include "support/image_files.h"
#include "support/renderer.h"
#include "support/sandbox.h"
#include "support/services.h"
#include "tools/fontbake/ftb.h"

namespace {

void Write(const std::string& name, const std::string& bytes) { test::WriteFile(name, bytes); }

std::string Tga(int w, int h) {
  const std::vector<uint8_t> bytes = testimg::SolidTga(w, h);
  return std::string(bytes.begin(), bytes.end());
}

// Writes a one-row sheet and its description. Four frames of 220x52 give an 880x52 image, so the
// texture width must stay frames times w.
void Ani(const std::string& name, int frames, int w, int h) {
  Write(name + ".tga", Tga(w * frames, h));
  Write(name + ".ani", "type=grid\ncols=" + std::to_string(frames) + "\nrows=1\nwidth=" + std::to_string(w) +
                           "\nheight=" + std::to_string(h) + "\n[texture]\n" + name + ".tga\n");
}

// Builds the whole scene in a temporary folder and removes it afterwards. The constructor changes
// the process's working directory, so only one instance should exist at a time.
struct Screen {
  Screen() {
    // mkdtemp replaces the six X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/pellory_bench_gui_XXXXXX";
    dir = mkdtemp(tmpl);
    old = std::filesystem::current_path();
    // The files below are written and loaded by relative names, so the directory must change
    // before the first of them.
    std::filesystem::current_path(dir);
    // The audio service stays out: GUI sounds then play nowhere, as without a sound device.
    cServiceOptions options = test::Options(kServiceFiles | kServiceRender | kServiceFonts | kServiceGui);
    options.backends = platform::Backends{};
    options.backends->direct3d = []() {
      auto* d3d = new platform::RecordingDirect3D();
      // Without recorded calls, memory does not grow with the number of iterations.
      d3d->configure = [](platform::RecordingDevice& device) { device.keepCalls = false; };
      return static_cast<platform::IDirect3D8*>(d3d);
    };
    StartServices(options);
    fontbake::FtbMetrics m;
    // Covers printable ASCII, codes 32 to 126, with equal metrics, so text layout does not depend
    // on a real font.
    for (int c = 32; c < 127; ++c) {
      m.width[c] = 7;
      m.height[c] = 12;
      m.yOffset[c] = 11;
      m.advance[c] = 8;
    }
    m.lineHeight = 16;
    const std::vector<uint8_t> ftb = fontbake::SerializeFtb(m);
    Write("f.ftb", std::string(ftb.begin(), ftb.end()));
    Write("f.tga", Tga(256, 256));
    g_FontManager->Load("f");
    Ani("button", 4, 220, 52);
    Ani("arrow", 4, 32, 32);
    Ani("box", 4, 28, 28);
    Ani("cursor", 1, 32, 32);
    Write("bar.tga", Tga(220, 30));
    Write("GUI/Sources.xml",
          "<S><Text type=\"Label\" font=\"f\" shadows=\"true\" ky=\"0.3\" color1=\"FF3B2C35\" color2=\"FF8A5A33\""
          " color3=\"FF4E7D3A\" color4=\"993B2C35\"/>"
          "<Menu type=\"Button\" label=\"Text\" spr=\"button.ani\"/><Arrow type=\"Button\" label=\"Text\" spr=\"arrow.ani\"/>"
          "<Box type=\"CheckBox\" label=\"Text\" spr=\"box.ani\"/>"
          "<Spin type=\"Spin\" prev=\"Arrow\" next=\"Arrow\" label=\"Text\" width=\"200\"/>"
          "<Scroll type=\"Spin\" prev=\"Arrow\" next=\"Arrow\" label=\"Text\" vert=\"true\" width=\"10\"/>"
          "<List type=\"List\" rows=\"8\" width=\"240\" label=\"Text\" color1=\"55FFD25A\" color2=\"C07FB069\" spin=\"Scroll\"/>"
          "<Slider type=\"Slider\" scroll=\"Arrow\" bar=\"bar.tga\" min=\"0\" max=\"1\"/>"
          "<Edit type=\"EditBox\" label=\"Text\" spr=\"bar.tga\" offset=\"8\"/>"
          "<Cursor type=\"MultiCursor\"><A ani=\"cursor.ani\"/></Cursor></S>");
    std::string layout = "<R>";
    // The last button is at y = 20 + 9 * 56 = 524 and its image is 52 high, so the column ends at
    // 576, within the 600-pixel logical height.
    for (int i = 0; i < 10; ++i)
      layout += "<B" + std::to_string(i) + " src=\"Menu\" x=\"20\" y=\"" + std::to_string(20 + i * 56) + "\" text=\"Button\"/>";
    for (int i = 0; i < 12; ++i)
      layout += "<L" + std::to_string(i) + " src=\"Text\" x=\"260\" y=\"" + std::to_string(30 + i * 20) +
                "\" text=\"A line of body text, some forty characters\"/>";
    for (int i = 0; i < 4; ++i)
      layout += "<C" + std::to_string(i) + " src=\"Box\" x=\"260\" y=\"" + std::to_string(300 + i * 34) + "\" text=\"Option\"/>";
    layout += "<S0 src=\"Spin\" x=\"500\" y=\"300\"><I text=\"640x480\"/><I text=\"800x600\"/></S0>";
    layout += "<S1 src=\"Spin\" x=\"500\" y=\"340\"><I text=\"Easy\"/><I text=\"Hard\"/></S1>";
    layout += "<Names src=\"List\" x=\"500\" y=\"380\">";
    for (int i = 0; i < 40; ++i) layout += "<I text=\"Player " + std::to_string(i) + "\"/>";
    layout += "</Names><Vol src=\"Slider\" x=\"500\" y=\"260\"/><Name src=\"Edit\" x=\"500\" y=\"220\"/>";
    layout += "<Cursor src=\"Cursor\"/></R>";
    Write("GUI/Bench.xml", layout);
    // The src attributes in the layout name entries of this file, so the sources are loaded before
    // the form that uses them.
    g_GuiManager->LoadSources("GUI\\Sources.xml");
    form.reset(new cForm("GUI\\Bench.xml"));
    form->LoadXml();
    g_GuiManager->SetForm(form.get(), 0.0f);
    // The benchmark never ticks the timer, so every Update sees the same fixed step of 16 ms.
    FrameTimer.frameMs = 16;
    FrameTimer.frameSeconds = 0.016;
  }
  ~Screen() {
    // The form goes while the GUI manager, fonts and renderer still exist. The old working
    // directory is restored before the temporary one is deleted.
    form.reset();
    StopServices();
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
  }
  std::string dir;
  std::filesystem::path old;
  std::unique_ptr<cForm> form;
};

void BM_GuiFrame(benchmark::State& state) {
  Screen screen;
  float x = 0.0f;
  size_t queued = 0;
  for (auto _ : state) {
    // Sweeps the pointer in steps of 3 up to 783 and then back to 0, a cycle of 262 frames, so
    // hover states keep changing.
    x = x > 780.0f ? 0.0f : x + 3.0f;
    // y = 300 is the line on which the sixth button (20 + 5 * 56), the first check box and the
    // first spin are placed.
    g_GuiManager->OnMouseMove(cPoint{x, 300.0f});
    g_GuiManager->Update();
    g_GuiManager->Draw();
    cLayer* front = g_Render->FindLayer(kGuiLayerFront);
    queued = front->items.size();
    // Nothing flushes the renderer in this loop, so the queue is emptied by hand; otherwise items
    // would pile up and later iterations would cost more. The size is read first because clearing
    // loses it.
    front->Clear();
  }
  state.counters["widgets"] = static_cast<double>(screen.form->GetChildren().size());
  // Holds the count from the last iteration, not a sum or an average.
  state.counters["items"] = static_cast<double>(queued);
}
BENCHMARK(BM_GuiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
