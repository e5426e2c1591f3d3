#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {

class VehicleController;

// The engine a vehicle would have: revs from the driven wheels' speed through
// an automatic gearbox (gears 1..N, -1 for reverse), with a short pause of
// falling revs at each shift. The engine sound source plays the package's own
// loop unless the game replaces its clip before the first frame.
class VehicleAudioModel : public Component {
 public:
  Ref<AudioSource> engineSource;  // made on this object at Awake when not set

  // Shares of MaxRpm at which the gearbox changes up and down.
  float upshiftShare = 0.82f;
  float downshiftShare = 0.4f;
  float shiftSeconds = 0.3f;           // how long the revs fall at a change
  float shiftDropPerSecond = 5000.0f;  // rpm lost per second while changing
  float launchRpm = 1800.0f;           // revs the clutch lets the engine rise above idle, full throttle
  float revsFollowRate = 8.0f;         // per second: how fast revs catch up with the wheels

  float EngineRpm() const { return rpm_; }
  // 1..gear count forward, -1 in reverse.
  int Gear() const { return gear_; }
  bool Shifting() const { return shiftTimer_ > 0.0f; }
  float MaxRpm() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  float RpmInGear(int gear, float wheelRate) const;

  VehicleController* vehicle_ = nullptr;
  float rpm_ = 0.0f;
  int gear_ = 1;
  float shiftTimer_ = 0.0f;
};

}  // namespace platform
