// Synthesises the game's sound effects: short, soft, rounded sounds (wooden clicks, bubbly
// pops, small bells, a hummed lullaby), mono 16-bit, each normalised to a peak of -3 dBFS.
//   sfxsynth <output dir> <relative file>...
// writes each named file (for example Data/Sfx/ButtonClick.wav) below the output folder.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPeakDbfs = -3.0;

struct Sound {
  int rate = 44100;
  std::vector<double> s;
  // A loop is made seamless by its recipe; the end fades would put a dip at its seam.
  bool loop = false;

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

// A small linear congruential generator: the same noise on every machine and every build.
uint32_t NextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state;
}

// White noise in -1..1 from the generator's top 24 bits.
double NextNoise(uint32_t& state) { return static_cast<double>(NextRandom(state) >> 8) / 8388608.0 - 1.0; }

// A very short, lowpassed noise burst: the contact of a light mallet.
void AddTick(Sound& snd, double start, double amp, double decay, double cutoff, uint32_t seed) {
  size_t from = snd.Index(start);
  double a = std::exp(-2.0 * kPi * cutoff / snd.rate);
  double y = 0.0;
  uint32_t state = seed;
  for (size_t i = from; i < snd.s.size(); ++i) {
    double t = snd.Time(i - from);
    if (t > decay * 12.0) break;
    double noise = NextNoise(state);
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

// A struck thing (wood, a muted string, a dish): the mallet's contact, then its partials
// (Hz, amplitude, decay) rising in `attack`.
struct Tick {
  double amp, decay, cutoff;
  uint32_t seed;
};
struct Partial {
  double freq, amp, decay;
};
void AddStrike(Sound& snd, double start, const Tick& tick, std::initializer_list<Partial> partials,
               double attack = 0.001) {
  AddTick(snd, start, tick.amp, tick.decay, tick.cutoff, tick.seed);
  for (const Partial& p : partials) AddPartial(snd, start, p.freq, p.amp, p.decay, attack);
}

// A small bell or chime: a struck fundamental, its octave and twelfth dying faster, and a
// partial a hair sharp that beats slowly against the fundamental. `rich` (0..1) brings the
// upper partials forward.
void AddChime(Sound& snd, double start, double freq, double amp, double decay, double rich, uint32_t seed) {
  AddTick(snd, start, 0.08 * amp, 0.0008, 5000.0, seed);
  AddPartial(snd, start, freq, amp, decay, 0.002);
  AddPartial(snd, start, freq * 1.004, 0.25 * amp, decay * 0.8, 0.002);
  AddPartial(snd, start, freq * 2.0, (0.18 + 0.22 * rich) * amp, decay * 0.45, 0.002);
  AddPartial(snd, start, freq * 3.0, (0.05 + 0.15 * rich) * amp, decay * 0.25, 0.002);
}

// A glockenspiel bar: bright and short, with the bar's inharmonic overtones.
void AddBar(Sound& snd, double start, double freq, double amp, double decay, uint32_t seed) {
  AddTick(snd, start, 0.15 * amp, 0.0008, 6000.0, seed);
  AddPartial(snd, start, freq, amp, decay, 0.0015);
  AddPartial(snd, start, freq * 2.76, 0.3 * amp, decay * 0.35, 0.0015);
  AddPartial(snd, start, freq * 5.40, 0.1 * amp, decay * 0.15, 0.0015);
}

// A hummed line: one voice gliding between notes (seconds, Hz), a dark tone of a few
// harmonics with a late, gentle vibrato, swelling in and dying away.
void AddHum(Sound& snd, const std::vector<std::pair<double, double>>& notes, double amp) {
  const double harmonics[5] = {1.0, 0.42, 0.18, 0.07, 0.03};
  const double total = snd.Time(snd.s.size());
  double phase = 0.0, noteStart = 0.0;
  size_t note = 0;
  double freq = notes[0].second;
  for (size_t i = 0; i < snd.s.size(); ++i) {
    double t = snd.Time(i);
    while (note + 1 < notes.size() && t >= noteStart + notes[note].first) noteStart += notes[note++].first;
    double inNote = t - noteStart;
    // glide to the new note over about 40 ms
    freq += (notes[note].second - freq) * (1.0 - std::exp(-1.0 / (0.012 * snd.rate)));
    double vibrato = 1.0 + 0.005 * std::min(1.0, std::max(0.0, inNote - 0.12) / 0.2) * std::sin(2.0 * kPi * 5.2 * t);
    phase += 2.0 * kPi * freq * vibrato / snd.rate;
    // each note swells in softly and eases off, so the hum breathes; the phrase swells in and fades over its last half second
    double accent = 0.62 + 0.38 * std::min(1.0, inNote / 0.06) * std::exp(-inNote / 0.3);
    double env = std::min(1.0, t / 0.12) * std::min(1.0, (total - t) / 0.5) * accent;
    double v = 0.0;
    for (int h = 0; h < 5; ++h) v += harmonics[h] * std::sin((h + 1) * phase);
    snd.s[i] += amp * env * v;
  }
}

// ---- the sounds ----

// A light wooden click: two woodblock modes and the mallet's contact.
Sound ButtonClick() {
  Sound snd(44100, 0.09);
  AddStrike(snd, 0.0, {0.35, 0.0012, 3500.0, 7}, {{1720.0, 0.8, 0.011}, {640.0, 0.55, 0.022}, {3950.0, 0.12, 0.004}});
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
  for (int n = 0; n < 2; ++n)
    AddStrike(snd, starts[n], {0.12, 0.001, 4000.0, 11u + n}, {{notes[n], 0.7, 0.055}, {notes[n] * 3.0, 0.12, 0.018}});
  return snd;
}

// The slider's tick; the game loops it while the thumb is held, so it is one soft tick and
// enough silence to end cleanly at the loop point.
Sound OptionsClick() {
  Sound snd(44100, 0.125);
  AddStrike(snd, 0.0, {0.3, 0.0008, 5000.0, 23}, {{2350.0, 0.6, 0.006}, {980.0, 0.5, 0.011}});
  return snd;
}

// The nanny lets go of something: a soft, low bubble popping, then a smaller one.
Sound NannyFree() {
  Sound snd(44100, 0.15);
  AddGlide(snd, 0.0, 300.0, 720.0, 0.05, 1.0, 0.035, 0.006);
  AddGlide(snd, 0.0, 600.0, 1440.0, 0.05, 0.08, 0.02, 0.006);
  AddGlide(snd, 0.055, 480.0, 1000.0, 0.035, 0.45, 0.022, 0.004);
  return snd;
}

// Her lullaby: a hummed phrase that settles on the home note.
Sound NannySong() {
  Sound snd(44100, 2.8);
  AddHum(snd, {{0.36, 392.0}, {0.36, 329.6}, {0.36, 349.2}, {0.36, 293.7}, {0.36, 329.6}, {0.3, 293.7},
               {0.98, 261.6}},
         1.0);
  return snd;
}

// The three awards: each a chime higher and fuller than the last.
Sound AwardGood() {
  Sound snd(44100, 0.5);
  AddChime(snd, 0.0, 659.3, 0.8, 0.14, 0.0, 31);
  AddChime(snd, 0.08, 987.8, 0.9, 0.16, 0.1, 32);
  return snd;
}

Sound AwardGreat() {
  Sound snd(44100, 0.65);
  const double notes[3] = {784.0, 987.8, 1174.7};
  for (int n = 0; n < 3; ++n) AddChime(snd, 0.07 * n, notes[n], 0.8, 0.16 + 0.03 * n, 0.4, 41u + n);
  return snd;
}

Sound AwardSuper() {
  Sound snd(44100, 0.85);
  const double notes[4] = {1046.5, 1318.5, 1568.0, 2093.0};
  for (int n = 0; n < 4; ++n) AddChime(snd, 0.065 * n, notes[n], 0.75, 0.18 + 0.04 * n, 0.8, 51u + n);
  // a shimmer of high bells over the last note
  for (int n = 0; n < 4; ++n) AddPartial(snd, 0.26 + 0.05 * n, 3136.0 * (1.0 + 0.06 * n), 0.12, 0.06);
  return snd;
}

// A bonus running out: a chime that falls and softens.
Sound EndBonus() {
  Sound snd(44100, 0.65);
  const double notes[3] = {1174.7, 880.0, 587.3};
  for (int n = 0; n < 3; ++n) AddChime(snd, 0.09 * n, notes[n], 0.8 - 0.15 * n, 0.16 + 0.05 * n, 0.2, 61u + n);
  AddGlide(snd, 0.18, 587.3, 523.3, 0.3, 0.2, 0.18, 0.01);
  return snd;
}

// The score panel passing a mark: bright jingles on glockenspiel bars, longer and higher
// for each mark.
Sound PanelJingle(const std::vector<double>& run, double gap, double seconds, uint32_t seed) {
  Sound snd(44100, seconds);
  double start = 0.0;
  for (size_t n = 0; n < run.size(); ++n, start += gap) AddBar(snd, start, run[n], 0.8, 0.22, seed + n);
  // the last bar rings on with the chord beneath it
  const double last = start - gap;
  AddChime(snd, last, run.back(), 0.5, seconds * 0.35, 0.5, seed + 100);
  AddChime(snd, last, run.back() * 0.75, 0.3, seconds * 0.3, 0.2, seed + 101);
  return snd;
}

Sound PanelGoal() { return PanelJingle({523.3, 659.3, 784.0, 1046.5}, 0.08, 0.7, 71); }
Sound PanelExpert() { return PanelJingle({587.3, 740.0, 880.0, 1174.7, 1480.0}, 0.075, 0.9, 81); }
Sound PanelMaster() {
  Sound snd = PanelJingle({659.3, 830.6, 987.8, 1318.5, 1661.2, 1975.5}, 0.07, 1.2, 91);
  // a little trill at the top to crown the highest mark
  for (int n = 0; n < 6; ++n) AddBar(snd, 0.45 + 0.06 * n, n % 2 ? 2637.0 : 2349.3, 0.25, 0.08, 200u + n);
  return snd;
}

// The parents: soft bird calls. Arriving: two chirps rising.
Sound ParentIn() {
  Sound snd(44100, 0.4);
  AddGlide(snd, 0.0, 1400.0, 2100.0, 0.07, 0.8, 0.05, 0.004);
  AddGlide(snd, 0.14, 1500.0, 2400.0, 0.07, 0.9, 0.06, 0.004);
  return snd;
}

// Leaving content: a bright three-note call.
Sound ParentNormalOut() {
  Sound snd(44100, 0.55);
  const double notes[3] = {1568.0, 1760.0, 2093.0};
  for (int n = 0; n < 3; ++n) AddGlide(snd, 0.11 * n, notes[n] * 0.94, notes[n], 0.03, 0.8, 0.07, 0.004);
  return snd;
}

// Leaving upset: a call that falls and fades.
Sound ParentBadOut() {
  Sound snd(44100, 0.6);
  AddGlide(snd, 0.0, 1600.0, 900.0, 0.35, 0.9, 0.2, 0.01);
  AddGlide(snd, 0.0, 3200.0, 1800.0, 0.35, 0.08, 0.12, 0.01);
  return snd;
}

// A baby bird handed back: a warm chirp and a soft pop.
Sound ParentGetChild() {
  Sound snd(44100, 0.3);
  AddGlide(snd, 0.0, 1200.0, 1900.0, 0.05, 0.8, 0.05, 0.004);
  AddGlide(snd, 0.09, 350.0, 700.0, 0.04, 0.5, 0.03, 0.005);
  return snd;
}

// Mood up: a small rising chime; mood down: a low falling one.
Sound ParentMoodUp() {
  Sound snd(44100, 0.45);
  AddChime(snd, 0.0, 880.0, 0.7, 0.12, 0.2, 101);
  AddChime(snd, 0.07, 1318.5, 0.8, 0.15, 0.2, 102);
  return snd;
}

Sound ParentMoodDown() {
  Sound snd(44100, 0.45);
  AddChime(snd, 0.0, 659.3, 0.7, 0.12, 0.1, 111);
  AddChime(snd, 0.09, 493.9, 0.7, 0.16, 0.1, 112);
  return snd;
}

// The kitchen-well and its tables.

// A dish is ready: the small bell on the stove, struck twice.
Sound KitchWellFoodReady() {
  Sound snd(44100, 0.9);
  AddChime(snd, 0.0, 1568.0, 0.8, 0.3, 0.6, 301);
  AddChime(snd, 0.14, 1568.0, 0.65, 0.34, 0.6, 302);
  return snd;
}

// Water is ready: a drop plinks into the well, and a bubble rises after it.
Sound KitchWellWaterReady() {
  Sound snd(44100, 0.32);
  AddGlide(snd, 0.0, 1500.0, 760.0, 0.03, 0.9, 0.03, 0.002);
  AddGlide(snd, 0.07, 420.0, 1150.0, 0.07, 0.8, 0.045, 0.006);
  AddGlide(snd, 0.07, 840.0, 2300.0, 0.07, 0.08, 0.025, 0.006);
  return snd;
}

// No: two soft, low, muted notes falling a fourth.
Sound KitchWellRefuse() {
  Sound snd(44100, 0.42);
  AddStrike(snd, 0.0, {0.12, 0.0015, 1800.0, 311}, {{392.0, 0.7, 0.07}, {784.0, 0.12, 0.03}}, 0.008);
  AddStrike(snd, 0.13, {0.1, 0.0015, 1800.0, 312}, {{293.7, 0.75, 0.1}, {587.3, 0.1, 0.04}}, 0.01);
  return snd;
}

// A dish set down on the table: a light ceramic clink over the wood.
Sound KitchWellDishPut() {
  Sound snd(44100, 0.22);
  AddStrike(snd, 0.0, {0.3, 0.001, 4500.0, 321}, {{2480.0, 0.45, 0.03}, {3710.0, 0.18, 0.015}, {620.0, 0.6, 0.02}});
  return snd;
}

// A dish lifted off the table: a short rising pop with a small ring.
Sound KitchWellDishTaken() {
  Sound snd(44100, 0.2);
  AddGlide(snd, 0.0, 380.0, 950.0, 0.05, 0.9, 0.03, 0.004);
  AddPartial(snd, 0.03, 1900.0, 0.2, 0.04, 0.002);
  return snd;
}

// The nanny picks up a leaf: a few dry, soft crackles of noise, the first the loudest.
Sound LeafRustle() {
  Sound snd(44100, 0.32);
  const double starts[6] = {0.0, 0.035, 0.07, 0.12, 0.16, 0.215};
  const double amps[6] = {1.0, 0.7, 0.85, 0.5, 0.6, 0.3};
  for (int n = 0; n < 6; ++n) AddTick(snd, starts[n], amps[n], 0.012 + 0.004 * (n % 3), 2600.0 + 500.0 * (n % 2), 301u + n);
  return snd;
}

// A rubber toy squeezed: a nasal tone gliding up and back down.
Sound ToySqueak() {
  Sound snd(44100, 0.26);
  const double harmonics[3] = {1.0, 0.35, 0.12};
  for (int h = 0; h < 3; ++h) {
    AddGlide(snd, 0.0, 900.0 * (h + 1), 1500.0 * (h + 1), 0.07, harmonics[h], 0.09, 0.008);
    AddGlide(snd, 0.1, 1400.0 * (h + 1), 1000.0 * (h + 1), 0.1, 0.6 * harmonics[h], 0.06, 0.01);
  }
  return snd;
}

// The lullaby at the instrument: a hummed phrase over soft music-box bars.
Sound InstrumentLullaby() {
  Sound snd(44100, 2.8);
  AddHum(snd, {{0.4, 329.6}, {0.4, 392.0}, {0.4, 329.6}, {0.4, 293.7}, {0.3, 261.6}, {0.3, 293.7},
               {0.6, 261.6}},
         1.0);
  const double bars[4] = {659.3, 784.0, 587.3, 523.3};
  for (int n = 0; n < 4; ++n) AddBar(snd, 0.8 * n, bars[n], 0.18, 0.35, 311u + n);
  return snd;
}

// An object says no, softly: two low hummed notes falling a third.
Sound ObjectNoGet() {
  Sound snd(44100, 0.42);
  AddHum(snd, {{0.16, 311.1}, {0.26, 246.9}}, 1.0);
  return snd;
}

// Bonus and rain sounds.

// A bonus picked up: a quick upward sparkle of small bells settling on a bright chord.
Sound BonusGet() {
  Sound snd(44100, 0.7);
  const double notes[4] = {1318.5, 1568.0, 1975.5, 2637.0};
  for (int n = 0; n < 4; ++n) AddBar(snd, 0.045 * n, notes[n], 0.55, 0.12, 301u + n);
  AddChime(snd, 0.18, 1568.0, 0.6, 0.22, 0.6, 311);
  AddChime(snd, 0.18, 2093.0, 0.35, 0.2, 0.3, 312);
  return snd;
}

// Soft rain: filtered noise with a slow swell and scattered drop ticks, all periodic in the
// loop's length, so the last sample runs on into the first.
Sound RainLoop() {
  Sound snd(44100, 3.0);
  snd.loop = true;
  const size_t n = snd.s.size();
  std::vector<double> noise(n);
  uint32_t state = 911;
  for (double& v : noise) v = NextNoise(state);
  // Band-limit the hiss with two one-pole filters run twice round the loop, so each filter
  // enters the kept pass with the state it leaves it with.
  const double low = std::exp(-2.0 * kPi * 2600.0 / snd.rate);
  const double high = std::exp(-2.0 * kPi * 180.0 / snd.rate);
  double y = 0.0, x1 = 0.0, h = 0.0;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      y = (1.0 - low) * noise[i] + low * y;
      h = high * (h + y - x1);
      x1 = y;
      if (pass == 1) snd.s[i] = h;
    }
  }
  // A swell of two and three cycles per loop.
  for (size_t i = 0; i < n; ++i) {
    const double p = static_cast<double>(i) / n;
    snd.s[i] *= 0.8 + 0.12 * std::sin(2.0 * kPi * 2.0 * p) + 0.08 * std::sin(2.0 * kPi * 3.0 * p + 1.0);
  }
  // Drops: short, soft plinks whose tails wrap round the seam.
  uint32_t dropState = 977;
  for (int d = 0; d < 46; ++d) {
    const size_t start = (NextRandom(dropState) >> 8) % n;
    NextRandom(dropState);
    const double freq = 1800.0 + static_cast<double>((dropState >> 8) % 2200);
    const double amp = 0.05 + 0.05 * static_cast<double>((dropState >> 4) % 16) / 15.0;
    const size_t len = snd.Index(0.03);
    for (size_t k = 0; k < len; ++k) {
      const double t = snd.Time(k);
      snd.s[(start + k) % n] += amp * std::exp(-t / 0.006) * std::min(1.0, t / 0.0008) * std::sin(2.0 * kPi * freq * t);
    }
  }
  // No offset, without a filter that would break the seam.
  double mean = 0.0;
  for (double v : snd.s) mean += v;
  mean /= static_cast<double>(n);
  for (double& v : snd.s) v -= mean;
  return snd;
}

