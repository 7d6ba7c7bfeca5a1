// A tracker module as the music loads it: parsed, added to the mixer, played from the
// start and from an order position.
#include <cstdlib>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::AudioMixer mixer;
  mixer.Reset(44100);
  platform::AudioHandle music = mixer.LoadMusic(data, size, platform::kMusicRamps);
  if (!music) return 0;
  std::vector<float> out(2 * 2048);
  if (!mixer.Play(music, true)) std::abort();
  mixer.Render(out.data(), out.size() / 2);
  mixer.OrderPosition(music);
  uint32_t orders = mixer.Orders(music);
  if (orders != 0 && orders != 0xFFFFFFFFu) {
    mixer.SetPosition(music, platform::MakeMusicPos(static_cast<uint32_t>(size % orders), 0));
    mixer.Play(music, false);
    mixer.Render(out.data(), out.size() / 2);
  }
  mixer.SetPosition(music, platform::MakeMusicPos(0xFFFF, 0x7FFF));
  mixer.FreeMusic(music);
  return 0;
}
