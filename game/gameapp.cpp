/*
 * Runs the game as a state machine over logos, loading, menus, play and screens laid over the
 * level. SetState does the work of leaving one state and entering the next, while Update, Render
 * and the input handlers read state to choose who gets the frame or event. OnInit builds the
 * long-lived screens, StartLevel adds the in-game ones when first needed, and OnShutdown deletes
 * both sets. LevelFinished books score, rank and prizes into currentProfile, which belongs to
 * profiles, and totalScore carries the run's sum until BackToMenu offers it to the high scores.
 */
#include "game/gameapp.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "engine/xml.h"
#include "game/levelset.h"
#include "game/profile/profiles.h"
#include "game/screens/changeplayer.h"
#include "game/screens/background.h"
#include "game/screens/gamemenu.h"
#include "game/screens/help.h"
#include "game/screens/highscores.h"
#include "game/screens/levelover.h"
#include "game/screens/levelstart.h"
#include "game/screens/loadingscreen.h"
#include "game/screens/logo.h"
#include "game/screens/mainmenu.h"
#include "game/screens/newplayer.h"
#include "game/screens/options.h"
#include "game/screens/overlay.h"
#include "game/screens/prize.h"
#include "game/screens/quit.h"
#include "game/screens/save.h"
#include "game/screens/startgame.h"
#include "game/screens/win.h"
#include "game/shop/shop.h"
#include "graphics/font.h"
#include "graphics/render.h"
#include "gui/guimanager.h"
#include "gui/widgets/button.h"
#include "gui/widgets/list.h"
#include "gui/widgets/multicursor.h"
#include "level/level.h"

namespace {

constexpr uint32_t kKeyEscape = 27;
constexpr uint32_t kLogoBackground = 0x00FFFFFFu;
// The top difficulty index: SelectProfile clamps a stored value to 0..2 with it, and NextLevel
// stops raising the mode there.
constexpr int32_t kHardest = 2;

// Takes the pointer by reference so the member itself becomes null. The null checks elsewhere then
// hold, and a second call does nothing.
template <class T>
void DeleteAndClear(T*& pointer) {
  delete pointer;
  pointer = nullptr;
}

}  // namespace

cGameApp::cGameApp() : cApplication("Pellory") {
  LoadConfig();
  showTips = settings.GetBool("tips", "GAME");
  shadow = settings.GetBool("shadow", "GAME");
  iconId = 7;
}

cGameApp::~cGameApp() {
  // Another host may have been set since, so only this object's own registration is withdrawn.
  // This also covers an application destroyed without OnShutdown.
  if (GetLevelHost() == this) SetLevelHost(nullptr);
}

bool cGameApp::OnInit() {
  if (g_FontManager) {
    g_FontManager->folder = "Data\\Fonts\\";
    for (const char* font : {"def14", "small", "LittleText", "BigText", "Numbers"}) g_FontManager->Load(font);
  }
  LOG_INFO("Fonts loaded.");
  if (g_GuiManager) g_GuiManager->LoadSources("GUI\\Sources.xml");
  LOG_INFO("GUI source xml loaded.");
  logo = new cLogo();
  state = kStateLogos;
  logo->Show(true);
  if (!SilhouetteFormat) SilhouetteFormat = new cVertexFormat(MakeSilhouetteFormat());
  hud = new cOverlay();
  // Hidden during the logos; EndLogos shows it.
  hud->SetVisible(false);
  if (g_GuiManager) g_GuiManager->SetOverlay(hud);
  loadingScreen = new cLoadingScreen();
  background = new cBackground("GUI\\Background.xml");
  CreateMenuScreens();
  SetLevelHost(this);
  // Set last, since SaveProfiles refuses to write until the profiles have been read.
  initialised_ = true;
  return true;
}

void cGameApp::CreateMenuScreens() {
  levelSet = new cLevelSet("Data\\LevelSet.xml");
  level = new cLevel();
  options = new cOptions();
  mainMenu = new cMainMenu();
  quitScreen = new cQuit();
  helpScreen = new cHelp();
  startGame = new cStartGame();
  highScores = new cHighScores();
  changePlayer = new cChangePlayer();
  saveScreen = new cSave();
  // The players' rank rows are as long as the level set.
  profiles = new cProfileSet(levelSet->Count());
  // Must follow the screens above: it fills the list in changePlayer, puts the name on mainMenu
  // and selects a level in startGame.
  LoadProfiles();
  if (g_Audio) g_Audio->LoadMusic("music.xml");
}

