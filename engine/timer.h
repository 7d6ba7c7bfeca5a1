#pragma once
// The frame timer: how long the last frame took, in whole milliseconds and in seconds,
// and the frames counted in the last full second.
#include <cstdint>

class cTimer {
 public:
  cTimer();

  void Tick();
  void Reset();
  void SetPaused(bool pause);

  int FrameMs() const { return static_cast<int>(frameMs); }
  double FrameSeconds() const { return frameSeconds; }
  uint32_t Fps() const { return framesPerSecond; }
  bool Paused() const { return paused; }

  int64_t frameMs = 0;
  double frameSeconds = 0.0;
  int64_t frequency = 1;
  int64_t counterNow = 0;
  int64_t counterBefore = 0;
  int64_t msNow = 0;
  int64_t msBefore = 0;
  bool paused = false;
  uint32_t framesPerSecond = 0;
  uint32_t framesThisSecond = 0;
  double secondsThisSecond = 0.0;
};

// Counter ticks to whole milliseconds without overflowing 64 bits for large counters.
int64_t CounterToMs(int64_t counter, int64_t frequency);

extern cTimer FrameTimer;
