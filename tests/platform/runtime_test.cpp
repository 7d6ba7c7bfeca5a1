/*
 * Checks the random generator, the decimal parser, the replaceable time sources and the code page
 * 1252 conversions against known values. The seed and the sources stay in force between calls, so
 * a test seeds before it expects a sequence, and one that injects a source passes null afterwards
 * to bring the real one back.
 */
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/codepage.h"

namespace {

// The classic generator: seed 1 gives the well-known first values.
TEST(Rand, FifteenBitLcg) {
  platform::SeedRand(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int v : expected) EXPECT_EQ(platform::Rand(), v);
  platform::SeedRand(12345);
  for (int i = 0; i < 1000; ++i) {
    int v = platform::Rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, platform::kRandMax);
  }
}

struct IntCase {
  const char* text;
  bool ok;
  int value;
};

// Blanks and a sign may lead, and reading stops at the first non-digit, so "  -7px" gives -7.
// Without a digit it fails; a number out of range succeeds, held at INT_MAX or INT_MIN.
TEST(ParseInt, FollowsScanfDecimal) {
  const IntCase cases[] = {
      {"12", true, 12},       {"12.5", true, 12},     {"640.9", true, 640},  {"  -7px", true, -7},
      {"+3", true, 3},        {"abc", false, 0},      {"", false, 0},        {"-", false, 0},
      {".5", false, 0},       {"99999999999", true, INT_MAX},              {"-99999999999", true, INT_MIN},
  };
  for (const IntCase& c : cases) {
    int v = 0;
    EXPECT_EQ(platform::ParseInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  // Starts at 5, not 0, so that a write on the null path would show.
  int v = 5;
  EXPECT_FALSE(platform::ParseInt(nullptr, v));
  EXPECT_EQ(v, 5);
}

TEST(Counter, InjectedSourceAndItsRemoval) {
  platform::SetCounterSource([] { return int64_t{42}; }, [] { return int64_t{1000}; });
  EXPECT_EQ(platform::QueryCounter(), 42);
  EXPECT_EQ(platform::QueryFrequency(), 1000);
  platform::SetCounterSource(nullptr, nullptr);
  EXPECT_EQ(platform::QueryFrequency(), 1'000'000'000);
  // Two quick readings may be equal, so the second need only not be smaller.
  int64_t a = platform::QueryCounter();
  EXPECT_GE(platform::QueryCounter(), a);
}

TEST(Clock, InjectedSourceAndItsRemoval) {
  platform::SetClockSource([] { return platform::LocalTime{2026, 12, 17, 9, 5, 3, 42}; });
  EXPECT_EQ(platform::GetLocalTime().millisecond, 42);
  platform::SetClockSource(nullptr);
  platform::LocalTime t = platform::GetLocalTime();
  EXPECT_GE(t.year, 2024);
  EXPECT_GE(t.month, 1);
  EXPECT_LE(t.month, 12);
  EXPECT_LT(t.millisecond, 1000);
}

// -1 means no such byte: U+0085 has none, since byte 0x85 stands for U+2026.
TEST(CodePage1252, CodePointsToBytesAndBack) {
  struct Case {
    uint32_t cp;
    int byte;
  };
  const Case cases[] = {{'A', 'A'}, {0xE9, 0xE9}, {0xFF, 0xFF}, {0x20AC, 0x80}, {0x2019, 0x92},
                        {0x0178, 0x9F}, {0x85, -1}, {0x0100, -1}, {0x1F600, -1}};
  for (const Case& c : cases) EXPECT_EQ(platform::CodePointTo1252(c.cp), c.byte) << std::hex << c.cp;
  for (int b = 0; b < 256; ++b) {
    uint32_t cp = platform::Cp1252ToCodePoint(static_cast<uint8_t>(b));
    // Bytes 0x80 to 0x9F that map to their own number are unassigned in the code page, so their
    // way back is not checked.
    if (cp != static_cast<uint32_t>(b) || b < 0x80 || b >= 0xA0) {
      EXPECT_EQ(platform::CodePointTo1252(cp), b) << b;
    }
  }
}

TEST(CodePage1252, TextBecomesUtf8) {
  // The parental message's apostrophe is byte 0x92, U+2019.
  EXPECT_EQ(platform::Cp1252ToUtf8("doesn\x92t"), "doesn\xE2\x80\x99t");
  EXPECT_EQ(platform::Cp1252ToUtf8("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(platform::Cp1252ToUtf8("plain"), "plain");
}

}  // namespace
