#pragma once
// Numbers as the screens show scores and money.
#include <cstdint>
#include <string>

// Decimal with a comma between groups of three digits: -1234567 gives "-1,234,567".
std::string FormatThousands(int32_t value);
