/*
 * Converts between Windows-1252 and Unicode with one table for bytes 0x80-0x9F; other bytes equal
 * their code points. Both directions read the same table, so they cannot drift apart.
 */
#include "platform/codepage.h"

namespace platform {

namespace {
// Windows-1252 bytes 0x80-0x9F; 0 marks the five undefined ones.
constexpr uint16_t k1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
}  // namespace

// Code points 0x80-0x9F give -1, so the undefined byte 0x81 becomes U+0081 but does not convert
// back.
int CodePointTo1252(uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i)
    if (k1252High[i] && k1252High[i] == cp) return 0x80 + i;
  return -1;
}

std::string Cp1252ToUtf8(const std::string& text) {
  std::string out;
  for (unsigned char byte : text) {
    uint32_t cp = Cp1252ToCodePoint(byte);
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      // Three bytes are enough, as table entries have 16 bits: byte 0x80 is U+20AC and becomes E2
      // 82 AC.
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

uint32_t Cp1252ToCodePoint(uint8_t byte) {
  if (byte >= 0x80 && byte < 0xA0 && k1252High[byte - 0x80]) return k1252High[byte - 0x80];
  return byte;
}

}  // namespace platform
