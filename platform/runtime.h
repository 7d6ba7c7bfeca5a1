#pragma once
// What the Windows C runtime and kernel gave the game for free: a 15-bit random
// generator, a performance counter that tests can replace, and the local time.
#include <cstdint>
#include <functional>

namespace platform {

// The classic 15-bit linear congruential generator; the game's formulas divide by 32767.
constexpr int kRandMax = 0x7FFF;
void SeedRand(uint32_t seed);
int Rand();

// 64-bit performance counter and its frequency (ticks per second).
int64_t QueryCounter();
int64_t QueryFrequency();
// Tests inject their own counter; passing empty functions restores the real one.
void SetCounterSource(std::function<int64_t()> counter, std::function<int64_t()> frequency);

struct LocalTime {
  int year, month, day;                  // month 1-12, day 1-31
  int hour, minute, second, millisecond;
};
LocalTime GetLocalTime();
// Seconds since the epoch, for seeding.
int64_t GetUnixTime();
// Tests inject a fixed clock; an empty function restores the real one.
void SetClockSource(std::function<LocalTime()> clock);

// sscanf("%d")-style integer: leading blanks, optional sign, digits. False when no number.
bool ParseInt(const char* text, int& out);

}  // namespace platform
