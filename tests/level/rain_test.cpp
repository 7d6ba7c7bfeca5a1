// The rain: its random wait and length, the fades of its tint, its drops and its loop sound.
#include "level/rain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/timer.h"
#include "graphics/particles.h"
#include "graphics/render.h"
#include "platform/audio_recording.h"
#include "platform/runtime.h"
#include "support/audio_fixtures.h"
#include "support/image_files.h"
#include "support/sandbox.h"
#include "support/services.h"

namespace {

// Opaque ARGB with three different channels: red 0x30, green 0x50, blue 0xA0.
constexpr uint32_t kBlue = 0xFF3050A0u;

// Runs a rain against real log, file, render and audio services, with a recording device in place
// of sound output. Time comes from the global FrameTimer, which Step() sets and each Update()
// reads, so a test chooses the frame length first. The sandbox is declared first and therefore
// destroyed last, after everything that uses its files.
class RainTest : public testing::Test {
 protected:
  void SetUp() override {
    test::WriteFile("Data/Gfx/Animations/Effects/rain.tga", testimg::SolidTga(4, 16));
    test::WriteFile("Data/Gfx/Animations/Effects/rain.ani",
                    "type=grid\ncols=1\nrows=1\nwidth=4\nheight=16\nspeed=0\n[texture]\n"
                    "Data/Gfx/Animations/Effects/rain.tga\n");
    test::WriteFile("Rain.wav", audio_fixtures::MakeWav(22050, 1, 16, 64));
    cServiceOptions options = test::Options(kServiceLog | kServiceFiles | kServiceRender | kServiceAudio);
    options.backends = test::RecordingDevice(&audio_);
    services_ = std::make_unique<test::ScopedServices>(options);
    ASSERT_TRUE(services_->Started());
    // DropsQueued() dereferences layer 5, so the layer has to exist before a test asks.
    g_Render->GetLayer(5, true, true);
    rain_ = std::make_unique<cRain>();
  }
  void TearDown() override {
    // The rain goes first because it still holds a sound and drops that belong to the running
    // services. Step(0) then resets the global timer, so no frame length leaks into the next test.
    rain_.reset();
    services_.reset();
    Step(0);
  }

  // Both fields describe the same frame and are set together: 250 ms is also 0.25 s.
  static void Step(int ms) {
    FrameTimer.frameMs = ms;
    FrameTimer.frameSeconds = ms / 1000.0;
  }
  // Frames of `ms` until the state changes or `limit` frames have run; the time it took.
  int RunUntilStateChanges(int ms, int limit = 100000) {
    Step(ms);
    const uint32_t state = rain_->GetState();
    int elapsed = 0;
    for (int i = 0; i < limit && rain_->GetState() == state; ++i) {
      rain_->Update();
      elapsed += ms;
    }
    return elapsed;
  }
  // The first two draws the rain makes for that seed.
  static std::pair<int, int> Draws(uint32_t seed) {
    platform::SeedRand(seed);
    const int first = platform::Rand() % 1024;
    return {first, platform::Rand() % 1024};
  }
  bool DropsQueued() const {
    const std::vector<cRenderItem*>& items = g_Render->FindLayer(5)->items;
    return std::find(items.begin(), items.end(), &rain_->GetDrops().item) != items.end();
  }
  int Plays() const { return audio_.Count("ChannelPlay"); }

