// Composes the game's music and writes it as a ProTracker module ("M.K.", four channels,
// synthesised 8-bit samples):
//   modwriter <module file>
// Each tune starts at its own order position (music.xml lists them: keep it in step with
// Compose); the looping tunes jump back to their first order, the jingles end in a silent
// pattern that loops on itself.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The rate at which a sample plays at note C-2 on a PAL Amiga.
constexpr double kRateC2 = 7093789.2 / (2.0 * 428.0);
// The module format fixes both sizes: under the tag that WriteModule writes, players expect 64
// rows of four cells per pattern, so neither number can change on its own.
constexpr int kRows = 64;
constexpr int kChannels = 4;

// The tunes are built into the program, so a mistyped note or chord ends the run here, before the
// output file is opened.
[[noreturn]] void Die(const std::string& why) {
  std::fprintf(stderr, "modwriter: %s\n", why.c_str());
  std::exit(1);
}

// ---- samples ----

struct Instrument {
  std::string name;
  // Length is kept even because the file counts sample lengths in 16-bit words; Quantise pads when
  // needed.
  std::vector<int8_t> data;
  // The format's volume scale runs from 0 to 64. It applies when a note starts with this sample
  // number, so it sets the balance between instruments.
  int volume = 64;
  // Both must be even, since WriteModule halves them into words, and the loop must lie inside
  // data.
  size_t loopStart = 0, loopLength = 0;  // bytes; no loop when 0
  int baseMidi = 60;                     // the MIDI note that sounds at C-2
  bool Loops() const { return loopLength > 0; }
};

// To signed 8 bits with the loudest point at `peak` of full scale.
std::vector<int8_t> Quantise(const std::vector<double>& s, double peak = 0.96) {
  // Scaling to the loudest point gives each sample the full 8-bit resolution whatever its partials
  // add up to; loudness is then set by Instrument::volume. With the default peak the loudest value
  // becomes 0.96 * 127, about 122. An all-zero input gets gain 0 instead of a division by zero.
  double m = 0.0;
  for (double v : s) m = std::max(m, std::fabs(v));
  double g = m > 0.0 ? peak * 127.0 / m : 0.0;
  std::vector<int8_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<int8_t>(std::lround(std::clamp(s[i] * g, -127.0, 127.0)));
  if (out.size() % 2) out.push_back(0);
  return out;
}

// Keep harmonic below half of the cycle given to Struck, or the partial folds back to a wrong
// pitch: the marimba's 10th harmonic fits under 32 / 2 = 16.
struct Partial {
  double harmonic, amp, decay;  // decay in seconds (at C-2)
};

// A struck tone made of decaying harmonics; `cycle` samples per period at C-2.
Instrument Struck(const std::string& name, int cycle, double seconds, std::vector<Partial> partials, int volume,
                  int baseMidi) {
  // About 8287 samples make a second here, so 1.3 seconds gives 10773 samples, which Quantise pads
  // to 10774. The length must come to at least two samples, as the first two bytes are overwritten
  // below.
  size_t n = static_cast<size_t>(seconds * kRateC2);
  std::vector<double> s(n, 0.0);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRateC2;
    double phase = 2.0 * kPi * static_cast<double>(i) / cycle;
    // The first three samples ramp up from zero, which softens the click of a sudden start without
    // dulling the strike.
    double attack = std::min(1.0, static_cast<double>(i) / 3.0);
    for (const Partial& p : partials) s[i] += p.amp * std::exp(-t / p.decay) * std::sin(phase * p.harmonic) * attack;
  }
  // Let the very end fall to silence instead of stopping on a value.
  size_t tail = std::min<size_t>(n, 400);
  // Counts backwards from the end: the last sample is multiplied by 0 and the one 399 places
  // earlier by 399/400, a fade of about 48 ms at C-2.
  for (size_t i = 0; i < tail; ++i) s[n - 1 - i] *= static_cast<double>(i) / tail;
  Instrument ins;
  ins.name = name;
  ins.data = Quantise(s);
  // Players repeat the first word of a sample without a loop once it has ended, so these two bytes
  // must be zero or the channel would hum on.
  ins.data[0] = ins.data[1] = 0;
  ins.volume = volume;
  ins.baseMidi = baseMidi;
  return ins;
}

