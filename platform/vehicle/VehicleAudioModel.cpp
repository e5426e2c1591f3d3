// Placeholder until the gearbox model lands: idle revs in first gear.
#include "platform/vehicle/VehicleAudioModel.h"

#include "platform/vehicle/VehicleController.h"

namespace platform {

float VehicleAudioModel::MaxRpm() const { return vehicle_ ? vehicle_->tuning.maxRpm : 6500.0f; }

void VehicleAudioModel::Start() {
  vehicle_ = GetObject().GetComponent<VehicleController>();
  rpm_ = vehicle_ ? vehicle_->tuning.idleRpm : 900.0f;
}

void VehicleAudioModel::Update() {}

}  // namespace platform
