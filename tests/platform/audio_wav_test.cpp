/*
 * Checks the WAV decoder on files built in memory: the formats it must read, the ones it must
 * refuse, and damaged or shortened files. MakeWav supplies a valid file with a sine in it, and the
 * tests edit, cut or reassemble its bytes at fixed offsets before calling DecodeWav. Those offsets
 * rest on a plain layout of a 12-byte RIFF header, a 24-byte fmt chunk and an 8-byte data header,
 * with samples from byte 44.
 */
#include <gtest/gtest.h>

#include "support/audio_fixtures.h"
#include "platform/wav.h"

using audio_fixtures::MakeWav;
using platform::DecodeWav;
using platform::WavData;

namespace {

// One format to decode. The format tag is 1 for whole-number PCM and 3 for float, and the
// tolerance shrinks as the depth grows: one step of 8 bits is 1/128, about 0.008, so 0.01 allows
// for rounding.
struct WavCase {
  const char* label;
  uint32_t rate;
  uint16_t channels;
  uint16_t bits;
  uint16_t format;
  float tolerance;
};

class WavFormats : public testing::TestWithParam<WavCase> {};

TEST_P(WavFormats, DecodesTheSineAtItsAmplitude) {
  const WavCase& c = GetParam();
  // A frequency of rate / 40 gives a period of 40 frames at any rate, so the crest at frame 10 and
  // the trough at frame 30 hold for all the cases.
  std::vector<uint8_t> file = MakeWav(c.rate, c.channels, c.bits, 400, 0.5, c.format, c.rate / 40.0);
  WavData wav;
  std::string error;
  ASSERT_TRUE(DecodeWav(file.data(), file.size(), wav, &error)) << error;
  EXPECT_EQ(wav.rate, c.rate);
  EXPECT_EQ(wav.channels, c.channels);
  EXPECT_EQ(wav.Frames(), 400u);
  // Frame 10 is a quarter period into the sine: its crest.
  for (uint16_t ch = 0; ch < c.channels; ++ch) EXPECT_NEAR(wav.samples[10 * c.channels + ch], 0.5f, c.tolerance);
  EXPECT_NEAR(wav.samples[30 * c.channels], -0.5f, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Wav, WavFormats,
                         testing::Values(WavCase{"u8_mono_22k", 22050, 1, 8, 1, 0.01f},
                                         WavCase{"s16_stereo_44k", 44100, 2, 16, 1, 0.001f},
                                         WavCase{"s12_mono_11k", 11025, 1, 12, 1, 0.002f},
                                         WavCase{"s24_stereo_48k", 48000, 2, 24, 1, 0.0001f},
                                         WavCase{"s32_mono_8k", 8000, 1, 32, 1, 0.0001f},
                                         WavCase{"f32_stereo_96k", 96000, 2, 32, 3, 0.0001f}),
                         [](const testing::TestParamInfo<WavCase>& info) { return std::string(info.param.label); });

TEST(Wav, SkipsUnknownChunksAndReadsExtensibleFormat) {
  std::vector<uint8_t> plain = MakeWav(22050, 1, 16, 100);
  // RIFF header, a "LIST" chunk of odd size (padded), then an extensible fmt chunk and the data.
  std::vector<uint8_t> file(plain.begin(), plain.begin() + 12);
  for (char c : std::string("LIST")) file.push_back(static_cast<uint8_t>(c));
  // The size says 3 although four bytes follow: RIFF pads odd chunks to an even length without
  // counting the pad. A reader that misses it looks for the next chunk one byte too early.
  audio_fixtures::Put32(file, 3);
  file.insert(file.end(), {'a', 'b', 'c', 0});
  for (char c : std::string("fmt ")) file.push_back(static_cast<uint8_t>(c));
  audio_fixtures::Put32(file, 40);
  // Bytes 20 to 35 are the 16 bytes of plain format fields. With the 24 bytes of extension they
  // fill the 40 announced above.
  std::vector<uint8_t> fmt(plain.begin() + 20, plain.begin() + 36);
  fmt[0] = 0xFE, fmt[1] = 0xFF;  // WAVE_FORMAT_EXTENSIBLE
  file.insert(file.end(), fmt.begin(), fmt.end());
  std::vector<uint8_t> extension(24, 0);
  extension[0] = 22;                     // cbSize
  extension[2] = 16;                     // valid bits
  extension[8] = 1;                      // sub-format: PCM
  file.insert(file.end(), extension.begin(), extension.end());
  // From byte 36 on comes the data chunk, header included. The RIFF size copied at the start was
  // not raised for the added bytes, and the decoder must still find all 100 frames.
  file.insert(file.end(), plain.begin() + 36, plain.end());

  WavData wav;
  std::string error;
  ASSERT_TRUE(DecodeWav(file.data(), file.size(), wav, &error)) << error;
  EXPECT_EQ(wav.Frames(), 100u);
}

TEST(Wav, RejectsWhatIsNotPlayable) {
  std::vector<uint8_t> good = MakeWav(22050, 1, 16, 50);
  struct Bad {
    const char* label;
    std::vector<uint8_t> bytes;
  };
  std::vector<Bad> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"not riff", std::vector<uint8_t>(64, 'x')});
  // Patches one byte of a copy, so each case differs from a valid file in that field alone. Fields
  // are little-endian: byte 20 is the low byte of the format tag, 22 of the channel count, 24 of
  // the rate and 34 of the bit depth.
  auto withByte = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> b = good;
    b[at] = value;
    return b;
  };
  cases.push_back({"adpcm", withByte(20, 2)});
  cases.push_back({"six channels", withByte(22, 6)});
  cases.push_back({"zero channels", withByte(22, 0)});
  cases.push_back({"zero rate", [&] {
                     std::vector<uint8_t> b = good;
                     b[24] = b[25] = b[26] = b[27] = 0;
                     return b;
                   }()});
  cases.push_back({"64-bit float", [&] {
                     std::vector<uint8_t> b = withByte(20, 3);
                     b[34] = 64;
                     return b;
                   }()});
  // 36 bytes end just before the data chunk, while 45 bytes hold its header and half of one 16-bit
  // frame, which makes no whole frame.
  cases.push_back({"no data chunk", std::vector<uint8_t>(good.begin(), good.begin() + 36)});
  cases.push_back({"data without frames", std::vector<uint8_t>(good.begin(), good.begin() + 45)});
  for (const Bad& c : cases) {
    WavData wav;
    EXPECT_FALSE(DecodeWav(c.bytes.data(), c.bytes.size(), wav)) << c.label;
  }
}

