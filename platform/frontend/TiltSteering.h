#pragma once

namespace platform {

// How far the phone leans to the right of upright, as the player holds it
// (degrees; negative to the left), made into steering from -1 to 1: nothing
// inside the neutral zone, so a phone held roughly level drives straight,
// then growing evenly to full lock. Beyond full lock it stays at 1.
struct TiltSteering {
  float neutralDegrees = 4.0f;
  float fullLockDegrees = 30.0f;

  float Steer(float degrees) const;
};

}  // namespace platform
