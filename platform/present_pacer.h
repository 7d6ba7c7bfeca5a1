#pragma once
// A present with an interval of one returns at the display's next refresh at the earliest,
// and the game's frame rate rests on that wait. Drivers without a vertical blank (a virtual
// X server, some remote desktops) return at once; the pacer then waits out the rest of the
// refresh period itself.
#include <cstdint>
#include <functional>

namespace platform {

class PresentPacer {
 public:
  using Counter = std::function<int64_t()>;             // ticks
  using Sleeper = std::function<void(int64_t nanoseconds)>;

  // The runtime's performance counter and a real sleep.
  PresentPacer();
  PresentPacer(Counter counter, Counter frequency, Sleeper sleep);

  // `refreshRate` in Hz, 0 or less when unknown (taken as 60). Unpaced presents never wait.
  void Configure(int refreshRate, bool paced);
  // Called when a present has returned.
  void AfterPresent();

  int64_t PeriodTicks() const { return period_; }

 private:
  Counter counter_;
  Counter frequency_;
  Sleeper sleep_;
  bool paced_ = false;
  bool started_ = false;
  int64_t ticksPerSecond_ = 0;
  int64_t period_ = 0;
  int64_t due_ = 0;  // when the next present may return
};

}  // namespace platform
