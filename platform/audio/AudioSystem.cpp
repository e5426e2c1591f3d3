/*
 * Keeps the list of sounding voices and, if asked, a log of starts and stops. Start adds a voice,
 * StopAll removes those of one source, and EndFrame drops the ones that have run out. Changes to
 * voices and synths hold the mutex the mixer reads under.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace platform {

AudioSystem& AudioSystem::Of(Engine& engine) {
  if (AudioSystem* audio = engine.GetSystem<AudioSystem>()) return *audio;
  AudioSystem& audio = engine.AddSystem<AudioSystem>();
  audio.engine_ = &engine;
  return audio;
}

int AudioSystem::CountVoices(const AudioSource& source) const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == &source; }));
}

void AudioSystem::Start(const AudioSource& source, std::shared_ptr<const AudioClip> clip, float scale,
                        bool loop, Event::Kind kind) {
  if (!clip) return;
  const double now = engine_ ? engine_->time.realtimeSinceStartup : 0.0;
  // Must come before the voice is added: that moves `clip` away, and the record still needs its
  // name.
  if (keepRecord)
    record_.push_back({kind, engine_ ? engine_->time.frameCount : 0, source.GetObject().Name(), clip->name,
                       source.volume * scale});
  std::lock_guard lock(mixerMutex_);
  voices_.push_back({&source, std::move(clip), scale, now, loop});
}

void AudioSystem::StopAll(const AudioSource& source) {
  std::lock_guard lock(mixerMutex_);
  const size_t before = voices_.size();
  std::erase_if(voices_, [&](const Voice& v) { return v.source == &source; });
  // Stopping a silent source records nothing; stopping three voices at once records one Stop.
  if (keepRecord && voices_.size() != before)
    record_.push_back(
        {Event::Kind::Stop, engine_ ? engine_->time.frameCount : 0, source.GetObject().Name(), "", 0.0f});
}

void AudioSystem::AddSynth(EngineSoundSynth* synth) {
  std::lock_guard lock(mixerMutex_);
  if (std::find(synths_.begin(), synths_.end(), synth) == synths_.end()) synths_.push_back(synth);
}

void AudioSystem::RemoveSynth(EngineSoundSynth* synth) {
  std::lock_guard lock(mixerMutex_);
  std::erase(synths_, synth);
}

float AudioSystem::OutputVolume(const Engine& engine) const {
  return engine.ScreenTaken() ? 0.0f : masterVolume;
}

void AudioSystem::EndFrame(Engine& engine) {
  // The clock still shows the frame's beginning, so its length is added. A 0.5 second voice
  // started at 10.0 goes in the frame that begins at 10.49 and lasts 0.02.
  const double now = engine.time.realtimeSinceStartup + engine.time.unscaledDeltaTime;
  std::lock_guard lock(mixerMutex_);
  std::erase_if(voices_, [&](const Voice& v) {
    return !v.loop && now - v.startedAt >= static_cast<double>(v.clip->length);
  });
}

}  // namespace platform
