#pragma once
// One of the shop's three item panels: picture, price line, description, the Select box that
// applies an owned decoration and the Buy button.
#include <cstdint>
#include <string>

class cButton;
class cCheckBox;
class cContainer;
class cImage;
class cLabel;
class cShop;

class cShopPackage {
 public:
  // Binds the widgets of the shop's container "Package<number>".
  void Bind(cShop* owner, int number);

  // Shows the price line, Buy and Select for an item of that status.
  void SetStatus(uint8_t status);

  cShop* shop = nullptr;
  cContainer* panel = nullptr;
  cImage* image = nullptr;
  cLabel* cost = nullptr;
  cLabel* info = nullptr;
  cCheckBox* select = nullptr;
  cButton* buy = nullptr;
  int8_t itemIndex = 0;
};
