#include "engine/timer.h"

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
  secondsThisSecond += frameSeconds;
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
