#include "tools/generate_sounds/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44100;

// A buffer of fixed length that notes are added into. With `wrap` set, what
// runs past the end comes back at the start, so a loop has no seam.
struct Track {
  int rate = kRate;
  std::vector<float> s;
  bool wrap = false;

  Track(double seconds, int sampleRate = kRate, bool wraps = false)
      : rate(sampleRate), s(static_cast<size_t>(seconds * sampleRate), 0.0f), wrap(wraps) {}

  // Calls `voice` once per sample in rising time order, which voices that carry a filter or phase
  // from sample to sample depend on. `atSeconds` must not be negative, since the position becomes
  // an unsigned index.
  void Add(double atSeconds, double length, const std::function<double(double t)>& voice) {
    const auto start = static_cast<long>(atSeconds * rate);
    const auto n = static_cast<long>(length * rate);
    for (long i = 0; i < n; ++i) {
      long at = start + i;
      if (wrap)
        at %= static_cast<long>(s.size());
      else if (at >= static_cast<long>(s.size()))
        break;
      s[static_cast<size_t>(at)] += static_cast<float>(voice(static_cast<double>(i) / rate));
    }
  }
  // Scales so the loudest sample reaches `peak`.
  void Normalise(float peak) {
    // The small floor keeps a silent track from dividing by zero; its samples simply stay 0.
    float top = 1e-6f;
    for (float v : s) top = std::max(top, std::abs(v));
    for (float& v : s) v *= peak / top;
  }
};

// Deterministic white noise.
struct Noise {
  // Must never be 0: the shifts and xors would then give 0 for ever.
  uint32_t state = 0x12345678u;
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }
};

double Sine(double f, double t) { return std::sin(2.0 * kPi * f * t); }
// Starts at its top value, 1, and reaches -1 half a cycle later, so a voice needs an attack to
// begin without a click.
double Triangle(double f, double t) {
  const double p = std::fmod(f * t, 1.0);
  return 4.0 * std::abs(p - 0.5) - 1.0;
}
// A soft square: a few odd harmonics, no buzz.
double SoftSquare(double f, double t) { return Sine(f, t) + Sine(3 * f, t) / 3.0 + Sine(5 * f, t) / 8.0; }

