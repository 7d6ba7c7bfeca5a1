/*
 * Listens to one button and, on its event, asks the application object, if there is one, to quit.
 */
#include "game/screens/quit.h"

#include "app/application.h"
#include "game/screens/layout.h"

cQuit::cQuit() : cScreen("Quit", true) { ListenTo(this, "Yes", "GUI\\Quit.xml"); }

cQuit::~cQuit() = default;

void cQuit::OnWidgetEvent(cWidget* sender, int) {
  if (!sender || sender->GetName() != "Yes") return;
  if (cApplication* app = GetApp()) app->Quit();
}
