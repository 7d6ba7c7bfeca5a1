// The real output device, through SDL's disk driver: what the game plays lands in a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio.h"
#include "engine/files.h"
#include "platform/audio_mixer.h"
#include "support/services.h"

namespace {

// The largest absolute 16-bit value in [from, to) seconds of a 44.1 kHz stereo recording.
int PeakBetween(const std::vector<uint8_t>& raw, double from, double to) {
  size_t frames = raw.size() / 4;
  size_t a = std::min(frames, static_cast<size_t>(from * 44100)), b = std::min(frames, static_cast<size_t>(to * 44100));
  int peak = 0;
  for (size_t i = a * 2; i < b * 2; ++i) {
    int16_t v = static_cast<int16_t>(raw[i * 2] | (raw[i * 2 + 1] << 8));
    peak = std::max(peak, std::abs(static_cast<int>(v)));
  }
  return peak;
}

TEST(AudioDevice, PlaysASoundAndTheMenuMusicIntoTheDiskDriver) {
  char dir[] = "/tmp/pellory_audio_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string out = std::string(dir) + "/out.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(PELLORY_GAME_DIR), 0);
  StartServices(test::Options(kServiceFiles | kServiceAudio));
  ASSERT_TRUE(g_Audio->initialised);
  {
    cSoundEffect click("Data\\Sfx\\ButtonClick.wav", 32);
    ASSERT_NE(click.sample, 0u);
    click.Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(g_Audio->LoadMusic("music.xml"));
    g_Audio->PlayList("Menu");
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  }
  StopServices();  // closes the device and with it the file
  ASSERT_EQ(chdir(cwd), 0);
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");

  std::vector<uint8_t> raw;
  ASSERT_TRUE(platform::ReadWholeFile(out.c_str(), raw));
  std::remove(out.c_str());
  rmdir(dir);
  ASSERT_GT(raw.size(), 44100u * 4u);  // more than a second was written
  EXPECT_GT(PeakBetween(raw, 0.0, 0.3), 3000) << "the click";
  const double length = static_cast<double>(raw.size()) / (44100.0 * 4.0);
  EXPECT_GT(PeakBetween(raw, length - 0.5, length), 3000) << "the music";
}

}  // namespace
