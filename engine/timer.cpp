#include "engine/timer.h"

#include <cmath>

#include "platform/runtime.h"

int64_t CounterToMs(int64_t c, int64_t f) {
  if (f <= 0) return 0;
  // Same truncated value as c * 1000 / f, but c * 1000 would overflow after days of uptime.
  return (c / f) * 1000 + (c % f) * 1000 / f;
}

cTimer::cTimer() {
  frequency = platform::QueryFrequency();
  counterNow = counterBefore = platform::QueryCounter();
}

void cTimer::Tick() {
  if (paused) return;
  counterNow = platform::QueryCounter();
  msNow = CounterToMs(counterNow, frequency);
  msBefore = CounterToMs(counterBefore, frequency);
  frameMs = msNow - msBefore;
  ++framesThisSecond;
  counterBefore = counterNow;
  frameSeconds = static_cast<double>(frameMs) * 0.001;
  // The sum is kept as whole milliseconds: adding 0.1 ten times gives 0.9999999999999999,
  // and the frame that completes the second would not be counted as doing so.
  secondsThisSecond = static_cast<double>(std::llround(secondsThisSecond * 1000.0) + frameMs) * 0.001;
  if (secondsThisSecond >= 1.0) {
    framesPerSecond = framesThisSecond;
    secondsThisSecond = 0.0;
    framesThisSecond = 0;
  }
}

void cTimer::Reset() {
  counterNow = counterBefore = platform::QueryCounter();
  frameMs = 0;
  frameSeconds = 0.0;
  secondsThisSecond = 0.0;
  framesPerSecond = 0;
  framesThisSecond = 0;
}

void cTimer::SetPaused(bool pause) {
  if (pause) {
    paused = true;
    return;
  }
  if (!paused) return;
  Reset();
  paused = false;
  Tick();
}

// Built after the fall-back animation and before the quad UV tables (graphics/globals.cpp).
__attribute__((init_priority(104))) cTimer FrameTimer;
