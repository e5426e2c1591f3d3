#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/EngineSystem.h"

namespace platform {

class AudioSource;
class Engine;
class EngineSoundSynth;

// Everything that sounds: the voices now playing and, for headless runs and
// tests, a record of every start and stop (the recording device). The front
// end mixes the voices to the sound card; game code never sees the device.
class AudioSystem : public EngineSystem {
 public:
  struct Voice {
    const AudioSource* source = nullptr;
    std::shared_ptr<const AudioClip> clip;
    float scale = 1.0f;      // one-shot scale; the mixer applies the source's live volume and master
    double startedAt = 0.0;  // real seconds
    bool loop = false;
  };
  struct Event {
    enum class Kind { Play, OneShot, Stop };
    Kind kind = Kind::Play;
    uint64_t frame = 0;
    std::string source;   // the source's object name
    std::string clip;     // empty for Stop
    float volume = 1.0f;  // source volume x scale when it started
  };

  static AudioSystem& Of(Engine& engine);

  // Scales everything, music, effects and engine alike; 0..1.
  float masterVolume = 1.0f;
  // What the mixer scales everything by now: the master volume, or silence
  // while the screen is taken (Engine::ScreenTaken; the ad may have its own sound).
  float OutputVolume(const Engine& engine) const;
  // The recording device keeps every start and stop; a front end that plays
  // to a sound card turns it off so long sessions do not grow it.
  bool keepRecord = true;

  const std::vector<Voice>& Voices() const { return voices_; }
  const std::vector<Event>& Record() const { return record_; }
  // Voices of one source that are still sounding.
  int CountVoices(const AudioSource& source) const;

  // --- called by AudioSource ---
  void Start(const AudioSource& source, std::shared_ptr<const AudioClip> clip, float scale, bool loop,
             Event::Kind kind);
  void StopAll(const AudioSource& source);

  void EndFrame(Engine& engine) override;  // drops voices that have finished

  // Procedural sources the mixer pulls samples from (engine sounds).
  void AddSynth(EngineSoundSynth* synth);
  void RemoveSynth(EngineSoundSynth* synth);
  const std::vector<EngineSoundSynth*>& Synths() const { return synths_; }
  // Held by the mixer while it reads voices and synths from the audio thread,
  // and by the main thread while it changes them.
  std::mutex& MixerMutex() { return mixerMutex_; }

 private:
  Engine* engine_ = nullptr;
  std::vector<Voice> voices_;
  std::vector<Event> record_;
  std::vector<EngineSoundSynth*> synths_;
  std::mutex mixerMutex_;
};

}  // namespace platform
