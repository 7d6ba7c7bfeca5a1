/*
 * Reads the parts common to object files and reports failure through the result, where the caller
 * has to stop.
 */
#include "level/objects/objectfile.h"

#include <tinyxml.h>

#include "characters/loadhelpers.h"
#include "engine/log.h"
#include "engine/xml.h"
#include "engine/xml_attributes.h"

// The returned element belongs to `document`, so the caller must keep the document alive while
// reading from it.
const TiXmlElement* OpenObjectFile(TiXmlDocument& document, const std::string& file, const char* tag,
                                   const char* what) {
  if (!LoadXml(&document, file)) {
    LOG_INFO("Can't open XML file with %s %s", what, file.c_str());
    return nullptr;
  }
  const TiXmlElement* root = document.FirstChildElement(tag);
  if (!root) LOG_INFO("Can't find XML %s tag in %s", tag, file.c_str());
  return root;
}

bool ReadObjectRect(const TiXmlElement* root, int16_t x, int16_t y, cRect& rect) {
  int width = 0;
  int height = 0;
  // `rect` is written only after both reads succeed.
  if (!ReadRequiredInt(root, "Width", width) || !ReadRequiredInt(root, "Height", height)) return false;
  // Wide sums: file numbers may be anything an int holds.
  const int64_t left = static_cast<int64_t>(x) + GetXmlInt(root, "X");
  const int64_t top = static_cast<int64_t>(y) + GetXmlInt(root, "Y");
  // With x 100, X -20 and Width 50 the rect runs from 80 to 130.
  rect.left = static_cast<float>(left);
  rect.top = static_cast<float>(top);
  rect.right = static_cast<float>(left + width);
  rect.bottom = static_cast<float>(top + height);
  return true;
}
