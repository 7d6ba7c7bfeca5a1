#pragma once
// Attribute readers for every loader of XML data: each answers its default when the element
// or the attribute is missing, so a loader presets nothing by hand.
#include <cstdint>

class TiXmlElement;

// "true" in any letter case; false when the element or attribute is missing.
bool GetXmlBool(const TiXmlElement* element, const char* attribute);
// Leading decimal number; 0 when missing or not a number.
double GetXmlDouble(const TiXmlElement* element, const char* attribute);
// Hexadecimal AARRGGBB without prefix, read from the last digit; 0 when missing or empty.
uint32_t GetXmlColor(const TiXmlElement* element, const char* attribute);
// Leading decimal integer ("12.7" gives 12); fallback when missing or not a number.
int GetXmlInt(const TiXmlElement* element, const char* attribute, int fallback = 0);
// True when the element has the attribute.
bool HasXmlAttribute(const TiXmlElement* element, const char* attribute);
