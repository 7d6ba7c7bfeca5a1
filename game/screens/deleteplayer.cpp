/*
 * Confirms a deletion by filling the layout's message with the owner's selected name, and leaves
 * the removal itself to the owner.
 */
#include "game/screens/deleteplayer.h"

#include "game/screens/changeplayer.h"
#include "game/screens/layout.h"
#include "gui/widgets/label.h"
#include "gui/widgets/list.h"

cDeletePlayer::cDeletePlayer(cChangePlayer* owner) : cScreen("DeletePlayer", true), owner_(owner) {
  message_ = BindWidget<cLabel>(this, "Msg", GetName());
  // Taken before the first fill, since SetTextOf overwrites the label and with it the placeholder.
  messageTemplate_ = TextOf(message_);
  ListenTo(this, "Yes", GetName());
}

cDeletePlayer::~cDeletePlayer() = default;

void cDeletePlayer::ShowForSelected() {
  Show(false);
  const cList* list = owner_ ? owner_->GetList() : nullptr;
  SetTextOf(message_, FillTemplate(messageTemplate_, list ? list->GetSelectedItem() : std::string()));
}

void cDeletePlayer::OnWidgetEvent(cWidget* sender, int) {
  if (!sender || sender->GetName() != "Yes") return;
  if (owner_) owner_->DeleteSelected();
  Close();
}
