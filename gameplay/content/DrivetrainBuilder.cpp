#include "gameplay/content/DrivetrainBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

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
// Drag coefficient of a boxy road vehicle; with the frontal area of its solid
// shapes it sets how much the air holds it back.
constexpr float kDragCoefficient = 0.35f;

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

// Square metres the vehicle's solid shapes show from the front (their
// bounding box across and up), ground clearance included: near enough for drag.
float FrontalArea(const VehicleDef& def) {
  glm::vec2 lo(0.0f), hi(0.0f);
  bool any = false;
  for (const ColliderDef& c : def.colliders) {
    glm::vec2 half;
    glm::vec2 centre(c.center.x, c.center.y);
    switch (c.kind) {
      case ColliderDef::Kind::Box:
        half = glm::vec2(c.size.x, c.size.y) * 0.5f;
        break;
      case ColliderDef::Kind::Sphere:
        half = glm::vec2(c.radius);
        break;
      case ColliderDef::Kind::Capsule:
        half = glm::vec2(c.radius, std::max(c.height * 0.5f, c.radius));
        break;
      case ColliderDef::Kind::Convex: {
        if (c.points.empty()) continue;
        glm::vec2 a(c.points[0].x, c.points[0].y), b = a;
        for (const glm::vec3& p : c.points) {
          a = glm::min(a, glm::vec2(p.x, p.y));
          b = glm::max(b, glm::vec2(p.x, p.y));
        }
        centre += (a + b) * 0.5f;
        half = (b - a) * 0.5f;
        break;
      }
    }
    lo = any ? glm::min(lo, centre - half) : centre - half;
    hi = any ? glm::max(hi, centre + half) : centre + half;
    any = true;
  }
  if (!any) return 2.2f;
  return (hi.x - lo.x) * std::max(hi.y, 0.0f);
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
  t.dragArea = kDragCoefficient * FrontalArea(def);
  t.grip = def.drive.grip;
  // The engine's drag off the throttle is given as the slowing the player
  // feels, so it is the same whatever the engine's force for the mass.
  if (def.drive.coastDeceleration && t.engineForce > 0.0f)
    t.engineBraking = *def.drive.coastDeceleration * def.mass / t.engineForce;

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
