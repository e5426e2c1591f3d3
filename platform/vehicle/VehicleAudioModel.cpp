#include "platform/vehicle/VehicleAudioModel.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

namespace {

constexpr float kRadiansPerSecondToRpm = 60.0f / 6.2831853f;
// Forward speeds (m/s) either side of a standstill: below the first the
// vehicle is going backwards; a reverse throttle under the second selects
// reverse before it moves.
constexpr float kBackwards = -0.3f;
constexpr float kAlmostStill = 0.3f;

}  // namespace

float VehicleAudioModel::MaxRpm() const { return vehicle_ ? vehicle_->tuning.maxRpm : 6500.0f; }

void VehicleAudioModel::Awake() {
  if (engineSource) return;
  AudioSource* source = GetObject().AddComponent<AudioSource>();
  source->clip = AudioClip::Named("engine_loop", 2.0f);
  source->loop = true;
  engineSource = source;
}

void VehicleAudioModel::Start() {
  vehicle_ = GetObject().GetComponent<VehicleController>();
  rpm_ = vehicle_ ? vehicle_->tuning.idleRpm : 900.0f;
}

float VehicleAudioModel::RpmInGear(int gear, float wheelRate) const {
  const VehicleTuning& t = vehicle_->tuning;
  float ratio = t.reverseRatio;
  if (gear > 0 && !t.gearRatios.empty())
    ratio = t.gearRatios[static_cast<size_t>(std::min<int>(gear, static_cast<int>(t.gearRatios.size())) - 1)];
  return std::fabs(wheelRate) * ratio * t.finalDrive * kRadiansPerSecondToRpm;
}

void VehicleAudioModel::Update() {
  if (GetEngine().device.visualsSkipped) return;  // nobody hears it either
  // The loop starts on the first frame, after every Start has had its chance
  // to put the game's own clip in.
  if (engineSource && !engineSource->IsPlaying()) engineSource->Play();
  if (!vehicle_) return;
  const VehicleTuning& t = vehicle_->tuning;
  const float dt = GetEngine().time.deltaTime;
  const int topGear = std::max(static_cast<int>(t.gearRatios.size()), 1);
  const float speed = vehicle_->ForwardSpeed();
  const float throttle = vehicle_->ThrottleInput();
  const float wheelRate = vehicle_->DrivenWheelRate();

  const bool backwards = speed < kBackwards || (throttle < 0.0f && speed < kAlmostStill);
  if (backwards) {
    gear_ = -1;
  } else if (gear_ < 1) {
    gear_ = 1;
  } else if (shiftTimer_ <= 0.0f) {
    const float revs = RpmInGear(gear_, wheelRate);
    if (revs > upshiftShare * t.maxRpm && gear_ < topGear) {
      ++gear_;
      shiftTimer_ = shiftSeconds;
    } else if (revs < downshiftShare * t.maxRpm && gear_ > 1) {
      --gear_;
      shiftTimer_ = shiftSeconds;
    }
  }

  if (shiftTimer_ > 0.0f) {
    shiftTimer_ = std::max(shiftTimer_ - dt, 0.0f);
    rpm_ = std::max(rpm_ - shiftDropPerSecond * dt, t.idleRpm);
    return;
  }
  float target = RpmInGear(gear_, wheelRate);
  // Pulling away, the clutch lets the engine rev above what the wheels turn.
  if (gear_ == 1 || gear_ == -1) target = std::max(target, t.idleRpm + std::fabs(throttle) * launchRpm);
  target = std::clamp(target, t.idleRpm, t.maxRpm);
  rpm_ += (target - rpm_) * std::min(revsFollowRate * dt, 1.0f);
  rpm_ = std::clamp(rpm_, t.idleRpm, t.maxRpm);
}

}  // namespace platform
