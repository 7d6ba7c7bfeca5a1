// Synthesises the game's sound effects: short, soft, rounded sounds (wooden clicks, bubbly
// pops, small bells), mono 16-bit, each normalised to a peak of -3 dBFS.
//   sfxsynth <output dir> <relative file>...
// writes each named file (for example Data/Sfx/ButtonClick.wav) below the output folder.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPeakDbfs = -3.0;

struct Sound {
  int rate = 44100;
  std::vector<double> s;

  Sound(int sampleRate, double seconds)
      : rate(sampleRate), s(static_cast<size_t>(std::lround(seconds * sampleRate)), 0.0) {}
  double Time(size_t i) const { return static_cast<double>(i) / rate; }
  size_t Index(double seconds) const { return static_cast<size_t>(std::lround(seconds * rate)); }
};

// A decaying sine partial starting at `start`: the body of every struck sound here.
void AddPartial(Sound& snd, double start, double freq, double amp, double decay, double attack = 0.001) {
  size_t from = snd.Index(start);
  for (size_t i = from; i < snd.s.size(); ++i) {
    double t = snd.Time(i - from);
    double env = std::exp(-t / decay) * std::min(1.0, t / attack);
    snd.s[i] += amp * env * std::sin(2.0 * kPi * freq * t);
  }
}

// A sine whose pitch glides exponentially from f0 to f1 over `glide` seconds.
void AddGlide(Sound& snd, double start, double f0, double f1, double glide, double amp, double decay,
              double attack) {
  size_t from = snd.Index(start);
  double phase = 0.0;
  for (size_t i = from; i < snd.s.size(); ++i) {
    double t = snd.Time(i - from);
    double k = std::min(1.0, t / glide);
    double f = f0 * std::pow(f1 / f0, k);
    phase += 2.0 * kPi * f / snd.rate;
    double env = std::exp(-t / decay) * std::min(1.0, t / attack);
    snd.s[i] += amp * env * std::sin(phase);
  }
}

// A very short, lowpassed noise burst: the contact of a light mallet.
void AddTick(Sound& snd, double start, double amp, double decay, double cutoff, uint32_t seed) {
  size_t from = snd.Index(start);
  double a = std::exp(-2.0 * kPi * cutoff / snd.rate);
  double y = 0.0;
  uint32_t state = seed;
  for (size_t i = from; i < snd.s.size(); ++i) {
    double t = snd.Time(i - from);
    if (t > decay * 12.0) break;
    state = state * 1664525u + 1013904223u;
    double noise = static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    y = (1.0 - a) * noise + a * y;
    snd.s[i] += amp * std::exp(-t / decay) * y;
  }
}

// Short fades at both ends so nothing starts or stops with a click.
void Fade(Sound& snd, double in, double out) {
  size_t n = snd.s.size();
  size_t fi = std::min(n, snd.Index(in)), fo = std::min(n, snd.Index(out));
  for (size_t i = 0; i < fi; ++i) snd.s[i] *= static_cast<double>(i) / fi;
  for (size_t i = 0; i < fo; ++i) snd.s[n - 1 - i] *= static_cast<double>(i) / fo;
}

void RemoveDc(Sound& snd) {
  // A gentle one-pole highpass at about 20 Hz.
  double r = std::exp(-2.0 * kPi * 20.0 / snd.rate);
  double x1 = 0.0, y1 = 0.0;
  for (double& v : snd.s) {
    double y = v - x1 + r * y1;
    x1 = v;
    y1 = y;
    v = y;
  }
}

// ---- the sounds ----

// A light wooden click: two woodblock modes and the mallet's contact.
Sound ButtonClick() {
  Sound snd(44100, 0.09);
  AddTick(snd, 0.0, 0.35, 0.0012, 3500.0, 7);
  AddPartial(snd, 0.0, 1720.0, 0.8, 0.011);
  AddPartial(snd, 0.0, 640.0, 0.55, 0.022);
  AddPartial(snd, 0.0, 3950.0, 0.12, 0.004);
  return snd;
}

// A soft bubbly pop for the mouse entering a button: a quick upward glide.
Sound ButtonOn() {
  Sound snd(44100, 0.085);
  AddGlide(snd, 0.0, 520.0, 1040.0, 0.035, 1.0, 0.022, 0.004);
  AddGlide(snd, 0.0, 1040.0, 2080.0, 0.035, 0.12, 0.012, 0.004);
  return snd;
}

// A check box toggling: two small bell notes a fifth apart.
Sound Check() {
  Sound snd(44100, 0.26);
  const double notes[2] = {880.0, 1318.5};
  const double starts[2] = {0.0, 0.045};
  for (int n = 0; n < 2; ++n) {
    AddTick(snd, starts[n], 0.12, 0.001, 4000.0, 11u + n);
    AddPartial(snd, starts[n], notes[n], 0.7, 0.055);
    AddPartial(snd, starts[n], notes[n] * 3.0, 0.12, 0.018);
  }
  return snd;
}

// The slider's tick; the game loops it while the thumb is held, so it is one soft tick and
// enough silence to end cleanly at the loop point.
Sound OptionsClick() {
  Sound snd(44100, 0.125);
  AddTick(snd, 0.0, 0.3, 0.0008, 5000.0, 23);
  AddPartial(snd, 0.0, 2350.0, 0.6, 0.006);
  AddPartial(snd, 0.0, 980.0, 0.5, 0.011);
  return snd;
}

const std::map<std::string, std::function<Sound()>>& Recipes() {
  static const std::map<std::string, std::function<Sound()>> recipes = {
      {"Data/Sfx/ButtonClick.wav", ButtonClick},
      {"Data/Sfx/ButtonOn.wav", ButtonOn},
      {"Data/Sfx/Check.wav", Check},
      {"Data/Sfx/OptionsClick.wav", OptionsClick},
  };
  return recipes;
}

// ---- output ----

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::vector<uint8_t> EncodeWav(const Sound& snd) {
  double peak = 0.0;
  for (double v : snd.s) peak = std::max(peak, std::fabs(v));
  double gain = peak > 0.0 ? std::pow(10.0, kPeakDbfs / 20.0) / peak : 0.0;
  uint32_t dataBytes = static_cast<uint32_t>(snd.s.size() * 2);
  std::vector<uint8_t> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(snd.rate));
  Put32(out, static_cast<uint32_t>(snd.rate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (double v : snd.s) {
    long q = std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767.0);
    Put16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(q))));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: sfxsynth <output dir> <relative file>...\n");
    return 2;
  }
  std::filesystem::path root = argv[1];
  for (int i = 2; i < argc; ++i) {
    auto it = Recipes().find(argv[i]);
    if (it == Recipes().end()) {
      std::fprintf(stderr, "sfxsynth: no recipe for %s\n", argv[i]);
      return 1;
    }
    Sound snd = it->second();
    RemoveDc(snd);
    Fade(snd, 0.0005, 0.004);
    std::vector<uint8_t> bytes = EncodeWav(snd);
    std::filesystem::path path = root / argv[i];
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
      std::fprintf(stderr, "sfxsynth: cannot write %s\n", path.string().c_str());
      if (f) std::fclose(f);
      return 1;
    }
    std::fclose(f);
  }
  return 0;
}
