#pragma once

#include <string>
#include <vector>

// One synthesised sound of the game: its clip name, rate and mono samples (-1..1).
struct SynthSound {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
};

// Every clip the sound library names, made from oscillators, noise and
// envelopes; the same on every run.
std::vector<SynthSound> SynthesiseAllSounds();
