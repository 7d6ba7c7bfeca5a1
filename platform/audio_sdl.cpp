/*
 * Plays the mixer's output through an SDL audio device and picks the audio backend in use. Init
 * opens the device, resets the mixer and starts playback; SDL then pulls blocks through Callback
 * while calls from the game change the same mixer. Device id 0 means closed, and calls that need
 * the device then return failure values. Audio prefers an installed backend and otherwise returns
 * one shared SDL system.
 */
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_mixer.h"
#include "platform/backends.h"

namespace platform {

namespace {

// The device of the game. The mixer runs in SDL's callback, which SDL calls with the device
// locked; every call from the game takes the same lock.
class SdlAudioSystem final : public AudioSystem {
 public:
  // Closes the device before the members are destroyed, since the callback uses `mixer_` and
  // `mix_` until then. Free does nothing if the device is already closed.
  ~SdlAudioSystem() override { Free(); }

  uint32_t GetVersion() override { return kAudioVersion; }

  // The device number and the flags are ignored; SDL's default device is opened.
  bool Init(int, uint32_t frequency, uint32_t) override {
    // Opening again would overwrite the id of the running device, which could then no longer be
    // closed.
    if (device_) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "SDL audio: %s\n", SDL_GetError());
      return false;
    }
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(frequency ? frequency : 44100);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // In frames, not bytes: 1024 at 44100 Hz is about 23 ms of sound per callback.
    want.samples = 1024;
    want.callback = &SdlAudioSystem::Callback;
    // The static callback finds the object through this pointer, so the object must stay in place
    // while the device is open.
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
      std::fprintf(stderr, "SDL audio device: %s\n", SDL_GetError());
      // SDL counts subsystem starts, so the one taken above is given back on failure.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    // SDL opens devices paused, so the callback cannot run yet and the mixer can be reset without
    // the lock. Unpausing first would break that.
    mixer_.Reset(static_cast<uint32_t>(have.freq));
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  bool Free() override {
    if (!device_) return false;
    // Has to come before the reset below, which takes no lock.
    SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    device_ = 0;
    mixer_.Reset(mixer_.Rate());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return true;
  }

  bool Update() override { return device_ != 0; }

  bool Pause() override {
    if (!device_) return false;
    // SDL plays silence and stops calling the callback, so the mixer stands still until Start.
    SDL_PauseAudioDevice(device_, 1);
    return true;
  }

