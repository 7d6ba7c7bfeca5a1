/*
 * Connects one shop panel to its widgets and makes them match an item's status. Bind runs once per
 * panel; afterwards the shop sets itemIndex and calls SetStatus whenever the shown item or its
 * status changes.
 */
#include "game/shop/shoppackage.h"

#include "game/format.h"
#include "game/gameapp.h"
#include "game/screens/layout.h"
#include "game/shop/shop.h"
#include "gui/widgets/button.h"
#include "gui/widgets/checkbox.h"
#include "gui/widgets/image.h"
#include "gui/widgets/label.h"

void cShopPackage::Bind(cShop* owner, int number) {
  shop = owner;
  itemIndex = static_cast<int8_t>(number);
  const std::string name = "Package" + std::to_string(number);
  panel = BindWidget<cContainer>(owner, name, owner->GetName());
  // Without the container its child widgets are not looked up, and SetStatus checks the buttons
  // before use.
  if (!panel) return;
  image = BindWidget<cImage>(panel, "Image", name);
  cost = BindWidget<cLabel>(panel, "Cost", name);
  info = BindWidget<cLabel>(panel, "Info", name);
  select = BindListened<cCheckBox>(panel, "Select", name);
  buy = BindListened<cButton>(panel, "Buy", name);
}

void cShopPackage::SetStatus(uint8_t status) {
  const cGameApp* app = GetGameApp();
  const int8_t tab = shop ? shop->GetTab() : 0;
  const cShopItem* item = shop ? shop->ItemAt(tab, itemIndex) : nullptr;
  const bool forSale = status == 1;
  const bool owned = status == 2 || status == 3;
  if (buy) buy->SetVisible(forSale);
  // Level items are used up when bought, so tab 0 offers no box to apply them or take them off.
  if (select) select->SetVisible(owned && tab != 0);
  if (status == 0) {
    SetTextOf(cost, app ? app->closedText : std::string());
  } else if (forSale) {
    // A missing item shows a price of 0.
    const int32_t price = item ? item->cost : 0;
    SetTextOf(cost, "$ " + FormatThousands(price));
    // Equal money is not enough; without a player nothing can be bought.
    if (buy) buy->SetEnabled(shop && shop->CanAfford(price));
  } else {
    SetTextOf(cost, app ? app->soldText : std::string());
    if (select && tab != 0) select->SetChecked(status == 3);
  }
}