// A soft blown tone: a swell into a loop of whole cycles, so it sustains without a seam.
Instrument Flute(int volume) {
  const int cycle = 32;
  const int attackCycles = 24, loopCycles = 8;
  // 24 cycles of swell and 8 of loop, 32 samples each, make 1024 samples. The total is even, so
  // Quantise adds no padding after the loop.
  size_t n = static_cast<size_t>((attackCycles + loopCycles) * cycle);
  std::vector<double> s(n);
  for (size_t i = 0; i < n; ++i) {
    double phase = 2.0 * kPi * static_cast<double>(i) / cycle;
    // The swell reaches exactly 1 at sample 768, where the loop begins. If it were still rising
    // inside the loop, each repeat would jump in volume.
    double swell = std::min(1.0, static_cast<double>(i) / (attackCycles * cycle));
    // Smoothstep: the slope is zero at both ends, so the volume eases in and meets the steady loop
    // without a corner.
    swell = swell * swell * (3.0 - 2.0 * swell);
    s[i] = swell * (std::sin(phase) + 0.18 * std::sin(2.0 * phase) + 0.06 * std::sin(3.0 * phase));
  }
  Instrument ins;
  ins.name = "soft flute";
  ins.data = Quantise(s, 0.9);
  ins.volume = volume;
  ins.loopStart = static_cast<size_t>(attackCycles * cycle);
  ins.loopLength = static_cast<size_t>(loopCycles * cycle);
  ins.baseMidi = 60;
  return ins;
}

// Drums are written for playback at one note; `rate` is the rate of that note.
Instrument Kick(int volume) {
  const double rate = kRateC2;
  size_t n = static_cast<size_t>(0.32 * rate);
  std::vector<double> s(n);
  double phase = 0.0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    double f = 45.0 + 85.0 * std::exp(-t / 0.03);
    // The pitch falls from 130 Hz towards 45 Hz, so the phase is summed step by step. Computing
    // sin(2 pi f t) from the current f would bend the sweep, because a change of f would also
    // shift all the time already passed.
    phase += 2.0 * kPi * f / rate;
    s[i] = std::exp(-t / 0.09) * std::sin(phase) * std::min(1.0, static_cast<double>(i) / 2.0);
  }
  Instrument ins{"soft kick", Quantise(s), volume, 0, 0, 60};
  return ins;
}

Instrument Noise(const std::string& name, double rate, double seconds, double decay, double brightness,
                 double tone, double toneAmp, int volume) {
  size_t n = static_cast<size_t>(seconds * rate);
  std::vector<double> s(n);
  // A fixed seed makes the noise, and so the module, the same on each run.
  uint32_t state = 12345;
  double low = 0.0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    state = state * 1664525u + 1013904223u;
    // Uses the upper 24 bits, since the low bits of such a generator repeat quickly. The division
    // maps 0..16777215 to -1 up to just under 1.
    double white = static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    // A one-pole low-pass that is subtracted below. With brightness 0.85 it follows only 15% of
    // each change, so more of the noise survives; a lower value removes more of the bottom and
    // leaves a thinner hiss.
    low = low + (white - low) * (1.0 - brightness);
    double v = white - low;  // the high part: shaker-like hiss
    v += toneAmp * std::sin(2.0 * kPi * tone * t);
    s[i] = std::exp(-t / decay) * v * std::min(1.0, static_cast<double>(i) / 8.0);
  }
  Instrument ins{name, Quantise(s, 0.9), volume, 0, 0, 60};
  return ins;
}

// Sample numbers (1-based, as the patterns use them).
enum Sample { kMarimba = 1, kMusicBox, kGlock, kBass, kFlute, kKick, kShaker, kRim, kSampleCount = kRim };

