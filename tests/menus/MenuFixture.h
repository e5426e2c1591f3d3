#pragma once

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/DatabaseManager.h"
#include "shell/SoundManager.h"

// A menu scene's shared services in a fresh store: the progress store and a
// sound player whose clicks and purchases tests can count.
struct MenuFixture : ::testing::Test {
  platform::Engine engine;
  DatabaseManager* db = nullptr;
  SoundManager* sound = nullptr;

  void SetUp() override {
    platform::Object& store = engine.CreateObject("DatabaseManager");
    db = store.AddComponent<DatabaseManager>();
    db->moreGamesURL = "https://example.test/more";
    db->privacyPolicyURL = "https://example.test/privacy";
    platform::Object& soundObject = engine.CreateObject("SoundManager");
    sound = soundObject.AddComponent<SoundManager>();
    sound->soundsAudioSource =
        engine.CreateObject("Effects", &soundObject.GetTransform()).AddComponent<platform::AudioSource>();
    sound->buttonClickClip = platform::AudioClip::Named("button_click", 0.08f);
    sound->purchaseClip = platform::AudioClip::Named("purchase", 0.6f);
  }

  // An object that stands for a panel or a button the screen shows and hides.
  platform::Object& Thing(const std::string& name, bool active = false) {
    platform::Object& o = engine.CreateObject(name);
    o.SetActive(active);
    return o;
  }
  platform::Text& Label(const std::string& name) {
    return *engine.CreateObject(name).AddComponent<platform::Text>();
  }
  platform::Image& Bar(const std::string& name) {
    return *engine.CreateObject(name).AddComponent<platform::Image>();
  }

  // Effects started on the effects source, by clip name.
  int Played(const std::string& clip) const;

  void Frame() { engine.RunFrame(1.0 / 60.0); }
};
