/*
 * Runs the audio service, its sound effects and its named music lists against a recording backend,
 * and checks what arrives there. The fixture starts the log with the recorder as audio backend;
 * each test then starts files and audio through Open, after setting up failures or archives where
 * it needs them. Results are read from the public fields of g_Audio, from the recorder's call
 * strings and load lists, and from the text of the log file. Random picks are made predictable by
 * seeding the shared generator, drawing once and seeding it again with the same value.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/audio_fixtures.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/log.h"
#include "platform/audio_recording.h"
#include "platform/runtime.h"
#include "support/sandbox.h"
#include "support/services.h"

using audio_fixtures::MakeMod;
using audio_fixtures::MakeWav;

namespace {

// A working directory of its own with a log, a file manager and the recording backend.
class AudioTest : public testing::Test {
 protected:
  // Only the log starts here. Files and audio wait for Open, so that a test can first set
  // rec.failInit or rec.version, or write an archive into the folder.
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/pellory_audio_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    old_ = std::filesystem::current_path();
    // The change of directory comes before StartServices because the relative names used below,
    // LogFile.txt among them, are resolved against the working directory.
    std::filesystem::current_path(dir_);
    std::filesystem::create_directories("Data/Sfx");
    std::filesystem::create_directories("Data/Music");
    test::WriteFile("Data/Sfx/pop.wav", MakeWav(22050, 1, 16, 2205));
    test::WriteFile("Data/Music/tunes.mod", MakeMod(8));
    cServiceOptions options = test::Options(kServiceLog);
    options.backends = platform::Backends{};
    // The options carry a bare pointer to the fixture's recorder, so the services must be stopped
    // before the fixture is destroyed. TearDown sees to that.
    options.backends->audio = &rec;
    StartServices(options);
  }
  void TearDown() override {
    // The services stop while the recorder and the folder still exist, and the old working
    // directory comes back before the folder is removed.
    StopServices();
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  void Open() { StartServices(test::Options(kServiceFiles | kServiceAudio)); }
  // Reads in binary mode, so that messages with bytes outside ASCII can be compared exactly as
  // they were written.
  std::string LogText() {
    std::ifstream in(dir_ + "/LogFile.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Gives 0 both when there is no music object and when its module failed to load. A test that
  // must tell these apart looks at g_Audio->music as well.
  uint32_t MusicHandle() const { return g_Audio->music ? g_Audio->music->handle : 0; }
  std::vector<uint32_t> OrdersSet() const {
    std::vector<uint32_t> out;
    for (const auto& p : rec.positions) out.push_back(p.order);
    return out;
  }

  platform::RecordingAudioSystem rec;
  std::string dir_;
  std::filesystem::path old_;
};

// The module's name differs in case and separators from the tunes.mod written by SetUp, so loading
// this also goes through the tolerant file lookup. Prize holds a missing, a non-numeric and a
// fractional position, and Empty has no positions at all.
const char* kMusicXml =
    "<MUSIC file=\"Data\\Music\\TUNES.mod\">\n"
    "  <Menu><POS pos=\"1\"/></Menu>\n"
    "  <!-- play -->\n"
    "  <Game><POS pos=\"2\"/><!-- more --><POS pos=\"4\"/><POS pos=\"6\"/></Game>\n"
    "  <Win><POS pos=\"7\"/></Win>\n"
    "  <Prize><POS/><POS pos=\"x5\"/><POS pos=\"3.9\"/></Prize>\n"
    "  <Empty/>\n"
    "</MUSIC>\n";

TEST_F(AudioTest, OpensTheDefaultDeviceAt44100) {
  Open();
  EXPECT_TRUE(g_Audio->initialised);
  EXPECT_EQ(rec.Count("Init -1 44100 4"), 1);
  EXPECT_EQ(g_Audio->sampleVolume, 1.0f);
  EXPECT_EQ(g_Audio->musicVolume, 1.0f);
  StopServices(kServiceAudio);
  EXPECT_EQ(rec.calls.back(), "Free");
}

// The percent is cut, not rounded: 0.999 gives 99 and 0.256 gives 25, where rounding would give
// 100 and 26. The sample volume goes to option 4 and the music volume to option 6.
TEST_F(AudioTest, VolumesReachTheLibraryAsTruncatedPercents) {
  Open();
  struct Case {
    float volume;
    uint32_t percent;
  };
  for (Case c : {Case{0.999f, 99}, Case{1.0f, 100}, Case{0.0f, 0}, Case{0.5f, 50}, Case{0.256f, 25}}) {
    rec.calls.clear();
    g_Audio->SetSampleVolume(c.volume);
    g_Audio->SetMusicVolume(c.volume);
    EXPECT_EQ(g_Audio->sampleVolume, c.volume);
    EXPECT_EQ(g_Audio->musicVolume, c.volume);
    ASSERT_EQ(rec.calls.size(), 2u);
    EXPECT_EQ(rec.calls[0], "SetConfig 4 " + std::to_string(c.percent)) << c.volume;
    EXPECT_EQ(rec.calls[1], "SetConfig 6 " + std::to_string(c.percent)) << c.volume;
  }
}

// With a failed Init each call must return quietly without touching the library. The flag is set
// before Open because the device is opened while the audio service starts.
TEST_F(AudioTest, WithoutADeviceEverythingIsSilentAndHarmless) {
  rec.failInit = true;
  Open();
  EXPECT_FALSE(g_Audio->initialised);
  EXPECT_NE(LogText().find("  Error! (cAudio) BASS has been not initialized..."), std::string::npos);
  // Drops the calls made during the start, so that the checks for an empty list below cover only
  // what follows.
  rec.calls.clear();
  g_Audio->SetSampleVolume(0.3f);
  g_Audio->SetMusicVolume(0.4f);
  EXPECT_EQ(g_Audio->sampleVolume, 0.3f);  // only stored
  g_Audio->Update();
  g_Audio->Pause();
  g_Audio->Resume();
  test::WriteFile("music.xml", kMusicXml);
  EXPECT_FALSE(g_Audio->LoadMusic("music.xml"));
  g_Audio->PlayList("Menu");
  g_Audio->PlayNextRandom();
  g_Audio->PlayRandomFrom("Win");
  {
    // The inner scope destroys the effect before the calls are checked, so its destructor is
    // covered too.
    cSoundEffect pop("Data/Sfx/pop.wav", 32);
    EXPECT_EQ(pop.sample, 0u);
    EXPECT_EQ(pop.name, "Data/Sfx/pop.wav");
    pop.Play();
    pop.Stop();
  }
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_EQ(LogText().find("(cSoundEffect)"), std::string::npos);  // no message for a silent game
  StopServices(kServiceAudio);
  // A device that was never opened is not released either: stopping the service adds no Free.
  EXPECT_TRUE(rec.calls.empty());
}

// The version is compared before the device is opened, which is why no Init may appear among the
// calls.
TEST_F(AudioTest, AWrongLibraryVersionIsNotOpened) {
  rec.version = 0x02040000;
  Open();
  EXPECT_FALSE(g_Audio->initialised);
  EXPECT_EQ(rec.Count("Init"), 0);
  EXPECT_NE(LogText().find("  Error! (cAudio) BASS bad version..."), std::string::npos);
}

// The type of the second argument picks the meaning: an int is the number of voices, a bool is the
// loop flag with a single voice. Writing 1 instead of true would therefore ask for something else.
TEST_F(AudioTest, SoundsLoadFromLooseFilesWithTheirVoicesAndLoopFlag) {
  Open();
  cSoundEffect voices("data\\sfx\\POP.wav", 32);
  cSoundEffect looped("Data/Sfx/pop.wav", true);
  ASSERT_EQ(rec.sampleLoads.size(), 2u);
  EXPECT_FALSE(rec.sampleLoads[0].memory);
  EXPECT_EQ(std::filesystem::path(rec.sampleLoads[0].file).filename(), "pop.wav");
  EXPECT_EQ(rec.sampleLoads[0].voices, 32u);
  EXPECT_EQ(rec.sampleLoads[0].flags, 0u);
  EXPECT_EQ(rec.sampleLoads[1].voices, 1u);
  EXPECT_EQ(rec.sampleLoads[1].flags, platform::kSampleLoop);
  EXPECT_NE(voices.sample, 0u);
  // The effect keeps the name as it was asked for, though the file that was loaded is spelled
  // pop.wav.
  EXPECT_EQ(voices.name, "data\\sfx\\POP.wav");
}

// Two voices allow two plays at once, so the third Play finds none free and the count stays at 2.
// Stop gives the voices back, and the next Play is counted as the third.
TEST_F(AudioTest, ASoundWithTwoVoicesPlayedThreeTimesAtOncePlaysTwice) {
  Open();
  cSoundEffect pop;
  EXPECT_EQ(pop.sample, 0u);
  pop.Play();  // not loaded: nothing
  EXPECT_EQ(rec.calls.size(), 2u);  // GetVersion, Init
  ASSERT_TRUE(pop.Load("Data/Sfx/pop.wav", 2, false));
  pop.Play();
  pop.Play();
  pop.Play();
  EXPECT_EQ(rec.plays.size(), 2u);
  EXPECT_EQ(rec.Mixer().PlayingVoices(pop.sample), 2);
  pop.Stop();
  EXPECT_EQ(rec.Mixer().PlayingVoices(pop.sample), 0);
  EXPECT_EQ(audio_fixtures::Peak(rec.Render(500)), 0.0f);
  pop.Play();
  EXPECT_EQ(rec.plays.size(), 3u);
}

// A second Load on the same object frees the old handle exactly once and takes a new one, so a
// handle copied earlier is no longer valid.
TEST_F(AudioTest, LoadingAgainReplacesTheSample) {
  Open();
  cSoundEffect pop("Data/Sfx/pop.wav", 4);
  uint32_t first = pop.sample;
  ASSERT_TRUE(pop.Load("Data/Sfx/pop.wav", 4, true));
  EXPECT_NE(pop.sample, first);
  EXPECT_EQ(rec.Count("SampleFree " + std::to_string(first)), 1);
}

TEST_F(AudioTest, SoundsComeFromArchivesAsMemory) {
  // One entry: "Data\Sfx\packed.wav".
  std::vector<uint8_t> wav = MakeWav(44100, 2, 16, 300);
  std::string name = "Data\\Sfx\\packed.wav";
  std::vector<uint8_t> pak;
  audio_fixtures::Put32(pak, 0);
  audio_fixtures::Put32(pak, 1);
  pak.insert(pak.end(), name.begin(), name.end());
  pak.push_back(0);
  // The offset counts from the start of the archive. The 8 is for the offset and size words that
  // still have to be written: 8 bytes of header, 20 of name with its zero and these 8 put the
  // sound at byte 36.
  audio_fixtures::Put32(pak, static_cast<uint32_t>(pak.size() + 8));
  audio_fixtures::Put32(pak, static_cast<uint32_t>(wav.size()));
  pak.insert(pak.end(), wav.begin(), wav.end());
  // The archive has to be in the folder before Open starts the file manager.
  test::WriteFile("sounds.pak", pak);
  Open();
  cSoundEffect packed("data/sfx/PACKED.wav", 32);
  ASSERT_EQ(rec.sampleLoads.size(), 1u);
  EXPECT_TRUE(rec.sampleLoads[0].memory);
  EXPECT_EQ(rec.sampleLoads[0].length, wav.size());
  EXPECT_NE(packed.sample, 0u);
}

// The message is compared byte by byte. A hex escape swallows each hex digit after it, so the
// space before Data also keeps the D out of the last byte.
TEST_F(AudioTest, AMissingSoundLogsItsNameInTheGamesCodePage) {
  Open();
  cSoundEffect missing("Data/Sfx/none.wav", 32);
  EXPECT_EQ(missing.sample, 0u);
  EXPECT_NE(LogText().find("  Error! (cSoundEffect) \xed\xe5 \xec\xee\xe3\xf3 \xe7\xe0\xe3\xf0\xf3 Data/Sfx/none.wav"),
            std::string::npos);
  // A file that exists but holds no usable sound ends like a missing one: handle 0 and its name in
  // the log.
  test::WriteFile("Data/Sfx/broken.wav", "RIFF....WAVEjunk");
  cSoundEffect broken("Data/Sfx/broken.wav", 32);
  EXPECT_EQ(broken.sample, 0u);
  EXPECT_NE(LogText().find("Data/Sfx/broken.wav"), std::string::npos);
}

TEST_F(AudioTest, MusicXmlGivesNamedListsOfPositions) {
  Open();
  test::WriteFile("music.xml", kMusicXml);
  ASSERT_TRUE(g_Audio->LoadMusic("music.xml"));
  ASSERT_NE(MusicHandle(), 0u);
  ASSERT_EQ(rec.musicLoads.size(), 1u);
  EXPECT_EQ(rec.musicLoads[0].flags, platform::kMusicRamps);
  EXPECT_FALSE(rec.musicLoads[0].memory);
  using V = std::vector<int32_t>;
  EXPECT_EQ(g_Audio->lists["Menu"], V({1}));
  EXPECT_EQ(g_Audio->lists["Game"], V({2, 4, 6}));  // the comment between is skipped
  EXPECT_EQ(g_Audio->lists["Prize"], V({0, 0, 3}));  // missing or not a number: 0; 3.9 reads 3
  EXPECT_TRUE(g_Audio->lists["Empty"].empty());
  // Indexing a map creates missing keys, so the count of five also proves that the lookups above
  // found lists that were really loaded.
  EXPECT_EQ(g_Audio->lists.size(), 5u);
  EXPECT_TRUE(rec.positions.empty());  // loading plays nothing
}

// The second list replaces the first instead of extending it: the result is {5}, not {1, 5}. The
// root and position elements have other names here, so loading does not depend on them.
TEST_F(AudioTest, AListNamedTwiceKeepsTheSecond) {
  Open();
  test::WriteFile("music.xml", "<M file=\"Data/Music/tunes.mod\"><Game><P pos=\"1\"/></Game><Game><P pos=\"5\"/></Game></M>");
  ASSERT_TRUE(g_Audio->LoadMusic("music.xml"));
  EXPECT_EQ(g_Audio->lists["Game"], std::vector<int32_t>({5}));
}

// Without a module name LoadMusic fails and creates no music object, and PlayList must cope with
// that. An XML file that does not exist is refused as well.
TEST_F(AudioTest, MusicXmlWithoutAModuleNameIsRefused) {
  Open();
  test::WriteFile("music.xml", "<MUSIC><Menu><POS pos=\"1\"/></Menu></MUSIC>");
  EXPECT_FALSE(g_Audio->LoadMusic("music.xml"));
  EXPECT_EQ(g_Audio->music, nullptr);
  EXPECT_NE(LogText().find("(cAudio) music.xml names no music file"), std::string::npos);
  g_Audio->PlayList("Menu");
  EXPECT_TRUE(rec.positions.empty());
  EXPECT_FALSE(g_Audio->LoadMusic("nothing.xml"));
}

// LoadMusic still returns true here, because the XML itself was good. Only the handle of 0 shows
// that nothing can be played, and PlayList then sends no position.
TEST_F(AudioTest, AModuleThatDoesNotLoadLeavesAMusicWithoutHandle) {
  Open();
  test::WriteFile("music.xml", "<MUSIC file=\"Data/Music/none.mod\"><Menu><POS pos=\"1\"/></Menu></MUSIC>");
  ASSERT_TRUE(g_Audio->LoadMusic("music.xml"));
  ASSERT_NE(g_Audio->music, nullptr);
  EXPECT_EQ(MusicHandle(), 0u);
  EXPECT_NE(LogText().find("(cMusic) \xed\xe5 \xec\xee\xe3\xf3 \xe7\xe0\xe3\xf0\xf3\xe7\xe8\xf2\xfc Data/Music/none.mod"),
            std::string::npos);
  g_Audio->PlayList("Menu");
  EXPECT_EQ(rec.Count("ChannelSetPosition"), 0);
}

TEST_F(AudioTest, SetPositionPutsTheModuleAtThatOrder) {
  Open();
  cMusic music("Data/Music/tunes.mod");
  ASSERT_NE(music.handle, 0u);
  // Going from 5 back to 0 and on to 7 shows that the position is absolute and may move backwards.
  for (uint16_t k : {5, 0, 7}) {
    music.SetPosition(k);
    EXPECT_EQ(rec.MusicGetOrderPosition(music.handle), k);
  }
  // Passing false continues from the position set last instead of restarting the module.
  music.Play(false);
  EXPECT_EQ(rec.calls.back(), "ChannelPlay " + std::to_string(music.handle) + " continue");
  EXPECT_GT(audio_fixtures::Peak(rec.Render(2000)), 0.05f);
}

TEST_F(AudioTest, PlayListPicksASeededPositionAndKeepsPlayingOnTheSameName) {
  Open();
  test::WriteFile("music.xml", kMusicXml);
  ASSERT_TRUE(g_Audio->LoadMusic("music.xml"));
  // Seeding, drawing once and seeding again makes PlayList see the same number r. The test thus
  // relies on PlayList taking its index from the first draw, as r % 3 for the three entries of
  // Game.
  platform::SeedRand(1234);
  int r = platform::Rand();
  platform::SeedRand(1234);
  g_Audio->PlayList("Game");
  const std::vector<int32_t>& game = g_Audio->lists["Game"];
  // The current list is a pointer to the entry inside the map, so addresses are compared, not
  // contents.
  EXPECT_EQ(g_Audio->currentList, &game);
  EXPECT_EQ(g_Audio->currentIndex, static_cast<uint32_t>(r) % 3);
  ASSERT_EQ(OrdersSet(), std::vector<uint32_t>({static_cast<uint32_t>(game[static_cast<size_t>(r % 3)])}));
  EXPECT_EQ(rec.musicPlays.size(), 1u);

  g_Audio->PlayList("Game");  // the tune goes on undisturbed
  EXPECT_EQ(rec.positions.size(), 1u);
  EXPECT_EQ(rec.musicPlays.size(), 1u);

  g_Audio->PlayList("Menu");
  EXPECT_EQ(OrdersSet().back(), 1u);
  g_Audio->PlayList("Nowhere");  // unknown names change nothing
  EXPECT_EQ(g_Audio->currentList, &g_Audio->lists["Menu"]);
  EXPECT_EQ(rec.positions.size(), 2u);
}

// The draw is again r % 3 over {2, 4, 6}, so an index of 1 would set order 4. Unlike PlayList with
// the same name, this call always sets a position.
TEST_F(AudioTest, PlayNextRandomDrawsAgainFromTheCurrentList) {
  Open();
  test::WriteFile("music.xml", kMusicXml);
  ASSERT_TRUE(g_Audio->LoadMusic("music.xml"));
  g_Audio->PlayNextRandom();  // no current list yet
  EXPECT_TRUE(rec.positions.empty());
  g_Audio->PlayList("Game");
  platform::SeedRand(99);
  int r = platform::Rand();
  platform::SeedRand(99);
  g_Audio->PlayNextRandom();
  EXPECT_EQ(g_Audio->currentIndex, static_cast<uint32_t>(r) % 3);
  EXPECT_EQ(OrdersSet().size(), 2u);
  EXPECT_EQ(OrdersSet().back(), static_cast<uint32_t>(g_Audio->lists["Game"][static_cast<size_t>(r % 3)]));
}

// An index drawn modulo the list's size would divide by zero here, so an empty list has to be
// caught before the draw. It still becomes current, which lets a later PlayList of Menu count as a
// change.
TEST_F(AudioTest, AnEmptyListBecomesCurrentAndPlaysNothing) {
  Open();
  test::WriteFile("music.xml", kMusicXml);
  ASSERT_TRUE(g_Audio->LoadMusic("music.xml"));
  g_Audio->PlayList("Menu");
  size_t before = rec.positions.size();
  g_Audio->PlayList("Empty");
  EXPECT_EQ(g_Audio->currentList, &g_Audio->lists["Empty"]);
  EXPECT_EQ(g_Audio->currentIndex, 0u);
  g_Audio->PlayNextRandom();
  g_Audio->PlayCurrent();
  EXPECT_EQ(rec.positions.size(), before);
  g_Audio->PlayList("Menu");  // and the next list plays again
  EXPECT_EQ(rec.positions.size(), before + 1);
}

// A one-shot sets the module's position but leaves the current list and index alone. PlayList with
// the current name therefore does nothing, and the order stays at 7.
TEST_F(AudioTest, PlayRandomFromLeavesTheCurrentList) {
  Open();
  test::WriteFile("music.xml", kMusicXml);
  ASSERT_TRUE(g_Audio->LoadMusic("music.xml"));
  g_Audio->PlayList("Game");
  const auto* list = g_Audio->currentList;
  uint32_t index = g_Audio->currentIndex;
  g_Audio->PlayRandomFrom("Win");
  EXPECT_EQ(OrdersSet().back(), 7u);
  EXPECT_EQ(rec.MusicGetOrderPosition(MusicHandle()), 7u);
  EXPECT_TRUE(g_Audio->oneShot);
  EXPECT_EQ(g_Audio->currentList, list);
  EXPECT_EQ(g_Audio->currentIndex, index);
  g_Audio->PlayList("Game");  // still current: nothing returns by itself
  EXPECT_EQ(OrdersSet().back(), 7u);
  g_Audio->ClearOneShot();
  EXPECT_FALSE(g_Audio->oneShot);
  size_t before = rec.positions.size();
  // An empty or unknown list plays nothing and must not raise the one-shot flag.
  g_Audio->PlayRandomFrom("Empty");
  g_Audio->PlayRandomFrom("Nowhere");
  EXPECT_EQ(rec.positions.size(), before);
  EXPECT_FALSE(g_Audio->oneShot);
}

TEST_F(AudioTest, PauseResumeAndUpdateReachTheDevice) {
  Open();
  rec.calls.clear();
  g_Audio->Update();
  g_Audio->Pause();
  EXPECT_TRUE(rec.paused);
  g_Audio->Resume();
  EXPECT_FALSE(rec.paused);
  EXPECT_EQ(rec.calls, std::vector<std::string>({"Update", "Pause", "Start"}));
}

TEST_F(AudioTest, ShutdownFreesTheMusicThenTheDevice) {
  Open();
  test::WriteFile("music.xml", kMusicXml);
  ASSERT_TRUE(g_Audio->LoadMusic("music.xml"));
  // The handle is read first, because the music object goes away with the service. The module has
  // to be freed while the device is still open, so MusicFree comes just before Free.
  uint32_t handle = MusicHandle();
  StopServices(kServiceAudio);
  ASSERT_GE(rec.calls.size(), 2u);
  EXPECT_EQ(rec.calls[rec.calls.size() - 2], "MusicFree " + std::to_string(handle));
  EXPECT_EQ(rec.calls.back(), "Free");
}

}  // namespace
