/*
 * Registers with the AudioSystem while enabled and synthesizes samples on request. Render eases
 * revs and load toward the inputs sample by sample, and phase, noise and smoothed values carry
 * over between calls so that consecutive blocks join up.
 */
#include "platform/audio/EngineSoundSynth.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace platform {

void EngineSoundSynth::OnEnable() { AudioSystem::Of(GetEngine()).AddSynth(this); }

void EngineSoundSynth::OnDisable() {
  if (AudioSystem* audio = GetEngine().GetSystem<AudioSystem>()) audio->RemoveSynth(this);
}

// Firing frequency of a four-stroke four-cylinder engine: two pulses per
// revolution. Three layers (fundamental, the half-order rumble and a rasp of
// filtered noise) blend with revs and load, the way recorded loops would.
void EngineSoundSynth::Render(float* out, int frames, int sampleRate) {
  if (sampleRate <= 0) return;
  // The upper bound is at least 1000, which keeps it above the lower one even when rpmLimit is
  // tiny.
  const float targetRpm = std::clamp(rpm, 300.0f, std::max(rpmLimit, 1000.0f));
  const float targetLoad = shifting ? 0.15f : (gasPedal ? 1.0f : 0.35f);
  // Derived from the sample rate so the easing takes the same time at any rate: about 1/30 s for
  // revs, 1/12 s for load.
  const float rpmSmoothing = 1.0f - std::exp(-30.0f / static_cast<float>(sampleRate));
  const float loadSmoothing = 1.0f - std::exp(-12.0f / static_cast<float>(sampleRate));
  for (int i = 0; i < frames; ++i) {
    smoothedRpm_ += (targetRpm - smoothedRpm_) * rpmSmoothing;
    smoothedLoad_ += (targetLoad - smoothedLoad_) * loadSmoothing;
    // 900 rpm gives 15 turns a second, so 30 Hz.
    const double firing = smoothedRpm_ / 60.0 * 2.0;
    phase_ += firing / sampleRate;
    // An even number of cycles is removed, so the half-order rumble also continues without a jump.
    if (phase_ > 1e6) phase_ -= 1e6;
    const double p = phase_ * 2.0 * 3.14159265358979;
    noise_ = noise_ * 1664525u + 1013904223u;
    const float white = static_cast<float>(noise_ >> 9) / static_cast<float>(1u << 23) - 1.0f;
    const float revs = smoothedRpm_ / std::max(rpmLimit, 1000.0f);
    const float body =
        static_cast<float>(std::sin(p) + 0.5 * std::sin(2.0 * p + 0.3) + 0.25 * std::sin(3.0 * p + 1.1));
    const float rumble = static_cast<float>(std::sin(0.5 * p)) * (1.0f - revs);
    const float rasp = white * (0.15f + 0.35f * revs) * static_cast<float>(std::sin(p) > 0.6);
    // Gain is 1.0 with the pedal down, about 0.58 off it and 0.45 while shifting.
    const float sample = (0.45f * body + 0.35f * rumble + rasp) * (0.35f + 0.65f * smoothedLoad_);
    out[i] += sample * volume * 0.25f;
  }
}

}  // namespace platform
