// Every widget type built from the game's own templates (build/game/GUI/Sources.xml and its
// art) and drawn on OpenGL; a scripted click on a button reports it and plays the click sound.
// Needs a display (Xvfb); without one the test is skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/application.h"
#include "engine/audio.h"
#include "graphics/font.h"
#include "graphics/render.h"
#include "gui/widgets/button.h"
#include "gui/container.h"
#include "gui/form.h"
#include "gui/guimanager.h"
#include "gui/widgets/image.h"
#include "gui/widgets/label.h"
#include "platform/audio_recording.h"
#include "platform/backends.h"

namespace {

// Both pixel measures below treat this colour as background, so art in exactly this colour would
// count as not drawn.
constexpr uint32_t kClear = 0xFF204060u;

// The button callback is a plain function without user data, so the codes are collected in a
// static list. It outlives the test and has to be cleared at its start.
std::vector<int>& Clicks() {
  static std::vector<int> codes;
  return codes;
}
void OnPlay(cWidget*, int code) { Clicks().push_back(code); }

class GalleryApp : public cApplication {
 public:
  GalleryApp() : cApplication("PelloryGallery") {}
  bool OnInit() override {
    // The order matters: the folder is set before the fonts are loaded from it, and the fonts and
    // templates are in place before the layout that is built on them.
    g_FontManager->folder = "Data\\Fonts\\";
    for (const char* font : {"def14", "small", "LittleText", "BigText", "Numbers"}) g_FontManager->Load(font);
    g_GuiManager->LoadSources("GUI\\Sources.xml");
    form.reset(new cForm("GUI\\Gallery.xml"));
    form->LoadXml();
    g_GuiManager->SetForm(form.get(), 0.0f);
    return g_GuiManager->GetSourcesRoot() != nullptr;
  }
  void OnShutdown() override {
    // The manager must let go of the form before it is deleted. This hook runs while the manager
    // still exists.
    g_GuiManager->SetForm(nullptr, 0.0f);
    form.reset();
  }
  // One frame: the GUI's update and draw, then the back buffer's pixels before the flip.
  std::vector<uint32_t> Frame() {
    g_GuiManager->Update();
    g_Render->Clear(kClear);
    g_Render->BeginScene();
    g_GuiManager->Draw();
    // Flush() comes before the scene ends so that batched drawing is in the back buffer when it is
    // read. The reading comes before Flip(), after which the buffer's contents can't be relied on.
    g_Render->Flush();
    g_Render->EndScene();
    std::vector<uint32_t> pixels(800 * 600);
    if (g_Render->device) g_Render->device->ReadBackBuffer(0, 0, 800, 600, pixels.data());
    g_Render->Flip();
    return pixels;
  }
  std::unique_ptr<cForm> form;
};

// The share of pixels in a rectangle that differ from the clear colour.
double Covered(const std::vector<uint32_t>& pixels, int x0, int y0, int w, int h) {
  // The rectangle is clipped to the screen and only the visible pixels enter the total, so a
  // widget hanging over the edge is judged by its visible part. A rectangle wholly outside gives
  // 0. Alpha is masked out of the comparison.
  int covered = 0, total = 0;
  for (int y = std::max(0, y0); y < std::min(600, y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(800, x0 + w); ++x, ++total)
      if ((pixels[static_cast<size_t>(y * 800 + x)] & 0xFFFFFFu) != (kClear & 0xFFFFFFu)) ++covered;
  return total ? static_cast<double>(covered) / total : 0.0;
}

// The share of dark, ink-like pixels in a rectangle.
double Ink(const std::vector<uint32_t>& pixels, int x0, int y0, int w, int h) {
  // Unlike Covered(), this doesn't clip, so the rectangle must lie within 800 x 600.
  int ink = 0, total = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x, ++total) {
      const uint32_t p = pixels[static_cast<size_t>(y * 800 + x)];
      // Ink is red below 0xA0 with green and blue below 0x90. The clear colour, with 0x20, 0x40
      // and 0x60, would pass all three limits, so it is excluded by name.
      if (((p >> 16) & 0xFF) < 0xA0 && ((p >> 8) & 0xFF) < 0x90 && (p & 0xFF) < 0x90 && p != kClear) ++ink;
    }
  return total ? static_cast<double>(ink) / total : 0.0;
}

void SavePpm(const std::string& path, const std::vector<uint32_t>& pixels) {
  std::ofstream out(path, std::ios::binary);
  // The binary PPM header: the size, then the highest channel value. Three bytes per pixel follow
  // with no padding, which is why the stream is opened in binary mode.
  out << "P6\n800 600\n255\n";
  for (uint32_t p : pixels) {
    // Each cast keeps the low eight bits, so the shifts pick red, green and blue in turn and alpha
    // is dropped.
    const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
    out.write(rgb, 3);
  }
}

uint32_t Pixel(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[static_cast<size_t>(y * 800 + x)]; }

TEST(GalleryOnOpenGL, EveryWidgetTypeDrawsAndAClickSounds) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  namespace fs = std::filesystem;
  const fs::path game = PELLORY_GAME_DIR;
  ASSERT_TRUE(fs::exists(game / "GUI" / "Sources.xml")) << "build the game data first";
  char tmpl[] = "/tmp/pellory_gallery_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path dir = tmpl;
  const fs::path old = fs::current_path();
  // The game's data as it is built, with the gallery layout beside its templates.
  fs::create_symlink(game / "Data", dir / "Data");
  // GUI is a real directory with one link in it, not a link to the game's folder. The gallery
  // layout can then be added without writing into the built game data.
  fs::create_directories(dir / "GUI");
  fs::create_symlink(game / "GUI" / "Sources.xml", dir / "GUI" / "Sources.xml");
  fs::copy_file(fs::path(PELLORY_FIXTURES) / "gui" / "Gallery.xml", dir / "GUI" / "Gallery.xml");
  fs::current_path(dir);
  setenv("XDG_DOCUMENTS_DIR", (dir / "docs").c_str(), 1);
  platform::RecordingAudioSystem audio;
  platform::Backends backends;
  // Only the audio is replaced, so the sounds can be counted. The drawing goes through the real
  // backend.
  backends.audio = &audio;
  platform::InstallBackends(backends);
  Clicks().clear();
  {
    GalleryApp app;
    ASSERT_TRUE(app.Init(nullptr));
    // This reference is good only until Shutdown(), where the application deletes the form.
    cForm& form = *app.form;
    auto* buttons = dynamic_cast<cContainer*>(form.GetChild("Buttons"));
    ASSERT_NE(buttons, nullptr);
    // The cast gives null both for a missing child and for one of another type, so the one
    // assertion covers both.
    auto* play = dynamic_cast<cButton*>(buttons->GetChild("Play"));
    ASSERT_NE(play, nullptr);
    play->SetCallback(OnPlay);
    EXPECT_EQ(form.GetChildren().size(), 20u);
    for (const char* name : {"Panel", "Tips", "Easy", "Name", "Music", "Mode", "Levels", "Players", "Loading",
                             "Cloud", "Cursor"}) {
      cWidget* w = form.GetChild(name);
      ASSERT_NE(w, nullptr) << name;
      EXPECT_GT(w->GetSize().x, 0.0f) << name;
      EXPECT_GT(w->GetSize().y, 0.0f) << name;
    }
    EXPECT_FLOAT_EQ(play->GetSize().x, 220.0f);

    std::vector<uint32_t> pixels = app.Frame();
    // The picture is saved before the checks, so it is there to look at when one of them fails.
    SavePpm((game.parent_path() / "gui_gallery.ppm").string(), pixels);
    // Pictures and boxes cover their rectangles; texts leave ink above their baselines.
    struct Area {
      const char* what;
      int x, y, w, h;
      // The smallest share that passes. The progress bar has 196 x 18 = 3528 pixels, so 0.8 asks
      // for at least 2823 of them. Text needs far less, since glyphs fill little of their
      // rectangle.
      double least;
      bool ink;
    } areas[] = {
        {"panel", 40, 200, 360, 100, 0.9, false},        {"menu button", 470, 36, 200, 40, 0.9, false},
        {"small button", 466, 100, 118, 30, 0.9, false}, {"slider", 465, 156, 210, 10, 0.9, false},
        {"edit box", 45, 275, 250, 30, 0.9, false},      {"progress bar", 42, 352, 196, 18, 0.8, false},
        {"cloud", 300, 420, 100, 30, 0.9, false},        {"shade", 0, 565, 800, 30, 0.99, false},
        {"cursor", 624, 464, 8, 12, 0.5, false},         {"vertical spin", 734, 24, 24, 24, 0.8, false},
        {"title", 40, 50, 100, 20, 0.1, true},           {"body text", 40, 88, 120, 12, 0.05, true},
        {"list rows", 476, 252, 40, 84, 0.05, true},     {"spin caption", 540, 205, 80, 12, 0.05, true},
    };
    // Failed expectations don't stop the loop, so one run reports all the areas that fall short.
    for (const Area& a : areas)
      EXPECT_GE(a.ink ? Ink(pixels, a.x, a.y, a.w, a.h) : Covered(pixels, a.x, a.y, a.w, a.h), a.least) << a.what;
    // The menu button is leaf green, the panel cream.
    const uint32_t button = Pixel(pixels, 570, 70);
    // Comparing channels instead of exact colours leaves room for shading in the art: green only
    // has to exceed red.
    EXPECT_GT((button >> 8) & 0xFF, (button >> 16) & 0xFF) << std::hex << button;
    const uint32_t panel = Pixel(pixels, 200, 250);
    EXPECT_GT((panel >> 16) & 0xFF, 0xD0u) << std::hex << panel;

    // A click as the window delivers it: press and release inside the button.
    const size_t playsBefore = audio.plays.size();
    // The centre of the menu button's rectangle in the table: 470 + 200 / 2 and 36 + 40 / 2.
    app.OnButtonDown(0, 570, 56);
    EXPECT_EQ(play->GetFrame(), kFramePressed);
    pixels = app.Frame();
    app.OnButtonUp(0, 570, 56);
    // Exactly one code after both halves of the click: press and release together report once.
    EXPECT_EQ(Clicks(), std::vector<int>{kEventClick});
    const uint32_t click = g_GuiManager->GetClickSound().sample;
    // With a sample number of 0 the count below would prove nothing, so the test stops here.
    ASSERT_NE(click, 0u);
    int clickPlays = 0;
    // Only plays since the press with the click sample count, so another sound in between wouldn't
    // spoil the result.
    for (size_t i = playsBefore; i < audio.plays.size(); ++i)
      if (audio.plays[i].sample == click) ++clickPlays;
    EXPECT_EQ(clickPlays, 1);
    app.Shutdown();
  }
  // The recorder is a local, so the backends are reset before it goes out of scope.
  platform::InstallBackends({});
  unsetenv("XDG_DOCUMENTS_DIR");
  fs::current_path(old);
  fs::remove_all(dir);
}

}  // namespace