std::vector<Instrument> MakeInstruments() {
  std::vector<Instrument> v;
  // Cycle and base note belong together: 8287 / 32 is about 259 Hz, middle C (60). Half the cycle
  // is an octave higher (16 with 72), double an octave lower (64 with 48). Changing one without
  // the other puts the instrument out of tune. The order of the entries must follow the Sample
  // enum.
  v.push_back(Struck("marimba", 32, 1.3, {{1, 1.0, 0.32}, {4, 0.22, 0.05}, {10, 0.05, 0.015}}, 46, 60));
  v.push_back(Struck("music box", 32, 1.6, {{1, 1.0, 0.5}, {2, 0.3, 0.25}, {5, 0.12, 0.08}}, 30, 60));
  v.push_back(Struck("glockenspiel", 16, 2.0, {{1, 1.0, 0.75}, {3, 0.15, 0.2}, {4, 0.12, 0.12}}, 44, 72));
  v.push_back(Struck("pluck bass", 64, 1.4, {{1, 1.0, 0.45}, {2, 0.4, 0.2}, {3, 0.16, 0.1}}, 50, 48));
  v.push_back(Flute(38));
  v.push_back(Kick(44));
  // Built at twice the C-2 rate because the drum channel plays the noises at period 214, half of
  // 428; at another period their length and colour would change.
  v.push_back(Noise("shaker", kRateC2 * 2.0, 0.09, 0.025, 0.55, 0.0, 0.0, 14));
  v.push_back(Noise("rim", kRateC2 * 2.0, 0.08, 0.018, 0.85, 820.0, 0.8, 22));
  // Catches an entry added to only one of the enum and the table. It compares counts, so a swapped
  // order goes unnoticed.
  if (static_cast<int>(v.size()) != kSampleCount) Die("instrument table out of step");
  return v;
}

// ---- notes and patterns ----

const int kPeriods[36] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                          428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
                          214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

// "C5", "F#4", "Bb3" to a MIDI note (C4 = 60).
int Midi(const std::string& name) {
  static const std::map<char, int> steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  if (name.size() < 2 || !steps.count(name[0])) Die("bad note " + name);
  int note = steps.at(name[0]);
  size_t i = 1;
  // Only a small b is a flat; a capital B is the note itself, so "Bb3" gives 11 - 1 = 10 before
  // the octave is added.
  if (name[i] == '#') note++, i++;
  else if (name[i] == 'b') note--, i++;
  if (i >= name.size()) Die("bad note " + name);
  int octave = std::atoi(name.c_str() + i);
  // "F#4" gives 12 * 5 + 6 = 66 and "Bb3" gives 12 * 4 + 10 = 58.
  return 12 * (octave + 1) + note;
}

struct Cell {
  int sample = 0, period = 0, effect = 0, param = 0;
  // Effect 0 with a parameter other than 0 is an arpeggio in this format, so a slot is free only
  // when both are zero.
  bool HasEffect() const { return effect != 0 || param != 0; }
};

struct Pattern {
  Cell cells[kRows][kChannels];

  // Sets sample and period but leaves the effect slot alone, so notes and effects can be written
  // to a cell in either order. A second note in the same cell replaces the first.
  void Note(int row, int ch, const std::vector<Instrument>& ins, int sample, int midi) {
    const Instrument& in = ins[static_cast<size_t>(sample - 1)];
    // The base note lands on index 12, period 428. A marimba E5 is 76 - 60 + 12 = 28, period 170.
    // Each instrument thus reaches from one octave below its base note to 23 semitones above it.
    int index = midi - in.baseMidi + 12;
    if (index < 0 || index >= 36) Die("note out of range for " + in.name + ": " + std::to_string(midi));
    Cell& c = cells[row][ch];
    c.sample = sample;
    c.period = kPeriods[index];
  }
  void Effect(int row, int ch, int effect, int param) {
    Cell& c = cells[row][ch];
    // A cell holds one effect, so a second would silently wipe out the first, perhaps a tempo or a
    // jump; stopping makes the clash visible.
    if (c.HasEffect()) Die("two effects in one cell at row " + std::to_string(row));
    c.effect = effect;
    c.param = param;
  }
  // An effect for the whole row, on whichever channel has its effect slot free.
  void RowEffect(int row, int effect, int param) {
    // Searches from the drum channel down, because the melody channel is the one that uses effects
    // of its own, for rests.
    for (int ch = kChannels - 1; ch >= 0; --ch) {
      if (!cells[row][ch].HasEffect()) {
        Effect(row, ch, effect, param);
        return;
      }
    }
    Die("no free effect slot at row " + std::to_string(row));
  }
};

struct Chord {
  int root;                // MIDI note in octave 3
  std::vector<int> tones;  // semitones above the root
};

