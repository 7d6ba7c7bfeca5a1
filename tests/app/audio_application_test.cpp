// How the application frame drives the audio object.
#include <gtest/gtest.h>

#include "app/application.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "platform/audio_recording.h"
#include "support/app_fixture.h"

namespace {

// Frames are marked in the audio record, so their order against the audio calls shows.
class FrameApp : public cApplication {
 public:
  // The application keeps only a reference to the recorder, so the recorder must outlive it. Here
  // the recorder belongs to the fixture and the application is a local of each test.
  explicit FrameApp(platform::RecordingAudioSystem& rec) : cApplication("PelloryAudioTest"), rec_(rec) {}
  void Update() override {
    rec_.calls.push_back("frame");
    // The third update clears the run flag, which is how Run() comes to return after exactly three
    // frames.
    if (++frames == 3) running = false;
  }
  int frames = 0;

 private:
  platform::RecordingAudioSystem& rec_;
};

class AudioInApplication : public test::ScriptedAppTest {};

TEST_F(AudioInApplication, InitOpensItWithTheConfiguredVolumesAndShutdownDeletesIt) {
  FrameApp app(audio);
  app.sampleVolume = 0.8f;
  app.musicVolume = 0.999f;
  ASSERT_TRUE(app.Init(nullptr));
  ASSERT_NE(g_Audio, nullptr);
  EXPECT_EQ(g_Audio->sampleVolume, 0.8f);
  EXPECT_EQ(g_Audio->musicVolume, 0.999f);
  EXPECT_EQ(audio.Count("SetConfig 4 80"), 1);
  // Volumes go out as whole percentages with the fraction dropped: 0.999 becomes 99, not 100.
  EXPECT_EQ(audio.Count("SetConfig 6 99"), 1);
  app.Shutdown();
  EXPECT_EQ(g_Audio, nullptr);
  EXPECT_EQ(audio.calls.back(), "Free");
}

TEST_F(AudioInApplication, EveryFrameUpdatesTheAudioFirst) {
  FrameApp app(audio);
  ASSERT_TRUE(app.Init(nullptr));
  // Init() leaves its own calls in the record. Without this the exact comparison below would fail.
  audio.calls.clear();
  app.Run();
  EXPECT_EQ(audio.calls, std::vector<std::string>({"Update", "frame", "Update", "frame", "Update", "frame"}));
  app.Shutdown();
}

TEST_F(AudioInApplication, LosingAndRegainingActivationPausesAndResumes) {
  FrameApp app(audio);
  ASSERT_TRUE(app.Init(nullptr));
  audio.calls.clear();
  app.OnActivate(false);
  EXPECT_TRUE(audio.paused);
  app.OnActivate(true);
  EXPECT_FALSE(audio.paused);
  EXPECT_EQ(audio.calls, std::vector<std::string>({"Pause", "Start"}));
  app.Shutdown();
  app.Pause();  // without the audio object: nothing to reach
  // The last entry is still the one from Shutdown(), so the late Pause() added nothing.
  EXPECT_EQ(audio.calls.back(), "Free");
}

TEST_F(AudioInApplication, SaveConfigWritesTheLiveVolumes) {
  FrameApp app(audio);
  app.sampleVolume = 0.8f;
  ASSERT_TRUE(app.Init(nullptr));
  // The change is made on the audio object and not on the application's fields, so a save that
  // used those fields would write 0.8.
  g_Audio->SetSampleVolume(0.25f);  // a slider moved since the start
  g_Audio->SetMusicVolume(0.5f);
  app.SaveConfig();
  EXPECT_DOUBLE_EQ(app.settings.GetFloat("sfx", "AUDIO"), 0.25);
  EXPECT_DOUBLE_EQ(app.settings.GetFloat("music", "AUDIO"), 0.5);
  // A second settings object reads the file back, which checks the disk and not just the document
  // in memory.
  cXmlSettings saved;
  ASSERT_TRUE(saved.Load("config.xml"));
  EXPECT_DOUBLE_EQ(saved.GetFloat("sfx", "AUDIO"), 0.25);
  app.Shutdown();
}

}  // namespace
