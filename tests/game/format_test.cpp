// Scores and money as every screen writes them.
#include "game/format.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// INT_MIN is included because its magnitude, 2147483648, does not fit into an int32_t, so plain
// negation would overflow. The case -999 shows that no comma follows the sign.
TEST(FormatThousands, GroupsDigitsByThreeAndKeepsTheSignInFront) {
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {
      {0, "0"},          {999, "999"},           {1000, "1,000"},          {1234567, "1,234,567"},
      {-1000, "-1,000"}, {-123456, "-123,456"},  {-999, "-999"},           {1000000, "1,000,000"},
      {INT_MIN, "-2,147,483,648"},               {INT_MAX, "2,147,483,647"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatThousands(c.value), c.text) << c.value;
}

}  // namespace