Chord ParseChord(const std::string& name) {
  size_t i = 1;
  if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) i = 2;
  Chord c;
  // The root is always taken from octave 3, so it lies between 48 and 59 for the spellings used
  // here: "Bb" becomes "Bb3", 58. The voicing code in WriteBar moves it from there.
  c.root = Midi(name.substr(0, i) + "3");
  std::string kind = name.substr(i);
  if (kind.empty()) c.tones = {0, 4, 7};
  else if (kind == "m") c.tones = {0, 3, 7};
  else if (kind == "7") c.tones = {0, 4, 7, 10};
  else if (kind == "m7") c.tones = {0, 3, 7, 10};
  else if (kind == "maj7") c.tones = {0, 4, 7, 11};
  else Die("bad chord " + name);
  return c;
}

// One bar is 16 rows (four rows to a beat). A bar may hold two chords, "Dm G".
struct Bar {
  std::string chords;
  std::string melody;  // eight eighth notes: a note, "-" hold, "." rest; "C5/D5" two sixteenths
};

enum class Accompaniment { kArp8, kArp4, kPad, kChordHits, kNone };
enum class Bass { kRootFifth, kWalking, kRootOnly, kJingle };
enum class Drums { kLively, kRelaxed, kLight, kJingle, kNone };

struct Section {
  std::vector<Bar> bars;  // a multiple of four bars
  Accompaniment accompaniment;
  int accompanimentSample;
  Bass bass;
  Drums drums;
};

struct Tune {
  std::string name;
  // Speed is ticks per row and must stay below 32, tempo 32 or more, because one effect carries
  // both and players tell them apart by value. At speed 6 the tempo equals beats per minute: at
  // 125 a tick is 20 ms, a row 120 ms and a beat of four rows 0.48 s.
  int speed, tempo;
  int melodySample;
  std::vector<Section> sections;
  bool loops;          // jump back to the first order; else a jingle
  // Must be 1 to 64 when loops is false, as the break goes on row jingleRows - 1.
  int jingleRows = 0;  // a jingle's last pattern ends after this many rows
};

std::vector<std::string> Split(const std::string& text, char sep = ' ') {
  std::vector<std::string> out;
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, sep))
    if (!item.empty()) out.push_back(item);
  return out;
}

class Composer {
 public:
  // Keeps a reference, so the instrument list must outlive the composer.
  explicit Composer(const std::vector<Instrument>& ins) : ins_(ins) {}

  // Writes the tune's patterns; returns its first order.
  int Add(const Tune& tune) {
    // Orders are only ever appended, so this index stays valid as the tune's start and as its loop
    // target.
    int first = static_cast<int>(orders_.size());
    for (const Section& section : tune.sections) {
      if (section.bars.size() % 4) Die(tune.name + ": sections are whole patterns of four bars");
      for (size_t b = 0; b < section.bars.size(); b += 4) {
        Pattern p;
        for (int k = 0; k < 4; ++k) WriteBar(p, k * 16, section.bars[b + k], section, tune);
        patterns_.push_back(p);
        // Each pattern gets exactly one order entry, so the order list simply counts up. Repeated
        // sections are written out again.
        orders_.push_back(static_cast<int>(patterns_.size() - 1));
      }
    }
    Pattern& start = patterns_[static_cast<size_t>(orders_[static_cast<size_t>(first)])];
    // A tune may start while another one still sounds: silence what this one does not play.
    for (int ch = 0; ch < kChannels; ++ch)
      if (!start.cells[0][ch].sample && !start.cells[0][ch].HasEffect()) start.Effect(0, ch, 0xC, 0);
    // Comes after the silencing loop on purpose: taking slots first would leave silent channels
    // unable to receive their volume 0. Speed and tempo need two free slots in row 0, so at least
    // two channels must start with a note there.
    start.RowEffect(0, 0xF, tune.speed);
    start.RowEffect(0, 0xF, tune.tempo);
    Pattern& last = patterns_.back();
    if (tune.loops) {
      // The jump takes effect after the last row has played, so the loop keeps its full length. It
      // lands on the row that sets speed and tempo again.
      last.RowEffect(kRows - 1, 0xB, first);
    } else {
      // The jingle ends early into a silent pattern that keeps looping on itself.
      last.RowEffect(tune.jingleRows - 1, 0xD, 0);
      Pattern silent;
      // Taken before the push below, so it is the position the silent pattern is about to get. The
      // pattern starts no notes and cuts none: the jingle's last notes ring out over it.
      int self = static_cast<int>(orders_.size());
      silent.RowEffect(kRows - 1, 0xB, self);
      patterns_.push_back(silent);
      orders_.push_back(static_cast<int>(patterns_.size() - 1));
    }
    return first;
  }

