/*
 * Assembles a seated driver out of primitive shapes on a chain of bones, together with the
 * steering wheel the hands hold. BuildDriver works from the hips outwards, as a bone needs its
 * parent first, and BuildArm and BuildLeg both go through BuildLimb. The bone pointers they return
 * are gathered in a rig for the Animator, and AnimatorIK gets two targets that are children of the
 * wheel. Figure and wheel are siblings under the vehicle, so the driver's scale reaches the bones
 * by inheritance but has to be multiplied into the wheel and camera by hand.
 */
#include "gameplay/content/DriverBuilder.h"

#include <cmath>

#include "gameplay/AnimatorIK.h"
#include "gameplay/SteeringWheelTurn.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleController.h"

using platform::Engine;
using platform::MeshShape;
using platform::Object;

namespace {

// Proportions of a seated adult, metres.
constexpr float kSpine = 0.10f, kChest = 0.20f, kNeck = 0.22f, kHead = 0.08f;
constexpr float kShoulderWidth = 0.21f, kShoulderHeight = 0.17f;
// Together these give a reach of 0.29 + 0.27 = 0.56 m from shoulder to fist before scaling; a rim
// point farther off than that is beyond a straight arm.
constexpr float kUpperArm = 0.29f, kForearm = 0.27f;
constexpr float kHipWidth = 0.10f, kThigh = 0.42f, kShin = 0.42f;
constexpr float kLeanBack = 15.0f;  // degrees the seat back reclines

// A negative angle swings a hanging bone forward (+Z) and tips an upright one back; a positive
// angle does the reverse.
glm::quat Pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

// LookOf fills this by position, so the order of the fields must match the order of its list.
struct Look {
  std::shared_ptr<platform::Material> shirt, skin, trousers, hair, shoes, wheel;
};

// A limb bone hangs along its local -Y; its visual is centred halfway down.
Object& Bone(Engine& engine, Object& parent, const std::string& name, const glm::vec3& at,
             const glm::quat& rest = {1, 0, 0, 0}) {
  return Node(engine, parent, name, at, rest);
}

// The length goes into the visual's scale and not the bone's, so the bones further down are not
// stretched with it. Moving the shape down by half its length puts its top at the joint.
void Limb(Engine& engine, Object& bone, const std::string& name, float length, float thickness,
          const std::shared_ptr<platform::Material>& material) {
  Visual(engine, bone, name, MeshShape::Cylinder, {thickness, length, thickness}, material,
         {0.0f, -length * 0.5f, 0.0f})
      .castShadows = false;
}

// A limb of three bones (upper, lower, end), each hanging along its parent's
// -Y at the rest angle given, the two long ones drawn as tubes.
struct LimbDef {
  std::string upper, lower, end;
  // Measured from the parent bone's origin, in the parent's axes.
  glm::vec3 at;
  // Each rest turn is relative to the bone above, so the turns add up along the limb.
  glm::quat upperRest, lowerRest, endRest;
  float upperLength, lowerLength;
  float upperThickness, lowerThickness;
  std::shared_ptr<platform::Material> upperLook, lowerLook;
};

// Plain pointers to the three joints of one limb; they own nothing.
struct Bones {
  Object* upper;
  Object* lower;
  Object* end;
};

// Each bone starts where the one above ends: for an arm the forearm sits 0.29 below the shoulder
// and the hand 0.27 below the elbow. Changing a length therefore moves the joint and its tube
// together.
Bones BuildLimb(Engine& engine, Object& parent, const LimbDef& d) {
  Object& upper = Bone(engine, parent, d.upper, d.at, d.upperRest);
  Limb(engine, upper, d.upper + " Tube", d.upperLength, d.upperThickness, d.upperLook);
  Object& lower = Bone(engine, upper, d.lower, {0.0f, -d.upperLength, 0.0f}, d.lowerRest);
  Limb(engine, lower, d.lower + " Tube", d.lowerLength, d.lowerThickness, d.lowerLook);
  Object& end = Bone(engine, lower, d.end, {0.0f, -d.lowerLength, 0.0f}, d.endRest);
  return {&upper, &lower, &end};
}

// The hand's origin is the middle of the fist: that is what holds the rim.
Bones BuildArm(Engine& engine, Object& chest, float side, const Look& look) {
  // The side is -1 or 1 and also multiplies the x offset, so left is negative x.
  const std::string s = side < 0 ? "Left" : "Right";
  // The rest turns are all identity, so the arm hangs straight along the chest's -Y; bending it to
  // the wheel is left to the hand targets set in BuildDriver.
  const Bones arm = BuildLimb(engine, chest,
                              {s + " Upper Arm",
                               s + " Forearm",
                               s + " Hand",
                               {side * kShoulderWidth, kShoulderHeight, 0.0f},
                               {1, 0, 0, 0},
                               {1, 0, 0, 0},
                               {1, 0, 0, 0},
                               kUpperArm,
                               kForearm,
                               0.095f,
                               0.075f,
                               look.shirt,
                               look.skin});
  // Sits at the forearm's origin and fills the gap that opens between the two tubes when the arm
  // bends.
  Visual(engine, *arm.lower, "Elbow", MeshShape::Sphere, glm::vec3(0.085f), look.skin, glm::vec3(0.0f))
      .castShadows = false;
  Visual(engine, *arm.end, "Fist", MeshShape::Sphere, {0.09f, 0.1f, 0.09f}, look.skin, glm::vec3(0.0f))
      .castShadows = false;
  return arm;
}

// Seated: the thigh points forward and a little down, the shin down to the pedals.
Bones BuildLeg(Engine& engine, Object& hips, float side, const Look& look) {
  const std::string s = side < 0 ? "Left" : "Right";
  // The angles add up along the chain: the thigh at -80 degrees points almost straight ahead, the
  // shin at -80 + 75 = -5 hangs nearly upright, and the foot at -5 + 5 = 0 is level with the hips.
  // Change one and the next must make up for it to keep the shoe flat.
  const Bones leg = BuildLimb(engine, hips,
                              {s + " Thigh",
                               s + " Shin",
                               s + " Foot",
                               {side * kHipWidth, -0.02f, 0.02f},
                               Pitch(-80.0f),
                               Pitch(75.0f),
                               Pitch(5.0f),
                               kThigh,
                               kShin,
                               0.14f,
                               0.11f,
                               look.trousers,
                               look.trousers});
  Visual(engine, *leg.end, "Shoe", MeshShape::Box, {0.1f, 0.08f, 0.24f}, look.shoes, {0.0f, -0.03f, 0.07f})
      .castShadows = false;
  return leg;
}

// The rim lies across the wheel's local Y (the column, toward the driver);
// its local +Z is twelve o'clock and +X three o'clock.
Object& BuildSteeringWheel(Engine& engine, Object& vehicle, const DriverDef& def, const Look& look) {
  // The wheel hangs from the vehicle and not from the scaled figure, so the scale is applied here.
  // BuildDriver works out the same radius for the hand targets, and the two must agree or the
  // fists leave the rim.
  const float r = def.wheelRadius * def.scale;
  // At a tilt of 0 the wheel lies flat; a larger tilt raises twelve o'clock and leans the column's
  // axis back toward the driver.
  Object& wheel = Node(engine, vehicle, "Steering Wheel", def.wheel, Pitch(-def.wheelTilt));
  Visual(engine, wheel, "Rim", MeshShape::Ring, {r / 0.4f, 0.045f, r / 0.4f}, look.wheel, glm::vec3(0.0f))
      .castShadows = false;
  Visual(engine, wheel, "Hub", MeshShape::Cylinder, {0.08f, 0.05f, 0.08f}, look.wheel, glm::vec3(0.0f));
  Visual(engine, wheel, "Spoke", MeshShape::Box, {2.0f * r, 0.02f, 0.035f}, look.wheel, glm::vec3(0.0f));
  // As long as the radius and centred half a radius toward six o'clock, so it runs from the hub to
  // the rim.
  Visual(engine, wheel, "Spoke Down", MeshShape::Box, {0.035f, 0.02f, r}, look.wheel,
         {0.0f, 0.0f, -r * 0.5f});
  Visual(engine, wheel, "Column", MeshShape::Cylinder, {0.05f, 0.3f, 0.05f}, look.wheel,
         {0.0f, -0.17f, 0.0f});
  return wheel;
}

// The shirt colour comes from the vehicle's data; the other colours are fixed here.
Look LookOf(const DriverDef& def, MaterialSet& materials) {
  return {materials.Get("Driver Shirt", def.shirt),
          materials.Get("Driver Skin", {0.86f, 0.66f, 0.52f, 1}),
          materials.Get("Driver Trousers", {0.14f, 0.17f, 0.26f, 1}),
          materials.Get("Driver Hair", {0.2f, 0.13f, 0.08f, 1}),
          materials.Get("Driver Shoes", {0.08f, 0.07f, 0.07f, 1}),
          materials.Get("Steering Wheel", {0.1f, 0.1f, 0.11f, 1})};
}

}  // namespace

