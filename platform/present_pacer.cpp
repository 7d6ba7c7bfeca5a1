#include "platform/present_pacer.h"

#include <chrono>
#include <thread>

#include "platform/runtime.h"

namespace platform {

namespace {
constexpr int kDefaultRefreshRate = 60;
}  // namespace

PresentPacer::PresentPacer()
    : PresentPacer(QueryCounter, QueryFrequency,
                   [](int64_t ns) { std::this_thread::sleep_for(std::chrono::nanoseconds(ns)); }) {}

PresentPacer::PresentPacer(Counter counter, Counter frequency, Sleeper sleep)
    : counter_(std::move(counter)), frequency_(std::move(frequency)), sleep_(std::move(sleep)) {
  Configure(0, false);
}

void PresentPacer::Configure(int refreshRate, bool paced) {
  paced_ = paced;
  started_ = false;
  ticksPerSecond_ = frequency_ ? frequency_() : 0;
  if (ticksPerSecond_ <= 0) ticksPerSecond_ = 1000000000LL;
  period_ = ticksPerSecond_ / (refreshRate > 0 ? refreshRate : kDefaultRefreshRate);
}

void PresentPacer::AfterPresent() {
  if (!paced_ || period_ <= 0 || !counter_ || !sleep_) return;
  const int64_t now = counter_();
  const int64_t early = due_ - now;
  // A present that came back nearly on time was held by the display, whose true rate SDL
  // rounds to whole hertz: waiting there would drift against its refresh and drop frames.
  // Earlier than a whole period means the counter went back; waiting that out could hang.
  const int64_t margin = period_ / 8;
  if (started_ && early > margin && early <= period_) {
    sleep_(static_cast<int64_t>(static_cast<double>(early) * 1e9 / static_cast<double>(ticksPerSecond_)));
    due_ += period_;  // from the due time, so the sleep's own lateness does not add up
  } else {
    due_ = now + period_;
  }
  started_ = true;
}

}  // namespace platform
