#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace platform {

// Plays one named clip of its object (a pop, a barrier opening) and holds
// boolean parameters that pick between clips. Playback time is scaled game
// time; Restart goes back to the first frame. Renderers sample `Time()`.
class Animator : public Component {
 public:
  std::string clip;        // what is playing
  float clipLength = 1.0f; // seconds
  bool loop = false;

  void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
  bool GetBool(std::string_view name) const {
    auto it = bools_.find(std::string(name));
    return it != bools_.end() && it->second;
  }

  // Back to the first frame of the current clip.
  void Restart() {
    time_ = 0.0f;
    ++restarts_;
  }
  float Time() const { return time_; }
  int RestartCount() const { return restarts_; }  // for tests and effects

  void OnEnable() override { time_ = 0.0f; }
  void Update() override;

 private:
  std::map<std::string, bool> bools_;
  float time_ = 0.0f;
  int restarts_ = 0;
};

}  // namespace platform
