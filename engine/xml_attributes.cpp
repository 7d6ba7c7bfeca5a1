#include "engine/xml_attributes.h"

#include <strings.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <tinyxml.h>

#include "platform/runtime.h"

bool GetXmlBool(const TiXmlElement* element, const char* attribute) {
  if (!element) return false;
  const char* text = element->Attribute(attribute);
  return text && strcasecmp(text, "true") == 0;
}

double GetXmlDouble(const TiXmlElement* element, const char* attribute) {
  if (!element) return 0.0;
  const char* text = element->Attribute(attribute);
  if (!text) return 0.0;
  // strtod would also take hexadecimal; only decimal numbers count here, so "0x10" reads as 0.
  const char* digits = text;
  while (std::isspace(static_cast<unsigned char>(*digits))) ++digits;
  if (*digits == '+' || *digits == '-') ++digits;
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return 0.0;
  char* end = nullptr;
  double value = std::strtod(text, &end);
  // Infinities and NaN would only poison sizes and positions further on.
  if (end == text || !std::isfinite(value)) return 0.0;
  return value;
}

uint32_t GetXmlColor(const TiXmlElement* element, const char* attribute) {
  if (!element) return 0;
  const char* text = element->Attribute(attribute);
  if (!text) return 0;
  const size_t length = std::strlen(text);
  uint32_t result = 0;
  // Only the last eight digits fit into 32 bits; anything before them is ignored.
  for (size_t n = 0; n < length && n < 8; ++n) {
    int c = static_cast<unsigned char>(text[length - 1 - n]);
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    const int digit = c >= 'a' ? c - 87 : c - '0';
    result |= static_cast<uint32_t>(digit) << (4 * n);
  }
  return result;
}

int GetXmlInt(const TiXmlElement* element, const char* attribute, int fallback) {
  if (!element) return fallback;
  int value = 0;
  if (!platform::ParseInt(element->Attribute(attribute), value)) return fallback;
  return value;
}

bool HasXmlAttribute(const TiXmlElement* element, const char* attribute) {
  return element && element->Attribute(attribute) != nullptr;
}
