/*
 * Supplies random numbers, a tick counter, wall-clock time and integer parsing from the standard
 * library. The generator's state and the replaceable time sources are globals shared by all
 * callers; an empty source means the real clock is used.
 */
#include "platform/runtime.h"

#include <chrono>
#include <cctype>
#include <climits>
#include <ctime>

namespace platform {

namespace {
// Starting at 1 gives the sequence of SeedRand(1), as C prescribes for an unseeded rand.
uint32_t g_randState = 1;
std::function<int64_t()> g_counter;
std::function<int64_t()> g_frequency;
std::function<LocalTime()> g_clock;
}  // namespace

void SeedRand(uint32_t seed) { g_randState = seed; }

int Rand() {
  // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. From state 1 the new
  // state is 2745024, and its upper half gives 41.
  g_randState = g_randState * 214013u + 2531011u;
  return static_cast<int>((g_randState >> 16) & 0x7FFF);
}

int64_t QueryCounter() {
  if (g_counter) return g_counter();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int64_t QueryFrequency() {
  if (g_frequency) return g_frequency();
  // Must match the nanoseconds that QueryCounter returns.
  return 1000000000LL;
}

void SetCounterSource(std::function<int64_t()> counter, std::function<int64_t()> frequency) {
  g_counter = std::move(counter);
  g_frequency = std::move(frequency);
}

LocalTime GetLocalTime() {
  if (g_clock) return g_clock();
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  // Taken from the same `now` as the seconds, so the two cannot straddle a tick.
  int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms};
}

int64_t GetUnixTime() { return static_cast<int64_t>(std::time(nullptr)); }

void SetClockSource(std::function<LocalTime()> clock) { g_clock = std::move(clock); }

// Text after the digits is ignored, so "12ab" gives 12; on failure `out` keeps its value.
bool ParseInt(const char* text, int& out) {
  if (!text) return false;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (std::isspace(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  if (!std::isdigit(*p)) return false;
  long long value = 0;
  while (std::isdigit(*p)) {
    // Past 2^40 further digits are skipped, which prevents overflow yet leaves the value large
    // enough to saturate below.
    if (value < (1LL << 40)) value = value * 10 + (*p - '0');
    ++p;
  }
  if (negative) value = -value;
  // Out-of-range numbers saturate rather than wrap.
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  out = static_cast<int>(value);
  return true;
}

}  // namespace platform
