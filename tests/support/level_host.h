#pragma once
// A level host that records the tips it is asked to show, installed for one scope.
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

  void SetHover(bool) override {}
  void ShowLevelStart() override {}
  void ShowShop() override {}
  void LevelFinished(bool won) override { finished.push_back(won); }
  bool TipsOn() const override { return tipsOn; }
  void ShowTip(const std::string& text, float seconds) override { tips.push_back({text, seconds}); }

  bool tipsOn = true;
  std::vector<std::pair<std::string, float>> tips;
  std::vector<bool> finished;
};

}  // namespace test
