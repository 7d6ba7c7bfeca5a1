#pragma once
// After a won level with a prize: the money or the shop item won. Its Back leads on to the
// level-over screen as won.
#include <cstdint>

#include "graphics/resource.h"
#include "gui/screen.h"

class cImage;
class cLabel;

class cPrize : public cScreen {
 public:
  cPrize();
  ~cPrize() override;

  // category < 1 is money of that value; 1 to 3 the shop item of that id.
  void ShowPrize(int16_t category, int32_t value);
  void Close() override;

  // Shown for money here and on the level-start screen.
  cResourceRef& MoneyIcon() { return moneyIcon_; }

 private:
  cImage* image_ = nullptr;
  cLabel* text_ = nullptr;
  cResourceRef moneyIcon_;
};
