/*
 * Shows what was won and leads on to the level-over screen. ShowPrize fills the image and the text
 * from one of two sources, the money icon with the application's win text or the shop's data for
 * an item, and then shows the screen. The money icon belongs to this object, and the image's
 * sprite only points at it.
 */
#include "game/screens/prize.h"

#include "engine/audio.h"
#include "game/format.h"
#include "game/gameapp.h"
#include "game/screens/layout.h"
#include "game/screens/levelover.h"
#include "game/shop/shop.h"
#include "gui/widgets/image.h"
#include "gui/widgets/label.h"

cPrize::cPrize() : cScreen("Prize", true) {
  image_ = BindWidget<cImage>(this, "Image", GetName());
  text_ = BindWidget<cLabel>(this, "Text01", GetName());
  moneyIcon_.AcquireTexture("Data/Gfx/Art/Interface/Icons/Money.png");
}

cPrize::~cPrize() {
  // The image's sprite points at the icon, which goes first.
  if (image_) image_->GetSprite().SetTexture(&NullTextureRef);
}

void cPrize::ShowPrize(int16_t category, int32_t value) {
  if (g_Audio) g_Audio->PlayRandomFrom("Prize");
  cGameApp* app = GetGameApp();
  if (category < 1) {
    if (image_) {
      image_->GetSprite().SetTexture(&moneyIcon_);
      image_->SetVisible(true);
    }
    SetTextOf(text_, (app ? app->winText : std::string()) + "\n$ " + FormatThousands(value));
  } else {
    // The item's picture and text come from the shop; an item it has not loaded has neither.
    const auto id = static_cast<uint16_t>(value);
    cShop* shop = app ? app->shop : nullptr;
    ShowItemPicture(image_, shop, static_cast<int8_t>(category), id);
    SetTextOf(text_, shop ? shop->GetItemWinText(static_cast<int8_t>(category), id) : std::string());
  }
  // Comes last, so the picture and text are already those of the new prize when the screen
  // appears.
  Show(false);
}

void cPrize::Close() {
  // Ends the one-shot sound before the result screen takes over.
  if (g_Audio) g_Audio->ClearOneShot();
  cGameApp* app = GetGameApp();
  if (app && app->levelOver) app->levelOver->ShowResult(true);
}