  const std::vector<Pattern>& Patterns() const { return patterns_; }
  const std::vector<int>& Orders() const { return orders_; }

 private:
  // Fills 16 rows from row0, one channel for each part. Rows handed to chordAt count from the
  // start of the bar, while rows handed to the pattern include row0.
  void WriteBar(Pattern& p, int row0, const Bar& bar, const Section& section, const Tune& tune) {
    std::vector<std::string> chordNames = Split(bar.chords);
    if (chordNames.empty() || chordNames.size() > 2) Die(tune.name + ": one or two chords per bar");
    std::vector<Chord> chords;
    for (const std::string& c : chordNames) chords.push_back(ParseChord(c));
    auto chordAt = [&](int row) -> const Chord& {
      return chords.size() == 2 && row >= 8 ? chords[1] : chords[0];
    };

    // Melody, channel 0.
    std::vector<std::string> tokens = Split(bar.melody);
    // An empty melody is allowed and leaves the channel untouched, as in the jingles' fourth bar.
    if (!bar.melody.empty() && tokens.size() != 8) Die(tune.name + ": eight eighths per bar: " + bar.melody);
    const bool loops = ins_[static_cast<size_t>(tune.melodySample - 1)].Loops();
    for (size_t i = 0; i < tokens.size(); ++i) {
      int row = row0 + static_cast<int>(i) * 2;
      const std::string& tok = tokens[i];
      if (tok == "-") continue;
      if (tok == ".") {
        // Only a looped sample needs its volume cut. A struck one dies away by itself, so for it a
        // rest acts like a hold.
        if (loops) p.Effect(row, 0, 0xC, 0);
        continue;
      }
      // "C5/D5" puts C5 on the eighth's first row and D5 on the next; anything after a second
      // slash is ignored.
      std::vector<std::string> halves = Split(tok, '/');
      for (size_t h = 0; h < halves.size() && h < 2; ++h)
        p.Note(row + static_cast<int>(h), 0, ins_, tune.melodySample, Midi(halves[h]));
    }

    // Accompaniment, channel 1: tones of the chord around middle C.
    auto tone = [&](const Chord& c, int degree) {
      int n = static_cast<int>(c.tones.size());
      // Rounds down for negative degrees too: with three tones, degree -1 gives octave -1 and
      // index 2, the fifth below the root. Plain division would give octave 0 and a negative
      // index.
      int octave = degree >= 0 ? degree / n : (degree - n + 1) / n;
      int idx = degree - octave * n;
      // Over C, degree 3 is 48 + 12 + 0 + 12 = 72. Over F it is 77, above the limit of 76, and so
      // drops to 65, the same note as degree 0.
      int midi = c.root + 12 + c.tones[static_cast<size_t>(idx)] + 12 * octave;
      while (midi > 76) midi -= 12;  // keep under the melody
      return midi;
    };
    const int acc = section.accompanimentSample;
    switch (section.accompaniment) {
      case Accompaniment::kArp8: {
        // Over C this plays 60 67 64 67 72 67 64 67. Seventh chords have four tones, so there
        // degree 3 is the seventh instead of the root an octave up.
        const int shape[8] = {0, 2, 1, 2, 3, 2, 1, 2};
        for (int i = 0; i < 8; ++i) p.Note(row0 + i * 2, 1, ins_, acc, tone(chordAt(i * 2), shape[i]));
        break;
      }
      case Accompaniment::kArp4: {
        const int shape[4] = {0, 2, 3, 1};
        for (int i = 0; i < 4; ++i) p.Note(row0 + i * 4, 1, ins_, acc, tone(chordAt(i * 4), shape[i]));
        break;
      }
      case Accompaniment::kPad:
        p.Note(row0, 1, ins_, acc, tone(chordAt(0), 1));
        // With one chord the pad moves from the third to the fifth; with two it plays the third of
        // each.
        p.Note(row0 + 8, 1, ins_, acc, tone(chordAt(8), chords.size() == 2 ? 1 : 2));
        break;
      case Accompaniment::kChordHits:
        p.Note(row0, 1, ins_, acc, tone(chordAt(0), 2));
        // Row 6 is still under the first chord of a split bar, and row 12 is under the second.
        p.Note(row0 + 6, 1, ins_, acc, tone(chordAt(6), 1));
        p.Note(row0 + 12, 1, ins_, acc, tone(chordAt(12), 3));
        break;
      case Accompaniment::kNone:
        break;
    }

    // Bass, channel 2.
    auto bassNote = [&](const Chord& c, int semis) {
      int midi = c.root + semis;
      // Folds down once, which keeps roots between 44 and 55: A3 (57) becomes 45, while G3 (55)
      // stays.
      if (midi > 55) midi -= 12;
      return midi;
    };
    switch (section.bass) {
      case Bass::kRootFifth:
        p.Note(row0, 2, ins_, kBass, bassNote(chordAt(0), 0));
        p.Note(row0 + 8, 2, ins_, kBass, bassNote(chordAt(8), chords.size() == 2 ? 0 : 7));
        break;
      case Bass::kWalking:
        p.Note(row0, 2, ins_, kBass, bassNote(chordAt(0), 0));
        p.Note(row0 + 6, 2, ins_, kBass, bassNote(chordAt(6), 7));
        // Semitone 12 is folded as well: over A it gives 57, an octave above the 45 at the start
        // of the bar, but over C it returns to 48.
        p.Note(row0 + 8, 2, ins_, kBass, bassNote(chordAt(8), chords.size() == 2 ? 0 : 12));
        p.Note(row0 + 12, 2, ins_, kBass, bassNote(chordAt(12), 7));
        break;
      case Bass::kRootOnly:
        p.Note(row0, 2, ins_, kBass, bassNote(chordAt(0), 0));
        if (chords.size() == 2) p.Note(row0 + 8, 2, ins_, kBass, bassNote(chordAt(8), 0));
        break;
      case Bass::kJingle:
        p.Note(row0, 2, ins_, kBass, bassNote(chordAt(0), 0));
        break;
    }

    // Drums, channel 3.
    // Each drum at the note its sample was written for: the kick at C-2, the noises at C-3.
    auto hit = [&](int row, int sample) {
      // Writes the cell directly, as drums have fixed periods and need no pitch lookup. The effect
      // slot stays free for RowEffect.
      p.cells[row][3].sample = sample, p.cells[row][3].period = sample == kKick ? 428 : 214;
    };
    switch (section.drums) {
      case Drums::kLively:
        hit(row0, kKick), hit(row0 + 2, kShaker), hit(row0 + 4, kRim), hit(row0 + 6, kShaker);
        hit(row0 + 8, kKick), hit(row0 + 10, kShaker), hit(row0 + 12, kRim), hit(row0 + 14, kShaker);
        break;
      case Drums::kRelaxed:
        hit(row0, kKick), hit(row0 + 4, kShaker), hit(row0 + 10, kKick), hit(row0 + 12, kShaker);
        break;
      case Drums::kLight:
        hit(row0, kKick), hit(row0 + 6, kShaker), hit(row0 + 12, kShaker);
        break;
      case Drums::kJingle:
        // WriteBar runs once per bar, so this limits the kick to the first bar of each pattern.
        if (row0 == 0) hit(row0, kKick);
        break;
      case Drums::kNone:
        break;
    }
  }

