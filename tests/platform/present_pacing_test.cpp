// Presents paced to the display's refresh by the device itself, against an injected clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/present_pacer.h"

using platform::PresentPacer;

namespace {

constexpr int64_t kMs = 1000000;  // nanoseconds

// A clock in nanoseconds that moves only when the game works or the pacer sleeps.
struct FakeClock {
  int64_t now = 5 * kMs;
  std::vector<int64_t> sleeps;

  PresentPacer Pacer() {
    return PresentPacer([this] { return now; }, [] { return int64_t{1000000000}; },
                        [this](int64_t ns) {
                          sleeps.push_back(ns);
                          now += ns;
                        });
  }
};

struct PacingCase {
  const char* name;
  int refreshRate;
  bool paced;
  int64_t workBetweenPresents;  // time the game takes between two presents
  int64_t expectedSleep;        // each present after the first; 0: none
};

void PrintTo(const PacingCase& c, std::ostream* os) { *os << c.name; }

class PresentPacingTest : public ::testing::TestWithParam<PacingCase> {};

}  // namespace

TEST_P(PresentPacingTest, PresentsWaitOutWhatIsLeftOfTheRefreshPeriod) {
  const PacingCase& c = GetParam();
  FakeClock clock;
  PresentPacer pacer = clock.Pacer();
  pacer.Configure(c.refreshRate, c.paced);
  const int64_t start = clock.now;
  const int presents = 10;
  for (int i = 0; i < presents; ++i) {
    if (i > 0) clock.now += c.workBetweenPresents;
    pacer.AfterPresent();
  }
  if (c.expectedSleep == 0) {
    EXPECT_TRUE(clock.sleeps.empty()) << clock.sleeps.size() << " sleeps, the first " << clock.sleeps[0];
    return;
  }
  ASSERT_EQ(clock.sleeps.size(), static_cast<size_t>(presents - 1));
  for (int64_t ns : clock.sleeps) EXPECT_NEAR(ns, c.expectedSleep, 1) << c.name;
  // Nine periods from the first present to the last, whatever the work took.
  EXPECT_NEAR(clock.now - start, 9 * (c.expectedSleep + c.workBetweenPresents), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresentPacingTest,
    ::testing::Values(
        PacingCase{"FastPresentsAt60Hz", 60, true, 1 * kMs, 16666666 - 1 * kMs},
        PacingCase{"InstantPresentsAt60Hz", 60, true, 0, 16666666},
        PacingCase{"FastPresentsAt75Hz", 75, true, 2 * kMs, 13333333 - 2 * kMs},
        PacingCase{"UnknownRefreshCountsAs60Hz", 0, true, 1 * kMs, 16666666 - 1 * kMs},
        PacingCase{"NegativeRefreshCountsAs60Hz", -5, true, 1 * kMs, 16666666 - 1 * kMs},
        PacingCase{"SlowPresentsDoNotWait", 60, true, 20 * kMs, 0},
        PacingCase{"PresentsHeldByTheDisplayDoNotWait", 60, true, 16 * kMs, 0},
        PacingCase{"ImmediatePresentsNeverWait", 60, false, 0, 0},
        PacingCase{"ImmediatePresentsNeverWaitAtUnknownRefresh", 0, false, 1 * kMs, 0}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return std::string(info.param.name); });

TEST(PresentPacing, AnOversleepIsTakenFromTheNextWaitSoTheRateHolds) {
  FakeClock clock;
  PresentPacer pacer(
      [&clock] { return clock.now; }, [] { return int64_t{1000000000}; },
      [&clock](int64_t ns) {
        clock.sleeps.push_back(ns);
        clock.now += ns + 2 * kMs;  // the system wakes us late
      });
  pacer.Configure(60, true);
  const int64_t start = clock.now;
  pacer.AfterPresent();
  for (int i = 0; i < 60; ++i) {
    clock.now += kMs / 2;
    pacer.AfterPresent();
  }
  // Sixty periods and the last late wake-up: one second, not 60 x 2 ms more.
  EXPECT_NEAR(static_cast<double>(clock.now - start), 1e9 + 2 * kMs, 1e3);
}

TEST(PresentPacing, ACounterThatJumpsBackNeverMakesAPresentWaitLongerThanAPeriod) {
  FakeClock clock;
  PresentPacer pacer = clock.Pacer();
  pacer.Configure(60, true);
  pacer.AfterPresent();
  clock.now -= 3 * kMs;  // earlier than the last present
  pacer.AfterPresent();
  clock.now -= 1000 * kMs;
  pacer.AfterPresent();
  for (int64_t ns : clock.sleeps) EXPECT_LE(ns, 16666666) << ns;
  // Pacing starts again from there.
  clock.sleeps.clear();
  clock.now += kMs;
  pacer.AfterPresent();
  ASSERT_EQ(clock.sleeps.size(), 1u);
  EXPECT_EQ(clock.sleeps[0], 16666666 - kMs);
}

TEST(PresentPacing, ReconfiguringStartsAfreshAndTicksNeedNotBeNanoseconds) {
  // A counter of microseconds: the sleep is still asked for in nanoseconds.
  int64_t now = 0;
  std::vector<int64_t> sleeps;
  PresentPacer pacer([&now] { return now; }, [] { return int64_t{1000000}; },
                     [&](int64_t ns) {
                       sleeps.push_back(ns);
                       now += ns / 1000;
                     });
  pacer.Configure(50, true);
  EXPECT_EQ(pacer.PeriodTicks(), 20000);
  pacer.AfterPresent();
  now += 5000;
  pacer.AfterPresent();
  ASSERT_EQ(sleeps.size(), 1u);
  EXPECT_EQ(sleeps[0], 15000000);
  // After a reset the first present has nothing to wait for.
  pacer.Configure(50, true);
  now += 1000;
  pacer.AfterPresent();
  EXPECT_EQ(sleeps.size(), 1u);
}
