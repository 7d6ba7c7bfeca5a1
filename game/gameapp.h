#pragma once
// The game's application object: the one subclass of cApplication. It owns every screen, the
// level, the level set and the players, runs the top-level states and the level flow, and is
// the level's host.
#include <cstdint>
#include <string>

#include "app/application.h"
#include "game/format.h"
#include "level/levelhost.h"

class cBackground;
class cChangePlayer;
class cGameMenu;
class cHelp;
class cHighScores;
class cLevel;
class cLevelOver;
class cLevelSet;
class cLevelStart;
class cLoadingScreen;
class cLogo;
class cMainMenu;
class cOptions;
class cOverlay;
class cPrize;
class cProfile;
class cProfileSet;
class cQuit;
class cSave;
class cShop;
class cStartGame;
class cWin;

// The top-level states.
enum : int32_t {
  kStateStarting = 0,  // constructed, before OnInit
  kStateLoading = 1,   // a level is loading; only inside StartLevel
  kStateMenus = 2,     // menus over the background
  kStatePlaying = 3,   // the level runs and gets the mouse
  kStateScreen = 4,    // an in-game screen over the frozen level
  kStateLogos = 5,     // the logos on white
};

class cGameApp : public cApplication, public cLevelHost {
 public:
  cGameApp();
  ~cGameApp() override;

  bool OnInit() override;
  void OnShutdown() override;
  void Render() override;
  void Update() override;
  void Resume() override;
  void Pause() override;
  void OnMouseMove(uint16_t x, uint16_t y) override;
  void OnMouseLeave() override;
  void OnMouseEnter() override;
  void OnMouseDown(uint8_t button, int16_t x, int16_t y) override;
  void OnMouseUp(uint8_t button, int16_t x, int16_t y) override;
  void OnKeyDown(uint32_t key) override;

  // Level flow.
  // False when the level could not be loaded: the menus are back.
  bool StartLevel(int32_t index);
  void StartChosenLevel();
  void RestartLevel();
  void NextLevel();
  void ShowLevelStart() override;
  void ShowShop() override;
  void ReturnToPlay(uint8_t category);
  void LevelFinished(bool won) override;
  void SubtractLevelScore();
  void BackToMenu(bool direct);
  void SetState(int32_t state);
  void SetHover(bool hand) override;
  void SetShowTips(bool show);
  void SetMode(int32_t difficulty);
  void CreateMenuScreens();
  void CreateGameScreens();
  void DeleteGameScreens();

  // The level's tips go to the HUD.
  bool TipsOn() const override;
  void ShowTip(const std::string& text, float seconds) override;
  int32_t GetLevelIndex() const override { return levelIndex; }

  // The players; the player selection's list and buttons follow every change.
  bool HasProfile(const std::string& name) const;
  void SelectProfile(const std::string& name);
  void AddProfile(const std::string& name);
  void DeleteProfile(const std::string& name);
  void ClearProfiles();
  void LoadProfiles();
  void SaveProfiles();
  // The number of players (0 before the profiles were read).
  size_t ProfileCount() const;

  // The level set's size; 0 before it exists.
  int32_t LevelCount() const;

  // Owned screens; null until made.
  cLoadingScreen* loadingScreen = nullptr;
  cOverlay* hud = nullptr;
  cGameMenu* gameMenu = nullptr;
  cLevelOver* levelOver = nullptr;
  cLevelStart* levelStart = nullptr;
  cWin* winScreen = nullptr;
  cPrize* prizeScreen = nullptr;
  cStartGame* startGame = nullptr;
  cMainMenu* mainMenu = nullptr;
  cOptions* options = nullptr;
  cQuit* quitScreen = nullptr;
  cHighScores* highScores = nullptr;
  cHelp* helpScreen = nullptr;
  cChangePlayer* changePlayer = nullptr;
  cBackground* background = nullptr;
  cShop* shop = nullptr;
  cLogo* logo = nullptr;
  cSave* saveScreen = nullptr;
  // Every player, owned; made with the level set so the rank rows fit it.
  cProfileSet* profiles = nullptr;
  // The selected player, or null; owned by the profiles.
  cProfile* currentProfile = nullptr;
  cLevel* level = nullptr;
  cLevelSet* levelSet = nullptr;
  int32_t levelIndex = 0;
  // Always the current player's difficulty (0 without one).
  int32_t difficulty = 0;
  // Since the menus were left.
  int32_t totalScore = 0;
  bool levelHover = false;
  bool showTips = false;
  int32_t state = kStateStarting;
  int32_t totalSeconds = 0;
  // The texts of GUI/Money.xml.
  std::string prizeText;
  std::string winText;
  std::string soldText;
  std::string closedText;

  // A setting kept in config.xml for the options to come.
  bool shadow = false;

 private:
  // After the last logo: the menus, or the new player screen without players.
  void EndLogos();
  // The level selection moves to the current player's furthest level of the difficulty.
  void SelectFurthest();
  // A level that does not load is not played.
  void FailLevelStart(const std::string& path);
  // The logo screen is deleted at the end of a frame, never inside its own calls.
  void DeleteRetiredLogo();

  cLogo* retiredLogo_ = nullptr;
  // OnInit ran: only then may shutdown write profiles.dat.
  bool initialised_ = false;
};

cGameApp* GetGameApp();

// The texts of a money file: the first PRIZE, WIN, SOLD and CLOSED children of its root,
// each its "Value"; one that is missing is empty, with a warning.
struct cMoneyTexts {
  std::string prize, win, sold, closed;
};
cMoneyTexts ReadMoneyTexts(const std::string& fileName);
