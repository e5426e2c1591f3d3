#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/TrafficFlow.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

// The moving cars of a level or of the free world: the flow decides where
// each one is, this puts its body there every frame (kinematic, so the
// player's vehicle strikes it as it would a parked car, tag "Vehicle").
// Paused, the game's time stands still and so do the cars.
class Traffic : public platform::Component {
 public:
  TrafficFlow flow;
  std::vector<platform::Ref<platform::Object>> cars;  // by the flow's car index
  float height = 0.0f;                                // of a car's middle above the road

  // How many cars every world with traffic has instead of its own (-1: its
  // own), spread over its lanes by their length: the traffic bench's count.
  static inline int32_t carsOverride = -1;

  void Update() override;
  // Moves every car's body to where the flow has it.
  void Place();
};