// Bed and nest sounds.

// The nanny lifts a bird out of its nest: a soft rising pop and a small bell.
Sound BedGet() {
  Sound snd(44100, 0.45);
  AddGlide(snd, 0.0, 420.0, 840.0, 0.08, 0.8, 0.06, 0.004);
  AddChime(snd, 0.06, 1046.5, 0.45, 0.16, 0.3, 331);
  return snd;
}

// A bird dropped into a nest of its kind: a straw rustle and two bright chimes, a third apart.
Sound BedPutRight() {
  Sound snd(44100, 0.6);
  AddTick(snd, 0.0, 0.5, 0.01, 2400.0, 341);
  AddTick(snd, 0.03, 0.3, 0.008, 2800.0, 342);
  AddChime(snd, 0.02, 1318.5, 0.55, 0.18, 0.4, 343);
  AddChime(snd, 0.1, 1661.2, 0.5, 0.2, 0.4, 344);
  return snd;
}

// A bird dropped into the other kind's nest: a dull wooden bonk sliding down.
Sound BedPutWrong() {
  Sound snd(44100, 0.4);
  AddTick(snd, 0.0, 0.4, 0.004, 1200.0, 351);
  AddGlide(snd, 0.0, 330.0, 247.0, 0.18, 0.9, 0.12, 0.004);
  AddPartial(snd, 0.0, 165.0, 0.4, 0.08, 0.004);
  return snd;
}

