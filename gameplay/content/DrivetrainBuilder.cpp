#include "gameplay/content/DrivetrainBuilder.h"

#include <algorithm>
#include <cmath>

#include "gameplay/EngineSoundLink.h"
#include "platform/audio/EngineSoundSynth.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleAudioModel.h"

namespace {

// Ratios of first and top gear; the ones between are spaced evenly on a
// log scale, as real gearboxes roughly are.
constexpr float kFirstGear = 3.3f;
constexpr float kTopGear = 0.85f;
// Share of the red line top gear reaches at top speed: high enough to
// sound driven, low enough never to ask for a gear that is not there.
constexpr float kTopSpeedRevShare = 0.75f;
constexpr float kRadiansPerSecondToRpm = 60.0f / 6.2831853f;

float DrivenRadius(const VehicleDef& def) {
  float sum = 0.0f;
  int count = 0;
  for (const WheelDef& w : def.wheels)
    if (w.drive) {
      sum += w.radius;
      ++count;
    }
  return count ? sum / static_cast<float>(count) : 0.32f;
}

}  // namespace

platform::VehicleTuning TuningOf(const VehicleDef& def) {
  platform::VehicleTuning t;
  const float radius = DrivenRadius(def);
  t.maxForwardSpeed = def.drive.maxSpeed;
  t.maxReverseSpeed = def.drive.reverseSpeed;
  t.engineForce = def.drive.motorTorque / radius;
  t.brakeForce = def.drive.brakeTorque / radius;
  t.maxSteerAngle = def.drive.maxSteerDegrees;

  const int gears = std::max(def.drive.gears, 1);
  t.gearRatios.clear();
  for (int g = 0; g < gears; ++g) {
    const float share = gears > 1 ? static_cast<float>(g) / static_cast<float>(gears - 1) : 1.0f;
    t.gearRatios.push_back(kFirstGear * std::pow(kTopGear / kFirstGear, share));
  }
  const float topWheelRpm = def.drive.maxSpeed / radius * kRadiansPerSecondToRpm;
  t.finalDrive = kTopSpeedRevShare * t.maxRpm / (topWheelRpm * t.gearRatios.back());
  return t;
}

void AddDrivetrain(platform::Engine& engine, platform::Object& root, const VehicleDef& def) {
  auto* vehicle = root.AddComponent<platform::VehicleController>();
  vehicle->tuning = TuningOf(def);
  for (const WheelDef& w : def.wheels) {
    platform::WheelDef wheel;
    wheel.position = w.position;
    wheel.radius = w.radius;
    wheel.width = w.width;
    wheel.steer = w.steer;
    wheel.drive = w.drive;
    wheel.visual = root.FindChild(w.name);
    vehicle->wheels.push_back(wheel);
  }
  root.AddComponent<platform::VehicleAudioModel>();

  platform::Object& engineNode = engine.CreateObject("Engine", &root.GetTransform());
  engineNode.AddComponent<platform::EngineSoundSynth>();
  auto* link = engineNode.AddComponent<EngineSoundLink>();
  // The synthesiser is the engine's voice; the gearbox model's own loop is silenced.
  link->noneClip = platform::AudioClip::Named("none", 0.01f);
}
