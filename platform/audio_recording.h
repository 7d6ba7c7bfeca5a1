#pragma once
// An audio backend for tests: the real mixer without a device, and a record of every call.
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_mixer.h"

namespace platform {

class RecordingAudioSystem final : public AudioSystem {
 public:
  struct Load {
    bool memory = false;
    std::string file;  // the path, or empty for memory
    uint32_t length = 0;
    uint32_t voices = 0;  // samples only
    uint32_t flags = 0;
    AudioHandle handle = 0;
  };
  // A voice that started.
  struct Play {
    AudioHandle sample = 0;
    AudioHandle channel = 0;
    int voice = -1;
    uint32_t sampleVolume = 0;
  };
  struct Position {
    AudioHandle music = 0;
    uint32_t order = 0;
    uint32_t row = 0;
  };

  // Every call in order, with its main arguments ("Init -1 44100 4", "SetConfig 4 99", ...).
  std::vector<std::string> calls;
  std::vector<Load> sampleLoads;
  std::vector<Load> musicLoads;
  std::vector<Play> plays;
  int droppedPlays = 0;  // SampleGetChannel with every voice busy
  std::vector<Position> positions;  // accepted music positions
  std::vector<AudioHandle> musicPlays;

  bool failInit = false;
  uint32_t version = kAudioVersion;
  bool initialised = false;
  bool paused = false;

  AudioMixer& Mixer() { return mixer_; }
  // How many recorded calls start with `prefix`.
  int Count(const std::string& prefix) const;
  // `frames` stereo frames of the mix; silence while paused or closed.
  std::vector<float> Render(size_t frames);

  uint32_t GetVersion() override;
  bool Init(int device, uint32_t frequency, uint32_t flags) override;
  bool Free() override;
  bool Update() override;
  bool Pause() override;
  bool Start() override;
  bool SetConfig(uint32_t option, uint32_t value) override;
  uint32_t GetConfig(uint32_t option) override;
  AudioHandle SampleLoad(bool memory, const void* file, uint64_t offset, uint32_t length, uint32_t maxVoices,
                         uint32_t flags) override;
  bool SampleFree(AudioHandle sample) override;
  AudioHandle SampleGetChannel(AudioHandle sample, bool onlyNew) override;
  bool SampleStop(AudioHandle sample) override;
  AudioHandle MusicLoad(bool memory, const void* file, uint64_t offset, uint32_t length, uint32_t flags,
                        uint32_t frequency) override;
  bool MusicFree(AudioHandle music) override;
  uint32_t MusicGetOrderPosition(AudioHandle music) override;
  uint32_t MusicGetOrders(AudioHandle music) override;
  bool ChannelPlay(AudioHandle channel, bool restart) override;
  bool ChannelSetPosition(AudioHandle channel, uint64_t position) override;
  bool ChannelIsPlaying(AudioHandle channel) override;

 private:
  bool Bytes(bool memory, const void* file, uint64_t offset, uint32_t length, std::vector<uint8_t>& storage,
             const uint8_t*& data, size_t& size);
  AudioMixer mixer_;
};

}  // namespace platform
