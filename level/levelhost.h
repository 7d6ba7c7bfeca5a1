#pragma once
// What the level and its objects ask of the game around them: the cursor, the screens that
// follow the level's blink and its end, and the tips. The game application implements it and
// installs itself at start-up; without a host (tests, tools) the level asks nobody.
#include <cstdint>
#include <string>

class cLevelHost {
 public:
  virtual ~cLevelHost() = default;

  // The hand cursor on (true) or the arrow.
  virtual void SetHover(bool hand) = 0;
  // The end of the level-start blink, or a level start without new objects.
  virtual void ShowLevelStart() = 0;
  // The end of the blink that follows a purchase.
  virtual void ShowShop() = 0;
  // The level's end, once, won when the score beat the goal.
  virtual void LevelFinished(bool won) = 0;
  // The game's tips setting.
  virtual bool TipsOn() const = 0;
  // Shows a tip for that long; callers check TipsOn first.
  virtual void ShowTip(const std::string& text, float seconds) = 0;
  // The index in the level set of the level being played; the back decorations differ by it.
  virtual int32_t GetLevelIndex() const { return 0; }
};

// The installed host, or null.
cLevelHost* GetLevelHost();
// Installs the host (not owned); null removes it.
void SetLevelHost(cLevelHost* host);