TEST(Wav, TruncatedFileKeepsTheWholeFramesItHas) {
  std::vector<uint8_t> file = MakeWav(22050, 2, 16, 100);
  file.resize(44 + 4 * 30 + 3);  // 30 whole stereo frames and a piece of one more
  WavData wav;
  ASSERT_TRUE(DecodeWav(file.data(), file.size(), wav));
  EXPECT_EQ(wav.Frames(), 30u);
}

TEST(Wav, EveryCutAndCorruptionIsHandled) {
  std::vector<uint8_t> good = MakeWav(44100, 2, 24, 64);
  for (size_t n = 0; n <= good.size(); ++n) {
    WavData wav;
    DecodeWav(good.data(), n, wav);  // must neither crash nor read past n (checked under ASan)
    // A 24-bit sample takes three bytes, so more samples than n / 3 would mean that some were made
    // up or read from beyond the cut.
    EXPECT_LE(wav.samples.size() * 3, n);
  }
  // A fixed seed makes the same 2,000 corruptions on every run, so a failure can be repeated.
  uint32_t state = 99;
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> bytes = good;
    for (int k = 0; k < 4; ++k) {
      state = state * 1103515245u + 12345u;
      // The remainder keeps changes within the first 48 bytes: the header and the first four bytes
      // of sound, where sizes and formats are read.
      bytes[(state >> 8) % 48] = static_cast<uint8_t>(state >> 24);
    }
    std::vector<uint8_t> exact(bytes.begin(), bytes.end());
    WavData wav;
    // Either result is fine here; the round passes if the call returns without reading outside the
    // buffer.
    DecodeWav(exact.data(), exact.size(), wav);
  }
}

}  // namespace
