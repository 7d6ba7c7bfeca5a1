// How the application frame drives the audio object.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "platform/audio_recording.h"
#include "platform/window_scripted.h"

namespace {

// Frames are marked in the audio record, so their order against the audio calls shows.
class FrameApp : public cApplication {
 public:
  explicit FrameApp(platform::RecordingAudioSystem& rec) : cApplication("PelloryAudioTest"), rec_(rec) {}
  void Update() override {
    rec_.calls.push_back("frame");
    // The third frame ends Run, which would otherwise keep looping.
    if (++frames == 3) running = false;
  }
  int frames = 0;

 private:
  platform::RecordingAudioSystem& rec_;
};

class AudioInApplication : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the Xs, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/pellory_audio_app_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    old_ = std::filesystem::current_path();
    // Relative paths such as config.xml now end up in the temporary directory.
    std::filesystem::current_path(dir_);
    setenv("XDG_DOCUMENTS_DIR", (dir_ + "/docs").c_str(), 1);
    platform::SetWindowSystem(&windows);
    platform::SetAudioSystem(&rec);
  }
  void TearDown() override {
    // Both systems are members of the fixture, so the global pointers are cleared before those
    // members are destroyed.
    platform::SetAudioSystem(nullptr);
    platform::SetWindowSystem(nullptr);
    unsetenv("XDG_DOCUMENTS_DIR");
    // The working directory is restored before the temporary one is deleted.
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }

  platform::ScriptedWindowSystem windows;
  platform::RecordingAudioSystem rec;
  std::string dir_;
  std::filesystem::path old_;
};

TEST_F(AudioInApplication, InitOpensItWithTheConfiguredVolumesAndShutdownDeletesIt) {
  FrameApp app(rec);
  // The volumes are set before Init, which hands them to the audio object it creates.
  app.sampleVolume = 0.8f;
  app.musicVolume = 0.999f;
  ASSERT_TRUE(app.Init(nullptr));
  ASSERT_NE(g_Audio, nullptr);
  EXPECT_EQ(g_Audio->sampleVolume, 0.8f);
  EXPECT_EQ(g_Audio->musicVolume, 0.999f);
  EXPECT_EQ(rec.Count("SetConfig 4 80"), 1);
  // Volumes reach the audio system as whole percent, cut off and not rounded: 0.999 becomes 99.
  EXPECT_EQ(rec.Count("SetConfig 6 99"), 1);
  app.Shutdown();
  EXPECT_EQ(g_Audio, nullptr);
  EXPECT_EQ(rec.calls.back(), "Free");
}

TEST_F(AudioInApplication, EveryFrameUpdatesTheAudioFirst) {
  FrameApp app(rec);
  ASSERT_TRUE(app.Init(nullptr));
  // Drops the calls made by Init, so that the record holds only the frames.
  rec.calls.clear();
  app.Run();
  EXPECT_EQ(rec.calls, std::vector<std::string>({"Update", "frame", "Update", "frame", "Update", "frame"}));
  app.Shutdown();
}

TEST_F(AudioInApplication, LosingAndRegainingActivationPausesAndResumes) {
  FrameApp app(rec);
  ASSERT_TRUE(app.Init(nullptr));
  rec.calls.clear();
  app.OnActivate(false);
  EXPECT_TRUE(rec.paused);
  app.OnActivate(true);
  EXPECT_FALSE(rec.paused);
  EXPECT_EQ(rec.calls, std::vector<std::string>({"Pause", "Start"}));
  app.Shutdown();
  app.Pause();  // without the audio object: nothing to reach
  EXPECT_EQ(rec.calls.back(), "Free");
}

TEST_F(AudioInApplication, SaveConfigWritesTheLiveVolumes) {
  FrameApp app(rec);
  app.sampleVolume = 0.8f;
  ASSERT_TRUE(app.Init(nullptr));
  g_Audio->SetSampleVolume(0.25f);  // a slider moved since the start
  g_Audio->SetMusicVolume(0.5f);
  app.SaveConfig();
  // The saved value comes from the audio object, not from app.sampleVolume, which was set to 0.8.
  // 0.25 and 0.5 are exact in binary, so they survive the change from float to double.
  EXPECT_DOUBLE_EQ(app.settings.GetFloat("sfx", "AUDIO"), 0.25);
  EXPECT_DOUBLE_EQ(app.settings.GetFloat("music", "AUDIO"), 0.5);
  // A second settings object reads the file back, which shows that the value reached the disk.
  cXmlSettings saved;
  ASSERT_TRUE(saved.Load("config.xml"));
  EXPECT_DOUBLE_EQ(saved.GetFloat("sfx", "AUDIO"), 0.25);
  app.Shutdown();
}

}  // namespace
