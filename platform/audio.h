#pragma once
// The sound services the game was written against (one output device, samples with a
// voice limit, one kind of tracker music, global volumes), with the BASS 2.3 numbers.
// The real backend mixes on SDL's audio thread; tests install a recording one.
// Every call is safe without an open device: it then does nothing and reports failure.
#include <cstdint>

namespace platform {

using AudioHandle = uint32_t;  // 0 = none

// The version the backend reports: BASS 2.3 in the high word.
constexpr uint32_t kAudioVersion = 0x02030000u;

constexpr uint32_t kDevice3D = 4;             // BASS_DEVICE_3D
constexpr uint32_t kConfigSampleVolume = 4;   // BASS_CONFIG_GVOL_SAMPLE, 0-100
constexpr uint32_t kConfigMusicVolume = 6;    // BASS_CONFIG_GVOL_MUSIC, 0-100
constexpr uint32_t kSampleLoop = 4;           // BASS_SAMPLE_LOOP
constexpr uint32_t kMusicRamps = 0x400;       // BASS_MUSIC_RAMPS

// A music position: the order in the low word, the row in bits 16-30 (BASS's MAKEMUSICPOS).
constexpr uint64_t MakeMusicPos(uint32_t order, uint32_t row) {
  return 0x80000000u | ((row & 0x7FFFu) << 16) | (order & 0xFFFFu);
}

class AudioSystem {
 public:
  virtual ~AudioSystem() = default;

  virtual uint32_t GetVersion() = 0;
  // device -1 is the default device. False when no device could be opened.
  virtual bool Init(int device, uint32_t frequency, uint32_t flags) = 0;
  // Closes the device; every sample and music is freed with it.
  virtual bool Free() = 0;
  virtual bool Update() = 0;
  // Pause and start of all output.
  virtual bool Pause() = 0;
  virtual bool Start() = 0;
  virtual bool SetConfig(uint32_t option, uint32_t value) = 0;
  virtual uint32_t GetConfig(uint32_t option) = 0;

  // memory true: `file` points at `length` bytes (from `offset`); false: `file` is a path.
  virtual AudioHandle SampleLoad(bool memory, const void* file, uint64_t offset, uint32_t length,
                                 uint32_t maxVoices, uint32_t flags) = 0;
  virtual bool SampleFree(AudioHandle sample) = 0;
  // A free voice of the sample, 0 when all are busy.
  virtual AudioHandle SampleGetChannel(AudioHandle sample, bool onlyNew) = 0;
  // Silences every voice of the sample.
  virtual bool SampleStop(AudioHandle sample) = 0;

  virtual AudioHandle MusicLoad(bool memory, const void* file, uint64_t offset, uint32_t length, uint32_t flags,
                                uint32_t frequency) = 0;
  virtual bool MusicFree(AudioHandle music) = 0;
  // The playing order in the low word and the row in the high word; 0xFFFFFFFF on failure.
  virtual uint32_t MusicGetOrderPosition(AudioHandle music) = 0;
  // The length of the module's order list; 0xFFFFFFFF on failure.
  virtual uint32_t MusicGetOrders(AudioHandle music) = 0;

  // A sample voice or a music.
  virtual bool ChannelPlay(AudioHandle channel, bool restart) = 0;
  virtual bool ChannelSetPosition(AudioHandle channel, uint64_t position) = 0;
  virtual bool ChannelIsPlaying(AudioHandle channel) = 0;
};

// The backend in use: the SDL one unless another was installed (platform/backends.h).
AudioSystem& Audio();

}  // namespace platform
