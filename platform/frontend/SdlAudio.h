#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/frontend/AudioMixer.h"

namespace platform {

class Engine;
struct AudioClip;

// Linear resampling of mono samples; the length scales with the rates.
std::vector<float> Resample(const std::vector<float>& samples, int fromRate, int toRate);

// Reads a WAV file (any rate, format or channel count SDL reads) as mono float
// samples at 44.1 kHz. Empty, with the reason in `error`, when it cannot.
std::vector<float> LoadWavSamples(const std::filesystem::path& file, std::string& error);

// The sound card: an SDL audio device whose callback pulls from an AudioMixer,
// fed once a frame with the AudioSystem's voices at their live volumes. Clips
// that carry no samples get them from content/sounds/<name>.wav, read once.
// Engine synthesisers are run on the main thread, a little ahead of the
// device, so the audio thread never touches a component.
class SdlAudio {
 public:
  static constexpr int kSampleRate = 44100;

  SdlAudio() = default;
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // False (logged) when there is no sound device; the game then runs silent.
  bool Open();
  // Hands this frame's voices to the mixer; call once a frame after the frame ran.
  void Update(Engine& engine);

  // A clip's samples at kSampleRate: its own, or its file's, read on first use.
  // Null (with one warning naming the file) when the file is missing or
  // unreadable; that clip then stays silent.
  std::shared_ptr<const std::vector<float>> SamplesOf(const std::shared_ptr<const AudioClip>& clip);

 private:
  AudioMixer mixer_;
  uint32_t device_ = 0;
  std::map<std::string, std::shared_ptr<const std::vector<float>>> loaded_;
  std::vector<AudioMixer::Voice> voices_;
  std::vector<float> synthMix_;
};

}  // namespace platform
