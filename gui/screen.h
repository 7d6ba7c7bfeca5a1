#pragma once
// The base of every screen: a form built from GUI\<name>.xml that turns its widgets' events
// into one handler, shows itself with or without a cross-fade and returns where it came from.
#include <string>

#include "gui/form.h"

class cScreen : public cForm {
 public:
  cScreen(const std::string& name, bool hasBackButton);
  ~cScreen() override;

  // A widget of this screen reported an event.
  virtual void OnWidgetEvent(cWidget* sender, int code);
  // Makes this screen current, remembering the form it replaces.
  virtual void Show(bool instant);
  // Returns to the form that was current when the screen was shown.
  virtual void Close();

  cForm* GetPreviousScreen() const { return previousScreen_; }

 protected:
  cForm* previousScreen_ = nullptr;
  cWidget* backButton_ = nullptr;
};

// Passes an event to the screen at the top of the sender's parents.
void ForwardWidgetEvent(cWidget* sender, int code);
// Closes the sender's screen on a click.
void OnBackButton(cWidget* sender, int code);

// Length of the fade when a screen is shown or closed.
constexpr float kScreenFadeSeconds = 0.5f;
