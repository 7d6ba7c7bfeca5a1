#pragma once
// A level host that records what the level and its objects ask of the game (the cursor, the
// screens after the blink, the level's end, the tips), installed for one scope.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "level/levelhost.h"

namespace test {

class RecordingHost : public cLevelHost {
 public:
  RecordingHost() { SetLevelHost(this); }
  ~RecordingHost() override { SetLevelHost(nullptr); }
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  void SetHover(bool hand) override {
    hover = hand;
    ++hoverCalls;
  }
  void ShowLevelStart() override { ++levelStarts; }
  void ShowShop() override { ++shops; }
  void LevelFinished(bool won) override { finished.push_back(won); }
  bool TipsOn() const override { return tipsOn; }
  void ShowTip(const std::string& text, float seconds) override { tips.push_back({text, seconds}); }
  int32_t GetLevelIndex() const override { return levelIndex; }

  // The texts of the tips shown, in order.
  std::vector<std::string> TipTexts() const {
    std::vector<std::string> texts;
    for (const auto& tip : tips) texts.push_back(tip.first);
    return texts;
  }

  bool tipsOn = true;
  int32_t levelIndex = 0;  // of the level being played
  std::vector<std::pair<std::string, float>> tips;
  std::vector<bool> finished;
  bool hover = false;
  int hoverCalls = 0;
  int levelStarts = 0;
  int shops = 0;
};

}  // namespace test
