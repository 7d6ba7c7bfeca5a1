// The game's music: music.xml and the module the build wrote, read the way the game reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "support/audio_fixtures.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "platform/audio_recording.h"
#include "support/services.h"

namespace {

// Loads the real music.xml and its module from the game directory and plays them through the
// recording audio system, without a sound device. The position lists in g_Audio give the start of
// each tune; Starts and End turn them into ranges, and Play renders a tune and records which
// orders it visits. The tests then compare those orders with the range, so a tune that runs into
// its neighbour is caught.
class GameMusic : public testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(PELLORY_GAME_DIR);
    cServiceOptions options = test::Options(kServiceFiles | kServiceAudio);
    options.backends = platform::Backends{};
    options.backends->audio = &rec;
    StartServices(options);
    ASSERT_TRUE(g_Audio->LoadMusic("music.xml"));
    ASSERT_NE(g_Audio->music, nullptr);
    handle = g_Audio->music->handle;
    ASSERT_NE(handle, 0u);
    orders = rec.MusicGetOrders(handle);
  }
  void TearDown() override {
    // The services stop while rec, which they play on, still exists.
    StopServices();
    std::filesystem::current_path(old_);
  }

  // Every position of every list, in order: each one starts a tune that runs up to the next.
  std::vector<int32_t> Starts() const {
    // The set sorts the positions and drops those that appear in more than one list.
    std::set<int32_t> all;
    for (const auto& list : g_Audio->lists) all.insert(list.second.begin(), list.second.end());
    return std::vector<int32_t>(all.begin(), all.end());
  }
  uint32_t End(int32_t start) const {
    std::vector<int32_t> s = Starts();
    // The end is the first start strictly above this one. The last tune has none and runs to the
    // end of the module.
    auto next = std::upper_bound(s.begin(), s.end(), start);
    return next == s.end() ? orders : static_cast<uint32_t>(*next);
  }

  // Plays a tune for `seconds`; the orders it passed through and the peak of its last second.
  struct Run {
    // lowest starts above any order that can be read, so the first block always replaces it.
    uint32_t lowest = 0xFFFF, highest = 0;
    bool cameBack = false;
    float lastSecondPeak = 0.0f;
  };
  Run Play(int32_t start, double seconds) {
    g_Audio->music->SetPosition(static_cast<uint16_t>(start));
    g_Audio->music->Play(false);
    Run run;
    uint32_t previous = static_cast<uint32_t>(start);
    // One block is the 0.1 s that t advances: 4410 frames at 44100 a second.
    const size_t block = 4410;
    for (double t = 0.0; t < seconds; t += 0.1) {
      std::vector<float> out = rec.Render(block);
      // The order is in the low 16 bits, so the rest is masked off before comparing.
      uint32_t order = rec.MusicGetOrderPosition(handle) & 0xFFFF;
      run.lowest = std::min(run.lowest, order);
      run.highest = std::max(run.highest, order);
      // Only a jump to a lower order shows as a loop; a repeat within a single order does not set
      // this.
      if (order < previous) run.cameBack = true;
      previous = order;
      if (t >= seconds - 1.0) run.lastSecondPeak = std::max(run.lastSecondPeak, audio_fixtures::Peak(out));
    }
    return run;
  }

  platform::RecordingAudioSystem rec;
  uint32_t handle = 0;
  uint32_t orders = 0;
  std::filesystem::path old_;
};

TEST_F(GameMusic, NamesEveryListTheGameUsesWithPositionsOfTheModule) {
  EXPECT_NE(rec.musicLoads.at(0).file.find("Pellory.mod"), std::string::npos);
  for (const char* name : {"Menu", "Game", "Win", "Prize"}) {
    ASSERT_TRUE(g_Audio->lists.count(name)) << name;
    const std::vector<int32_t>& positions = g_Audio->lists[name];
    EXPECT_FALSE(positions.empty()) << name;
    for (int32_t p : positions) {
      EXPECT_GE(p, 0);
      EXPECT_LT(static_cast<uint32_t>(p), orders) << name;
      g_Audio->music->SetPosition(static_cast<uint16_t>(p));
      // Reading the position back shows that the module really accepts it as an order.
      EXPECT_EQ(rec.MusicGetOrderPosition(handle), static_cast<uint32_t>(p)) << name;
    }
  }
  EXPECT_GE(g_Audio->lists["Game"].size(), 2u);  // several tunes for play
}

TEST_F(GameMusic, MenuAndGameTunesLoopWithinThemselves) {
  std::vector<int32_t> tunes = g_Audio->lists["Game"];
  tunes.push_back(g_Audio->lists["Menu"].at(0));
  for (int32_t start : tunes) {
    Run run = Play(start, 50.0);  // longer than any of the loops
    EXPECT_EQ(run.lowest, static_cast<uint32_t>(start)) << start;
    EXPECT_LT(run.highest, End(start)) << start;
    EXPECT_TRUE(run.cameBack) << start;
    EXPECT_GT(run.lastSecondPeak, 0.05f) << start;
  }
}

TEST_F(GameMusic, JinglesEndInASilentLoopOfTheirOwn) {
  for (const char* name : {"Win", "Prize"}) {
    int32_t start = g_Audio->lists[name].at(0);
    Run run = Play(start, 12.0);
    EXPECT_EQ(run.lowest, static_cast<uint32_t>(start)) << name;
    EXPECT_LT(run.highest, End(start)) << name;
    EXPECT_GT(run.highest, static_cast<uint32_t>(start)) << name;  // it moved on to its silent loop
    // Only the last of the 12 seconds has to be silent; the jingle itself may be as loud as it
    // likes.
    EXPECT_LT(run.lastSecondPeak, 0.002f) << name;
  }
}

}  // namespace