// Called on each level start but makes only what is missing, so the screens are reused from level
// to level. The texts are read again as long as the prize or win text is still empty.
void cGameApp::CreateGameScreens() {
  if (!gameMenu) gameMenu = new cGameMenu();
  if (!shop) shop = new cShop();
  if (!levelOver) levelOver = new cLevelOver();
  if (!levelStart) levelStart = new cLevelStart();
  if (!winScreen) winScreen = new cWin();
  if (!prizeScreen) prizeScreen = new cPrize();
  if (prizeText.empty() || winText.empty()) {
    cMoneyTexts texts = ReadMoneyTexts("GUI\\Money.xml");
    prizeText = std::move(texts.prize);
    winText = std::move(texts.win);
    soldText = std::move(texts.sold);
    closedText = std::move(texts.closed);
  }
}

void cGameApp::DeleteGameScreens() {
  DeleteAndClear(gameMenu);
  DeleteAndClear(shop);
  DeleteAndClear(levelStart);
  DeleteAndClear(levelOver);
  DeleteAndClear(winScreen);
  DeleteAndClear(prizeScreen);
}

// The order matters. Profiles are saved before they are cleared, or an empty set would be written,
// and the manager lets go of its form, overlay and background before those objects are deleted.
void cGameApp::OnShutdown() {
  SaveProfiles();
  ClearProfiles();
  if (g_GuiManager) {
    // No form the manager still points at may outlive this.
    g_GuiManager->SetForm(nullptr, 0.0f);
    g_GuiManager->Update();
    g_GuiManager->SetOverlay(nullptr);
    g_GuiManager->SetBackground(nullptr);
  }
  DeleteGameScreens();
  DeleteAndClear(level);
  DeleteAndClear(levelSet);
  DeleteAndClear(profiles);
  DeleteAndClear(background);
  DeleteAndClear(changePlayer);
  // Writes scores.dat.
  DeleteAndClear(highScores);
  DeleteAndClear(startGame);
  DeleteAndClear(loadingScreen);
  DeleteAndClear(hud);
  DeleteAndClear(quitScreen);
  DeleteAndClear(helpScreen);
  DeleteAndClear(mainMenu);
  DeleteAndClear(logo);
  DeleteAndClear(retiredLogo_);
  DeleteAndClear(options);
  DeleteAndClear(saveScreen);
  if (GetLevelHost() == this) SetLevelHost(nullptr);
  DeleteAndClear(SilhouetteFormat);
  SaveConfig();
}

// Leaving work for the old state runs before entering work for the new one. Going from loading to
// the menus therefore first removes the background and then sets it again. An out-of-range value
// is dropped after the leaving work, with state unchanged.
void cGameApp::SetState(int32_t s) {
  if (state == kStateLoading && s != kStateLoading) {
    if (hud) hud->SetVisible(true);
    if (loadingScreen) loadingScreen->ReleasePicture();
    if (g_GuiManager) g_GuiManager->SetBackground(nullptr);
  }
  if (state == kStateLogos && logo) {
    // Deleted at the end of the frame: this may run inside the logo's own calls.
    retiredLogo_ = logo;
    logo = nullptr;
  }
  if (s < kStateLoading || s > kStateScreen) return;
  switch (s) {
    case kStateLoading:
      if (g_GuiManager) g_GuiManager->SetBackground(background);
      if (hud) hud->SetVisible(false);
      if (loadingScreen) loadingScreen->Show(true);
      // Set before Render, which reads it: the level is not drawn while loading. The frame is
      // drawn here because StartLevel goes on to load within the same call, with no frame in
      // between.
      state = kStateLoading;
      Render();
      break;
    case kStateMenus:
      if (g_Audio) g_Audio->PlayList("Menu");
      if (g_GuiManager) g_GuiManager->SetBackground(background);
      state = kStateMenus;
      break;
    default:
      state = s;
      break;
  }
}

