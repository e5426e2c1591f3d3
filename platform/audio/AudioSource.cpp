/*
 * Passes playback requests to the engine's AudioSystem, which holds the voices; the source itself
 * keeps no playing state.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace platform {

void AudioSource::Start() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  AudioSystem& audio = AudioSystem::Of(GetEngine());
  // Cuts this source's one-shots as well as its earlier clip, so Play with a null clip just
  // silences it.
  audio.StopAll(*this);
  audio.Start(*this, clip, 1.0f, loop, AudioSystem::Event::Kind::Play);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  AudioSystem::Of(GetEngine())
      .Start(*this, std::move(oneShot), volumeScale, false, AudioSystem::Event::Kind::OneShot);
}

void AudioSource::Stop() {
  // No system means nothing was ever started, so none is created here.
  if (AudioSystem* audio = GetEngine().GetSystem<AudioSystem>()) audio->StopAll(*this);
}

bool AudioSource::IsPlaying() const {
  const AudioSystem* audio = GetEngine().GetSystem<AudioSystem>();
  return audio && audio->CountVoices(*this) > 0;
}

}  // namespace platform
