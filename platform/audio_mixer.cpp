/*
 * Turns samples and tracker modules into one stereo float mix. Samples are held as float frames
 * and played through a fixed set of voices: GetChannel hands out a voice under a new handle, Play
 * starts it, and Render advances it. Modules stay inside libopenmpt and are rendered block by
 * block as Render asks for them. Samples, voices and music draw their handles from one counter, so
 * Play and IsPlaying can tell the kind from the number alone. The rate given to Reset drives both
 * the resampling and the module rendering, so it has to match the output.
 */
#include "platform/audio_mixer.h"

#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/wav.h"

namespace platform {

struct AudioMixer::Music {
  std::unique_ptr<openmpt::module> module;
  bool playing = false;
  // What the module was about to play when it was moved, faded out in front of the new place:
  // the library drops every sounding note on a move, which would click.
  std::vector<float> tail;  // interleaved stereo
  // Frames of the tail already mixed; the fade is over once this reaches tail.size() / 2.
  size_t tailFrame = 0;
  bool heard = false;  // mixed since it was last moved
};

namespace {
// Hard Amiga panning is tiring on headphones; bring the sides closer together.
constexpr int kStereoSeparationPercent = 60;
// Long enough to hide the cut, short enough not to be heard as an overlap.
constexpr uint32_t kMoveFadeMs = 6;

// Moves a module; one that was sounding keeps a short fade of where it was. Two moves in a
// row fade only what was heard, not the place in between.
bool MoveMusic(AudioMixer::Music& music, int32_t order, int32_t row, uint32_t rate) {
  std::vector<float> tail;
  if (music.playing && music.heard) {
    // At 44100 Hz this is 44100 * 6 / 1000 = 264 frames. Reading them moves the module on, which
    // does no harm as the new position is set below.
    size_t frames = std::max<size_t>(1, static_cast<size_t>(rate) * kMoveFadeMs / 1000);
    tail.assign(frames * 2, 0.0f);
    try {
      frames = music.module->read_interleaved_stereo(static_cast<int32_t>(rate), frames, tail.data());
    } catch (...) {
      frames = 0;
    }
    tail.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
      // A straight fall that ends just above zero: of 264 frames the first gets 264/265 and the
      // last 1/265. It uses the count really read, so a short read still fades out fully.
      float gain = static_cast<float>(frames - i) / static_cast<float>(frames + 1);
      tail[i * 2] *= gain;
      tail[i * 2 + 1] *= gain;
    }
  }
  // A fade still running from an earlier move goes on under the new one.
  for (size_t i = 0; music.tailFrame + i < music.tail.size() / 2; ++i) {
    // The older fade was scaled when it was made, so its unmixed rest is added as it is. The new
    // tail grows where the older one is longer, above all when nothing was read and it starts
    // empty.
    if (i >= tail.size() / 2) tail.resize((i + 1) * 2, 0.0f);
    tail[i * 2] += music.tail[(music.tailFrame + i) * 2];
    tail[i * 2 + 1] += music.tail[(music.tailFrame + i) * 2 + 1];
  }
  try {
    music.module->set_position_order_row(order, row);
  } catch (...) {
    return false;
  }
  // Replaced only after the move has worked, so a failed one leaves the earlier fade and its
  // progress as they were.
  music.tail = std::move(tail);
  music.tailFrame = 0;
  music.heard = false;
  return true;
}
}  // namespace

