/*
 * Drives cTimer with a counter that stands still until a test moves it, so frame times and frame
 * counts come out exact. UseCounter must run before the cTimer is made, because the timer takes
 * its starting point from the counter then. A test moves now_ and calls Tick, after which FrameMs,
 * FrameSeconds and Fps describe the state at that frame. The sums check that fractions of a
 * millisecond are carried over between frames, and further tests cover pausing, resuming and very
 * large counter values.
 */
#include "engine/timer.h"

#include <gtest/gtest.h>

#include "platform/runtime.h"

namespace {

// A counter the test moves by hand.
class TimerTest : public ::testing::Test {
 protected:
  void UseCounter(int64_t frequency, int64_t start = 0) {
    now_ = start;
    frequency_ = frequency;
    // Both lambdas read the members at each call, so a change to now_ is seen by the next Tick.
    // TearDown has to remove them, since they point to this fixture.
    platform::SetCounterSource([this] { return now_; }, [this] { return frequency_; });
  }
  void TearDown() override { platform::SetCounterSource(nullptr, nullptr); }

  int64_t now_ = 0;
  int64_t frequency_ = 1;
};

TEST_F(TimerTest, FrameMsAddUpToTheElapsedWholeMilliseconds) {
  UseCounter(10'000'000);  // 10 MHz
  cTimer timer;
  int64_t sum = 0;
  for (int i = 0; i < 100; ++i) {
    now_ += 166'000;  // 16.6 ms
    timer.Tick();
    // The elapsed total is cut to whole milliseconds, not each frame: totals of 16, 33, 49 and 66
    // give frames of 16, 17, 16 and 17.
    ASSERT_TRUE(timer.FrameMs() == 16 || timer.FrameMs() == 17) << timer.FrameMs();
    EXPECT_DOUBLE_EQ(timer.FrameSeconds(), timer.FrameMs() * 0.001);
    sum += timer.FrameMs();
  }
  // Cutting each frame by itself would add up to only 1600.
  EXPECT_EQ(sum, 1660);
}

TEST_F(TimerTest, SubMillisecondFramesGiveZeroOrOne) {
  UseCounter(1'000'000);
  cTimer timer;
  int64_t sum = 0;
  for (int i = 0; i < 10; ++i) {
    now_ += 300;  // 0.3 ms
    timer.Tick();
    ASSERT_LE(timer.FrameMs(), 1);
    sum += timer.FrameMs();
  }
  // The total passes a whole millisecond on frames 4 (1.2), 7 (2.1) and 10 (3.0); the other frames
  // give 0.
  EXPECT_EQ(sum, 3);
}

struct FpsCase {
  int64_t frameTicks;       // at 1 kHz, so ticks are milliseconds
  int framesToCompleteOne;  // the frame on which the second is complete
};

void PrintTo(const FpsCase& c, std::ostream* os) { *os << c.frameTicks << " ms frames"; }

// TimerTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FpsTest : public TimerTest, public ::testing::WithParamInterface<FpsCase> {};

// The count changes only on the frame that completes a second, and includes that frame.
TEST_P(FpsTest, CountChangesOnTheFrameThatCompletesTheSecond) {
  const FpsCase c = GetParam();
  UseCounter(1000);
  cTimer timer;
  // Stops one frame short of the second. For the rows that need a single frame the loop does not
  // run at all.
  for (int frame = 1; frame < c.framesToCompleteOne; ++frame) {
    now_ += c.frameTicks;
    timer.Tick();
    ASSERT_EQ(timer.Fps(), 0u) << "frame " << frame;
  }
  now_ += c.frameTicks;
  timer.Tick();
  EXPECT_EQ(timer.Fps(), static_cast<uint32_t>(c.framesToCompleteOne));
  // The next second starts from nothing: the surplus is dropped.
  for (int frame = 1; frame < c.framesToCompleteOne; ++frame) {
    now_ += c.frameTicks;
    timer.Tick();
  }
  EXPECT_EQ(timer.Fps(), static_cast<uint32_t>(c.framesToCompleteOne));
  // Fps keeps the last full second while framesThisSecond counts the new one. With 17 ms frames,
  // 58 more make 986 ms, so the two are 59 and 58.
  EXPECT_EQ(timer.framesThisSecond, static_cast<uint32_t>(c.framesToCompleteOne - 1));
}

// In doubles, 0.1 added ten times gives slightly less than 1, so a timer that summed seconds that
// way would finish the first row one frame late.
INSTANTIATE_TEST_SUITE_P(Table, FpsTest,
                         ::testing::Values(FpsCase{100, 10},   // 0.1 summed ten times
                                           FpsCase{10, 100},   // 0.01 summed a hundred times
                                           FpsCase{17, 59},    // 59 x 17 = 1003
                                           FpsCase{1000, 1}, FpsCase{1500, 1}));

TEST_F(TimerTest, TickWhilePausedChangesNothing) {
  UseCounter(1000);
  cTimer timer;
  now_ += 20;
  timer.Tick();
  timer.SetPaused(true);
  timer.SetPaused(true);  // already paused: nothing
  now_ += 5000;
  timer.Tick();
  EXPECT_EQ(timer.FrameMs(), 20);
  EXPECT_DOUBLE_EQ(timer.FrameSeconds(), 0.02);
  EXPECT_EQ(timer.framesThisSecond, 1u);
}

TEST_F(TimerTest, ResumeMeasuresFromTheResumeNotThePause) {
  UseCounter(1000);
  cTimer timer;
  for (int i = 0; i < 10; ++i) {
    now_ += 100;
    timer.Tick();
  }
  ASSERT_EQ(timer.Fps(), 10u);
  now_ += 30;
  timer.Tick();
  timer.SetPaused(true);
  now_ += 60'000;
  // Resuming takes the counter as the new starting point, so the minute of pause does not show up
  // as one huge frame. The old rate of 10 is cleared as well.
  timer.SetPaused(false);
  EXPECT_FALSE(timer.Paused());
  EXPECT_EQ(timer.FrameMs(), 0);
  EXPECT_EQ(timer.Fps(), 0u);
  now_ += 16;
  timer.Tick();
  EXPECT_EQ(timer.FrameMs(), 16);
  // Resuming restarted the second: the resume's own tick counts as a frame.
  for (int i = 0; i < 61; ++i) {
    now_ += 16;
    timer.Tick();
  }
  EXPECT_EQ(timer.Fps(), 0u);  // 62 x 16 = 992 ms
  now_ += 16;
  timer.Tick();
  // 63 x 16 = 1008 ms completes the second, and the 63 ticks and the resume's own make 64.
  EXPECT_EQ(timer.Fps(), 64u);
}

TEST_F(TimerTest, ResumeWithoutPauseDoesNothing) {
  UseCounter(1000);
  cTimer timer;
  now_ += 40;
  timer.Tick();
  timer.SetPaused(false);
  // A resume that ran anyway would have set this to 0.
  EXPECT_EQ(timer.FrameMs(), 40);
}

TEST_F(TimerTest, ResetKeepsThePausedFlag) {
  UseCounter(1000);
  cTimer timer;
  timer.SetPaused(true);
  now_ += 10;
  timer.Reset();
  EXPECT_TRUE(timer.Paused());
  EXPECT_EQ(timer.counterBefore, 10);
}

// A nanosecond counter passes 2^63 / 1000 after about 107 days of uptime.
TEST_F(TimerTest, NanosecondCounterAfterMonthsDoesNotOverflow) {
  const int64_t day = 86'400LL * 1'000'000'000LL;
  // 200 days are 1.728e16 ns; multiplied by 1000 for milliseconds that would exceed the 9.22e18 an
  // int64_t can hold.
  UseCounter(1'000'000'000, 200 * day + 123'456'789);
  cTimer timer;
  int64_t sum = 0;
  for (int i = 0; i < 60; ++i) {
    now_ += 16'666'667;
    timer.Tick();
    ASSERT_TRUE(timer.FrameMs() == 16 || timer.FrameMs() == 17) << timer.FrameMs();
    sum += timer.FrameMs();
  }
  // The 60 steps make 1,000,000,020 ns. From a start of 123.456789 ms past the day, the whole
  // milliseconds go from 123 to 1123.
  EXPECT_EQ(sum, 1000);
  EXPECT_EQ(timer.msNow, 200 * 86'400'000LL + 123 + 1000);
  EXPECT_EQ(timer.Fps(), 60u);
}

struct MsCase {
  int64_t counter, frequency, ms;
};

TEST(CounterToMs, TruncatesLikeTheDirectFormula) {
  // In the INT64_MAX row the expected value converts whole seconds and the remainder separately,
  // because counter * 1000 would overflow.
  const MsCase cases[] = {
      {0, 1000, 0},
      {999, 1000, 999},
      {1'666'666, 10'000'000, 166},
      {9'999'999, 10'000'000, 999},
      {INT64_MAX, 1'000'000'000, INT64_MAX / 1'000'000'000 * 1000 + (INT64_MAX % 1'000'000'000) / 1'000'000},
      {5, 0, 0},  // no frequency: no time
  };
  for (const MsCase& c : cases) EXPECT_EQ(CounterToMs(c.counter, c.frequency), c.ms) << c.counter;
}

}  // namespace