  const std::vector<Instrument>& ins_;
  std::vector<Pattern> patterns_;
  std::vector<int> orders_;
};

// ---- the music ----

std::vector<Tune> Compose() {
  // The order here decides the start positions: Menu 0, Game1 4, Game2 8, Game3 12, Win 16 and
  // Prize 18. Each jingle takes one more order for its silent pattern, and inserting or
  // lengthening a tune moves all those after it.
  std::vector<Tune> tunes;

  // The menus: light and cheerful, C major.
  Section menuA{{{"C", "E5 - G5 - E5 D5 C5 -"},
                 {"Am", "A4 - C5 - E5 - - -"},
                 {"F", "F5 - E5 - D5 - C5 -"},
                 {"G", "D5 - - - G4 - - -"},
                 {"C", "E5 - G5 - A5 G5 E5 -"},
                 {"Am", "C5 - E5 - A5 - G5 -"},
                 {"Dm G", "F5 - E5 - D5 - B4 -"},
                 {"C", "C5 - - - - - G4 -"}},
                Accompaniment::kArp8, kMusicBox, Bass::kRootFifth, Drums::kLively};
  Section menuB{{{"F", "A5 - G5 - F5 - C5 -"},
                 {"G", "B4 - D5 - G5 - - -"},
                 {"Em", "G5 - F5 - E5 - B4 -"},
                 {"Am", "C5 - E5 - A5 - - -"},
                 {"F", "A5 G5 F5 - C5 - F5 -"},
                 {"G", "G5 - D5 - B4 - G4 -"},
                 {"Dm G", "F5 - E5 - D5 - E5 F5"},
                 {"C", "E5 - C5 - G4 - C5/D5 -"}},
                Accompaniment::kArp8, kMusicBox, Bass::kWalking, Drums::kLively};
  tunes.push_back(Tune{"Menu", 6, 125, kMarimba, {menuA, menuB}, true});

  // Play: three relaxed tunes that loop without a seam.
  std::vector<Bar> game1 = {{"F", "C5 - - - A4 - C5 -"},      {"Dm", "D5 - - - F5 - E5 D5"},
                            {"Bb", "D5 - - - Bb4 - C5 -"},    {"C", "C5 - - - - - . ."},
                            {"F", "A4 - C5 - F5 - - -"},      {"Dm", "E5 - D5 - A4 - - -"},
                            {"Bb", "Bb4 - D5 - C5 - Bb4 -"},  {"C", "A4 - - - G4 - . ."}};
  tunes.push_back(Tune{"Game1", 6, 100, kFlute,
                       {{game1, Accompaniment::kArp4, kMarimba, Bass::kRootFifth, Drums::kLight},
                        {game1, Accompaniment::kArp8, kMarimba, Bass::kWalking, Drums::kRelaxed}},
                       true});

  std::vector<Bar> game2 = {{"G", "B4 - D5 - G5 - F#5 -"},   {"Em", "E5 - - - B4 - - -"},
                            {"C", "C5 - E5 - G5 - E5 -"},    {"D", "F#5 - - - A4 - - -"},
                            {"G", "G5 - F#5 - E5 - D5 -"},   {"Em", "E5 - B4 - G4 - B4 -"},
                            {"Am D", "C5 - E5 - D5 - F#4 -"}, {"G", "G4 - - - - - D5 -"}};
  tunes.push_back(Tune{"Game2", 6, 92, kMarimba,
                       {{game2, Accompaniment::kPad, kFlute, Bass::kRootOnly, Drums::kLight},
                        {game2, Accompaniment::kArp8, kMusicBox, Bass::kRootFifth, Drums::kRelaxed}},
                       true});

  std::vector<Bar> game3 = {{"Am", "A4 - C5 - E5 - D5 C5"},  {"F", "A4 - - - F4 - A4 -"},
                            {"C", "G4 - C5 - E5 - G5 -"},    {"G", "D5 - - - B4 - - -"},
                            {"Am", "E5 - A5 - G5 - E5 -"},   {"F", "F5 - E5 - C5 - A4 -"},
                            {"G", "B4 - D5 - G5 - F5 -"},    {"E", "E5 - - - G#4 - B4 -"}};
  tunes.push_back(Tune{"Game3", 6, 104, kFlute,
                       {{game3, Accompaniment::kArp8, kMusicBox, Bass::kRootFifth, Drums::kLight},
                        {game3, Accompaniment::kChordHits, kMarimba, Bass::kWalking, Drums::kRelaxed}},
                       true});

  // Short bright jingles.
  Section win{{{"C", "G5 C6 E6 G5 C6 E6 G6 -"},
               {"F", "F6 - E6 - D6 - - -"},
               {"G C", "D6 - B5 - C6 - - -"},
               {"C", ""}},
              Accompaniment::kChordHits, kMarimba, Bass::kJingle, Drums::kJingle};
  // 48 rows are three bars. The fourth only fills up the pattern: its chords and bass are written
  // but never reached, because the break sits on row 47.
  tunes.push_back(Tune{"Win", 6, 150, kGlock, {win}, false, 48});

  Section prize{{{"C", "C5/E5 G5/C6 E6 - D6/E6 F6/G6 A6 -"},
                 {"G", "G6 - D6 - B5 - D6 -"},
                 {"C", "C6/E6 G6 - - E6 - C6 -"},
                 {"C", ""}},
                Accompaniment::kArp4, kMusicBox, Bass::kJingle, Drums::kJingle};
  tunes.push_back(Tune{"Prize", 6, 140, kGlock, {prize}, false, 48});
  return tunes;
}

