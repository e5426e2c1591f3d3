/*
 * Checks that the sound manager plays effects and music through separate sources and that the
 * first manager made stays in charge. A helper builds a manager with both sources and two short
 * clips, and the tests then count sounding voices or read the audio system's record of events.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "shell/SoundManager.h"

using platform::AudioClip;
using platform::Engine;

namespace {

SoundManager& MakeSoundManager(Engine& engine, const char* name, const char* clip) {
  platform::Object& o = engine.CreateObject(name);
  auto* sound = o.AddComponent<SoundManager>();
  // Both sources are children of the manager's object, so they belong to it and not to the scene
  // around it.
  sound->soundsAudioSource = engine.CreateObject(std::string(name) + " effects", &o.GetTransform())
                                 .AddComponent<platform::AudioSource>();
  sound->bgAudioSource = engine.CreateObject(std::string(name) + " music", &o.GetTransform())
                             .AddComponent<platform::AudioSource>();
  // Both clips last 0.5 s, which the timing in the overlap test relies on.
  sound->coinPickClip = AudioClip::Named(clip, 0.5f);
  sound->checkpointClip = AudioClip::Named("checkpoint", 0.5f);
  return *sound;
}

TEST(SoundManager, EffectsOverlapAndStopTogether) {
  Engine engine;
  SoundManager& sound = MakeSoundManager(engine, "sound", "coin");
  sound.PlayOneShotClip(sound.coinPickClip);
  sound.PlayOneShotClip(sound.checkpointClip);
  platform::AudioSystem& audio = platform::AudioSystem::Of(engine);
  EXPECT_EQ(audio.CountVoices(*sound.soundsAudioSource), 2);
  // 0.1 s of 0.5 s has passed, so neither clip can have run out yet.
  engine.RunFrame(0.1f);
  EXPECT_EQ(audio.CountVoices(*sound.soundsAudioSource), 2) << "both still sounding";
  sound.StopOneShotClip();
  EXPECT_EQ(audio.CountVoices(*sound.soundsAudioSource), 0);
  EXPECT_EQ(audio.Record().back().kind, platform::AudioSystem::Event::Kind::Stop);

  sound.PlayOneShotClip(sound.coinPickClip);
  // Six steps of 0.1 s go past the clip's 0.5 s end without any call to stop it.
  engine.Simulate(0.6f, 0.1f);
  EXPECT_EQ(audio.CountVoices(*sound.soundsAudioSource), 0) << "a one-shot ends with its clip";
}

TEST(SoundManager, VolumesApplyToTheirOwnSource) {
  Engine engine;
  SoundManager& sound = MakeSoundManager(engine, "sound", "coin");
  sound.SetSoundFx(0.3f);
  sound.SetMusicFx(0.6f);
  EXPECT_FLOAT_EQ(sound.soundsAudioSource->volume, 0.3f);
  EXPECT_FLOAT_EQ(sound.bgAudioSource->volume, 0.6f);
}

TEST(SoundManager, ALaterCopyKeepsTheFirstOnesSourcesAndClips) {
  Engine engine;
  engine.SetBuildList({{"a", [](Engine& e) { MakeSoundManager(e, "first", "coin-a"); }},
                       {"b", [](Engine& e) { MakeSoundManager(e, "second", "coin-b"); }}});
  engine.StartScene(0);
  SoundManager* first = SoundManager::instance.Get();
  engine.LoadScene(1);
  // Two frames leave room for the scene change and then the copy's removal.
  engine.RunFrame(0.02f);
  engine.RunFrame(0.02f);
  EXPECT_EQ(SoundManager::instance.Get(), first);
  EXPECT_EQ(SoundManager::instance->coinPickClip->name, "coin-a");
  EXPECT_EQ(engine.FindObject("second"), nullptr);
  // Play takes a pointer to a member, not a clip, so the clip is looked up on the surviving
  // instance. That is why "coin-a" sounds although the newer scene set "coin-b".
  SoundManager::Play(&SoundManager::coinPickClip);
  EXPECT_EQ(platform::AudioSystem::Of(engine).Record().back().clip, "coin-a");
}

}  // namespace