// The nest refuses the nanny: two soft knocks on the bed's wood.
Sound BedError() {
  Sound snd(44100, 0.32);
  for (int n = 0; n < 2; ++n) {
    AddTick(snd, 0.13 * n, 0.5, 0.003, 1500.0, 361u + n);
    AddPartial(snd, 0.13 * n, 196.0, 0.8, 0.04, 0.002);
    AddPartial(snd, 0.13 * n, 523.0, 0.2, 0.02, 0.002);
  }
  return snd;
}

// Baby bird sounds.

// A glide whose pitch wobbles a little as it goes: a small bird's voice.
void AddWobble(Sound& snd, double start, double f0, double f1, double length, double amp) {
  size_t from = snd.Index(start);
  size_t to = std::min(snd.s.size(), from + snd.Index(length));
  double phase = 0.0;
  for (size_t i = from; i < to; ++i) {
    double t = snd.Time(i - from);
    double f = f0 * std::pow(f1 / f0, t / length) * (1.0 + 0.04 * std::sin(2.0 * kPi * 11.0 * t));
    phase += 2.0 * kPi * f / snd.rate;
    double env = std::min(1.0, t / 0.015) * std::min(1.0, (length - t) / 0.05);
    snd.s[i] += amp * env * (std::sin(phase) + 0.25 * std::sin(2.0 * phase));
  }
}

