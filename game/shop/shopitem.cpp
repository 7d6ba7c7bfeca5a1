/*
 * Fills a shop item from one XML element: picture, text and price are read the same way for both
 * kinds, then each loader adds its own fields.
 */
#include "game/shop/shopitem.h"

#include <tinyxml.h>

#include "engine/xml_attributes.h"

namespace {
std::string TextOf(const TiXmlElement& element, const char* attribute) {
  // Attribute gives null for a missing attribute, and a std::string must not be built from null.
  const char* text = element.Attribute(attribute);
  return text ? text : std::string();
}
}  // namespace

void cShopItem::LoadCommon(const TiXmlElement& element) {
  // A missing picture falls back to the null texture with the manager's warning.
  picture.AcquireTexture(TextOf(element, "Img"));
  info = TextOf(element, "Info");
  cost = GetXmlInt(&element, "Cost");
}

void cShopItem::LoadLevelItem(const TiXmlElement& element) {
  LoadCommon(element);
  type = GetXmlInt(&element, "Type");
  param = GetXmlInt(&element, "Param");
}

void cShopItem::LoadDecoration(const TiXmlElement& element) {
  LoadCommon(element);
  winText = TextOf(element, "Win");
  prizeText = TextOf(element, "Prize");
  id = static_cast<uint16_t>(GetXmlInt(&element, "Id"));
  // This is just the starting status; the shop sets the current one from the player's profile.
  defaultStatus = static_cast<uint8_t>(GetXmlInt(&element, "Status"));
  file = TextOf(element, "File");
}
