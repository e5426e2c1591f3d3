#pragma once

#include "platform/core/Component.h"

namespace platform {

// An on-screen drive control (race, brake, left, right, nitro). Touch input or
// the keyboard mirror sets `pressed`; the controls read it every frame.
class DriveButton : public Component {
 public:
  bool pressed = false;
};

// The two global steering-scheme flags of the on-screen controls: neither
// set means buttons. Held in memory only; every launch starts from these.
struct SteeringScheme {
  static inline bool useTilt = false;
  static inline bool useSteeringWheel = false;
};

}  // namespace platform
