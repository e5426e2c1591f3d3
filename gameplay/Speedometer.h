#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

class LocalizedText;
namespace platform {
class VehicleController;
}

// The HUD's speed read-out: the run's vehicle's speed in whole km/h, forward
// or backward alike, through its label's translation ("{0} km/h"), so the unit
// reads in the player's language. Written only when the number changes.
class Speedometer : public platform::Component {
 public:
  platform::Ref<LocalizedText> label;

  // Whole km/h shown for `metresPerSecond` along the vehicle (either way).
  static int32_t KmhShown(float metresPerSecond);

  void Update() override;

 private:
  int32_t shown_ = -1;
  // The run's vehicle as last looked at, and its controller: found again
  // only when the vehicle changes, not by a search of its components a frame.
  platform::Ref<platform::Object> vehicleObj_;
  platform::Ref<platform::VehicleController> vehicle_;
};
