#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class Animator;
class Collider;
}  // namespace platform

// A toll barrier: its trigger volume spans the road on both sides of the arm;
// while the player's vehicle is inside, the animator's "open" parameter is
// set and the arm lifts; once it has left, the arm comes down. Other
// vehicles are ignored. A vehicle of several colliders opens it with the
// first that enters and closes it with the last that leaves.
class ToolGate : public platform::Component {
 public:
  static std::string Player;                   // tag of what opens barriers; "Player"
  platform::Ref<platform::Animator> animator;  // found on its own object at start-up

  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  bool IsOpen() const;

 private:
  int playerCollidersInside_ = 0;
};
