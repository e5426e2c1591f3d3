/*
 * Builds one object that carries the SoundManager, gives it two child audio sources, and fills its
 * clip fields by name. The manager is added before its fields are set, so it has its full set of
 * sources and clips only once the function has run to its end.
 */
#include "scenes/SoundLibrary.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "shell/SoundManager.h"

void CreateSoundManager(platform::Engine& engine) {
  using platform::AudioClip;
  platform::Object& object = engine.CreateObject("SoundManager");
  auto* sound = object.AddComponent<SoundManager>();

  // Music has a source of its own, so that its looping and its lowered volume don't touch the
  // effects.
  platform::Object& music = engine.CreateObject("Music", &object.GetTransform());
  auto* bg = music.AddComponent<platform::AudioSource>();
  bg->clip = AudioClip::Named("music_loop", 16.0f);
  bg->loop = true;
  bg->volume = 0.35f;  // quiet under the effects
  bg->playOnAwake = true;
  sound->bgAudioSource = bg;
  // No clip, loop or volume is set on this source: the effect clips below are stored on the
  // manager instead.
  sound->soundsAudioSource =
      engine.CreateObject("Effects", &object.GetTransform()).AddComponent<platform::AudioSource>();

  sound->buttonClickClip = AudioClip::Named("button_click", 0.08f);
  sound->coinPopClip = AudioClip::Named("coin_pop", 0.15f);
  sound->coinPickClip = AudioClip::Named("coin_pick", 0.25f);
  sound->nitroPickClip = AudioClip::Named("nitro_pick", 0.4f);
  sound->explosionClip = AudioClip::Named("explosion", 0.9f);
  sound->purchaseClip = AudioClip::Named("purchase", 0.6f);
  sound->levelCompleteClip = AudioClip::Named("level_complete", 1.6f);
  sound->coinsCounting = AudioClip::Named("coins_counting", 2.0f);
  sound->bipClip = AudioClip::Named("bip", 0.1f);
  sound->beepClip = AudioClip::Named("beep", 0.2f);
  sound->oneClip = AudioClip::Named("count_one", 0.4f);
  sound->twoClip = AudioClip::Named("count_two", 0.4f);
  sound->threeClip = AudioClip::Named("count_three", 0.4f);
  sound->goClip = AudioClip::Named("count_go", 0.6f);
  sound->checkpointClip = AudioClip::Named("checkpoint", 0.5f);
  sound->hurdleHitClip = AudioClip::Named("hurdle_hit", 0.5f);
  sound->starClip = AudioClip::Named("star_chime", 0.45f);
  sound->crashClip = AudioClip::Named("crash", 0.6f);
}
