#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "gameplay/content/Placement.h"
#include "platform/render/MeshRenderer.h"

// Which of the vehicle's materials a part is drawn with.
enum class Paint { Body, Glass, Tyre, Rim, Trim, Lamp, TailLamp, Metal, Seat, Container, Crate };

// One visible piece of a vehicle, relative to the vehicle root (the point on
// the ground under its centre). Unlike scenery, a part's position is its centre.
struct PartDef {
  std::string name;
  platform::MeshShape shape = platform::MeshShape::Box;
  Placement placement;
  glm::vec3 size{1.0f};
  Paint paint = Paint::Body;
  std::optional<glm::vec4> color;  // replaces the paint's colour
};

// A wheel, for the look now and the driving model later.
struct WheelDef {
  std::string name;          // "Wheel FL"
  glm::vec3 position{0.0f};  // centre of the wheel
  float radius = 0.32f;
  float width = 0.22f;
  bool steer = false;
  bool drive = false;
};

// A solid shape of the vehicle's body, relative to its root.
struct ColliderDef {
  enum class Kind { Box, Sphere, Capsule, Convex };
  std::string name = "Collider";
  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.8f, 1.4f, 4.0f};  // Box
  float radius = 0.5f;               // Sphere, Capsule
  float height = 2.0f;               // Capsule, along Y
  std::vector<glm::vec3> points;     // Convex
};

// The part that lifts a load (forks on a mast), moved along the root's Y.
// Its parts move with it; a car has an empty, invisible one.
struct MoverDef {
  glm::vec3 position{0.0f, 0.0f, 2.2f};  // its height lies between min and max
  float min = 0.0f;
  float max = 1.0f;
  std::vector<PartDef> parts;
};

// The guide arrow floating over the vehicle.
struct ArrowDef {
  glm::vec3 position{0.0f, 2.6f, 0.0f};
  float length = 1.4f;
  glm::vec4 color{1.0f, 0.82f, 0.1f, 1.0f};
};

// A fixed camera view the player can switch to.
struct CameraViewDef {
  std::string name;
  glm::vec3 position{0.0f};
  glm::vec3 lookAt{0.0f, 1.0f, 5.0f};
  float fieldOfView = 60.0f;  // degrees, vertical
};

// The rear-view mirror's camera.
struct MirrorDef {
  Placement placement;  // looks along its +Z
  float fieldOfView = 45.0f;
};

// The driver seated in the cab and the steering wheel in front of them, in
// the vehicle root's space. A vehicle file may leave it out: the builder then
// seats the driver under the eyes of the camera view named "Driver".
struct DriverDef {
  glm::vec3 seat{-0.35f, 0.5f, 0.2f};     // the hips, where they rest on the seat
  glm::vec3 wheel{-0.35f, 0.78f, 0.42f};  // centre of the steering wheel
  float wheelTilt = 65.0f;                // degrees the column leans from upright toward the driver
  float wheelRadius = 0.18f;              // metres, to the middle of the rim
  float scale = 1.0f;                     // size of the figure against an adult's
  glm::vec4 shirt{0.16f, 0.42f, 0.72f, 1.0f};
};

// Engine and gearbox figures for the driving model.
struct DriveDef {
  float maxSpeed = 16.0f;     // m/s forward
  float reverseSpeed = 5.0f;  // m/s backward
  int32_t gears = 5;
  float motorTorque = 1800.0f;  // Nm at the driven wheels, all together
  float brakeTorque = 3500.0f;  // Nm
  float maxSteerDegrees = 35.0f;
  float grip = 1.0f;  // tyre friction: sports tyres hold a bend that a van's slide out of
  // m/s² the engine slows the vehicle by off the throttle in gear. Absent:
  // half the engine's drive force, whatever the mass.
  std::optional<float> coastDeceleration;
};

// How the showroom presents a vehicle. Absent values are worked out from the
// vehicle's figures and size (VehicleBuilder.h), so a vehicle needs none.
struct ShowroomDef {
  std::optional<float> race, brake, handling;  // the three bars, 0..1
  std::optional<glm::vec3> rig;                // camera rig, relative to the turntable's centre
  std::optional<glm::vec3> camera;             // camera inside the rig, local to it
};

// One vehicle of the showroom and its template.
struct VehicleDef {
  // showroom
  std::string name;
  int32_t price = 0;           // coins
  int32_t videosToUnlock = 0;  // rewarded videos that unlock it instead
  glm::vec4 color{0.8f, 0.1f, 0.1f, 1.0f};
  ShowroomDef showroom;
  // The shaped body, a mesh file in content/ (meshes/<name>.json); "" for
  // a vehicle made of parts only.
  std::string mesh;

  float mass = 1200.0f;  // kg
  std::vector<ColliderDef> colliders;
  std::vector<PartDef> parts;
  std::vector<WheelDef> wheels;
  MoverDef mover;
  ArrowDef arrow;
  glm::vec3 coinsPsPos{0.0f, 1.5f, 0.0f};
  std::vector<CameraViewDef> cameraViews;
  std::optional<MirrorDef> backMirror;
  std::optional<DriverDef> driver;  // nobody at the wheel when there is neither one nor a "Driver" view
  DriveDef drive;
};
