#pragma once
// Shared by the tests of the level objects that the nanny visits: a working folder with the
// recording device and audio, the recording level host, a nanny, and helpers for
// frames, queued sprites, the sounds played and files that must not load.
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "characters/child.h"
#include "characters/nanny.h"
#include "graphics/sprite.h"
#include "gui/widget.h"  // the fixture header needs it first
#include "support/gui_fixture.h"
#include "support/level_host.h"

namespace objecttest {

class ObjectTest : public GuiTest {
 protected:
  static constexpr uint32_t kLayers[] = {1u, 4u, 8u, 10u, 12u};

  void SetUp() override {
    GuiTest::SetUp();
    for (uint32_t layer : kLayers) g_Render->GetLayer(layer, true, true);
    std::filesystem::create_directories("Sfx");
    for (const char* name : {"Sfx/Get.wav", "Sfx/NoGet.wav"})
      test::WriteFile(name, audio_fixtures::MakeWav(22050, 1, 16, 441));
  }

  // The Slot effect: a third hand, free unless a bird is carried.
  void GiveThirdHand() {
    cBonusEffect effect;
    effect.slot = true;
    effect.timeLeft = 60000;
    nanny.AddBonus(effect, "None.ani", cPoint{0, 0});
  }

  static bool Queued(uint32_t layer, const cSprite* sprite) {
    const std::vector<cRenderItem*>& items = g_Render->FindLayer(layer)->items;
    return sprite && std::find(items.begin(), items.end(), &sprite->item) != items.end();
  }
  static void ClearLayers() {
    for (uint32_t layer : kLayers) g_Render->FindLayer(layer)->Clear();
  }

  // The game's built objects and pictures under Data/, as the game finds them.
  static void LinkGameData() {
    for (const char* dir : {"Data/Objects", "Data/Gfx"})
      std::filesystem::create_directory_symlink(std::string(PELLORY_GAME_DIR) + "/" + dir, dir);
  }

  // The names (without folder) of the sounds played since the last ForgetPlayed.
  std::vector<std::string> Played() const {
    std::vector<std::string> played;
    for (size_t i = playedSeen_; i < audio.plays.size(); ++i)
      for (const auto& load : audio.sampleLoads)
        if (load.handle == audio.plays[i].sample) played.push_back(load.file.substr(load.file.rfind('/') + 1));
    return played;
  }
  void ForgetPlayed() { playedSeen_ = audio.plays.size(); }

  std::vector<std::string> Tips() const {
    std::vector<std::string> texts;
    for (const auto& tip : host.tips) texts.push_back(tip.first);
    return texts;
  }

  // The log lines added since `from`.
  std::string LogSince(size_t from) const { return LogText().substr(from); }

  // A file that must not load: `text` (empty: no file at all), and the log line it gives, or
  // null when no line may name the file.
  struct LoadFailure {
    const char* name;
    std::string text;
    const char* line;
  };
  // Each case written as `file` fails to load into a fresh Object, which makes no waypoint.
  template <class Object>
  void ExpectLoadFailures(const std::string& file, const std::vector<LoadFailure>& cases) {
    for (const LoadFailure& c : cases) {
      std::filesystem::remove(file);
      if (!c.text.empty()) WriteText(file, c.text);
      const size_t before = LogText().size();
      Object local;
      EXPECT_FALSE(local.Load(file, 0, 0)) << c.name;
      EXPECT_EQ(local.GetWaypoint(), nullptr) << c.name;
      const std::string added = LogSince(before);
      if (c.line) EXPECT_NE(added.find(c.line), std::string::npos) << c.name << ": " << added;
      else EXPECT_EQ(added.find(file), std::string::npos) << c.name << ": " << added;
    }
  }

  test::RecordingHost host;  // installed while it lives
  cNanny nanny;
  // A real bird, never loaded: the nanny calls the bird she carries.
  cChild birdStandIn;
  cChild* bird = &birdStandIn;

 private:
  size_t playedSeen_ = 0;
};

}  // namespace objecttest