// A bird's mood falls: a soft voice gliding down from 660 to 440 Hz.
Sound BirdMoodDown() {
  Sound snd(44100, 0.35);
  AddGlide(snd, 0.0, 660.0, 440.0, 0.25, 1.0, 0.14, 0.01);
  return snd;
}

// A bird's mood rises: two chimes, the second a fifth higher.
Sound BirdMoodUp() {
  Sound snd(44100, 0.5);
  AddChime(snd, 0.0, 880.0, 0.7, 0.16, 0.3, 371);
  AddChime(snd, 0.08, 1320.0, 0.7, 0.18, 0.3, 372);
  return snd;
}

// A wish bubble appears: a bubbly pop rising from 300 to 900 Hz with a soft tick.
Sound BirdWishAppear() {
  Sound snd(44100, 0.15);
  AddGlide(snd, 0.0, 300.0, 900.0, 0.05, 1.0, 0.04, 0.003);
  AddTick(snd, 0.0, 0.25, 0.002, 3000.0, 381);
  return snd;
}

// A bird cries: two wobbling sobs falling from 700 and from 650 Hz.
Sound BirdCry() {
  Sound snd(44100, 0.5);
  AddWobble(snd, 0.0, 700.0, 500.0, 0.2, 1.0);
  AddWobble(snd, 0.25, 650.0, 480.0, 0.2, 0.9);
  return snd;
}