// ---- the file ----

void PutName(std::vector<uint8_t>& out, const std::string& name, size_t width) {
  // Cuts longer names at the width and pads shorter ones with zeros; a name of exactly that width
  // gets no terminator.
  for (size_t i = 0; i < width; ++i) out.push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
}
// Keeps only the low 16 bits, so callers must pass at most 65535.
void PutBE16(std::vector<uint8_t>& out, size_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

std::vector<uint8_t> WriteModule(const std::vector<Instrument>& ins, const Composer& song) {
  std::vector<uint8_t> out;
  PutName(out, "Pellory", 20);
  for (int i = 0; i < 31; ++i) {
    if (i < static_cast<int>(ins.size())) {
      const Instrument& in = ins[static_cast<size_t>(i)];
      // 131070 bytes are 65535 words, the largest length the 16-bit field can hold.
      if (in.data.size() > 131070) Die(in.name + " is too long");
      PutName(out, in.name, 22);
      PutBE16(out, in.data.size() / 2);
      out.push_back(0);  // finetune
      out.push_back(static_cast<uint8_t>(in.volume));
      PutBE16(out, in.Loops() ? in.loopStart / 2 : 0);
      // A repeat length of one word is the format's way of saying there is no loop.
      PutBE16(out, in.Loops() ? in.loopLength / 2 : 1);
    } else {
      // The format has 31 sample headers whatever the number in use; leaving these out would shift
      // everything that follows.
      PutName(out, "", 22);
      PutBE16(out, 0);
      out.push_back(0);
      out.push_back(0);
      PutBE16(out, 0);
      PutBE16(out, 1);
    }
  }
  const std::vector<int>& orders = song.Orders();
  if (orders.empty() || orders.size() > 128) Die("the order list holds 1 to 128 entries");
  out.push_back(static_cast<uint8_t>(orders.size()));
  out.push_back(127);
  for (int i = 0; i < 128; ++i) out.push_back(i < static_cast<int>(orders.size()) ? static_cast<uint8_t>(orders[static_cast<size_t>(i)]) : 0);
  PutName(out, "M.K.", 4);
  // Players count the patterns from the highest number in the order table and look for the samples
  // right after them, so each stored pattern must have its order entry.
  for (const Pattern& p : song.Patterns()) {
    for (int row = 0; row < kRows; ++row) {
      for (int ch = 0; ch < kChannels; ++ch) {
        const Cell& c = p.cells[row][ch];
        // The sample number is split: its high four bits share this byte with the top of the
        // period, its low four share the third byte with the effect. The menu's first drum cell, a
        // kick (6) at period 428 (0x1AC) with speed effect F and value 6, becomes 01 AC 6F 06.
        out.push_back(static_cast<uint8_t>((c.sample & 0xF0) | ((c.period >> 8) & 0x0F)));
        out.push_back(static_cast<uint8_t>(c.period & 0xFF));
        out.push_back(static_cast<uint8_t>(((c.sample & 0x0F) << 4) | (c.effect & 0x0F)));
        out.push_back(static_cast<uint8_t>(c.param));
      }
    }
  }
  // Sample data has no separators: players step through it by the lengths in the headers, so the
  // order must match them.
  for (const Instrument& in : ins)
    for (int8_t b : in.data) out.push_back(static_cast<uint8_t>(b));
  return out;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::path p(path);
  // The error code is not checked, because a directory that could not be made shows up as a failed
  // open just below.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Closing comes first in the expression so that the file is closed even after a short write, and
  // because buffered data may fail to reach the disk only at this point.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: modwriter <module file>\n");
    return 2;
  }
  std::vector<Instrument> ins = MakeInstruments();
  Composer song(ins);
  for (const Tune& tune : Compose()) song.Add(tune);
  std::vector<uint8_t> bytes = WriteModule(ins, song);
  // The string is used as a byte container; its length is passed along, so the many zero bytes do
  // not cut the file short.
  if (!WriteFile(argv[1], std::string(bytes.begin(), bytes.end()))) Die(std::string("cannot write ") + argv[1]);
  return 0;
}
