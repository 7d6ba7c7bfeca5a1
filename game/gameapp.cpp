#include "game/gameapp.h"

cGameApp::cGameApp() : cApplication("Pellory") {
  iconId = 7;
  LoadConfig();
  tips = settings.GetBool("tips", "GAME");
  shadow = settings.GetBool("shadow", "GAME");
}

cGameApp::~cGameApp() = default;

bool cGameApp::OnInit() { return true; }

void cGameApp::OnShutdown() { SaveConfig(); }

void cGameApp::Update() {}

void cGameApp::Render() {}

cGameApp* GetGameApp() { return static_cast<cGameApp*>(GetApp()); }
