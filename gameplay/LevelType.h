#pragma once

#include <cstdint>

// What a level asks of the player.
enum class LevelType : int32_t {
  ForkLifter = 0,  // pick up a load at a first parking point, lift it, park at the final point
  Truck = 1,       // drive through checkpoints to the final parking point
  Parking = 2,     // drive to the parking point
};
