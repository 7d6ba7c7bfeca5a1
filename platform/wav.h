#pragma once
// RIFF WAVE decoding: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, mono or stereo,
// any rate, into float frames.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct WavData {
  uint32_t rate = 0;
  uint16_t channels = 0;      // 1 or 2
  uint16_t bitsPerSample = 0;  // as stored in the file
  std::vector<float> samples;  // interleaved, -1..1
  size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

// False (with a short reason) for anything that is not a playable WAVE file.
bool DecodeWav(const uint8_t* bytes, size_t size, WavData& out, std::string* error = nullptr);

}  // namespace platform