void cGameApp::EndLogos() {
  if (g_GuiManager) g_GuiManager->SetForm(nullptr, 0.0f);
  SetState(kStateMenus);
  // The menus' first appearance fades the background in.
  if (background) background->fade = 0.0f;
  if (hud) hud->SetVisible(true);
  // The first start always makes a player.
  if (ProfileCount() == 0 && changePlayer && changePlayer->GetNewPlayer()) changePlayer->GetNewPlayer()->Show(false);
  else if (mainMenu) mainMenu->Show(false);
}

// Tried at the end of each Update until the manager no longer points at the logo, so the pointer
// can stay set for several frames. OnShutdown deletes one that is still waiting.
void cGameApp::DeleteRetiredLogo() {
  if (!retiredLogo_) return;
  // A form still fading out is drawn once more.
  if (g_GuiManager && (g_GuiManager->GetCurrent() == retiredLogo_ || g_GuiManager->GetPrevious() == retiredLogo_)) return;
  DeleteAndClear(retiredLogo_);
}

void cGameApp::Update() {
  bool hand = false;
  if (state == kStatePlaying && level) {
    level->Update();
    if (hud) hud->SetScore(level->GetScore());
    // The level's hover counts only during play, so a value left over when a screen opens cannot
    // keep the hand cursor.
    hand = levelHover;
  }
  hand = hand || mouseOverGui;
  if (hud && hud->GetCursor()) hud->GetCursor()->SetCursor(hand ? 1 : 0);
  if (g_GuiManager) g_GuiManager->Update();
  // A missing logo counts as done, otherwise the state would never leave kStateLogos. This comes
  // before DeleteRetiredLogo because EndLogos is what retires the logo.
  if (state == kStateLogos && (!logo || logo->IsDone())) EndLogos();
  DeleteRetiredLogo();
}

void cGameApp::Render() {
  if (!g_Render) return;
  if (state == kStateLogos) g_Render->Clear(kLogoBackground);
  g_Render->BeginScene();
  // In kStateScreen the level is still drawn behind the form, though Update no longer advances it.
  if ((state == kStatePlaying || state == kStateScreen) && level) level->Draw();
  if (g_GuiManager) g_GuiManager->Draw();
  g_Render->Flush();
  g_Render->EndScene();
  g_Render->Flip();
}

void cGameApp::Resume() { cApplication::Resume(); }

void cGameApp::Pause() {
  cApplication::Pause();
  // Only running play is interrupted; in the menus, or with a screen already open, the current
  // form stays as it is.
  if (state != kStatePlaying) return;
  SetState(kStateScreen);
  if (gameMenu) gameMenu->Show(true);
  // No frames run while the window is inactive: draw the menu now.
  Update();
  Render();
}

void cGameApp::OnMouseMove(uint16_t x, uint16_t y) {
  cApplication::OnMouseMove(x, y);
  if (state == kStatePlaying && level) level->SetMousePos(logicalMouse.x, logicalMouse.y);
}

void cGameApp::OnMouseLeave() {
  cApplication::OnMouseLeave();
  if (hud) hud->HideCursor();
}

void cGameApp::OnMouseEnter() {
  cApplication::OnMouseEnter();
  if (hud) hud->ShowCursor();
}

void cGameApp::OnMouseDown(uint8_t button, int16_t x, int16_t y) {
  cApplication::OnMouseDown(button, x, y);
  if (state == kStatePlaying && level) level->OnMouseDown(button, x, y);
  else if (state == kStateLogos && logo) logo->NextLogo();
}

void cGameApp::OnMouseUp(uint8_t button, int16_t x, int16_t y) {
  cApplication::OnMouseUp(button, x, y);
  // Read after the GUI: a button that resumes play passes the release on to the level.
  if (state == kStatePlaying && level) level->OnMouseUp(button, x, y);
}

// The branches form one chain, so a single press of Escape cannot both open the game menu and
// close it again.
void cGameApp::OnKeyDown(uint32_t key) {
  cApplication::OnKeyDown(key);
  if (state == kStatePlaying && key == kKeyEscape) {
    SetState(kStateScreen);
    if (gameMenu) gameMenu->Show(false);
  } else if (state == kStateScreen && key == kKeyEscape) {
    // Escape closes the game menu only while it is the current form; with another screen in front
    // it does nothing here.
    if (gameMenu && g_GuiManager && g_GuiManager->GetCurrent() == gameMenu) gameMenu->Close();
  } else if (state == kStateLogos && logo) {
    logo->NextLogo();
  }
}

