/*
 * Logs the calls that drive the audio and forwards them to a real mixer, so a test can both read
 * what was asked for and render what would be heard. Requests append a line to `calls` before they
 * check `initialised`, so refused ones show up too, while queries such as GetConfig and
 * ChannelIsPlaying leave no line. Loads, started voices and music positions also land in typed
 * lists. Until Init succeeds, and again after Free, calls that need the mixer return failure
 * values; the records survive Free.
 */
#include "platform/audio_recording.h"

#include <algorithm>

namespace platform {

namespace {
// A space goes in only once `out` has text. An empty part in the middle still gets its space, so a
// file load with a null path logs two spaces in a row: "SampleLoad", "", "4", "0" gives
// "SampleLoad  4 0".
std::string Join(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (!out.empty()) out += ' ';
    out += p;
  }
  return out;
}
std::string Num(uint64_t v) { return std::to_string(v); }
}  // namespace

// Compares text, not arguments: "SampleFree 1" also counts "SampleFree 12". An empty prefix counts
// every call.
int RecordingAudioSystem::Count(const std::string& prefix) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
    return c.compare(0, prefix.size(), prefix) == 0;
  }));
}

// Two interleaved floats per frame, so 256 frames give 512 values. While paused the mixer is not
// run at all, so no sound is used up.
std::vector<float> RecordingAudioSystem::Render(size_t frames) {
  std::vector<float> out(frames * 2, 0.0f);
  if (initialised && !paused) mixer_.Render(out.data(), frames);
  return out;
}

uint32_t RecordingAudioSystem::GetVersion() {
  calls.push_back("GetVersion");
  return version;
}

bool RecordingAudioSystem::Init(int device, uint32_t frequency, uint32_t flags) {
  calls.push_back(Join({"Init", std::to_string(device), Num(frequency), Num(flags)}));
  // A second Init without a Free between them fails and leaves the running mixer alone. Both
  // refusals come after the logging.
  if (failInit || initialised) return false;
  initialised = true;
  paused = false;
  mixer_.Reset(frequency);
  return true;
}

bool RecordingAudioSystem::Free() {
  calls.push_back("Free");
  if (!initialised) return false;
  initialised = false;
  mixer_.Reset(mixer_.Rate());
  return true;
}

bool RecordingAudioSystem::Update() {
  calls.push_back("Update");
  // Nothing is mixed here; a test draws the sound with Render.
  return initialised;
}

bool RecordingAudioSystem::Pause() {
  calls.push_back("Pause");
  if (!initialised) return false;
  paused = true;
  return true;
}

bool RecordingAudioSystem::Start() {
  calls.push_back("Start");
  if (!initialised) return false;
  paused = false;
  return true;
}

bool RecordingAudioSystem::SetConfig(uint32_t option, uint32_t value) {
  calls.push_back(Join({"SetConfig", Num(option), Num(value)}));
  return initialised && mixer_.SetConfig(option, value);
}

uint32_t RecordingAudioSystem::GetConfig(uint32_t option) {
  // All bits set is the error value, as 0 can be a real setting.
  return initialised ? mixer_.GetConfig(option) : 0xFFFFFFFFu;
}

// Finds the input of a load. Memory is used in place, without a copy and without the offset; a
// file is read into `storage` and `data` points into it, so `storage` must outlive every use of
// `data`.
bool RecordingAudioSystem::Bytes(bool memory, const void* file, uint64_t offset, uint32_t length,
                                 std::vector<uint8_t>& storage, const uint8_t*& data, size_t& size) {
  if (!file) return false;
  if (memory) {
    if (length == 0) return false;
    data = static_cast<const uint8_t*>(file);
    size = length;
    return true;
  }
  // The offset test also refuses an empty file (0 >= 0) and keeps the subtraction below from
  // wrapping.
  if (!ReadWholeFile(static_cast<const char*>(file), storage) || offset >= storage.size()) return false;
  size_t available = storage.size() - static_cast<size_t>(offset);
  // Length 0 means up to the end. With 1000 bytes and offset 200, 800 are available: length 0
  // gives 800, 500 gives 500 and 5000 is cut to 800.
  size = length ? std::min<size_t>(length, available) : available;
  data = storage.data() + offset;
  return true;
}