  test::Sandbox sandbox_;
  platform::RecordingAudioSystem audio_;
  std::unique_ptr<test::ScopedServices> services_;
  std::unique_ptr<cRain> rain_;
};

// Each value is from + r * (to - from) / 1024, so `to` itself is not reached: 5000 to 6024 with r
// = 512 gives 5512. A negative wait becomes 10000 and a negative length 20000. In the second case
// even r = 1023 gives only -3000 + 2046 = -954, so its wait is the default for every seed.
TEST_F(RainTest, WaitAndLengthAreDrawnFromTheirRanges) {
  struct Case {
    int32_t startFrom, startTo, lengthFrom, lengthTo;
  } const cases[] = {
      {5000, 5000 + 1024, 30000, 30000 + 2048},
      {-3000, -3000 + 2048, 12000, 12000},
      {0, 2000000000, 0, 2100000000},  // products far past 32 bits
      {1000, -1000000, 0, 0},
  };
  for (const Case& c : cases) {
    for (uint32_t seed : {1u, 7u, 12345u}) {
      const auto [r, r2] = Draws(seed);
      platform::SeedRand(seed);
      rain_->Start(c.startFrom, c.startTo, c.lengthFrom, c.lengthTo, kBlue, 40, nullptr);
      // The product needs 64 bits, as 1023 * 2000000000 is about 2 * 10^12. With `to` below `from`
      // the division truncates towards zero: for r = 2 in the last case -2002000 / 1024 is -1955,
      // and the wait of -955 falls back to 10000.
      int64_t wait = c.startFrom + static_cast<int64_t>(r) * (int64_t{c.startTo} - c.startFrom) / 1024;
      int64_t length = c.lengthFrom + static_cast<int64_t>(r2) * (int64_t{c.lengthTo} - c.lengthFrom) / 1024;
      if (wait < 0) wait = 10000;
      if (length < 0) length = 20000;
      EXPECT_EQ(rain_->GetWait(), wait) << c.startFrom << " seed " << seed;
      EXPECT_EQ(rain_->GetLength(), length) << c.lengthFrom << " seed " << seed;
      EXPECT_EQ(rain_->GetState(), cRain::kWaiting);
      EXPECT_EQ(rain_->GetTint(), cRain::kNoTint);
    }
  }
  // The ranges a level file gives in practice: from plus 0..1023, or plus an even 0..2046.
  for (uint32_t seed = 0; seed < 200; ++seed) {
    platform::SeedRand(seed);
    rain_->Start(5000, 5000 + 2048, 9000, 9000 + 1024, kBlue, 40, nullptr);
    EXPECT_EQ((rain_->GetWait() - 5000) % 2, 0);
    EXPECT_LE(rain_->GetWait(), 5000 + 2046);
    EXPECT_LE(rain_->GetLength(), 9000 + 1023);
  }
}

// No seed is needed, since the largest draws still give -1004 and -2006. The total is in seconds
// and includes both fades: 4 + 20 + 4 = 28.
TEST_F(RainTest, NegativeRangesWaitTenAndRainTwentySeconds) {
  rain_->Start(-5000, -1000, -8000, -2000, kBlue, 40, nullptr);
  EXPECT_EQ(rain_->GetWait(), 10000);
  EXPECT_EQ(rain_->GetLength(), 20000);
  EXPECT_FLOAT_EQ(rain_->GetTotal(), 28.0f);
}

TEST_F(RainTest, AShowerFadesInRainsAndFadesOut) {
  rain_->Start(3000, 3000, 10000, 10000, kBlue, 50, "Rain.wav");
  EXPECT_EQ(rain_->GetLength(), 10000);
  EXPECT_EQ(RunUntilStateChanges(100), 3000);
  EXPECT_EQ(rain_->GetState(), cRain::kFadingIn);
  EXPECT_EQ(Plays(), 1);
  EXPECT_EQ(rain_->GetTint(), cRain::kNoTint);

  // Halfway through the fade the tint is halfway to the colour.
  Step(250);
  // Eight frames of 250 ms are 2000 of the fade's 4000 ms. Red should then lie halfway between 1.0
  // and 48 / 255, at about 0.59.
  for (int i = 0; i < 8; ++i) rain_->Update();
  const cColor half = ArgbToColor(rain_->GetTint());
  const cColor blue = ArgbToColor(kBlue);
  EXPECT_NEAR(half.r, (1.0f + blue.r) / 2, 0.01f);
  EXPECT_NEAR(half.b, (1.0f + blue.b) / 2, 0.01f);
  EXPECT_TRUE(rain_->GetDrops().particles.empty());  // drops only once the fade is done

  EXPECT_EQ(RunUntilStateChanges(250), 2000);
  EXPECT_EQ(rain_->GetState(), cRain::kRaining);
  EXPECT_EQ(rain_->GetTint(), kBlue);
  Step(100);
  rain_->Update();
  EXPECT_EQ(rain_->GetDrops().particles.size(), 5u);  // 50 a second
  Step(250);
  rain_->Draw();
  EXPECT_TRUE(DropsQueued());

  // The rain has already run 100 ms. After 39 more frames it stands at 9850 and the 40th passes
  // 10000, so the time measured is exactly 40 * 250.
  EXPECT_EQ(RunUntilStateChanges(250), 10000);
  EXPECT_EQ(rain_->GetState(), cRain::kFadingOut);
  EXPECT_EQ(audio_.Count("SampleStop"), 1);
  const size_t falling = rain_->GetDrops().particles.size();
  EXPECT_GT(falling, 0u);
  Step(100);
  rain_->Update();
  EXPECT_LE(rain_->GetDrops().particles.size(), falling);  // no new drops

  // The same rounding as above: 100 ms are gone, 15 frames reach 3850, and the 16th ends the fade.
  EXPECT_EQ(RunUntilStateChanges(250), 4000);
  EXPECT_EQ(rain_->GetState(), cRain::kOff);
  EXPECT_EQ(rain_->GetTint(), cRain::kNoTint);
  EXPECT_TRUE(rain_->GetDrops().particles.empty());
  // The drops queued by the earlier Draw() are still in the layer and would be mistaken for new
  // ones.
  g_Render->FindLayer(5)->items.clear();
  rain_->Draw();
  EXPECT_FALSE(DropsQueued());
  EXPECT_EQ(Plays(), 1);
}

TEST_F(RainTest, EqualLengthsLastThatLongPlusEightSeconds) {
  rain_->Start(0, 0, 6000, 6000, kBlue, 40, nullptr);
  Step(50);
  rain_->Update();  // the wait of 0 is over at once
  ASSERT_EQ(rain_->GetState(), cRain::kFadingIn);
  int elapsed = 0;
  // The bound ends the loop if the rain never turns off. Otherwise it takes 4000 + 6000 + 4000 ms,
  // give or take one frame.
  while (rain_->GetState() != cRain::kOff && elapsed < 60000) {
    rain_->Update();
    elapsed += 50;
  }
  EXPECT_NEAR(elapsed, 14000, 50);
}

// Even without any length the full colour is reached after the 4000 ms fade and held for a single
// frame before the fade out begins.
TEST_F(RainTest, ALengthOfZeroStillFadesInAndOut) {
  rain_->Start(0, 0, 0, 0, kBlue, 40, nullptr);
  Step(100);
  rain_->Update();
  EXPECT_EQ(RunUntilStateChanges(250), 4000);
  EXPECT_EQ(rain_->GetTint(), kBlue);
  // The colour is left at once.
  EXPECT_EQ(RunUntilStateChanges(250), 250);
  EXPECT_EQ(rain_->GetState(), cRain::kFadingOut);
  Step(250);
  rain_->Update();
  EXPECT_NE(rain_->GetTint(), kBlue);
}

TEST_F(RainTest, StoppingMidShowerRemovesDropsSoundAndTint) {
  rain_->Start(0, 0, 20000, 20000, kBlue, 80, "Rain.wav");
  Step(100);
  // One frame ends the wait, 40 frames make up the fade in, and the rest fall well inside the
  // 20000 ms of rain, so Stop() meets live drops and a playing loop.
  for (int i = 0; i < 60; ++i) rain_->Update();
  ASSERT_EQ(rain_->GetState(), cRain::kRaining);
  ASSERT_FALSE(rain_->GetDrops().particles.empty());
  rain_->Stop();
  EXPECT_EQ(rain_->GetState(), cRain::kOff);
  EXPECT_TRUE(rain_->GetDrops().particles.empty());
  EXPECT_EQ(rain_->GetTint(), cRain::kNoTint);
  EXPECT_EQ(rain_->GetSound(), nullptr);
  EXPECT_EQ(audio_.Count("SampleFree"), 1);
  EXPECT_EQ((std::vector<int>{rain_->GetWait(), rain_->GetLength()}), (std::vector<int>{0, 0}));
  // The wait is 0 again after Stop(), yet further updates must not begin a new shower: only
  // Start() leaves the off state.
  for (int i = 0; i < 10; ++i) rain_->Update();
  EXPECT_EQ(rain_->GetTint(), cRain::kNoTint);
  EXPECT_TRUE(rain_->GetDrops().particles.empty());
}

TEST_F(RainTest, WhiteRainFallsWithoutTintingAnything) {
  rain_->Start(0, 0, 1000, 1000, 0xFFFFFFFFu, 40, nullptr);
  Step(100);
  bool fell = false;
  // The shower lasts 4 + 1 + 4 seconds after the wait, so ten seconds of frames see it through to
  // the end. The drops are gone by then, which is why `fell` remembers them.
  for (int i = 0; i < 100; ++i) {
    rain_->Update();
    EXPECT_EQ(rain_->GetTint(), cRain::kNoTint);
    fell = fell || !rain_->GetDrops().particles.empty();
  }
  EXPECT_TRUE(fell);
  EXPECT_EQ(rain_->GetState(), cRain::kOff);
}

TEST_F(RainTest, TheLoopSoundIsOneVoiceAndAStartWithoutNameKeepsIt) {
  rain_->Start(0, 0, 0, 0, kBlue, 40, "Rain.wav");
  ASSERT_EQ(audio_.sampleLoads.size(), 1u);
  EXPECT_EQ(audio_.sampleLoads[0].voices, 1u);
  EXPECT_NE(audio_.sampleLoads[0].flags, 0u);  // looping
  const cSoundEffect* sound = rain_->GetSound();
  // Without a name the loaded effect stays, down to the same pointer. With a name the sample is
  // loaded anew and the old one freed, even though the file is the same.
  rain_->Start(0, 0, 0, 0, kBlue, 40, nullptr);
  EXPECT_EQ(rain_->GetSound(), sound);
  rain_->Start(0, 0, 0, 0, kBlue, 40, "Rain.wav");
  EXPECT_EQ(audio_.sampleLoads.size(), 2u);
  EXPECT_EQ(audio_.Count("SampleFree"), 1);
}

// Frequencies are clamped to 0..1000 and become the emitter's rate of drops per second. The log
// may grow only for a clamped value, so its length is taken before each Start().
TEST_F(RainTest, FrequenciesOutsideTheirRangeAreHeldWithAWarning) {
  struct Case {
    int32_t frequency, used;
    bool warns;
  } const cases[] = {{10, 10, false}, {0, 0, false}, {1000, 1000, false}, {-5, 0, true}, {2000000000, 1000, true}};
  for (const Case& c : cases) {
    const size_t before = test::LogTexts("LogFile.txt").size();
    rain_->Start(0, 0, 0, 0, kBlue, c.frequency, nullptr);
    EXPECT_EQ(rain_->GetFrequency(), c.used) << c.frequency;
    EXPECT_EQ(rain_->GetDrops().rate, c.used) << c.frequency;
    EXPECT_EQ(test::LogTexts("LogFile.txt").size() > before, c.warns) << c.frequency;
  }
}

}  // namespace
