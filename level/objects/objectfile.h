#pragma once
// The opening steps that the object files share: the document with its root element, and the
// object's rectangle offset by the level's position.
#include <cstdint>
#include <string>

#include "engine/geometry.h"

class TiXmlDocument;
class TiXmlElement;

// The root `tag` of `file`, or null after "Can't open XML file with <what> <file>" or
// "Can't find XML <tag> tag in <file>".
const TiXmlElement* OpenObjectFile(TiXmlDocument& document, const std::string& file, const char* tag,
                                   const char* what);

// X and Y (0 when missing) and the required Width and Height, offset by x and y; false when
// Width or Height is missing or no number.
bool ReadObjectRect(const TiXmlElement* root, int16_t x, int16_t y, cRect& rect);
