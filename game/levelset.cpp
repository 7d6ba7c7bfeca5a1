/*
 * Turns the LEVEL elements of an XML document into an ordered list and answers lookups by index.
 * The set's constructor walks the elements in document order, and each entry reads its own
 * attributes. An entry with gaps still takes its place, so the indices of the levels after it do
 * not shift.
 */
#include "game/levelset.h"

#include <tinyxml.h>

#include "engine/log.h"
#include "engine/xml.h"

namespace {

// The text of a required attribute; empty with a warning when it is missing.
std::string Required(const TiXmlElement& element, const char* attribute) {
  const char* text = element.Attribute(attribute);
  if (text) return text;
  // The missing attribute may be the name itself, and a null pointer must not reach %s.
  const char* name = element.Attribute("Name");
  LOG_WARNING("Level set: LEVEL %s has no %s", name ? name : "(no name)", attribute);
  return std::string();
}

std::string Optional(const TiXmlElement& element, const char* attribute) {
  const char* text = element.Attribute(attribute);
  return text ? text : std::string();
}

}  // namespace

cLevelInfo::cLevelInfo(const TiXmlElement& element)
    : name(Required(element, "Name")),
      path(Required(element, "Path")),
      upgrade(Required(element, "Upgrade")),
      hint(Optional(element, "Hint")),
      info(Optional(element, "Info")) {
  // The path is only needed here; the entry keeps the acquired texture, not the text.
  const std::string picture = Required(element, "ImgInfo");
  if (picture.empty()) preview.SetNullTexture();
  else preview.AcquireTexture(picture);
}

cLevelSet::cLevelSet(const std::string& fileName) {
  TiXmlDocument document;
  if (!LoadXml(&document, fileName)) {
    LOG_WARNING("Level set %s is missing or unreadable: no levels", fileName.c_str());
    return;
  }
  for (const TiXmlElement* element = document.FirstChildElement("LEVEL"); element;
       element = element->NextSiblingElement("LEVEL")) {
    levels.push_back(std::make_unique<cLevelInfo>(*element));
  }
}

cLevelSet::~cLevelSet() = default;

const cLevelInfo* cLevelSet::Get(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= levels.size()) return nullptr;
  // The set keeps ownership: the pointer is good only while the entry stays in the list.
  return levels[static_cast<size_t>(index)].get();
}
