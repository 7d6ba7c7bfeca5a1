// The cost of one audio callback's worth of mixing (1,024 frames, about 23 ms of sound).
#include <benchmark/benchmark.h>

#include "support/audio_fixtures.h"
#include "platform/audio_mixer.h"

namespace {

void BM_MixVoices(benchmark::State& state) {
  platform::AudioMixer mixer;
  mixer.Reset(44100);
  std::vector<uint8_t> wav = audio_fixtures::MakeWav(22050, 1, 16, 22050 * 5);
  platform::AudioHandle sample = mixer.LoadSample(wav.data(), wav.size(), 64, platform::kSampleLoop);
  for (int i = 0; i < state.range(0); ++i) mixer.Play(mixer.GetChannel(sample, false), false);
  std::vector<float> out(1024 * 2);
  for (auto _ : state) {
    mixer.Render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(8)->Arg(32);

void BM_MixMusic(benchmark::State& state) {
  platform::AudioMixer mixer;
  mixer.Reset(44100);
  // The game's module when run from the build folder, else a small stand-in.
  std::vector<uint8_t> mod;
  if (!platform::ReadWholeFile("game/Data/Music/Pellory.mod", mod)) mod = audio_fixtures::MakeMod(4);
  state.SetLabel(mod.size() > 20000 ? "game module" : "stand-in module");
  platform::AudioHandle music = mixer.LoadMusic(mod.data(), mod.size(), 0);
  mixer.Play(music, false);
  std::vector<float> out(1024 * 2);
  for (auto _ : state) {
    mixer.Render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixMusic);

}  // namespace

BENCHMARK_MAIN();