bool ReadWholeFile(const char* path, std::vector<uint8_t>& out) {
  out.clear();
  if (!path) return false;
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.insert(out.end(), buffer, buffer + n);
  // fread gives 0 both at the end and on an error, and only ferror tells them apart. After an
  // error the bytes read so far stay in out; an empty file counts as success.
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

void AudioMixer::Reset(uint32_t rate) {
  samples_.clear();
  voices_.clear();
  musics_.clear();
  // MixSample divides by this rate, so 0 can't be let through.
  rate_ = rate ? rate : 44100;
  sampleVolume_ = 100;
  musicVolume_ = 100;
}

bool AudioMixer::SetConfig(uint32_t option, uint32_t value) {
  // Values above 100 are stored as 100, so the volume gains in Render don't go over 1.
  uint32_t v = std::min<uint32_t>(value, 100);
  if (option == kConfigSampleVolume) sampleVolume_ = v;
  else if (option == kConfigMusicVolume) musicVolume_ = v;
  else return false;
  return true;
}

uint32_t AudioMixer::GetConfig(uint32_t option) const {
  if (option == kConfigSampleVolume) return sampleVolume_;
  if (option == kConfigMusicVolume) return musicVolume_;
  return 0xFFFFFFFFu;
}

bool AudioMixer::DecodeSample(const uint8_t* bytes, size_t size, WavData& out) {
  return DecodeWav(bytes, size, out);
}

AudioHandle AudioMixer::LoadSample(const uint8_t* bytes, size_t size, uint32_t maxVoices, uint32_t flags) {
  WavData wav;
  if (!DecodeSample(bytes, size, wav)) return 0;
  return AddSample(std::move(wav), maxVoices, flags);
}

AudioHandle AudioMixer::AddSample(WavData&& wav, uint32_t maxVoices, uint32_t flags) {
  // MixSample relies on these checks: it reads one or two values per frame, and wrapping a loop
  // with no frames would take fmod by zero.
  if (maxVoices < 1 || maxVoices > 65535 || wav.channels < 1 || wav.channels > 2 || wav.Frames() == 0) return 0;
  Sample sample;
  sample.rate = wav.rate;
  sample.channels = wav.channels;
  sample.loop = (flags & kSampleLoop) != 0;
  sample.frames = std::move(wav.samples);
  // The size stays fixed from here on, because each VoiceRef finds its voice by index.
  sample.voices.resize(maxVoices);
  AudioHandle handle = NewHandle();
  samples_.emplace(handle, std::move(sample));
  return handle;
}

bool AudioMixer::FreeSample(AudioHandle sample) {
  auto it = samples_.find(sample);
  if (it == samples_.end()) return false;
  // A voice that has been handed out keeps its entry in voices_ even when it is silent, so these
  // entries must go before the sample and its handles are lost.
  for (const Voice& v : it->second.voices)
    if (v.handle) voices_.erase(v.handle);
  samples_.erase(it);
  return true;
}

// Takes the first voice that isn't playing. A voice counts as busy only after Play, so two calls
// with no Play between them return the same voice, and the first handle goes dead.
AudioHandle AudioMixer::GetChannel(AudioHandle sample, bool) {
  auto it = samples_.find(sample);
  if (it == samples_.end()) return 0;
  std::vector<Voice>& voices = it->second.voices;
  for (size_t i = 0; i < voices.size(); ++i) {
    Voice& v = voices[i];
    if (v.playing) continue;
    // Each hand-out gets a fresh handle, so an old one can no longer start this voice.
    if (v.handle) voices_.erase(v.handle);
    v.handle = NewHandle();
    v.position = 0.0;
    voices_[v.handle] = VoiceRef{sample, static_cast<int>(i)};
    return v.handle;
  }
  return 0;  // all voices busy: the play is dropped
}

// The handles stay valid: Play can start a stopped voice again from its first frame, until
// GetChannel gives that voice out anew.
bool AudioMixer::StopSample(AudioHandle sample) {
  auto it = samples_.find(sample);
  if (it == samples_.end()) return false;
  for (Voice& v : it->second.voices) {
    v.playing = false;
    v.position = 0.0;
  }
  return true;
}

// Lives here because Music is a complete type only in this file; the header merely declares it.
void AudioMixer::MusicDeleter::operator()(Music* music) const { delete music; }

AudioMixer::MusicPtr AudioMixer::ParseMusic(const uint8_t* bytes, size_t size) {
  if (!bytes || size == 0) return nullptr;
  MusicPtr music(new Music);
  try {
    std::ostringstream quiet;  // the library's own chatter stays out of the game's output
    music->module = std::make_unique<openmpt::module>(bytes, size, quiet);
    // With -1 the module repeats without end instead of finishing after one pass.
    music->module->set_repeat_count(-1);
    music->module->set_render_param(openmpt::module::RENDER_STEREOSEPARATION_PERCENT,
                                     kStereoSeparationPercent);
  } catch (...) {
    return nullptr;
  }
  return music;
}

AudioHandle AudioMixer::LoadMusic(const uint8_t* bytes, size_t size, uint32_t) {
  return AddMusic(ParseMusic(bytes, size));
}

AudioHandle AudioMixer::AddMusic(MusicPtr music) {
  // A failed parse arrives as null, so LoadMusic can pass the result straight on and return 0.
  if (!music) return 0;
  AudioHandle handle = NewHandle();
  musics_.emplace(handle, std::move(music));
  return handle;
}

bool AudioMixer::FreeMusic(AudioHandle music) { return musics_.erase(music) != 0; }

uint32_t AudioMixer::OrderPosition(AudioHandle music) const {
  auto it = musics_.find(music);
  if (it == musics_.end()) return 0xFFFFFFFFu;
  const openmpt::module& m = *it->second->module;
  // Negative answers become 0 before packing. Order 3, row 16 gives 0x00100003, without the top
  // bit that SetPosition demands, so a position read here must go through MakeMusicPos before it
  // is set.
  uint32_t order = static_cast<uint32_t>(std::max(0, m.get_current_order())) & 0xFFFFu;
  uint32_t row = static_cast<uint32_t>(std::max(0, m.get_current_row())) & 0xFFFFu;
  return order | (row << 16);
}

uint32_t AudioMixer::Orders(AudioHandle music) const {
  auto it = musics_.find(music);
  if (it == musics_.end()) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(it->second->module->get_num_orders());
}

AudioMixer::Voice* AudioMixer::FindVoice(AudioHandle channel) {
  auto ref = voices_.find(channel);
  if (ref == voices_.end()) return nullptr;
  auto sample = samples_.find(ref->second.sample);
  if (sample == samples_.end()) return nullptr;
  // The pointer leads into the sample's own voices and is valid only until that sample is freed.
  Voice& v = sample->second.voices[static_cast<size_t>(ref->second.voice)];
  return v.handle == channel ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::FindVoice(AudioHandle channel) const {
  return const_cast<AudioMixer*>(this)->FindVoice(channel);
}

// Music is looked up first, then voices. Without restart, playback goes on from the current
// position; for a voice that ran to its end that is the start, since MixSample rewinds it. If a
// restart can't move the music, its playing state stays unchanged.
bool AudioMixer::Play(AudioHandle channel, bool restart) {
  auto music = musics_.find(channel);
  if (music != musics_.end()) {
    if (restart && !MoveMusic(*music->second, 0, 0, rate_)) return false;
    music->second->playing = true;
    return true;
  }
  Voice* v = FindVoice(channel);
  if (!v) return false;
  if (restart) v->position = 0.0;
  v->playing = true;
  return true;
}

bool AudioMixer::SetPosition(AudioHandle channel, uint64_t position) {
  auto music = musics_.find(channel);
  if (music == musics_.end()) return false;
  if (!(position & 0x80000000u) || (position >> 32) != 0) return false;  // only order positions
  // 0x80100003, for example, gives order 3 and row 16.
  int32_t order = static_cast<int32_t>(position & 0xFFFF);
  int32_t row = static_cast<int32_t>((position >> 16) & 0x7FFF);
  openmpt::module& m = *music->second->module;
  if (order >= m.get_num_orders()) return false;
  int32_t pattern = m.get_order_pattern(order);
  // An order entry may be a skip or stop marker instead of a pattern, so the pattern number is
  // checked before its row count is asked for.
  if (pattern < 0 || pattern >= m.get_num_patterns() || row >= m.get_pattern_num_rows(pattern)) return false;
  return MoveMusic(*music->second, order, row, rate_);
}

bool AudioMixer::IsPlaying(AudioHandle channel) const {
  auto music = musics_.find(channel);
  if (music != musics_.end()) return music->second->playing;
  const Voice* v = FindVoice(channel);
  return v && v->playing;
}

AudioHandle AudioMixer::SampleOf(AudioHandle channel) const {
  auto ref = voices_.find(channel);
  return ref == voices_.end() ? 0 : ref->second.sample;
}

int AudioMixer::VoiceOf(AudioHandle channel) const {
  auto ref = voices_.find(channel);
  return ref == voices_.end() ? -1 : ref->second.voice;
}

int AudioMixer::PlayingVoices(AudioHandle sample) const {
  auto it = samples_.find(sample);
  if (it == samples_.end()) return 0;
  return static_cast<int>(std::count_if(it->second.voices.begin(), it->second.voices.end(),
                                        [](const Voice& v) { return v.playing; }));
}

// Adds the playing voices to out, each at its own fractional position, with linear interpolation
// between neighbouring source frames.
void AudioMixer::MixSample(Sample& sample, float* out, size_t frames, float gain) {
  const size_t count = sample.frames.size() / static_cast<size_t>(sample.channels);
  // Source frames per output frame: a 22050 Hz sample at 44100 Hz output steps by 0.5, so every
  // second output frame lies halfway between two source frames.
  const double step = static_cast<double>(sample.rate) / static_cast<double>(rate_);
  const int ch = sample.channels;
  for (Voice& v : sample.voices) {
    if (!v.playing) continue;
    for (size_t i = 0; i < frames; ++i) {
      // Checked before reading, so the index below stays inside the data whatever the last step
      // added.
      if (v.position >= static_cast<double>(count)) {
        if (!sample.loop) {
          v.playing = false;
          v.position = 0.0;
          break;
        }
        // Keeps the overshoot so that a loop stays in time: 1000.5 in a sample of 1000 frames goes
        // on at 0.5. fmod also copes with a step longer than the whole sample.
        v.position = std::fmod(v.position, static_cast<double>(count));
      }
      size_t a = static_cast<size_t>(v.position);
      size_t b = a + 1;
      float frac = static_cast<float>(v.position - static_cast<double>(a));
      // After the last frame a loop blends towards frame 0 and a one-shot sample towards silence.
      bool haveB = b < count || sample.loop;
      if (b >= count) b = 0;
      for (int c = 0; c < 2; ++c) {
        // Mono feeds both sides from its single channel.
        int src = ch == 2 ? c : 0;
        float s0 = sample.frames[a * ch + src];
        float s1 = haveB ? sample.frames[b * ch + src] : 0.0f;
        out[i * 2 + c] += (s0 + (s1 - s0) * frac) * gain;
      }
      v.position += step;
    }
  }
}

void AudioMixer::Render(float* stereo, size_t frames) {
  std::fill(stereo, stereo + frames * 2, 0.0f);
  const float sampleGain = static_cast<float>(sampleVolume_) / 100.0f;
  for (auto& entry : samples_) MixSample(entry.second, stereo, frames, sampleGain);

  const float musicGain = static_cast<float>(musicVolume_) / 100.0f;
  // Only ever grows, so a steady block size allocates once. Old contents don't matter, as just the
  // frames reported by the library are mixed.
  if (scratch_.size() < frames * 2) scratch_.resize(frames * 2);
  for (auto& entry : musics_) {
    Music& music = *entry.second;
    // Mixed before the playing check, so a fade finishes even when its music has stopped. It may
    // span several calls: 264 frames in blocks of 128 take 128, 128 and 8.
    for (size_t i = 0; i < frames && music.tailFrame < music.tail.size() / 2; ++i, ++music.tailFrame) {
      stereo[i * 2] += music.tail[music.tailFrame * 2] * musicGain;
      stereo[i * 2 + 1] += music.tail[music.tailFrame * 2 + 1] * musicGain;
    }
    if (!music.playing) continue;
    size_t got = 0;
    try {
      got = music.module->read_interleaved_stereo(static_cast<int32_t>(rate_), frames, scratch_.data());
    } catch (...) {
      got = 0;
    }
    for (size_t i = 0; i < got * 2; ++i) stereo[i] += scratch_[i] * musicGain;
    if (got) music.heard = true;
    // A library exception counts as 0 frames and so stops the music here too.
    if (got < frames) music.playing = false;  // the module ended
  }
}

}  // namespace platform
