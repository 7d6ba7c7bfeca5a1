/*
 * Presents the coming level and decides what follows it. ShowForLevel fills the goal, description
 * and hint from the loaded level and its level set entry, while FillPrize works out whether there
 * is a prize to show and fills the panel. The screen fades in only after that. Closing it leads on
 * through the shop when there is one, or directly into play.
 */
#include "game/screens/levelstart.h"

#include "game/format.h"
#include "game/gameapp.h"
#include "game/levelset.h"
#include "game/profile/profile.h"
#include "game/screens/gamemenu.h"
#include "game/screens/layout.h"
#include "game/screens/prize.h"
#include "game/shop/shop.h"
#include "gui/guimanager.h"
#include "gui/widgets/image.h"
#include "gui/widgets/label.h"
#include "level/level.h"

cLevelStart::cLevelStart() : cScreen("LevelStart", true) {
  conditionLabel_ = BindWidget<cLabel>(this, "Condition", GetName());
  conditionTemplate_ = TextOf(conditionLabel_);
  prizePanel_ = BindWidget<cContainer>(this, "Prize", GetName());
  // The three inner widgets are children of the panel and are looked up there. Without a panel
  // they stay null, which the later code has to allow for.
  if (prizePanel_) {
    prizeImage_ = BindWidget<cImage>(prizePanel_, "Image", GetName());
    prizeText_ = BindWidget<cLabel>(prizePanel_, "Text", GetName());
    hintText_ = BindWidget<cLabel>(prizePanel_, "HintText", GetName());
  }
  infoLabel_ = BindWidget<cLabel>(this, "Info", GetName());
  ListenTo(this, "Menu", GetName());
}

cLevelStart::~cLevelStart() = default;

void cLevelStart::ShowForLevel() {
  cGameApp* app = GetGameApp();
  if (!app) return;
  const int32_t goal = app->level ? app->level->GetGoal() : 0;
  SetTextOf(conditionLabel_, FillTemplate(conditionTemplate_, FormatThousands(goal)));
  const cLevelInfo* entry = app->levelSet ? app->levelSet->Get(app->levelIndex) : nullptr;
  SetTextOf(infoLabel_, entry ? entry->info : std::string());
  const bool shown = FillPrize();
  // The hint sits inside the panel, so it is written only when the panel will be visible.
  if (shown) SetTextOf(hintText_, entry ? entry->hint : std::string());
  if (prizePanel_) prizePanel_->SetVisible(shown);
  Show(false);
}

// The application is used here without a null test; ShowForLevel has made that test before
// calling.
bool cLevelStart::FillPrize() {
  cGameApp* app = GetGameApp();
  int32_t type = -1, value = 0, typeOpen = 0, typeValue = 0;
  if (!app->level) return false;
  app->level->GetPrize(type, value, typeOpen, typeValue);
  // A type of -1 means the level has no prize, so the other three values are not looked at.
  if (type == -1) return false;
  if (typeOpen < 1) {
    // Money: the prize screen's icon and the application's prize text.
    if (prizeImage_) {
      if (app->prizeScreen) prizeImage_->GetSprite().SetTexture(&app->prizeScreen->MoneyIcon());
      // Without a prize screen there is no icon to point at, so the image is hidden and only the
      // text remains.
      prizeImage_->SetVisible(app->prizeScreen != nullptr);
    }
    SetTextOf(prizeText_, app->prizeText);
    return true;
  }
  // An item of a shop category, only while the player has not unlocked it. Without a player
  // it cannot be won.
  const cProfile* profile = app->currentProfile;
  // The tests run left to right: range first, then player, then status. Values below 1 have left
  // already, so only categories 1 to kCategories reach GetItemStatus, where a status other than 0
  // means no prize.
  if (typeOpen > cProfile::kCategories || !profile || profile->GetItemStatus(static_cast<uint8_t>(typeOpen), static_cast<int16_t>(typeValue)) != 0)
    return false;
  // The item's picture and text come from the shop; an item it has not loaded has neither.
  const auto category = static_cast<int8_t>(typeOpen);
  const auto id = static_cast<uint16_t>(typeValue);
  ShowItemPicture(prizeImage_, app->shop, category, id);
  SetTextOf(prizeText_, app->shop ? app->shop->GetItemPrizeText(category, id) : std::string());
  return true;
}

bool cLevelStart::PrizeShown() const { return prizePanel_ && prizePanel_->IsVisible(); }

void cLevelStart::OnWidgetEvent(cWidget* sender, int) {
  cGameApp* app = GetGameApp();
  if (sender && app && sender->GetName() == "Menu" && app->gameMenu) app->gameMenu->Show(false);
}

void cLevelStart::Close() {
  cGameApp* app = GetGameApp();
  if (app && app->shop) {
    // The first level is played without the shop.
    if (app->levelIndex > 0) app->shop->Open();
    else app->shop->Close();
    return;
  }
  // With no shop to pass through, the form is cleared and play is started here.
  if (g_GuiManager) g_GuiManager->SetForm(nullptr, kScreenFadeSeconds);
  if (app) app->SetState(kStatePlaying);
}