// On success the state is still kStateLoading, and the caller must move on to kStateScreen or
// kStatePlaying; that SetState call releases the loading picture and shows the hud. On failure
// FailLevelStart has already gone back to the menus, so callers just return.
bool cGameApp::StartLevel(int32_t index) {
  levelIndex = index;
  SetState(kStateLoading);
  // Done after the loading screen has been drawn, so the time spent creating screens is covered by
  // it.
  CreateGameScreens();
  const cLevelInfo* entry = levelSet ? levelSet->Get(index) : nullptr;
  if (!level || !entry || !level->Load(entry->path)) {
    // Without an entry there is no path to report, so the index goes into the log instead.
    FailLevelStart(entry ? entry->path : std::to_string(index));
    return false;
  }
  level->SetDifficulty(static_cast<int16_t>(difficulty));
  if (shop) shop->Refresh();
  if (hud) {
    hud->ShowGameControls(true);
    hud->SetLevelName(*entry);
    hud->SetScore(level->GetScore());
    hud->SetTipState(cOverlay::kTipOff);
  }
  if (g_GuiManager) g_GuiManager->SetForm(nullptr, 0.0f);
  // The loading time is not the next frame's.
  FrameTimer.Tick();
  if (g_Audio) {
    g_Audio->PlayList("Game");
    g_Audio->PlayNextRandom();
  }
  return true;
}

void cGameApp::FailLevelStart(const std::string& path) {
  LOG_ERROR("Can't start level %s", path.c_str());
  // Drops whatever the failed load left in the level before the menus come up.
  if (level) level->Clear();
  if (hud) hud->ShowGameControls(false);
  if (g_GuiManager) g_GuiManager->SetForm(nullptr, 0.0f);
  SetState(kStateMenus);
  // Back where a level is chosen, over the main menu.
  if (mainMenu) mainMenu->Show(true);
  if (startGame) startGame->Show(true);
}

void cGameApp::StartChosenLevel() {
  // Nobody to play for, or nothing chosen: Start does nothing.
  const int32_t chosen = startGame ? startGame->GetChosenLevel() : -1;
  if (!currentProfile || chosen < 0) return;
  if (g_GuiManager) g_GuiManager->SetBackground(nullptr);
  if (!StartLevel(chosen)) return;
  ShowLevelStart();
}

void cGameApp::RestartLevel() {
  if (!StartLevel(levelIndex)) return;
  ShowLevelStart();
}

void cGameApp::NextLevel() {
  const int32_t next = levelIndex + 1;
  // With ten levels, index 8 leads on to 9; after index 9 the next would be 10, so the run ends
  // and the following difficulty is offered.
  if (next < LevelCount()) {
    if (!StartLevel(next)) return;
    SetState(kStatePlaying);
    // The level blinks its new objects, then asks for the level-start screen.
    level->SetPaused(true);
    return;
  }
  // Must come before SetMode, because it files the total score under the difficulty just played.
  BackToMenu(false);
  if (g_GuiManager) g_GuiManager->SetForm(mainMenu, 0.0f);
  if (startGame) startGame->Show(false);
  if (difficulty < kHardest) SetMode(difficulty + 1);
}

void cGameApp::ShowLevelStart() {
  // Also ends kStateLoading after StartLevel. The level stays visible but stands still behind the
  // screen.
  SetState(kStateScreen);
  if (levelStart) levelStart->ShowForLevel();
}

void cGameApp::ShowShop() {
  // Nothing can be bought before the shop exists: play goes on.
  if (!shop) return;
  SetState(kStateScreen);
  shop->Open();
}

void cGameApp::ReturnToPlay(uint8_t category) {
  if (level) level->PauseWithPurchase(category);
  if (g_GuiManager) g_GuiManager->SetForm(nullptr, kScreenFadeSeconds);
  // Play resumes at once, while the form is still fading out, so the level already gets updates
  // and mouse events.
  SetState(kStatePlaying);
}

