#pragma once
// A working directory of its own with a log, a file manager, a renderer on the recording
// device, a font manager, the recording audio backend and a GUI manager; helpers to write
// template, layout, font and animation files and to step the frame clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/audio_fixtures.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "graphics/font.h"
#include "graphics/render.h"
#include "gui/guimanager.h"
#include "platform/audio_recording.h"
#include "platform/d3d8_recording.h"
#include "support/image_files.h"
#include "support/sandbox.h"
#include "support/services.h"
#include "tools/fontbake/ftb.h"

class GuiTest : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/pellory_gui_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    std::filesystem::create_directories("GUI");
    std::filesystem::create_directories("Data/Sfx");
    for (const char* name : {"Data/Sfx/click.wav", "Data/Sfx/on.wav", "Data/Sfx/check.wav"})
      test::WriteFile(name, audio_fixtures::MakeWav(22050, 1, 16, 441));
    cServiceOptions options = test::Options(kServicesAll & ~kServiceUserFolder);
    options.backends = test::RecordingDevice(&audio);
    options.fontFolder = "Data/Fonts/";
    ASSERT_TRUE(StartServices(options));
    SetFrame(0);
  }

  void TearDown() override {
    StopServices();
    SetFrame(0);
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }

  static void SetFrame(int ms) {
    FrameTimer.frameMs = ms;
    FrameTimer.frameSeconds = ms / 1000.0;
  }

  static void WriteText(const std::string& name, const std::string& text) { test::WriteFile(name, text); }

  // GUI\Sources.xml with the given templates and the three GUI sounds.
  void LoadSources(const std::string& templates) {
    WriteText("GUI/Sources.xml",
              "<SOURCES>\n" + templates +
                  "<Sounds button_click=\"Data\\Sfx\\click.wav\" button_on=\"Data\\Sfx\\on.wav\""
                  " check=\"Data\\Sfx\\check.wav\"/>\n</SOURCES>\n");
    g_GuiManager->LoadSources("GUI\\Sources.xml");
  }

  static void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) { test::WriteFile(name, bytes); }

  // A white 32-bit TGA of that size.
  static void WriteTga(const std::string& name, int width, int height) { WriteBytes(name, testimg::SolidTga(width, height)); }


  // A font "Data/Fonts/<name>" whose printable glyphs are `width` wide, loaded into the manager.
  static void LoadFont(const std::string& name, int lineHeight, int width = 6) {
    fontbake::FtbMetrics m;
    for (int c = 33; c < 127; ++c) {
      m.width[c] = static_cast<int8_t>(width);
      m.height[c] = 10;
      m.yOffset[c] = 10;
      m.advance[c] = static_cast<int8_t>(width + 1);
    }
    m.advance[' '] = static_cast<int8_t>(width);
    m.lineHeight = static_cast<int8_t>(lineHeight);
    WriteBytes("Data/Fonts/" + name + ".ftb", fontbake::SerializeFtb(m));
    WriteTga("Data/Fonts/" + name + ".tga", 16, 16);
    g_FontManager->Load(name);
  }

  // A grid animation "<name>.ani" of `frames` cells of w x h in one row, with its image; each
  // frame lasts `ms` (0: the animation stands still).
  static void WriteAni(const std::string& name, int frames, int w, int h, int ms = 0) {
    WriteTga(name + ".tga", w * frames, h);
    WriteText(name + ".ani", "type=grid\ncols=" + std::to_string(frames) + "\nrows=1\nwidth=" + std::to_string(w) +
                                 "\nheight=" + std::to_string(h) + "\nspeed=" + std::to_string(ms) +
                                 "\n[texture]\n" + name + ".tga\n");
  }

  std::string LogText() const {
    std::ifstream in(dir_ + "/LogFile.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // How often a GUI sound has been played since the last Forget.
  int Plays(const cSoundEffect& sound) const {
    int n = 0;
    for (size_t i = playsSeen_; i < audio.plays.size(); ++i)
      if (sound.sample != 0 && audio.plays[i].sample == sound.sample) ++n;
    return n;
  }
  int Clicks() const { return Plays(g_GuiManager->GetClickSound()); }
  int Hovers() const { return Plays(g_GuiManager->GetHoverSound()); }
  int Checks() const { return Plays(g_GuiManager->GetCheckSound()); }
  void ForgetSounds() { playsSeen_ = audio.plays.size(); }

  platform::RecordingAudioSystem audio;
  std::string dir_;

 private:
  std::filesystem::path old_;
  size_t playsSeen_ = 0;
};

// Records the events a widget reports.
struct EventLog {
  struct Entry {
    cWidget* sender;
    int code;
  };
  static std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
  }
  static void Callback(cWidget* sender, int code) { Entries().push_back({sender, code}); }
  static void Clear() { Entries().clear(); }
  static int Count(int code) {
    int n = 0;
    for (const Entry& e : Entries())
      if (e.code == code) ++n;
    return n;
  }
};

// A widget taking keys.
class KeyWidget : public cWidget {
 public:
  KeyWidget() : cWidget("keys") {}
  void OnKeyDown(int key) override { keys.push_back(key); }
  void OnChar(int c) override { chars.push_back(c); }
  std::vector<int> keys, chars;
};
