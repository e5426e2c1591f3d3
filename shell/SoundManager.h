#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// The game's shared sound player: a music source, an effects source and the
// library of effects every screen plays by name. The first one to wake stays
// for the whole run of the app; later copies remove their objects.
class SoundManager : public platform::Component {
 public:
  using Clip = std::shared_ptr<const platform::AudioClip>;

  static platform::Ref<SoundManager> instance;

  platform::Ref<platform::AudioSource> bgAudioSource;      // background music
  platform::Ref<platform::AudioSource> soundsAudioSource;  // every effect
  Clip buttonClickClip;
  Clip coinPopClip;
  Clip coinPickClip;
  Clip nitroPickClip;
  Clip explosionClip;
  Clip purchaseClip;
  Clip levelCompleteClip;
  Clip coinsCounting;
  Clip bipClip;
  Clip beepClip;
  Clip oneClip;
  Clip twoClip;
  Clip threeClip;
  Clip goClip;
  Clip checkpointClip;
  Clip hurdleHitClip;
  Clip starClip;   // each star of a completed level as it lights
  Clip crashClip;  // another vehicle hit

  void Awake() override;

  // Plays `clip` once at full scale, over whatever the effects source plays.
  void PlayOneShotClip(const Clip& clip);
  // Cuts every effect still sounding.
  void StopOneShotClip();
  void SetSoundFx(float volume);
  void SetMusicFx(float volume);

  // Plays through the shared instance if there is one (screens call this).
  static void Play(Clip SoundManager::*clip);
};
