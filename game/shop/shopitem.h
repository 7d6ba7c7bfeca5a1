#pragma once
// One upgrade the shop offers: its picture, texts and price, and either what it adds to the
// level (the level's own items) or the decoration it stands for (zone, back and label items).
#include <cstdint>
#include <string>

#include "graphics/resource.h"

class TiXmlElement;

class cShopItem {
 public:
  cShopItem() = default;
  cShopItem(const cShopItem&) = delete;
  cShopItem& operator=(const cShopItem&) = delete;

  // Reads "Img", "Info", "Cost", "Type" and "Param", as the level's own file gives them.
  void LoadLevelItem(const TiXmlElement& element);
  // Reads "Img", "Info", "Win", "Prize", "Cost", "Id", "Status" and "File". A text that is
  // missing stays empty, a number 0.
  void LoadDecoration(const TiXmlElement& element);

  cResourceRef picture;
  std::string info;
  std::string prizeText;
  std::string winText;
  int32_t cost = 0;
  uint8_t status = 0;  // 0 closed, 1 for sale, 2 owned, 3 owned and applied
  int32_t type = 0;
  int32_t param = 0;
  uint16_t id = 0;
  uint8_t defaultStatus = 0;
  std::string file;

 private:
  void LoadCommon(const TiXmlElement& element);
};