// Score, rank and time are booked for a lost level too; money, prizes and progress need a win. A
// won level shows either the prize screen or the result screen from here, not both.
void cGameApp::LevelFinished(bool won) {
  SetState(kStateScreen);
  const int32_t score = level ? level->GetScore() : 0;
  totalScore += score;
  const int32_t rank = level ? level->GetRank() : 0;
  // No profile or no rank byte means nothing is stored. Otherwise the byte only rises, so a poorer
  // replay keeps the better rank.
  if (int8_t* best = currentProfile ? currentProfile->RankByte(difficulty, levelIndex) : nullptr)
    if (rank > *best) *best = static_cast<int8_t>(rank);
  if (startGame) startGame->ShowRank(difficulty, levelIndex);
  totalSeconds += level ? level->GetElapsedSeconds() : 0;
  if (won) {
    int32_t type = 0, value = 0, typeOpen = 0, typeValue = 0;
    bool hasPrize = level && level->GetPrize(type, value, typeOpen, typeValue);
    int32_t moneyPrize = 0;
    if (hasPrize && typeOpen >= 1) {
      // A shop item: for sale from now on, unless the player already had it.
      hasPrize = currentProfile && typeOpen <= cProfile::kCategories &&
                 currentProfile->GetItemStatus(static_cast<uint8_t>(typeOpen), static_cast<int16_t>(typeValue)) == 0;
      if (hasPrize) currentProfile->SetItemStatus(static_cast<uint8_t>(typeOpen), static_cast<int16_t>(typeValue), 1);
    } else if (hasPrize) {
      // With typeOpen below 1 the value is money: a score of 1200 and a prize of 500 add 1700.
      moneyPrize = typeValue;
    }
    if (currentProfile) {
      currentProfile->money += score + moneyPrize;
      if (difficulty >= 0 && difficulty < cProfile::kDifficulties) {
        int32_t& furthest = currentProfile->furthest[static_cast<size_t>(difficulty)];
        // furthest is the index of the next level to play. With furthest at 3, winning index 3
        // raises it to 4, while replaying index 1 changes nothing. It may reach LevelCount once
        // the last level is won, hence the check before Select.
        if (levelIndex + 1 > furthest) {
          furthest += 1;
          if (furthest < LevelCount() && startGame) startGame->Select(difficulty, furthest);
          SaveProfiles();
        }
      }
    }
    if (hasPrize && prizeScreen) {
      prizeScreen->ShowPrize(static_cast<int16_t>(typeOpen), typeValue);
      return;
    }
  }
  if (levelOver) levelOver->ShowResult(won);
}

// Takes back what LevelFinished added. It reads the score from the level, so it must run before
// the level is cleared or loaded again.
void cGameApp::SubtractLevelScore() { totalScore -= level ? level->GetScore() : 0; }

void cGameApp::BackToMenu(bool direct) {
  totalSeconds = 0;
  if (level) level->Clear();
  if (hud) hud->ShowGameControls(false);
  // The high scores take only a total above 0; any total is gone with the run.
  if (totalScore > 0 && highScores) highScores->TryAddScore(totalScore, difficulty);
  totalScore = 0;
  if (g_GuiManager) g_GuiManager->SetForm(nullptr, 0.0f);
  SetState(kStateMenus);
  if (mainMenu) mainMenu->Show(!direct);
  // Over the main menu, so that its Back returns there.
  if (!direct && saveScreen) saveScreen->Show(false);
}

// Only stores the flag; Update turns it into a cursor on the next frame.
void cGameApp::SetHover(bool hand) { levelHover = hand; }

void cGameApp::SetShowTips(bool show) {
  showTips = show;
  // Kept in step with the member so that SaveConfig at shutdown has the new choice.
  settings.SetBool(show, "tips", "GAME");
}

// Ignored without a profile or with a value out of range. The profile's copy and the application's
// are changed together, then the level choice follows the new difficulty.
void cGameApp::SetMode(int32_t d) {
  if (!currentProfile || d < 0 || d >= cProfile::kDifficulties) return;
  currentProfile->difficulty = d;
  difficulty = d;
  SelectFurthest();
}

