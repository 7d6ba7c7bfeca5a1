#include "game/gameapp.h"

#include "engine/log.h"
#include "graphics/render.h"

cGameApp::cGameApp() : cApplication("Pellory") {
  iconId = 7;
  LoadConfig();
  tips = settings.GetBool("tips", "GAME");
  shadow = settings.GetBool("shadow", "GAME");
}

cGameApp::~cGameApp() {
  if (GetLevelHost() == this) SetLevelHost(nullptr);
}

bool cGameApp::OnInit() {
  if (!SilhouetteFormat) SilhouetteFormat = new cVertexFormat(MakeSilhouetteFormat());
  SetLevelHost(this);
  return true;
}

void cGameApp::OnShutdown() {
  if (GetLevelHost() == this) SetLevelHost(nullptr);
  delete SilhouetteFormat;
  SilhouetteFormat = nullptr;
  SaveConfig();
}

void cGameApp::Update() {}

void cGameApp::Render() {
  if (!g_Render) return;
  g_Render->Clear(0xFFFFFFFFu);
  g_Render->BeginScene();
  g_Render->Flush();
  g_Render->EndScene();
  g_Render->Flip();
}

void cGameApp::SetHover(bool hand) { levelHover = hand; }

void cGameApp::ShowLevelStart() { ++levelStartCount; }

void cGameApp::ShowShop() { ++shopCount; }

void cGameApp::LevelFinished(bool won) {
  ++finishedCount;
  lastWon = won;
  LOG_INFO("Level finished: %s", won ? "won" : "lost");
}

bool cGameApp::TipsOn() const { return tips; }

void cGameApp::ShowTip(const std::string& text, float seconds) {
  ++tipCount;
  lastTip = text;
  lastTipSeconds = seconds;
}

cGameApp* GetGameApp() { return static_cast<cGameApp*>(GetApp()); }
