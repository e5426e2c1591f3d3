/*
 * Passes clips and volumes on to two audio sources, and a call does nothing when the source it
 * needs is absent.
 */
#include "shell/SoundManager.h"

#include "platform/core/Engine.h"

platform::Ref<SoundManager> SoundManager::instance;

void SoundManager::Awake() {
  if (!platform::ClaimFirstInstance(instance, *this)) return;
  GetObject().DontDestroyOnLoad();
}

void SoundManager::PlayOneShotClip(const Clip& clip) {
  if (soundsAudioSource) soundsAudioSource->PlayOneShot(clip, 1.0f);
}

void SoundManager::StopOneShotClip() {
  if (soundsAudioSource) soundsAudioSource->Stop();
}

void SoundManager::SetSoundFx(float volume) {
  if (soundsAudioSource) soundsAudioSource->volume = volume;
}

void SoundManager::SetMusicFx(float volume) {
  if (bgAudioSource) bgAudioSource->volume = volume;
}

// Takes a pointer to a member, so a caller names a clip without holding an instance. The clip is
// read from the shared one, and with none the call is silent.
void SoundManager::Play(Clip SoundManager::*clip) {
  if (SoundManager* sound = instance.Get()) sound->PlayOneShotClip(sound->*clip);
}
