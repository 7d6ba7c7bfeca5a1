// The sound effects the build synthesised into the game folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "platform/audio_mixer.h"
#include "platform/wav.h"

namespace {

std::vector<std::filesystem::path> BuiltSounds() {
  std::vector<std::filesystem::path> out;
  std::filesystem::path dir = std::filesystem::path(PELLORY_GAME_DIR) / "Data" / "Sfx";
  if (!std::filesystem::is_directory(dir)) return out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.path().extension() == ".wav") out.push_back(entry.path());
  return out;
}

TEST(BuiltSounds, TheGameSoundsAreThere) {
  std::set<std::string> names;
  const std::filesystem::path dir = std::filesystem::path(PELLORY_GAME_DIR) / "Data" / "Sfx";
  for (const auto& p : BuiltSounds()) names.insert(p.lexically_relative(dir).generic_string());
  for (const char* name : {"ButtonClick.wav", "ButtonOn.wav", "Check.wav", "OptionsClick.wav", "Nanny/Free.wav",
                           "Nanny/Song.wav", "Nanny/AwardGood.wav", "Nanny/AwardGreat.wav", "Nanny/AwardSuper.wav",
                           "Nanny/EndBonus.wav", "Panel/Goal.wav", "Panel/Expert.wav", "Panel/Master.wav",
                           "Bonus/Get.wav", "Rain.wav",
                           "Bed/Get.wav", "Bed/PutRight.wav", "Bed/PutWrong.wav", "Bed/Error.wav",
                           "Birds/MoodDown.wav", "Birds/MoodUp.wav", "Birds/WishAppear.wav", "Birds/Cry.wav"})
    EXPECT_TRUE(names.count(name)) << name;
}

TEST(BuiltSounds, AreShortCleanAndPeakNearMinus3Dbfs) {
  std::set<std::vector<float>> distinct;
  for (const auto& path : BuiltSounds()) {
    SCOPED_TRACE(path.filename().string());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::ReadWholeFile(path.string().c_str(), bytes));
    platform::WavData wav;
    std::string error;
    ASSERT_TRUE(platform::DecodeWav(bytes.data(), bytes.size(), wav, &error)) << error;
    EXPECT_TRUE(wav.rate == 22050 || wav.rate == 44100) << wav.rate;
    EXPECT_EQ(wav.bitsPerSample, 16);
    double seconds = static_cast<double>(wav.Frames()) / wav.rate;
    EXPECT_GT(seconds, 0.02);
    // The rain loops for as long as it rains; its checks are its own.
    const bool loop = path.filename() == "Rain.wav";
    // effects are short; the lullabies (the nanny's, the instrument's) are one hummed phrase
    const bool lullaby = path.filename() == "Song.wav" || path.filename() == "Lullaby.wav";
    if (!loop) {
      EXPECT_LT(seconds, lullaby ? 3.0 : 1.25);
    }

    float peak = 0.0f;
    double sum = 0.0;
    for (float v : wav.samples) peak = std::max(peak, std::fabs(v)), sum += v;
    double dbfs = 20.0 * std::log10(peak);
    EXPECT_NEAR(dbfs, -3.0, 0.3);
    EXPECT_LT(std::fabs(sum / static_cast<double>(wav.samples.size())), 0.01);  // no offset
    if (loop) {
      // No seam: the step from the last sample to the first is no larger than steps inside.
      float largest = 0.0f;
      for (size_t i = 1; i < wav.samples.size(); ++i)
        largest = std::max(largest, std::fabs(wav.samples[i] - wav.samples[i - 1]));
      EXPECT_LE(std::fabs(wav.samples.front() - wav.samples.back()), 0.5f * largest);
      EXPECT_GT(seconds, 2.0);
      EXPECT_LT(seconds, 6.0);
    } else {
      // They start and end at rest, so neither a play nor a loop clicks.
      EXPECT_LT(std::fabs(wav.samples.front()), 0.02f);
      EXPECT_LT(std::fabs(wav.samples.back()), 0.01f);
    }
    distinct.insert(wav.samples);
  }
  EXPECT_EQ(distinct.size(), BuiltSounds().size());
}

}  // namespace
