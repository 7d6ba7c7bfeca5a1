#pragma once
// The game's text is 8-bit Windows-1252; the desktop speaks Unicode.
#include <cstdint>
#include <string>

namespace platform {

// Unicode code point to its Windows-1252 byte; -1 when the code page has none.
int CodePointTo1252(uint32_t codePoint);
// Windows-1252 byte to its Unicode code point (undefined bytes map to themselves).
uint32_t Cp1252ToCodePoint(uint8_t byte);
// Windows-1252 text as UTF-8.
std::string Cp1252ToUtf8(const std::string& text);

}  // namespace platform
