#pragma once
// How to play and the credits: one page at a time, chosen with the "Tabs" spin. Opened from
// the main menu and from the game menu; closing shows the HUD's level name again.
#include <vector>

#include "gui/screen.h"

class cSpin;

class cHelp : public cScreen {
 public:
  cHelp();
  ~cHelp() override;

  void OnWidgetEvent(cWidget* sender, int code) override;
  // Always opens on the first page.
  void Show(bool instant) override;
  void Close() override;

  // The page shown, or -1 when none is (a tab past the pages).
  int32_t GetPageShown() const;
  cSpin* GetTabs() const { return tabs_; }
  const std::vector<cWidget*>& GetPages() const { return pages_; }

 private:
  // Hides every page and shows the one at that position, if there is one.
  void ShowPage(int32_t index);

  // Widgets of the form, not owned; a page the layout lacks is left out.
  std::vector<cWidget*> pages_;
  cSpin* tabs_ = nullptr;
};
