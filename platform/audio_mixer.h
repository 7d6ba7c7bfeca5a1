#pragma once
// The state behind both audio backends: samples and their voices, tracker music, global
// volumes, and the mix of all of it. Not thread-safe; the SDL backend calls it under the
// device lock, from the game and from the audio thread.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/wav.h"

namespace platform {

class AudioMixer {
 public:
  AudioMixer();
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Frees every sample and music and sets the output rate; volumes return to 100.
  void Reset(uint32_t rate);
  uint32_t Rate() const { return rate_; }

  bool SetConfig(uint32_t option, uint32_t value);
  uint32_t GetConfig(uint32_t option) const;

  // Parsing is kept apart from adding, so a caller can parse outside its lock.
  struct Music;
  struct MusicDeleter {
    void operator()(Music* music) const;
  };
  using MusicPtr = std::unique_ptr<Music, MusicDeleter>;
  static MusicPtr ParseMusic(const uint8_t* bytes, size_t size);
  static bool DecodeSample(const uint8_t* bytes, size_t size, WavData& out);

  AudioHandle LoadSample(const uint8_t* bytes, size_t size, uint32_t maxVoices, uint32_t flags);
  AudioHandle AddSample(WavData&& wav, uint32_t maxVoices, uint32_t flags);
  bool FreeSample(AudioHandle sample);
  AudioHandle GetChannel(AudioHandle sample, bool onlyNew);
  bool StopSample(AudioHandle sample);

  AudioHandle LoadMusic(const uint8_t* bytes, size_t size, uint32_t flags);
  AudioHandle AddMusic(MusicPtr music);
  bool FreeMusic(AudioHandle music);
  uint32_t OrderPosition(AudioHandle music) const;
  uint32_t Orders(AudioHandle music) const;

  bool Play(AudioHandle channel, bool restart);
  bool SetPosition(AudioHandle channel, uint64_t position);
  bool IsPlaying(AudioHandle channel) const;

  // Writes `frames` interleaved stereo frames of the current mix (not clipped).
  void Render(float* stereo, size_t frames);

  // What a channel handle stands for: its sample and voice number; 0 and -1 when none.
  AudioHandle SampleOf(AudioHandle channel) const;
  int VoiceOf(AudioHandle channel) const;
  int PlayingVoices(AudioHandle sample) const;
  bool IsMusic(AudioHandle handle) const { return musics_.count(handle) != 0; }

 private:
  struct Voice {
    AudioHandle handle = 0;
    bool playing = false;
    double position = 0.0;  // in source frames
  };
  struct Sample {
    uint32_t rate = 0;
    int channels = 1;
    bool loop = false;
    std::vector<float> frames;  // interleaved
    std::vector<Voice> voices;
  };
  struct VoiceRef {
    AudioHandle sample = 0;
    int voice = -1;
  };

  AudioHandle NewHandle() { return nextHandle_++; }
  Voice* FindVoice(AudioHandle channel);
  const Voice* FindVoice(AudioHandle channel) const;
  void MixSample(Sample& sample, float* out, size_t frames, float gain);

  uint32_t rate_ = 44100;
  uint32_t sampleVolume_ = 100;
  uint32_t musicVolume_ = 100;
  AudioHandle nextHandle_ = 1;  // never reset, so a stale handle never names a new object
  std::map<AudioHandle, Sample> samples_;
  std::map<AudioHandle, VoiceRef> voices_;
  std::map<AudioHandle, MusicPtr> musics_;
  std::vector<float> scratch_;
};

// Reads a whole file into memory; false when it cannot be read.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& out);

}  // namespace platform
