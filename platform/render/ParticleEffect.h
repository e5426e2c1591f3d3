#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderScene.h"

namespace platform {

// A short burst of particles at its object (checkpoint sparkle, coin shower).
// Play restarts the burst; it stops by itself after `duration` seconds of game time.
class ParticleEffect : public Component {
 public:
  float duration = 1.0f;
  glm::vec4 color{1.0f};
  int particles = 24;
  bool playOnEnable = false;  // a celebration shown by switching its object on

  void OnEnable() final {
    RenderScene::Of(GetEngine()).particleEffects.Add(*this);
    if (playOnEnable) Play();
  }
  void OnDisable() final { RenderScene::Of(GetEngine()).particleEffects.Remove(*this); }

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
  template <class>
  friend class RenderScene::List;
  size_t sceneSlot_ = RenderScene::List<ParticleEffect>::kNotListed;
  bool playing_ = false;
  float age_ = 0.0f;
  int plays_ = 0;
};

}  // namespace platform