const std::map<std::string, std::function<Sound()>>& Recipes() {
  static const std::map<std::string, std::function<Sound()>> recipes = {
      {"Data/Sfx/ButtonClick.wav", ButtonClick},
      {"Data/Sfx/ButtonOn.wav", ButtonOn},
      {"Data/Sfx/Check.wav", Check},
      {"Data/Sfx/OptionsClick.wav", OptionsClick},
      {"Data/Sfx/Nanny/Free.wav", NannyFree},
      {"Data/Sfx/Nanny/Song.wav", NannySong},
      {"Data/Sfx/Nanny/AwardGood.wav", AwardGood},
      {"Data/Sfx/Nanny/AwardGreat.wav", AwardGreat},
      {"Data/Sfx/Nanny/AwardSuper.wav", AwardSuper},
      {"Data/Sfx/Nanny/EndBonus.wav", EndBonus},
      {"Data/Sfx/Panel/Goal.wav", PanelGoal},
      {"Data/Sfx/Panel/Expert.wav", PanelExpert},
      {"Data/Sfx/Panel/Master.wav", PanelMaster},
      {"Data/Sfx/Parent/In.wav", ParentIn},
      {"Data/Sfx/Parent/NormalOut.wav", ParentNormalOut},
      {"Data/Sfx/Parent/BadOut.wav", ParentBadOut},
      {"Data/Sfx/Parent/GetChild.wav", ParentGetChild},
      {"Data/Sfx/Parent/MoodUp.wav", ParentMoodUp},
      {"Data/Sfx/Parent/MoodDown.wav", ParentMoodDown},
      // kitchen-well and serving tables
      {"Data/Sfx/KitchWell/FoodReady.wav", KitchWellFoodReady},
      {"Data/Sfx/KitchWell/WaterReady.wav", KitchWellWaterReady},
      {"Data/Sfx/KitchWell/Refuse.wav", KitchWellRefuse},
      {"Data/Sfx/KitchWell/DishPut.wav", KitchWellDishPut},
      {"Data/Sfx/KitchWell/DishTaken.wav", KitchWellDishTaken},
      // the leaf, the toy place and the musical instrument
      {"Data/Sfx/Leaf/Rustle.wav", LeafRustle},
      {"Data/Sfx/ToyPlace/Squeak.wav", ToySqueak},
      {"Data/Sfx/MusInstr/Lullaby.wav", InstrumentLullaby},
      {"Data/Sfx/Objects/NoGet.wav", ObjectNoGet},
      // bonus and rain
      {"Data/Sfx/Bonus/Get.wav", BonusGet},
      {"Data/Sfx/Rain.wav", RainLoop},
      // beds and nests
      {"Data/Sfx/Bed/Get.wav", BedGet},
      {"Data/Sfx/Bed/PutRight.wav", BedPutRight},
      {"Data/Sfx/Bed/PutWrong.wav", BedPutWrong},
      {"Data/Sfx/Bed/Error.wav", BedError},
      // baby birds
      {"Data/Sfx/Birds/MoodDown.wav", BirdMoodDown},
      {"Data/Sfx/Birds/MoodUp.wav", BirdMoodUp},
      {"Data/Sfx/Birds/WishAppear.wav", BirdWishAppear},
      {"Data/Sfx/Birds/Cry.wav", BirdCry},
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
    if (!snd.loop) {
      RemoveDc(snd);
      Fade(snd, 0.0005, 0.004);
    }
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