void cGameApp::SelectFurthest() {
  if (!startGame) return;
  if (!currentProfile) {
    startGame->Select(0, 0);
    return;
  }
  const int32_t furthest = currentProfile->furthest[static_cast<size_t>(difficulty)];
  // After the last level furthest equals LevelCount, so the last one is chosen: with ten levels,
  // 10 becomes 9.
  startGame->Select(difficulty, furthest < LevelCount() ? furthest : LevelCount() - 1);
}

bool cGameApp::TipsOn() const { return showTips; }

void cGameApp::ShowTip(const std::string& text, float seconds) {
  if (hud) hud->ShowTip(text, seconds);
}

bool cGameApp::HasProfile(const std::string& name) const { return profiles && profiles->Has(name); }

void cGameApp::SelectProfile(const std::string& name) {
  currentProfile = profiles ? profiles->Select(name) : nullptr;
  // Clamped because the number is used as an index into furthest: a stored 7 plays as 2, while the
  // profile keeps its own value. No profile gives 0.
  difficulty = currentProfile ? std::clamp(currentProfile->difficulty, 0, kHardest) : 0;
  if (mainMenu) {
    if (currentProfile) mainMenu->SetPlayerName(name);
    else mainMenu->ClearPlayerName();
  }
  SelectFurthest();
}

void cGameApp::AddProfile(const std::string& name) {
  // A name the set refuses never reaches the list, which keeps the rows and the profiles in step.
  if (!profiles || !profiles->Add(name)) return;
  if (cList* list = changePlayer ? changePlayer->GetList() : nullptr) {
    list->AddItem(name);
    list->Refresh();
  }
  UpdateDeleteButton(changePlayer);
}

void cGameApp::DeleteProfile(const std::string& name) {
  if (!profiles || !profiles->Delete(name)) return;
  // Fetched again because the old pointer may be to the profile just deleted.
  currentProfile = profiles->Current();
  if (cList* list = changePlayer ? changePlayer->GetList() : nullptr) {
    list->RemoveItem(list->FindItem(name));
    list->Refresh();
  }
  UpdateDeleteButton(changePlayer);
}

void cGameApp::ClearProfiles() {
  if (profiles) profiles->Clear();
  // The pointer must not outlive the profiles it points into.
  currentProfile = nullptr;
}

void cGameApp::LoadProfiles() {
  if (!profiles) return;
  profiles->Load();
  // One row per player, in the file's order (by name); a name stored twice is one player.
  cList* list = changePlayer ? changePlayer->GetList() : nullptr;
  if (list)
    for (const auto& entry : profiles->All()) list->AddItem(entry.first);
  const cProfile* stored = profiles->Current();
  SelectProfile(stored ? stored->name : std::string());
  if (list && stored) {
    list->Select(list->FindItem(stored->name));
    list->Refresh();
  }
  UpdateDeleteButton(changePlayer);
}

void cGameApp::SaveProfiles() {
  // A start that failed before the profiles were read must not empty the file.
  if (!initialised_ || !profiles) return;
  profiles->Save();
}

size_t cGameApp::ProfileCount() const { return profiles ? profiles->Count() : 0; }

int32_t cGameApp::LevelCount() const { return levelSet ? static_cast<int32_t>(levelSet->Count()) : 0; }

// The cast is unchecked, so the running application must be a cGameApp; null stays null.
cGameApp* GetGameApp() { return static_cast<cGameApp*>(GetApp()); }

// A missing element or attribute leaves its text empty and logs a warning. When the file cannot be
// loaded the four texts come back empty, without a warning for each tag. The values are copied out
// before the document that owns them goes away.
cMoneyTexts ReadMoneyTexts(const std::string& fileName) {
  cMoneyTexts texts;
  TiXmlDocument document;
  const TiXmlElement* root = ::LoadXml(&document, fileName) ? document.RootElement() : nullptr;
  const struct {
    const char* tag;
    std::string* text;
  } entries[] = {{"PRIZE", &texts.prize}, {"WIN", &texts.win}, {"SOLD", &texts.sold}, {"CLOSED", &texts.closed}};
  for (const auto& entry : entries) {
    const TiXmlElement* element = root ? root->FirstChildElement(entry.tag) : nullptr;
    const char* value = element ? element->Attribute("Value") : nullptr;
    if (value) *entry.text = value;
    else if (root) LOG_WARNING("%s: %s has no \"Value\".", fileName.c_str(), entry.tag);
  }
  return texts;
}
