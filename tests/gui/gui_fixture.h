/*
 * Gives each GUI test a fresh temporary directory, a log, a recording audio backend and a new GUI
 * manager, and takes them down again afterwards. SetUp creates the services in order of dependence
 * and TearDown removes them in reverse, so a derived fixture must call GuiTest::SetUp before it
 * writes files or loads templates. Time stands still until a test calls SetFrame, and sounds are
 * checked by counting the plays the backend has recorded. EventLog keeps widget events in one list
 * shared by the whole program.
 */
#pragma once
// A working directory of its own with a log, a file manager, the recording audio backend and
// a GUI manager; helpers to write template and layout files and to step the frame clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audio_fixtures.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "gui/guimanager.h"
#include "platform/audio_recording.h"

class GuiTest : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/pellory_gui_test_XXXXXX";
    // mkdtemp writes the final name over the X's, so the name must be a writable array and not a
    // string literal.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // The old directory is kept because every relative path from here on depends on the new one;
    // TearDown returns to it before deleting the new one.
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    std::filesystem::create_directories("GUI");
    std::filesystem::create_directories("Data/Sfx");
    for (const char* name : {"Data/Sfx/click.wav", "Data/Sfx/on.wav", "Data/Sfx/check.wav"})
      audio_fixtures::WriteBytes(name, audio_fixtures::MakeWav(22050, 1, 16, 441));
    // The recording backend is put in place before cAudio is created and taken out only after
    // cAudio is deleted.
    platform::SetAudioSystem(&audio);
    CreateLog("LogFile.txt", &g_Log);
    CreateFileManager();
    g_Audio = new cAudio();
    g_GuiManager = new cGuiManager();
    SetFrame(0);
  }

  void TearDown() override {
    delete g_GuiManager;
    g_GuiManager = nullptr;
    delete g_Audio;
    g_Audio = nullptr;
    DestroyFileManager();
    DestroyLog(&g_Log);
    platform::SetAudioSystem(nullptr);
    SetFrame(0);
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }

  // Both fields must describe the same frame: 125 ms is stored as 125 and as 0.125 s.
  static void SetFrame(int ms) {
    FrameTimer.frameMs = ms;
    FrameTimer.frameSeconds = ms / 1000.0;
  }

  static void WriteText(const std::string& name, const std::string& text) {
    std::filesystem::path path(name);
    // A bare file name has an empty parent path, for which there is no directory to create.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is closed at the end of this statement and can be
    // read at once.
    std::ofstream(name, std::ios::binary) << text;
  }

  // GUI\Sources.xml with the given templates and the three GUI sounds.
  void LoadSources(const std::string& templates) {
    WriteText("GUI/Sources.xml",
              "<SOURCES>\n" + templates +
                  "<Sounds button_click=\"Data\\Sfx\\click.wav\" button_on=\"Data\\Sfx\\on.wav\""
                  " check=\"Data\\Sfx\\check.wav\"/>\n</SOURCES>\n");
    g_GuiManager->LoadSources("GUI\\Sources.xml");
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
    // Only plays since the last ForgetSounds count. Sample 0 means that the sound was not loaded,
    // so it never matches.
    for (size_t i = playsSeen_; i < audio.plays.size(); ++i)
      if (sound.sample != 0 && audio.plays[i].sample == sound.sample) ++n;
    return n;
  }
  int Clicks() const { return Plays(g_GuiManager->GetClickSound()); }
  int Hovers() const { return Plays(g_GuiManager->GetHoverSound()); }
  int Checks() const { return Plays(g_GuiManager->GetCheckSound()); }
  // Moves the starting index and leaves the recording itself whole.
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
    // A plain pointer: it must not be followed once the widget is gone.
    cWidget* sender;
    int code;
  };
  // The list is created at first use and outlives each test, so a test has to call Clear before it
  // counts.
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
