#pragma once
// The player selection: every player in a list; pick one, make a new one or delete the one
// picked. The picked player becomes current when the screen closes.
#include "gui/screen.h"

class cButton;
class cDeletePlayer;
class cList;
class cNewPlayer;
class cNewPlayer2;

class cChangePlayer : public cScreen {
 public:
  // Makes the new-player, name-taken and delete screens with it.
  cChangePlayer();
  ~cChangePlayer() override;

  // Delete is offered only while two players or more exist.
  void Show(bool instant) override;
  void OnWidgetEvent(cWidget* sender, int code) override;
  // The list's player becomes current, and that is saved.
  void Close() override;
  // Deletes the list's player and saves.
  void DeleteSelected();

  cList* GetList() const { return list_; }
  cButton* GetDeleteButton() const { return deleteButton_; }
  cNewPlayer* GetNewPlayer() const { return newPlayer_; }
  cNewPlayer2* GetNameTaken() const { return nameTaken_; }
  cDeletePlayer* GetDeletePlayer() const { return deletePlayer_; }

 private:
  cList* list_ = nullptr;
  cButton* deleteButton_ = nullptr;
  cNewPlayer* newPlayer_ = nullptr;
  cNewPlayer2* nameTaken_ = nullptr;
  cDeletePlayer* deletePlayer_ = nullptr;
};

// Delete is enabled exactly when two players or more exist.
void UpdateDeleteButton(cChangePlayer* screen);
