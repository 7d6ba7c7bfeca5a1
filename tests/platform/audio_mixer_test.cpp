/*
 * Exercises the software mixer without a sound device, then the two audio systems behind the
 * common interface. In the mixer tests a file built in memory is loaded to a handle, a channel is
 * taken from a sample and played, and Render pulls interleaved stereo floats whose peaks, steps
 * and sides are checked. Time passes for the mixer only as frames are rendered, so a test decides
 * exactly when a voice ends. Failures come back as 0, false or 0xFFFFFFFF, and the tests for
 * absent devices hold both systems to that.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/audio_fixtures.h"
#include "platform/audio.h"
#include "platform/audio_mixer.h"
#include "platform/audio_recording.h"

using namespace platform;
using audio_fixtures::MakeMod;
using audio_fixtures::MakeWav;
using audio_fixtures::Peak;

namespace {

// Each test gets its own mixer, reset to an output rate of 44,100 Hz, so frame counts below
// translate to time at that rate.
class Mixer : public testing::Test {
 protected:
  void SetUp() override { mixer.Reset(44100); }

  AudioHandle Load(const std::vector<uint8_t>& file, uint32_t voices, uint32_t flags = 0) {
    return mixer.LoadSample(file.data(), file.size(), voices, flags);
  }
  std::vector<float> Render(size_t frames) {
    // Two floats a frame, left then right, so a vector index is twice the frame number.
    std::vector<float> out(frames * 2);
    mixer.Render(out.data(), frames);
    return out;
  }
  AudioHandle Start(AudioHandle sample) {
    // A channel of 0 means that every voice is busy, and the play is dropped. A voice becomes busy
    // when it plays, not when its channel is fetched, so Play has to follow before the next
    // GetChannel.
    AudioHandle channel = mixer.GetChannel(sample, false);
    if (channel) mixer.Play(channel, false);
    return channel;
  }

  AudioMixer mixer;
};

TEST_F(Mixer, APlayWithEveryVoiceBusyIsDropped) {
  // Nothing is rendered in this test, so the one-second sound cannot end and free a voice between
  // the three starts.
  AudioHandle sample = Load(MakeWav(22050, 1, 16, 22050), 2);
  ASSERT_NE(sample, 0u);
  AudioHandle a = Start(sample), b = Start(sample), c = Start(sample);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(c, 0u);
  EXPECT_EQ(mixer.PlayingVoices(sample), 2);
  EXPECT_NE(mixer.VoiceOf(a), mixer.VoiceOf(b));
}

TEST_F(Mixer, VoicesAddUpAndStopSilencesThemAll) {
  // An amplitude of 0.25 leaves room for three voices: their sum stays at or below 0.75, so
  // clipping cannot hide the addition.
  AudioHandle sample = Load(MakeWav(44100, 1, 16, 44100, 0.25), 4);
  Start(sample);
  float one = Peak(Render(2000));
  Start(sample);
  Start(sample);
  EXPECT_EQ(mixer.PlayingVoices(sample), 3);
  EXPECT_GT(Peak(Render(2000)), one * 1.5f);  // the voices overlap, not replace one another
  ASSERT_TRUE(mixer.StopSample(sample));
  EXPECT_EQ(mixer.PlayingVoices(sample), 0);
  EXPECT_EQ(Peak(Render(2000)), 0.0f);
}

TEST_F(Mixer, AVoiceEndsAfterItsResampledLengthUnlessItLoops) {
  // 0.1 s at 22,050 Hz lasts 4,410 output frames at 44,100 Hz.
  std::vector<uint8_t> file = MakeWav(22050, 1, 16, 2205);
  AudioHandle once = Load(file, 1);
  AudioHandle looped = Load(file, 1, kSampleLoop);
  AudioHandle a = Start(once), b = Start(looped);
  // 4,400 frames stop ten short of the end and the next 20 go ten past it, which pins the length
  // to a narrow window without asking for the exact frame.
  Render(4400);
  EXPECT_TRUE(mixer.IsPlaying(a));
  Render(20);
  EXPECT_FALSE(mixer.IsPlaying(a));
  EXPECT_EQ(mixer.PlayingVoices(once), 0);
  // Ten times the length of the sound, so the looped voice must have wrapped repeatedly.
  Render(44100);
  EXPECT_TRUE(mixer.IsPlaying(b));
  EXPECT_GT(Peak(Render(1000)), 0.4f);
  // The finished voice is free again.
  EXPECT_NE(Start(once), 0u);
}

TEST_F(Mixer, MonoFeedsBothSidesAndStereoKeepsItsSides) {
  // The samples start after a 44-byte header and a frame is 4 bytes, left then right. The loop
  // therefore begins at byte 46 and steps by 4 to clear just the right side.
  std::vector<uint8_t> stereo = MakeWav(44100, 2, 16, 4410, 0.5);
  // Silence the right channel of the stereo file.
  for (size_t i = 44 + 2; i + 1 < stereo.size(); i += 4) stereo[i] = stereo[i + 1] = 0;
  Start(Load(stereo, 1));
  std::vector<float> out = Render(1000);
  float left = 0, right = 0;
  for (size_t i = 0; i < out.size(); i += 2) left = std::max(left, std::fabs(out[i])), right = std::max(right, std::fabs(out[i + 1]));
  EXPECT_GT(left, 0.45f);
  EXPECT_EQ(right, 0.0f);

  // The stereo voice still has 3,410 of its 4,410 frames to play. Without the reset it would sound
  // on one side into the mono check and make the sides differ.
  mixer.Reset(44100);
  Start(Load(MakeWav(44100, 1, 16, 4410, 0.5), 1));
  out = Render(1000);
  for (size_t i = 0; i < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]);
}

TEST_F(Mixer, SampleVolumeScalesTheMixAndIsClamped) {
  AudioHandle sample = Load(MakeWav(44100, 1, 16, 44100, 0.5), 1, kSampleLoop);
  Start(sample);
  float full = Peak(Render(2000));
  // Volumes are percentages: 50 halves the peak of a voice that is already playing, and 250 is
  // stored as 100. An unknown setting is refused.
  ASSERT_TRUE(mixer.SetConfig(kConfigSampleVolume, 50));
  EXPECT_NEAR(Peak(Render(2000)), full * 0.5f, 0.01f);
  mixer.SetConfig(kConfigSampleVolume, 0);
  EXPECT_EQ(Peak(Render(2000)), 0.0f);
  mixer.SetConfig(kConfigSampleVolume, 250);
  EXPECT_EQ(mixer.GetConfig(kConfigSampleVolume), 100u);
  EXPECT_FALSE(mixer.SetConfig(99, 1));
}

TEST_F(Mixer, MusicReportsTheOrderItWasSetToAndStaysThere) {
  std::vector<uint8_t> mod = MakeMod(5);
  AudioHandle music = mixer.LoadMusic(mod.data(), mod.size(), kMusicRamps);
  ASSERT_NE(music, 0u);
  EXPECT_EQ(mixer.Orders(music), 5u);
  EXPECT_FALSE(mixer.IsPlaying(music));
  for (uint32_t k : {3u, 1u, 4u}) {
    // A music position packs the order into the low 16 bits and the row above them, so order k at
    // row 0 reads back as plain k. Later checks mask with 0xFFFF because the row moves on while
    // the music plays.
    ASSERT_TRUE(mixer.SetPosition(music, MakeMusicPos(k, 0)));
    EXPECT_EQ(mixer.OrderPosition(music), k);  // order k, row 0
  }
  // Five orders are numbered 0 to 4, so 5 is the first one past the end.
  EXPECT_FALSE(mixer.SetPosition(music, MakeMusicPos(5, 0)));
  EXPECT_FALSE(mixer.SetPosition(music, 3));  // a byte position, not an order
  ASSERT_TRUE(mixer.Play(music, false));
  // Nine seconds is longer than a pattern; the module loops on its own order.
  for (int i = 0; i < 90; ++i) Render(4410);
  EXPECT_EQ(mixer.OrderPosition(music) & 0xFFFF, 4u);
  EXPECT_TRUE(mixer.IsPlaying(music));
  EXPECT_GT(Peak(Render(4410)), 0.05f);
  mixer.SetConfig(kConfigMusicVolume, 0);
  EXPECT_EQ(Peak(Render(4410)), 0.0f);
  mixer.Play(music, true);  // a restart begins at the top
  EXPECT_EQ(mixer.OrderPosition(music), 0u);
}

// The largest change between neighbouring frames of either side.
float LargestStep(const std::vector<float>& stereo, float previousLeft, float previousRight) {
  // The caller passes the frame that came just before this block, so a jump at the seam counts as
  // well. Starting from zero would report the first sample's own height as a step.
  float step = 0.0f;
  for (size_t i = 0; i < stereo.size(); i += 2) {
    step = std::max(step, std::max(std::fabs(stereo[i] - previousLeft), std::fabs(stereo[i + 1] - previousRight)));
    previousLeft = stereo[i];
    previousRight = stereo[i + 1];
  }
  return step;
}

TEST_F(Mixer, ChangingTheTuneWhileOneSoundsDoesNotClick) {
  std::vector<uint8_t> mod = MakeMod(3, true);
  AudioHandle music = mixer.LoadMusic(mod.data(), mod.size(), kMusicRamps);
  ASSERT_NE(music, 0u);
  ASSERT_TRUE(mixer.Play(music, false));
  std::vector<float> out = Render(4410);
  const float peak = Peak(out);
  ASSERT_GT(peak, 0.1f);
  // The first 100 frames are left out so that the start of the tune does not widen the limit.
  // Indexes 198 and 199 are the two sides of frame 99, the one before the measured part.
  const float smooth = LargestStep(std::vector<float>(out.begin() + 200, out.end()), out[198], out[199]);
  for (uint32_t order : {2u, 1u}) {
    // Stop where the tone is loud, so a cut would jump by about its amplitude.
    do out = Render(1);
    while (std::fabs(out[0]) < 0.8f * peak);
    // The loop above leaves its last single frame in out, and the next render continues directly
    // from it. A hard cut there would jump by about 0.8 of the peak, far more than the tone's own
    // steps.
    ASSERT_TRUE(mixer.SetPosition(music, MakeMusicPos(order, 0)));
    std::vector<float> after = Render(2000);
    EXPECT_LT(LargestStep(after, out[0], out[1]), 2.0f * smooth + 0.01f) << order;
    EXPECT_EQ(mixer.OrderPosition(music) & 0xFFFF, order);
  }
}

TEST_F(Mixer, TwoMovesInARowSoundLikeTheLastOne) {
  // The game picks a list and at once another tune of it: the first pick is never heard.
  std::vector<uint8_t> mod = MakeMod(3, true);
  auto run = [&](std::vector<uint32_t> moves) {
    // A mixer of its own gives every run the same state after 1,234 frames, so the lists of moves
    // are the sole difference and the outputs can be compared exactly.
    AudioMixer m;
    m.Reset(44100);
    AudioHandle music = m.LoadMusic(mod.data(), mod.size(), 0);
    m.Play(music, false);
    std::vector<float> out(2 * 1234);
    m.Render(out.data(), 1234);
    for (uint32_t order : moves) m.SetPosition(music, MakeMusicPos(order, 0));
    // Overwrites the first 1,000 frames of the buffer. The last 234 stay from the first render and
    // are equal in all runs.
    m.Render(out.data(), 1000);
    return out;
  };
  // The list 2, 1, 2 also rules out a mixer that keeps the first pending move or lets the middle
  // one leave a trace.
  std::vector<float> direct = run({2}), twice = run({1, 2}), thrice = run({2, 1, 2});
  EXPECT_EQ(twice, direct);
  EXPECT_EQ(thrice, direct);
}

TEST_F(Mixer, BadModuleBytesAndStaleHandlesAreHarmless) {
  std::vector<uint8_t> junk(3000, 0x5A);
  EXPECT_EQ(mixer.LoadMusic(junk.data(), junk.size(), 0), 0u);
  std::vector<uint8_t> mod = MakeMod(2);
  for (size_t cut : {size_t{0}, size_t{100}, size_t{1084}, mod.size() - 40})
    mixer.LoadMusic(mod.data(), cut, 0);  // may load or fail, never crash

  AudioHandle sample = Load(MakeWav(22050, 1, 16, 100), 2);
  AudioHandle channel = mixer.GetChannel(sample, false);
  // Freeing the sample also kills the channel taken from it, so each later use of either handle
  // has to fail.
  ASSERT_TRUE(mixer.FreeSample(sample));
  EXPECT_FALSE(mixer.Play(channel, false));
  EXPECT_EQ(mixer.GetChannel(sample, false), 0u);
  EXPECT_FALSE(mixer.StopSample(sample));
  EXPECT_FALSE(mixer.FreeSample(sample));
  EXPECT_EQ(mixer.OrderPosition(sample), 0xFFFFFFFFu);
  EXPECT_EQ(Load(MakeWav(22050, 1, 16, 100), 0), 0u);  // no voices
  // A handle handed out again is new: the old one no longer starts the voice.
  AudioHandle s2 = Load(MakeWav(22050, 1, 16, 100), 1);
  // Neither call is followed by a play, so the single voice is free both times and is handed out
  // twice under different handles.
  AudioHandle first = mixer.GetChannel(s2, false);
  AudioHandle second = mixer.GetChannel(s2, false);
  EXPECT_NE(first, second);
  EXPECT_FALSE(mixer.Play(first, false));
  EXPECT_TRUE(mixer.Play(second, false));
}

TEST(RecordingAudio, KeepsVoicesPositionsAndVolumes) {
  RecordingAudioSystem rec;
  ASSERT_TRUE(rec.Init(-1, 44100, kDevice3D));
  std::vector<uint8_t> wav = MakeWav(22050, 1, 16, 22050);
  AudioHandle sample = rec.SampleLoad(true, wav.data(), 0, static_cast<uint32_t>(wav.size()), 2, 0);
  // Set before the plays, because a recorded play carries the sample volume with it.
  rec.SetConfig(kConfigSampleVolume, 70);
  // Two voices take the first two plays and the third finds none. It is counted as dropped and
  // missing from plays, yet its SampleGetChannel call still counts, hence 3 at the end.
  for (int i = 0; i < 3; ++i) rec.ChannelPlay(rec.SampleGetChannel(sample, false), false);
  ASSERT_EQ(rec.plays.size(), 2u);
  EXPECT_EQ(rec.plays[0].voice, 0);
  EXPECT_EQ(rec.plays[1].voice, 1);
  EXPECT_EQ(rec.plays[1].sampleVolume, 70u);
  EXPECT_EQ(rec.droppedPlays, 1);

  std::vector<uint8_t> mod = MakeMod(3);
  AudioHandle music = rec.MusicLoad(true, mod.data(), 0, static_cast<uint32_t>(mod.size()), kMusicRamps, 0);
  ASSERT_TRUE(rec.ChannelSetPosition(music, MakeMusicPos(2, 0)));
  EXPECT_FALSE(rec.ChannelSetPosition(music, MakeMusicPos(9, 0)));
  // The refused move to order 9 leaves no entry, so the list holds accepted positions only.
  ASSERT_EQ(rec.positions.size(), 1u);
  EXPECT_EQ(rec.positions[0].order, 2u);
  EXPECT_EQ(rec.MusicGetOrderPosition(music), 2u);

  rec.Pause();
  EXPECT_EQ(Peak(rec.Render(1000)), 0.0f);
  rec.Start();
  // The sound comes from the two sample voices, which have not been advanced until now. The music
  // was positioned but never played.
  EXPECT_GT(Peak(rec.Render(1000)), 0.1f);
  EXPECT_EQ(rec.Count("SampleGetChannel"), 3);
}

// With no device every call is a quiet failure.
void ExpectEveryCallHarmless(AudioSystem& audio) {
  // The loads get valid data, so their failure comes from the absent device and not from bad
  // input. Handle 1 was never given out, since every load returned 0.
  std::vector<uint8_t> wav = MakeWav(22050, 1, 16, 100);
  std::vector<uint8_t> mod = MakeMod(2);
  EXPECT_EQ(audio.SampleLoad(true, wav.data(), 0, static_cast<uint32_t>(wav.size()), 4, 0), 0u);
  EXPECT_EQ(audio.SampleLoad(false, "/nonexistent.wav", 0, 0, 4, 0), 0u);
  EXPECT_EQ(audio.MusicLoad(true, mod.data(), 0, static_cast<uint32_t>(mod.size()), 0, 0), 0u);
  EXPECT_EQ(audio.SampleGetChannel(1, false), 0u);
  EXPECT_FALSE(audio.ChannelPlay(1, false));
  EXPECT_FALSE(audio.ChannelSetPosition(1, MakeMusicPos(0, 0)));
  EXPECT_FALSE(audio.SampleStop(1));
  EXPECT_FALSE(audio.SampleFree(1));
  EXPECT_FALSE(audio.MusicFree(1));
  EXPECT_FALSE(audio.SetConfig(kConfigSampleVolume, 50));
  EXPECT_FALSE(audio.Pause());
  EXPECT_FALSE(audio.Start());
  EXPECT_FALSE(audio.Update());
  EXPECT_FALSE(audio.ChannelIsPlaying(1));
  EXPECT_EQ(audio.MusicGetOrderPosition(1), 0xFFFFFFFFu);
  EXPECT_FALSE(audio.Free());
}

TEST(RecordingAudio, WithoutADeviceEveryCallIsHarmless) {
  RecordingAudioSystem rec;
  // Has to be set before Init, which is the call it makes fail.
  rec.failInit = true;
  EXPECT_FALSE(rec.Init(-1, 44100, kDevice3D));
  ExpectEveryCallHarmless(rec);
  EXPECT_TRUE(rec.plays.empty());
}

TEST(SdlAudio, WithoutADeviceEveryCallIsHarmless) {
  // SDL takes its audio driver from this variable, so a name it does not know makes Init fail even
  // on a machine with sound. It is set before Init and removed at the end so that later tests in
  // the process do not inherit it.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioSystem& audio = Audio();
  // The upper 16 bits of the version carry the major and minor number.
  EXPECT_EQ(audio.GetVersion() >> 16, 0x0203u);
  EXPECT_FALSE(audio.Init(-1, 44100, kDevice3D));
  ExpectEveryCallHarmless(audio);
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
