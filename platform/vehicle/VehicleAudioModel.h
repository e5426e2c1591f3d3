#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {

class VehicleController;

// The engine a vehicle would have: revs from the driven wheels' speed through
// an automatic gearbox (gears 1..N, -1 for reverse), with a short pause of
// falling revs at each shift. The engine sound source plays the package's own
// loop unless the game replaces its clip.
class VehicleAudioModel : public Component {
 public:
  Ref<AudioSource> engineSource;

  float EngineRpm() const { return rpm_; }
  int Gear() const { return gear_; }
  float MaxRpm() const;

  void Start() override;
  void Update() override;

 private:
  VehicleController* vehicle_ = nullptr;
  float rpm_ = 0.0f;
  int gear_ = 1;
  float shiftTimer_ = 0.0f;
};

}  // namespace platform
