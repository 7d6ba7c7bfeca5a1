#pragma once
// Small audio files built in memory for tests: WAVE files and a ProTracker module.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace audio_fixtures {

inline void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A WAVE file of `frames` frames holding a sine of `amplitude` (0..1). format 1 = PCM, 3 = float.
inline std::vector<uint8_t> MakeWav(uint32_t rate, uint16_t channels, uint16_t bits, size_t frames,
                                    double amplitude = 0.5, uint16_t format = 1, double freq = 440.0) {
  const uint16_t bytes = static_cast<uint16_t>((bits + 7) / 8);
  std::vector<uint8_t> data;
  for (size_t i = 0; i < frames; ++i) {
    double v = amplitude * std::sin(2.0 * 3.14159265358979 * freq * static_cast<double>(i) / rate);
    for (uint16_t c = 0; c < channels; ++c) {
      if (format == 3) {
        float f = static_cast<float>(v);
        uint32_t u;
        std::memcpy(&u, &f, 4);
        Put32(data, u);
      } else if (bytes == 1) {
        data.push_back(static_cast<uint8_t>(std::lround(v * 127.0) + 128));
      } else {
        int64_t q = std::llround(v * (std::pow(2.0, bits - 1) - 1.0));
        uint64_t u = static_cast<uint64_t>(q) << (8 * bytes - bits);
        for (uint16_t b = 0; b < bytes; ++b) data.push_back(static_cast<uint8_t>(u >> (8 * b)));
      }
    }
  }
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
  Put32(out, static_cast<uint32_t>(36 + data.size()));
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
  Put32(out, 16);
  Put16(out, format);
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * channels * bytes);
  Put16(out, static_cast<uint16_t>(channels * bytes));
  Put16(out, bits);
  for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
  Put32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// A four-channel module of `orders` patterns, one per order; each plays a looped tone at row 0
// and jumps back to its own order at its last row, so the position stays put while it plays.
// The tone is a square wave, or a sine when `sine` is set (smooth, so a click stands out).
inline std::vector<uint8_t> MakeMod(int orders, bool sine = false) {
  std::vector<uint8_t> out(20, 0);
  const int sampleBytes = 64;
  for (int i = 0; i < 31; ++i) {
    std::vector<uint8_t> header(30, 0);
    if (i == 0) {
      header[22] = 0, header[23] = sampleBytes / 2;  // length in words
      header[25] = 64;                               // volume
      header[26] = 0, header[27] = 0;                // loop start
      header[28] = 0, header[29] = sampleBytes / 2;  // loop length
    } else {
      header[29] = 1;
    }
    out.insert(out.end(), header.begin(), header.end());
  }
  out.push_back(static_cast<uint8_t>(orders));
  out.push_back(127);
  for (int i = 0; i < 128; ++i) out.push_back(static_cast<uint8_t>(i < orders ? i : 0));
  for (char c : std::string("M.K.")) out.push_back(static_cast<uint8_t>(c));
  for (int p = 0; p < orders; ++p) {
    std::vector<uint8_t> pattern(64 * 4 * 4, 0);
    const int period = 428;
    pattern[0] = static_cast<uint8_t>((1 & 0xF0) | (period >> 8));
    pattern[1] = static_cast<uint8_t>(period & 0xFF);
    pattern[2] = static_cast<uint8_t>((1 & 0x0F) << 4);
    uint8_t* last = &pattern[(63 * 4 + 1) * 4];
    last[2] = 0x0B;
    last[3] = static_cast<uint8_t>(p);
    out.insert(out.end(), pattern.begin(), pattern.end());
  }
  for (int i = 0; i < sampleBytes; ++i) {
    int v = sine ? static_cast<int>(std::lround(100.0 * std::sin(2.0 * 3.14159265358979 * i / sampleBytes)))
                 : (i < sampleBytes / 2 ? 80 : -80);
    out.push_back(static_cast<uint8_t>(static_cast<int8_t>(v)));
  }
  return out;
}

inline float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float v : samples) peak = std::fmax(peak, std::fabs(v));
  return peak;
}

}  // namespace audio_fixtures
