#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// A sound by name with its length; `samples` (mono, 44.1 kHz, -1..1) are filled
// when the clip is loaded from content/sounds, and may stay empty headless.
struct AudioClip {
  std::string name;
  float length = 0.5f;  // seconds
  std::vector<float> samples;

  static std::shared_ptr<const AudioClip> Named(std::string name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = length;
    return clip;
  }
};

}  // namespace platform
