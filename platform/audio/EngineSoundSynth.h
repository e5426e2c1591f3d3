#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace platform {

// A procedural engine sound: a few harmonic layers whose pitch and mix follow
// the revs, louder with the pedal down, dipping while a gear change is sounded.
// The game writes the inputs every frame; the front end pulls samples with
// Render from the audio thread (the inputs are plain floats and flags, read
// as they stand).
class EngineSoundSynth : public Component {
 public:
  // --- inputs ---
  float rpmLimit = 6500.0f;  // revs at the top of the range
  float maxSpeed = 22.0f;    // metres per second
  float rpm = 900.0f;        // current engine revs
  float speed = 0.0f;        // metres per second
  bool gasPedal = false;
  bool shifting = false;
  bool reversing = false;
  // --- template option ---
  bool useReverseGear = true;  // whether reversing is ever written
  float volume = 0.8f;

  // Mixes `frames` mono samples at `sampleRate` into `out` (adds, does not clear).
  void Render(float* out, int frames, int sampleRate);

  void OnEnable() override;
  void OnDisable() override;

 private:
  double phase_ = 0.0;
  float smoothedRpm_ = 900.0f;
  float smoothedLoad_ = 0.0f;
  uint32_t noise_ = 22222u;
};

}  // namespace platform
