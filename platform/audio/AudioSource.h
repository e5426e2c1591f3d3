#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

// A place sounds come from: one looping or single clip (music), or any number
// of overlapping one-shots (effects). Stopping cuts everything it plays.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;  // 0..1, before the master volume
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
  void Stop();
  bool IsPlaying() const;

  void Start() override;
  void OnDisable() override { Stop(); }
};

}  // namespace platform