  bool Start() override {
    if (!device_) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  bool SetConfig(uint32_t option, uint32_t value) override {
    // With a closed device the lock does nothing, and the test below gives the failure value.
    Lock lock(device_);
    return device_ && mixer_.SetConfig(option, value);
  }

  uint32_t GetConfig(uint32_t option) override {
    Lock lock(device_);
    return device_ ? mixer_.GetConfig(option) : 0xFFFFFFFFu;
  }

  AudioHandle SampleLoad(bool memory, const void* file, uint64_t offset, uint32_t length, uint32_t maxVoices,
                         uint32_t flags) override {
    // Checked first to spare the file read and the decoding when nothing could take the result.
    if (!device_) return 0;
    // `data` may point into this vector, so it has to live until decoding is done.
    std::vector<uint8_t> bytes;
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (!Bytes(memory, file, offset, length, bytes, data, size)) return 0;
    // Decoding happens outside the lock so the audio thread never waits for it.
    WavData wav;
    if (!AudioMixer::DecodeSample(data, size, wav)) return 0;
    Lock lock(device_);
    return mixer_.AddSample(std::move(wav), maxVoices, flags);
  }

  bool SampleFree(AudioHandle sample) override {
    Lock lock(device_);
    return device_ && mixer_.FreeSample(sample);
  }

  AudioHandle SampleGetChannel(AudioHandle sample, bool onlyNew) override {
    Lock lock(device_);
    return device_ ? mixer_.GetChannel(sample, onlyNew) : 0;
  }

  bool SampleStop(AudioHandle sample) override {
    Lock lock(device_);
    return device_ && mixer_.StopSample(sample);
  }

  // The flags and the frequency are ignored.
  AudioHandle MusicLoad(bool memory, const void* file, uint64_t offset, uint32_t length, uint32_t,
                        uint32_t) override {
    if (!device_) return 0;
    std::vector<uint8_t> bytes;
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (!Bytes(memory, file, offset, length, bytes, data, size)) return 0;
    // The module is parsed outside the lock; only handing it to the mixer needs it.
    AudioMixer::MusicPtr music = AudioMixer::ParseMusic(data, size);
    if (!music) return 0;
    Lock lock(device_);
    return mixer_.AddMusic(std::move(music));
  }

  bool MusicFree(AudioHandle music) override {
    Lock lock(device_);
    return device_ && mixer_.FreeMusic(music);
  }

  uint32_t MusicGetOrderPosition(AudioHandle music) override {
    Lock lock(device_);
    return device_ ? mixer_.OrderPosition(music) : 0xFFFFFFFFu;
  }

  uint32_t MusicGetOrders(AudioHandle music) override {
    Lock lock(device_);
    return device_ ? mixer_.Orders(music) : 0xFFFFFFFFu;
  }

  bool ChannelPlay(AudioHandle channel, bool restart) override {
    Lock lock(device_);
    return device_ && mixer_.Play(channel, restart);
  }

  bool ChannelSetPosition(AudioHandle channel, uint64_t position) override {
    Lock lock(device_);
    return device_ && mixer_.SetPosition(channel, position);
  }

  bool ChannelIsPlaying(AudioHandle channel) override {
    Lock lock(device_);
    return device_ && mixer_.IsPlaying(channel);
  }

 private:
  // Holds the device lock for a scope. The return expression is evaluated before the destructor
  // runs, so the mixer's answer is also computed under the lock.
  struct Lock {
    explicit Lock(SDL_AudioDeviceID id) : id_(id) {
      if (id_) SDL_LockAudioDevice(id_);
    }
    ~Lock() {
      if (id_) SDL_UnlockAudioDevice(id_);
    }
    // A copy would unlock the device a second time.
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    SDL_AudioDeviceID id_;
  };

  // The bytes of a load call: the caller's memory, or the file read whole.
  static bool Bytes(bool memory, const void* file, uint64_t offset, uint32_t length, std::vector<uint8_t>& storage,
                    const uint8_t*& data, size_t& size) {
    if (!file) return false;
    if (memory) {
      if (length == 0) return false;
      data = static_cast<const uint8_t*>(file);  // the offset counts only for files
      size = length;
      return true;
    }
    if (!ReadWholeFile(static_cast<const char*>(file), storage)) return false;
    // Also refuses an empty file and keeps the subtraction below from wrapping.
    if (offset >= storage.size()) return false;
    size_t available = storage.size() - static_cast<size_t>(offset);
    // Length 0 takes the rest of the file, and a longer length is cut to it: offset 100 in 300
    // bytes gives at most 200.
    size = length ? std::min<size_t>(length, available) : available;
    data = storage.data() + offset;
    return true;
  }

  static void Callback(void* user, Uint8* stream, int len) {
    auto* self = static_cast<SdlAudioSystem*>(user);
    // `len` counts bytes, and a stereo frame of 16-bit samples has 4, so 4096 bytes are 1024
    // frames.
    size_t frames = static_cast<size_t>(len) / (2 * sizeof(int16_t));
    // Grows but never shrinks, so once the largest block has been seen the audio thread allocates
    // nothing here.
    if (self->mix_.size() < frames * 2) self->mix_.resize(frames * 2);
    self->mixer_.Render(self->mix_.data(), frames);
    auto* out = reinterpret_cast<int16_t*>(stream);
    for (size_t i = 0; i < frames * 2; ++i) {
      // Values past full scale must be cut before the cast, which is undefined outside the range
      // of int16_t: 1.5 becomes 32767 and -1.5 becomes -32767.
      float v = std::clamp(self->mix_[i], -1.0f, 1.0f);
      out[i] = static_cast<int16_t>(v * 32767.0f);
    }
  }

  SDL_AudioDeviceID device_ = 0;
  AudioMixer mixer_;
  // Scratch space of the callback alone.
  std::vector<float> mix_;
};

// Built on first use, so a program that installs its own backend before asking for audio never
// creates it.
SdlAudioSystem& SdlAudio() {
  static SdlAudioSystem system;
  return system;
}


}  // namespace

// Looks up the backend on each call, so an installation takes effect at the next one; a reference
// kept from before still names the old system.
AudioSystem& Audio() {
  AudioSystem* installed = InstalledBackends().audio;
  return installed ? *installed : SdlAudio();
}

}  // namespace platform
