/*
 * Turns a RIFF WAVE file in memory into interleaved float samples. DecodeWav walks the chunks to
 * find the format and the sample data, checks both, and then has ReadSample convert each sample.
 * Those checks are what keep ReadSample's reads and shifts in range, so they have to come before
 * the conversion.
 */
#include "platform/wav.h"

#include <cstring>

namespace platform {

namespace {

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// One sample stored in `bytes` little-endian bytes, to -1..1.
float ReadSample(const uint8_t* p, unsigned bytes, bool isFloat) {
  // Reads four bytes whatever `bytes` says; DecodeWav lets float through only in four-byte
  // containers.
  if (isFloat) {
    uint32_t bits = U32(p);
    float f;
    std::memcpy(&f, &bits, 4);
    if (!(f == f)) return 0.0f;  // NaN
    return f > 1.0f ? 1.0f : (f < -1.0f ? -1.0f : f);
  }
  // One-byte samples are unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
  if (bytes == 1) return (static_cast<int>(p[0]) - 128) / 128.0f;
  // Signed, left-justified in its container: take the top bytes as a 32-bit value.
  uint32_t v = 0;
  // The last byte lands in the top bits, which carries the sign along. The 16-bit value 0x4000
  // becomes 0x40000000, and dividing by 2^31 gives 0.5.
  for (unsigned i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * (4 - bytes + i));
  return static_cast<float>(static_cast<int32_t>(v)) / 2147483648.0f;
}

}  // namespace

bool DecodeWav(const uint8_t* bytes, size_t size, WavData& out, std::string* error) {
  // Cleared first, so a failed decode leaves no earlier sound behind.
  out = WavData{};
  if (!bytes || size < 12) return Fail(error, "too short for a RIFF header");
  if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
    return Fail(error, "not a RIFF WAVE file");

  bool haveFormat = false;
  uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
  uint32_t rate = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;

  size_t pos = 12;
  while (pos + 8 <= size) {
    const uint8_t* chunk = bytes + pos;
    size_t chunkSize = U32(chunk + 4);
    // Cannot wrap, because the loop condition guarantees the eight header bytes.
    size_t available = size - pos - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16 || available < 16) return Fail(error, "format chunk too short");
      const uint8_t* f = chunk + 8;
      format = U16(f);
      channels = U16(f + 2);
      rate = U32(f + 4);
      blockAlign = U16(f + 12);
      bits = U16(f + 14);
      if (format == kFormatExtensible) {
        if (chunkSize < 40 || available < 40) return Fail(error, "extensible format chunk too short");
        // In the extensible layout the real format code is the first two bytes of the subformat
        // field.
        format = U16(f + 24);
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      // A file cut short keeps the frames it still has.
      dataSize = chunkSize < available ? chunkSize : available;
      // Data found ahead of the format chunk is remembered while the scan goes on for the format.
      if (haveFormat) break;
    }
    // Tested before pos advances, so pos never passes the end by more than a pad byte.
    if (chunkSize > available) break;
    // Chunks are padded to even length: a size of 5 advances by 8 + 5 + 1 = 14.
    pos += 8 + chunkSize + (chunkSize & 1);
  }

  if (!haveFormat) return Fail(error, "no format chunk");
  if (!data) return Fail(error, "no data chunk");
  if (format != kFormatPcm && format != kFormatFloat) return Fail(error, "not PCM");
  if (channels < 1 || channels > 2) return Fail(error, "only mono and stereo are supported");
  if (rate < 1000 || rate > 384000) return Fail(error, "sample rate out of range");
  bool isFloat = format == kFormatFloat;
  if (isFloat ? bits != 32 : (bits < 1 || bits > 32)) return Fail(error, "unsupported sample width");
  // Rounds up to whole bytes, so 12-bit samples take two.
  unsigned container = (bits + 7u) / 8u;
  // Some writers pad narrow samples into wider containers; the block alignment tells.
  if (blockAlign >= channels && blockAlign % channels == 0 && blockAlign / channels > container)
    container = blockAlign / channels;
  // ReadSample's shift would go wrong for more than four bytes.
  if (container > 4) return Fail(error, "unsupported sample container");
  size_t frameBytes = static_cast<size_t>(container) * channels;
  // A trailing partial frame is dropped: 10 bytes of 16-bit stereo give 2 frames. This also keeps
  // the reads below inside the data.
  size_t frames = dataSize / frameBytes;
  if (frames == 0) return Fail(error, "no sample frames");

  out.rate = rate;
  out.channels = channels;
  out.bitsPerSample = bits;
  out.samples.resize(frames * channels);
  for (size_t i = 0; i < frames * channels; ++i) out.samples[i] = ReadSample(data + i * container, container, isFloat);
  return true;
}

}  // namespace platform