// Attack in seconds, then exponential decay with time constant `decay`.
double Env(double t, double attack, double decay) {
  // An attack of 0 skips this line and so avoids 0 / 0; Beep relies on that.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A bell: a sine with a decaying metallic partial and a quick click of brightness.
double Bell(double f, double t, double decay) {
  // The factor 2.76 is not a whole multiple, which gives the metallic ring. The partial also
  // passes through Env below, so it fades 1 / 0.4 + 1 = 3.5 times as fast as the main tone.
  const double partial = 0.35 * Sine(f * 2.76, t) * std::exp(-t / (decay * 0.4));
  return (Sine(f, t) + partial + 0.2 * Sine(f * 2.0, t)) * Env(t, 0.002, decay);
}

// MIDI note 69 is 440 Hz and twelve steps double it, so 81 gives 880 Hz, the pitch of the
// count-down beeps.
double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

SynthSound Make(const std::string& name, Track& track, float peak) {
  track.Normalise(peak);
  return {name, track.rate, track.s};
}

SynthSound ButtonClick() {
  Track t(0.08);
  Noise noise;
  double low = 0.0;
  t.Add(0.0, 0.08, [&](double x) {
    // A one-pole low-pass filter: `low` moves part of the way to each new noise value. A smaller
    // factor sounds duller, and `low` has to live outside the lambda to last between samples.
    low += 0.35 * (noise.Next() - low);
    return low * Env(x, 0.0005, 0.006) * 0.6 + Sine(1800, x) * Env(x, 0.001, 0.012);
  });
  return Make("button_click", t, 0.6f);
}

SynthSound CoinPop() {
  Track t(0.15);
  t.Add(0.0, 0.05, [](double x) { return Bell(Note(83), x, 0.04); });
  t.Add(0.045, 0.105, [](double x) { return Bell(Note(88), x, 0.06); });
  return Make("coin_pop", t, 0.7f);
}

SynthSound CoinPick() {
  Track t(0.25);
  t.Add(0.0, 0.25, [](double x) { return Bell(Note(91), x, 0.09) + 0.6 * Bell(Note(96), x, 0.07); });
  return Make("coin_pick", t, 0.7f);
}

SynthSound NitroPick() {
  Track t(0.4);
  Noise noise;
  double low = 0.0, phase = 0.0;
  t.Add(0.0, 0.4, [&](double x) {
    const double f = 300.0 + 900.0 * (x / 0.4) * (x / 0.4);
    // The phase is summed because the pitch glides from 300 to 1200 Hz. Feeding `f` straight to
    // Sine would multiply it by the whole elapsed time and end near 3000 Hz instead.
    phase += f / kRate;
    low += 0.08 * (noise.Next() - low);
    const double body = 0.6 * std::sin(2 * kPi * phase) + 0.25 * std::sin(4 * kPi * phase);
    return (body + low * 1.5) * Env(x, 0.03, 0.25);
  });
  return Make("nitro_pick", t, 0.65f);
}

SynthSound Explosion() {
  Track t(0.9);
  Noise noise;
  double low = 0.0, lower = 0.0;
  t.Add(0.0, 0.9, [&](double x) {
    low += 0.12 * (noise.Next() - low);
    // Filters the already filtered noise again for the deep rumble, so it must follow the update
    // of `low`.
    lower += 0.04 * (low - lower);
    const double thump = Sine(70.0 - 30.0 * x, x) * Env(x, 0.004, 0.18);
    return (lower * 3.0 + low * 0.5) * Env(x, 0.003, 0.3) + thump;
  });
  return Make("explosion", t, 0.8f);
}

SynthSound Purchase() {
  Track t(0.6);
  const int notes[] = {84, 88, 91, 96};
  // Each note starts 0.07 s after the one before and rings to the end of the track, with a longer
  // decay the later it comes.
  for (int i = 0; i < 4; ++i)
    t.Add(0.07 * i, 0.6 - 0.07 * i, [=](double x) { return Bell(Note(notes[i]), x, 0.12 + 0.05 * i); });
  return Make("purchase", t, 0.7f);
}

SynthSound LevelComplete() {
  Track t(1.6);
  // A little fanfare: up the major chord, then the whole chord rings out.
  const int melody[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    // The first three notes last 0.3 s and overlap the next ones; the fourth starts at 0.39 s,
    // together with the chord and the bell below.
    const double at = 0.13 * i, length = i == 3 ? 1.2 : 0.3;
    t.Add(at, length, [=](double x) {
      const double f = Note(melody[i]);
      return (0.6 * Triangle(f, x) + 0.5 * Sine(f, x)) * Env(x, 0.006, i == 3 ? 0.5 : 0.12);
    });
  }
  for (int midi : {60, 64, 67, 72})
    t.Add(0.39, 1.2, [=](double x) { return 0.25 * Sine(Note(midi), x) * Env(x, 0.02, 0.45); });
  t.Add(0.39, 1.2, [](double x) { return 0.4 * Bell(Note(96), x, 0.35); });
  return Make("level_complete", t, 0.75f);
}

SynthSound CoinsCounting() {
  Track t(2.0);
  // Twenty ticks a second with a slowly rising pitch, like a counter spinning up.
  for (int i = 0; i < 40; ++i) {
    // Odd ticks are 120 Hz higher, for a two-tone rattle: tick 0 is 2200 Hz, tick 1 is 2335 and
    // tick 39 is 2905. The gain falls from 5/6 at tick 35 to 1/6 at the last.
    const double f = 2200.0 + 15.0 * i + (i % 2 ? 120.0 : 0.0);
    const double gain = i > 34 ? (40 - i) / 6.0 : 1.0;
    t.Add(0.05 * i, 0.05, [=](double x) { return gain * Bell(f, x, 0.012); });
  }
  return Make("coins_counting", t, 0.5f);
}

SynthSound Beep(const std::string& name, double seconds, double f, float peak) {
  Track t(seconds);
  t.Add(0.0, seconds, [=](double x) {
    // Fades the last 20 ms to zero. The decay alone would still leave about 29% of the level at
    // the end, and cutting it there would click.
    const double release = std::clamp((seconds - x) / 0.02, 0.0, 1.0);
    return SoftSquare(f, x) * std::min(x / 0.004, 1.0) * release * Env(x, 0.0, seconds * 0.8);
  });
  return Make(name, t, peak);
}

SynthSound CountGo() {
  Track t(0.6);
  for (int midi : {81, 88, 93})
    t.Add(0.0, 0.6, [=](double x) {
      return Bell(Note(midi), x, 0.22) + 0.3 * SoftSquare(Note(midi), x) * Env(x, 0.004, 0.12);
    });
  return Make("count_go", t, 0.8f);
}

SynthSound Checkpoint() {
  Track t(0.5);
  t.Add(0.0, 0.5, [](double x) { return Bell(Note(79), x, 0.15); });
  t.Add(0.09, 0.41, [](double x) { return Bell(Note(86), x, 0.2); });
  return Make("checkpoint", t, 0.7f);
}

// A bright two-note chime, short enough for three in a second.
SynthSound StarChime() {
  Track t(0.45);
  t.Add(0.0, 0.45, [](double x) { return Bell(Note(88), x, 0.12) + 0.4 * Bell(Note(100), x, 0.08); });
  t.Add(0.05, 0.4, [](double x) { return 0.7 * Bell(Note(95), x, 0.14); });
  return Make("star_chime", t, 0.65f);
}

SynthSound HurdleHit() {
  Track t(0.5);
  Noise noise;
  double low = 0.0;
  t.Add(0.0, 0.5, [&](double x) {
    low += 0.2 * (noise.Next() - low);
    const double body = Sine(95.0 - 45.0 * std::min(x / 0.15, 1.0), x) * Env(x, 0.002, 0.09);
    const double knock = Sine(420.0, x) * Env(x, 0.001, 0.025);
    return body + 0.6 * knock + low * Env(x, 0.001, 0.04);
  });
  return Make("hurdle_hit", t, 0.8f);
}

// Another vehicle struck: a dull body thump under a short crunch of sheet
// metal and two clanks that do not ring together.
SynthSound Crash() {
  Track t(0.6);
  Noise noise;
  double low = 0.0, band = 0.0;
  t.Add(0.0, 0.6, [&](double x) {
    const double n = noise.Next();
    low += 0.25 * (n - low);
    band += 0.5 * (n - band);
    const double thump = Sine(80.0 - 35.0 * std::min(x / 0.2, 1.0), x) * Env(x, 0.002, 0.12);
    const double crunch = (n - band) * Env(x, 0.001, 0.06) + low * Env(x, 0.002, 0.14);
    const double clank =
        0.35 * Sine(713.0, x) * Env(x, 0.001, 0.05) + 0.25 * Sine(1187.0, x) * Env(x, 0.02, 0.04);
    return thump + 0.7 * crunch + clank;
  });
  return Make("crash", t, 0.85f);
}

SynthSound MusicLoop() {
  // Two bars at 120 beats a minute over C, G, A minor, F: a soft pad, a round
  // bass, a plucked pentatonic line and a light shaker. Mono 22.05 kHz keeps
  // the file small; the tails wrap so the loop has no seam.
  constexpr int rate = 22050;
  constexpr double beat = 0.5;
  Track t(8 * beat, rate, true);
  const int roots[4] = {48, 43, 45, 41};
  // Semitones from root to third: 3 makes the A chord minor, 4 makes the others major.
  const int thirds[4] = {4, 4, 3, 4};
  for (int c = 0; c < 4; ++c) {
    const double at = c * 2 * beat;
    // Octave, third and fifth above the bass root, so C sounds 60, 64 and 67. Each chord runs 0.3
    // s into the next, and the last one wraps into the loop's start.
    for (int interval : {12, 12 + thirds[c], 19})
      t.Add(at, 2 * beat + 0.3, [=](double x) {
        // The triangle is tuned 0.3% sharp, so it drifts slowly against the sine and the pad seems
        // to move.
        const double f = Note(roots[c] + interval);
        const double swell = std::min(x / 0.25, 1.0) * std::exp(-x / 1.6);
        return 0.16 * (Sine(f, x) + 0.3 * Triangle(f * 1.003, x)) * swell;
      });
    for (int b = 0; b < 2; ++b)
      t.Add(at + b * beat, beat,
            [=](double x) { return 0.45 * Sine(Note(roots[c]), x) * Env(x, 0.01, 0.22); });
  }
  const int line[16] = {72, 76, 79, 76, 74, 79, 83, 79, 76, 81, 84, 81, 77, 81, 84, 81};
  for (int i = 0; i < 16; ++i)
    t.Add(i * beat * 0.5, 0.4, [=](double x) { return 0.22 * Bell(Note(line[i]), x, 0.12); });
  Noise noise;
  for (int i = 0; i < 16; ++i) {
    const double gain = i % 2 ? 0.05 : 0.09;
    // `noise` is captured by reference so that every hit carries on the sequence; a copy would
    // make all sixteen hits identical.
    t.Add(i * beat * 0.5, 0.06, [&, gain](double x) { return gain * noise.Next() * Env(x, 0.001, 0.012); });
  }
  return Make("music_loop", t, 0.7f);
}

}  // namespace

std::vector<SynthSound> SynthesiseAllSounds() {
  return {ButtonClick(),
          CoinPop(),
          CoinPick(),
          NitroPick(),
          Explosion(),
          Purchase(),
          LevelComplete(),
          CoinsCounting(),
          Beep("bip", 0.1, 1320.0, 0.5f),
          Beep("beep", 0.2, 880.0, 0.55f),
          Beep("count_three", 0.4, 880.0, 0.6f),
          Beep("count_two", 0.4, 880.0, 0.6f),
          Beep("count_one", 0.4, 880.0, 0.6f),
          CountGo(),
          Checkpoint(),
          HurdleHit(),
          StarChime(),
          Crash(),
          MusicLoop()};
}
