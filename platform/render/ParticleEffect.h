#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace platform {

// A short burst of particles at its object (checkpoint sparkle, coin shower).
// Play restarts the burst; it stops by itself after `duration` seconds of game time.
class ParticleEffect : public Component {
 public:
  float duration = 1.0f;
  glm::vec4 color{1.0f};
  int particles = 24;
  bool playOnEnable = false;  // a celebration shown by switching its object on

  void OnEnable() override {
    if (playOnEnable) Play();
  }

  void Play() {
    playing_ = true;
    age_ = 0.0f;
    ++plays_;
  }
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  float Age() const { return age_; }
  int PlayCount() const { return plays_; }  // how often it was started

  void Update() override {
    if (!playing_) return;
    age_ += GetEngine().time.deltaTime;
    if (age_ >= duration) playing_ = false;
  }

 private:
  bool playing_ = false;
  float age_ = 0.0f;
  int plays_ = 0;
};

}  // namespace platform
