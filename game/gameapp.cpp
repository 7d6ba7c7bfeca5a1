#include "game/gameapp.h"

#include "engine/log.h"
#include "graphics/render.h"

cGameApp::cGameApp() : cApplication("Pellory") {
  iconId = 7;
  LoadConfig();
  showTips = settings.GetBool("tips", "GAME");
  shadow = settings.GetBool("shadow", "GAME");
}

cGameApp::~cGameApp() {
  if (GetLevelHost() == this) SetLevelHost(nullptr);
}

bool cGameApp::OnInit() {
  if (!SilhouetteFormat) SilhouetteFormat = new cVertexFormat(MakeSilhouetteFormat());
  SetLevelHost(this);
  initialised_ = true;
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

void cGameApp::Resume() { cApplication::Resume(); }
void cGameApp::Pause() { cApplication::Pause(); }
void cGameApp::OnMouseMove(uint16_t x, uint16_t y) { cApplication::OnMouseMove(x, y); }
void cGameApp::OnMouseLeave() { cApplication::OnMouseLeave(); }
void cGameApp::OnMouseEnter() { cApplication::OnMouseEnter(); }
void cGameApp::OnMouseDown(uint8_t button, int16_t x, int16_t y) {
  cApplication::OnMouseDown(button, x, y);
}
void cGameApp::OnMouseUp(uint8_t button, int16_t x, int16_t y) {
  cApplication::OnMouseUp(button, x, y);
}
void cGameApp::OnKeyDown(uint32_t key) { cApplication::OnKeyDown(key); }

void cGameApp::StartLevel(int32_t index) { levelIndex = index; }
void cGameApp::StartChosenLevel() {}
void cGameApp::RestartLevel() {}
void cGameApp::NextLevel() {}
void cGameApp::ShowLevelStart() { state = kStateScreen; }
void cGameApp::ShowShop() { state = kStateScreen; }
void cGameApp::ReturnToPlay(uint8_t) { state = kStatePlaying; }
void cGameApp::LevelFinished(bool won) { LOG_INFO("Level finished: %s", won ? "won" : "lost"); }
void cGameApp::SubtractLevelScore() {}
void cGameApp::BackToMenu(bool) {}
void cGameApp::SetState(int32_t s) { state = s; }
void cGameApp::SetHover(bool hand) { levelHover = hand; }
void cGameApp::SetShowTips(bool show) { showTips = show; }
void cGameApp::SetMode(int32_t d) { difficulty = d; }
void cGameApp::CreateMenuScreens() {}
void cGameApp::CreateGameScreens() {}
void cGameApp::DeleteGameScreens() {}
bool cGameApp::TipsOn() const { return showTips; }
void cGameApp::ShowTip(const std::string&, float) {}
bool cGameApp::HasProfile(const std::string&) const { return false; }
void cGameApp::SelectProfile(const std::string&) {}
void cGameApp::AddProfile(const std::string&) {}
void cGameApp::DeleteProfile(const std::string&) {}
void cGameApp::ClearProfiles() {}
void cGameApp::LoadProfiles() {}
void cGameApp::SaveProfiles() {}
size_t cGameApp::ProfileCount() const { return 0; }
int32_t cGameApp::LevelCount() const { return 0; }
void cGameApp::EndLogos() {}
void cGameApp::ReadMoneyTexts() {}
void cGameApp::DeleteRetiredLogo() { retiredLogo_ = nullptr; }

cGameApp* GetGameApp() { return static_cast<cGameApp*>(GetApp()); }