AudioHandle RecordingAudioSystem::SampleLoad(bool memory, const void* file, uint64_t offset, uint32_t length,
                                             uint32_t maxVoices, uint32_t flags) {
  Load load;
  load.memory = memory;
  // Only a file load passes a string here; memory must not be read as a path.
  if (!memory && file) load.file = static_cast<const char*>(file);
  load.length = length;
  load.voices = maxVoices;
  load.flags = flags;
  calls.push_back(Join({"SampleLoad", memory ? "memory" : load.file, Num(maxVoices), Num(flags)}));
  std::vector<uint8_t> storage;
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (initialised && Bytes(memory, file, offset, length, storage, data, size))
    load.handle = mixer_.LoadSample(data, size, maxVoices, flags);
  // Failed loads are recorded as well, with handle 0.
  sampleLoads.push_back(load);
  return load.handle;
}

bool RecordingAudioSystem::SampleFree(AudioHandle sample) {
  calls.push_back(Join({"SampleFree", Num(sample)}));
  return initialised && mixer_.FreeSample(sample);
}

AudioHandle RecordingAudioSystem::SampleGetChannel(AudioHandle sample, bool onlyNew) {
  calls.push_back(Join({"SampleGetChannel", Num(sample)}));
  if (!initialised) return 0;
  AudioHandle channel = mixer_.GetChannel(sample, onlyNew);
  // Counts a drop only if voices of this sample are playing, so a refusal for another reason stays
  // out.
  if (!channel && mixer_.PlayingVoices(sample) > 0) ++droppedPlays;
  return channel;
}

bool RecordingAudioSystem::SampleStop(AudioHandle sample) {
  calls.push_back(Join({"SampleStop", Num(sample)}));
  return initialised && mixer_.StopSample(sample);
}

// The last parameter, the frequency, is neither used nor logged, and `voices` stays 0 in the
// record.
AudioHandle RecordingAudioSystem::MusicLoad(bool memory, const void* file, uint64_t offset, uint32_t length,
                                            uint32_t flags, uint32_t) {
  Load load;
  load.memory = memory;
  if (!memory && file) load.file = static_cast<const char*>(file);
  load.length = length;
  load.flags = flags;
  calls.push_back(Join({"MusicLoad", memory ? "memory" : load.file, Num(flags)}));
  std::vector<uint8_t> storage;
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (initialised && Bytes(memory, file, offset, length, storage, data, size))
    load.handle = mixer_.LoadMusic(data, size, flags);
  musicLoads.push_back(load);
  return load.handle;
}

bool RecordingAudioSystem::MusicFree(AudioHandle music) {
  calls.push_back(Join({"MusicFree", Num(music)}));
  return initialised && mixer_.FreeMusic(music);
}

uint32_t RecordingAudioSystem::MusicGetOrderPosition(AudioHandle music) {
  return initialised ? mixer_.OrderPosition(music) : 0xFFFFFFFFu;
}

uint32_t RecordingAudioSystem::MusicGetOrders(AudioHandle music) {
  return initialised ? mixer_.Orders(music) : 0xFFFFFFFFu;
}

bool RecordingAudioSystem::ChannelPlay(AudioHandle channel, bool restart) {
  calls.push_back(Join({"ChannelPlay", Num(channel), restart ? "restart" : "continue"}));
  if (!initialised) return false;
  // Must be asked before Play, after which a new start and a continued voice look the same. Music
  // is recorded on each accepted call, voices only when they were not already playing.
  bool wasPlaying = mixer_.IsPlaying(channel);
  if (!mixer_.Play(channel, restart)) return false;
  if (mixer_.IsMusic(channel)) {
    musicPlays.push_back(channel);
  } else if (!wasPlaying) {
    // Stores the sample volume as it is at the start, so later SetConfig calls leave the entry
    // unchanged.
    plays.push_back(Play{mixer_.SampleOf(channel), channel, mixer_.VoiceOf(channel),
                         mixer_.GetConfig(kConfigSampleVolume)});
  }
  return true;
}

bool RecordingAudioSystem::ChannelSetPosition(AudioHandle channel, uint64_t position) {
  // The low 16 bits are the order and the next 15 the row: 0x00050003 is order 3, row 5. The mixer
  // gets the whole value, including the bits left out here.
  calls.push_back(Join({"ChannelSetPosition", Num(channel), Num(position & 0xFFFF), Num((position >> 16) & 0x7FFF)}));
  if (!initialised || !mixer_.SetPosition(channel, position)) return false;
  positions.push_back(Position{channel, static_cast<uint32_t>(position & 0xFFFF),
                               static_cast<uint32_t>((position >> 16) & 0x7FFF)});
  return true;
}

bool RecordingAudioSystem::ChannelIsPlaying(AudioHandle channel) {
  return initialised && mixer_.IsPlaying(channel);
}

}  // namespace platform
