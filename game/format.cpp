/*
 * Builds the grouped text in one pass over the decimal digits, keeping the sign out of the count.
 */
#include "game/format.h"

std::string FormatThousands(int32_t value) {
  const std::string digits = std::to_string(value);
  const size_t first = (value < 0) ? 1 : 0;
  std::string out = digits.substr(0, first);
  const size_t count = digits.size() - first;
  for (size_t i = 0; i < count; ++i) {
    // Seven digits get commas at i = 1 and 4.
    if (i > 0 && (count - i) % 3 == 0) out += ',';
    out += digits[first + i];
  }
  return out;
}