// The controller may be null: figure, wheel and hand targets are still built, but no cabin camera
// is added.
Object& BuildDriver(Engine& engine, Object& vehicle, const DriverDef& def,
                    platform::VehicleController* controller, MaterialSet& materials) {
  const Look look = LookOf(def, materials);
  Object& figure = Node(engine, vehicle, "Driver", def.seat);
  // Bone lengths and offsets below stay in unscaled metres because they inherit this scale.
  figure.GetTransform().SetLocalScale(glm::vec3(def.scale));

  platform::HumanoidRig rig;
  Object& hips = Bone(engine, figure, "Hips", glm::vec3(0.0f));
  Visual(engine, hips, "Pelvis", MeshShape::Box, {0.34f, 0.16f, 0.26f}, look.trousers, {0.0f, 0.03f, -0.02f});
  // Chest, neck, head and arms hang from the spine and lean back with it; the legs hang from the
  // hips and do not.
  Object& spine = Bone(engine, hips, "Spine", {0.0f, kSpine, -0.02f}, Pitch(-kLeanBack));
  Visual(engine, spine, "Belly", MeshShape::Sphere, {0.36f, 0.34f, 0.25f}, look.shirt, {0.0f, 0.08f, 0.0f});
  Object& chest = Bone(engine, spine, "Chest", {0.0f, kChest, 0.0f});
  Visual(engine, chest, "Torso", MeshShape::Sphere, {0.44f, 0.42f, 0.27f}, look.shirt, {0.0f, 0.08f, 0.0f});
  // These belong to the chest and not to the upper arms, so they stay put and cover the joint
  // while the arms turn.
  for (float side : {-1.0f, 1.0f})
    Visual(engine, chest, side < 0 ? "Left Shoulder" : "Right Shoulder", MeshShape::Sphere, glm::vec3(0.13f),
           look.shirt, {side * kShoulderWidth, kShoulderHeight - 0.01f, 0.0f});
  Object& neck = Bone(engine, chest, "Neck", {0.0f, kNeck, 0.0f});
  Visual(engine, neck, "Throat", MeshShape::Cylinder, {0.09f, 0.1f, 0.09f}, look.skin, {0.0f, 0.03f, 0.0f});
  Object& head = Bone(engine, neck, "Head", {0.0f, kHead, 0.0f});
  Visual(engine, head, "Face", MeshShape::Sphere, {0.2f, 0.25f, 0.22f}, look.skin, {0.0f, 0.1f, 0.01f});
  Visual(engine, head, "Hair", MeshShape::Sphere, {0.215f, 0.16f, 0.23f}, look.hair, {0.0f, 0.17f, -0.015f});
  Visual(engine, head, "Nose", MeshShape::Box, {0.03f, 0.05f, 0.04f}, look.skin, {0.0f, 0.09f, 0.115f});

  const Bones left = BuildArm(engine, chest, -1.0f, look), right = BuildArm(engine, chest, 1.0f, look);
  const Bones leftLeg = BuildLeg(engine, hips, -1.0f, look), rightLeg = BuildLeg(engine, hips, 1.0f, look);
  // The rig is a local that is handed to the animator further down, so each bone has to be entered
  // before that assignment.
  rig.hips = &hips;
  rig.spine = &spine;
  rig.chest = &chest;
  rig.neck = &neck;
  rig.head = &head;
  rig.leftUpperArm = left.upper;
  rig.leftLowerArm = left.lower;
  rig.leftHand = left.end;
  rig.rightUpperArm = right.upper;
  rig.rightLowerArm = right.lower;
  rig.rightHand = right.end;
  rig.leftUpperLeg = leftLeg.upper;
  rig.leftLowerLeg = leftLeg.lower;
  rig.leftFoot = leftLeg.end;
  rig.rightUpperLeg = rightLeg.upper;
  rig.rightLowerLeg = rightLeg.lower;
  rig.rightFoot = rightLeg.end;

  auto* animator = figure.AddComponent<platform::Animator>();
  animator->clip = "seated_idle";
  animator->clipLength = 4.0f;
  animator->loop = true;
  animator->rig = rig;
  animator->ikPass = true;

  // Hands at ten to two, where a driving instructor wants them.
  Object& wheel = BuildSteeringWheel(engine, vehicle, def, look);
  const float r = def.wheelRadius * def.scale;
  // Sixty degrees either side of twelve o'clock is ten and two on a clock face. A rim radius of
  // 0.2 gives 0.173 across and 0.1 up.
  const float across = r * std::sin(glm::radians(60.0f)), up = r * std::cos(glm::radians(60.0f));
  auto* ik = figure.AddComponent<AnimatorIK>();
  // Being children of the wheel, the targets travel round with the rim when it turns, and the
  // hands have a moving point to follow.
  ik->leftHandkIK = &Node(engine, wheel, "Left Hand Target", {-across, 0.0f, up});
  ik->rightHandkIK = &Node(engine, wheel, "Right Hand Target", {across, 0.0f, up});
  wheel.AddComponent<SteeringWheelTurn>()->vehicle = controller;

  if (controller) {
    // Over the driver's shoulder on the side of the cab's middle, under the
    // roof, down onto the wheel: both hands on the rim as it turns.
    const float inward = def.seat.x < -0.1f ? 1.0f : -1.0f;
    // The offset goes toward the middle: at scale 1 a seat at x = -0.4 puts the eye at 0.22, and
    // one at 0.4 puts it at -0.22. A central seat counts as the second case, so its eye is at
    // -0.62.
    const glm::vec3 eye = def.seat + glm::vec3(0.62f * inward, 0.95f, -0.42f) * def.scale;
    Object& view =
        Node(engine, vehicle, "CameraView Cabin", eye, platform::Transform::LookRotation(eye, def.wheel));
    auto* camera = view.AddComponent<platform::Camera>();
    camera->fieldOfView = 62.0f;
    // The view is listed with the controller but starts switched off, so building a driver does
    // not add a live camera.
    camera->SetEnabled(false);
    controller->cameraViews.push_back(&view);
  }
  return figure;
}
