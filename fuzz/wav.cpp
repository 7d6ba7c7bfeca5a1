// A WAVE file as the sound effects load it: decoded, added to the mixer and played.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::WavData wav;
  std::string error;
  if (platform::DecodeWav(data, size, wav, &error)) {
    if (wav.channels < 1 || wav.channels > 2 || wav.Frames() == 0) std::abort();
    for (float s : wav.samples)
      if (!(s >= -1.0f && s <= 1.0f)) std::abort();
  } else if (error.empty()) {
    std::abort();
  }

  platform::AudioMixer mixer;
  mixer.Reset(44100);
  // Odd sizes loop, so both ends of a voice are reached.
  uint32_t flags = (size & 1) ? platform::kSampleLoop : 0;
  platform::AudioHandle sample = mixer.LoadSample(data, size, 2, flags);
  if (!sample) return 0;
  std::vector<float> out(2 * 1024);
  for (int voice = 0; voice < 2; ++voice) {
    platform::AudioHandle channel = mixer.GetChannel(sample, false);
    if (!channel || !mixer.Play(channel, true)) std::abort();
    mixer.Render(out.data(), out.size() / 2);
  }
  for (float s : out)
    if (!std::isfinite(s)) std::abort();
  mixer.FreeSample(sample);
  return 0;
}
