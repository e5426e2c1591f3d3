#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// Sums the sounding voices into one mono stream at the clips' rate (44.1 kHz).
// The main thread hands over the full set of voices once a frame with SetVoices;
// the audio callback pulls samples with Mix. A voice is known by its key, so it
// keeps its place across hand-overs; one that is no longer handed over stops.
class AudioMixer {
 public:
  struct Voice {
    uint64_t key = 0;                                   // stable for the voice's life
    std::shared_ptr<const std::vector<float>> samples;  // -1..1; empty or null: silent, skipped
    float gain = 1.0f;                                  // source volume x one-shot scale x master volume
    bool loop = false;
  };

  void SetVoices(const std::vector<Voice>& voices);
  // Writes `frames` mono samples, clipped to -1..1. Safe from the audio thread.
  void Mix(float* out, int frames);
  // Same, as signed 16-bit samples (what the device is opened with).
  void Mix(int16_t* out, int frames);

  // Voices that still have samples to give (tests).
  int PlayingCount() const;

  // A live stream made on the main thread (the engine synthesiser), played
  // after what is already queued. Kept a little ahead of the device; samples
  // -1..1, already at their final volume.
  void QueueStream(const float* samples, int count);
  int StreamBacklog() const;

 private:
  struct Playing {
    Voice voice;
    size_t cursor = 0;
  };
  mutable std::mutex mutex_;
  std::vector<Playing> playing_;
  std::vector<uint64_t> finished_;    // one-shots that ran out while still listed
  std::vector<Playing> nextPlaying_;  // SetVoices' own, kept for their room
  std::vector<uint64_t> nextFinished_;
  std::vector<float> scratch_;
  std::vector<float> stream_;  // queued live samples, oldest first
  size_t streamRead_ = 0;
};

}  // namespace platform
