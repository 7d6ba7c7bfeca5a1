#include "game/gameapp.h"

#include "graphics/render.h"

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

void cGameApp::Render() {
  if (!g_Render) return;
  g_Render->Clear(0xFFFFFFFFu);
  g_Render->BeginScene();
  g_Render->Flush();
  g_Render->EndScene();
  g_Render->Flip();
}

cGameApp* GetGameApp() { return static_cast<cGameApp*>(GetApp()); }
