#include "gameplay/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/CarController.h"
#include "gameplay/FirstLesson.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/LevelTags.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/ButtonLookup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/VehicleController.h"

using platform::Object;

namespace {

// The driving input ignores axis values up to 0.1: anything the autopilot
// means to do is at least this strong.
constexpr float kFirmest = 0.15f;
// Forward speed (m/s) below which the vehicle counts as standing.
constexpr float kStanding = 0.3f;
// The projection searches this many segments past the last one for the
// vehicle, and the whole path once it is further than kLost metres off it.
constexpr size_t kSearchAhead = 4;
constexpr float kLost = 12.0f;
// Bends are looked for this far ahead (metres), and are taken no slower than this (m/s).
constexpr float kBendHorizon = 45.0f;
constexpr float kSlowestBend = 3.5f;
// Standing inside a bay this close to its middle (metres) is parked.
constexpr float kParkedWithin = 1.2f;
// A bay counts as straight ahead when the vehicle heads within about 45° of
// its way in; one less than kLaneChangeReach metres to the side is reached by
// a lane change that takes kTurnInPerMetre metres forward per metre aside.
constexpr float kAlongBay = 0.7f;
constexpr float kLaneChangeReach = 8.0f;
constexpr float kTurnInPerMetre = 1.2f;

glm::vec3 Flat(glm::vec3 p) {
  p.y = 0.0f;
  return p;
}

const char* const kBayTags[] = {LevelTags::ParkingPoint, LevelTags::ParkingPoint1, LevelTags::ParkingFree};

bool IsBayTag(const std::string& tag) {
  for (const char* t : kBayTags)
    if (tag == t) return true;
  return false;
}

// The trigger volume of a bay: on the object itself or one of its children.
platform::Collider* BayVolume(Object& object) {
  if (auto* own = object.GetComponent<platform::Collider>();
      own && own->IsTrigger() && IsBayTag(object.Tag()))
    return own;
  for (platform::Transform* child : object.GetTransform().Children())
    if (platform::Collider* found = BayVolume(child->GetObject())) return found;
  return nullptr;
}

glm::vec3 CentreOf(Object& object) {
  if (platform::Collider* volume = BayVolume(object)) return Flat(volume->WorldCenter());
  return Flat(object.GetTransform().Position());
}

Object* FirstActiveChild(const platform::Ref<Object>& group) {
  if (!group || !group->ActiveInHierarchy()) return nullptr;
  for (platform::Transform* child : group->GetTransform().Children())
    if (child->GetObject().ActiveInHierarchy()) return &child->GetObject();
  return nullptr;
}

// The parking gauge is on screen: the vehicle stands in a bay that is filling.
bool GaugeShown(const GameManager& game) {
  if (!game.parkingFillImage) return false;
  const platform::Transform* panel = game.parkingFillImage->GetTransform().Parent();
  return panel && panel->GetObject().ActiveInHierarchy();
}

}  // namespace

// ============================================================================
// Every frame
// ============================================================================

void Autopilot::Update() {
  GameManager* game = GameManager::instance.Get();
  const float dt = GetEngine().time.deltaTime;
  if (!game || dt <= 0.0f) return;  // paused: hands stay where they are
  if (game->isGameOver) {
    phase_ = Phase::Waiting;
    Controls(0.0f, 0.0f, 0.0f);
    return;
  }
  if (game->gameplayPanel && !game->gameplayPanel->ActiveInHierarchy() && !game->isConnecting) {
    phase_ = Phase::Waiting;  // the countdown, or a panel over the game
    Controls(0.0f, 0.0f, 0.0f);
    return;
  }
  if (game->isConnecting) {
    phase_ = Phase::Lifting;
    Controls(0.0f, 0.0f, 0.0f);
    Lift(*game);
    return;
  }
  liftAsked_ = false;
  platform::VehicleController* car = CarOf(*game);
  if (!car) return;
  if (game->vehicleRB && game->vehicleRB->IsKinematic()) {
    phase_ = Phase::Waiting;  // the rules are placing the vehicle
    Controls(0.0f, 0.0f, 1.0f);
    return;
  }
  if (!routeLooked_) LoadLevelRoute(*game);

  const Goal goal = CurrentGoal(*game);
  if (!goal.object) {
    phase_ = Phase::Holding;
    Controls(0.0f, car->ForwardSpeed() > kStanding ? -1.0f : 0.0f, 1.0f);
    return;
  }
  if (goal.object != goalObject_.Get()) {
    goalObject_ = goal.object;
    PlanLeg(goal, car->GetTransform());
  }
  Drive(*game, *car, goal, dt);
}

platform::VehicleController* Autopilot::CarOf(const GameManager& game) {
  Object* vehicle = game.vehicleObj.Get();
  if (!vehicle) return nullptr;
  platform::VehicleController* car = car_.Get();
  if (!car || car->IsDestroyPending() || vehicle != carObject_.Get()) {
    carObject_ = vehicle;
    car_ = vehicle->GetComponent<platform::VehicleController>();
    car = car_.Get();
  }
  return car;
}

// What the player is sent to next: the bay of free mode nearest to the
// vehicle; in a level the checkpoint the arrow points at, the pick-up bay
// while the load waits, the checkpoints shown after lifting, then the bay.
Autopilot::Goal Autopilot::CurrentGoal(GameManager& game) const {
  if (game.currentMode == LevelMode::Free) {
    if (!game.vehicleTransform) return {};
    const glm::vec3 from = Flat(game.vehicleTransform->Position());
    Goal nearest;
    float best = std::numeric_limits<float>::max();
    for (const auto& o : GetEngine().Objects())
      if (o->CompareTag(LevelTags::ParkingFree) && o->ActiveInHierarchy() && !o->IsDestroyPending()) {
        const float d = glm::distance(from, CentreOf(*o));
        if (d < best) {
          best = d;
          nearest = {o.get(), true};
        }
      }
    return nearest;
  }
  LevelInfo* info = game.levelInfo.Get();
  Object* arrow = game.carController ? game.carController->targetLookAt.Get() : nullptr;
  auto towards = [](Object* o) { return Goal{o, BayVolume(*o) != nullptr}; };
  if (!info) return arrow ? towards(arrow) : Goal{};
  const bool pickUpAhead = info->parkingPoint1 && info->parkingPoint1->ActiveInHierarchy();
  if (pickUpAhead) {
    // The arrow moves on to the final bay after the last checkpoint, but
    // the load comes first.
    if (arrow && arrow->ActiveInHierarchy() && arrow != info->parkingPoint.Get()) return towards(arrow);
    return {info->parkingPoint1.Get(), true};
  }
  if (Object* gate = FirstActiveChild(info->waypoints2)) return {gate, false};
  if (arrow && arrow->ActiveInHierarchy()) return towards(arrow);
  if (info->parkingPoint) return towards(info->parkingPoint.Get());
  return {};
}

// ============================================================================
// The line to follow
// ============================================================================

void Autopilot::LoadLevelRoute(GameManager& game) {
  if (game.currentMode != LevelMode::Free && !game.levelInfo) return;  // the level is not there yet
  routeLooked_ = true;
  if (!game.levelInfo) return;
  Object* route = game.levelInfo->GetObject().FindChild("HintRoute");
  if (!route || route->GetTransform().ChildCount() < 2) return;
  std::vector<glm::vec3> points;
  for (platform::Transform* p : route->GetTransform().Children()) points.push_back(Flat(p->Position()));
  SetPath(std::move(points));
  levelRoute_ = true;
}

// With the level's route, a new goal only moves the place to stop. Without
// one, the leg runs straight to a gate, or lines up in front of a bay first.
void Autopilot::PlanLeg(const Goal& goal, const platform::Transform& car) {
  const glm::vec3 centre = CentreOf(*goal.object);
  if (levelRoute_) {
    stopStation_ = -1.0f;
    if (goal.stop) stopStation_ = path_.Project(centre, segment_, path_.LastSegment()).station;
    return;
  }
  const glm::vec3 from = Flat(car.Position());
  std::vector<glm::vec3> leg{from};
  glm::vec3 way = Flat(goal.object->GetTransform().Forward());
  if (glm::dot(way, way) < 1e-6f) way = glm::vec3(0, 0, 1);
  way = glm::normalize(way);
  if (goal.stop) {
    const glm::vec3 mouth = centre - way * approachDistance;
    if (glm::dot(from - mouth, way) < -1.0f) {
      // Already heading the bay's way (down the street of a kerbside space):
      // keep to the lane until nearly abreast of the mouth, then turn in.
      // A straight line from afar would cut across the cars at the kerb.
      const glm::vec3 heading = Flat(car.Forward());
      const glm::vec3 across = glm::cross(glm::vec3(0, 1, 0), way);
      const float aside = glm::dot(mouth - from, across);
      if (glm::dot(heading, heading) > 1e-6f && glm::dot(glm::normalize(heading), way) > kAlongBay &&
          std::fabs(aside) < kLaneChangeReach) {
        const glm::vec3 lineUp = mouth - across * aside - way * (kTurnInPerMetre * std::fabs(aside) + 1.0f);
        if (glm::dot(lineUp - from, way) > 1.0f) leg.push_back(lineUp);
      }
      leg.push_back(mouth);
    }
    leg.push_back(centre);
  } else {
    leg.push_back(centre + way * 3.0f);
  }
  SetPath(std::move(leg));
  stopStation_ = goal.stop ? path_.EndStation() : -1.0f;
}

void Autopilot::SetPath(std::vector<glm::vec3> points) {
  path_ = DrivePath(std::move(points));
  segment_ = 0;
}

// ============================================================================
// Steering, pedals and the lift
// ============================================================================

namespace {

// How the vehicle steers: the distance between its axles. (A steering input
// turns every vehicle toward its side, rear-steered forklifts too.)
struct SteeringGeometry {
  float wheelbase = 2.5f;
};

SteeringGeometry GeometryOf(const platform::VehicleController& car) {
  float front = 0.0f, back = 0.0f;
  for (const platform::WheelDef& w : car.wheels) {
    front = std::max(front, w.position.z);
    back = std::min(back, w.position.z);
  }
  return {std::max(front - back, 0.5f)};
}

}  // namespace

void Autopilot::Drive(GameManager& game, platform::VehicleController& car, const Goal& goal, float dt) {
  const platform::Transform& t = car.GetTransform();
  const glm::vec3 position = Flat(t.Position());
  const float speed = car.ForwardSpeed();

  // Where along the line the vehicle is: near where it was, unless the rules
  // have put it somewhere else.
  const size_t last = path_.LastSegment();
  DrivePath::OnPath here = path_.Project(position, segment_, std::min(segment_ + kSearchAhead, last));
  if (here.distance > kLost) here = path_.Project(position, levelRoute_ ? segment_ : 0, last);
  if (here.distance > kLost && levelRoute_) here = path_.Project(position, 0, last);
  segment_ = here.segment;

  // Speed for the open road and the bends ahead, then for the place to stop.
  float wanted = path_.SpeedForBends(here.station, std::min(cruiseSpeed, 0.85f * car.MaxForwardSpeed()),
                                     cornerGrip, planBraking, kBendHorizon, kSlowestBend);
  bool parked = false;
  if (goal.stop) {
    const float toStop = stopStation_ - here.station;
    const float offCentre = glm::distance(position, CentreOf(*goal.object));
    parked = GaugeShown(game) && (offCentre < kParkedWithin || std::fabs(speed) < kStanding);
    if (parked)
      wanted = 0.0f;
    else if (toStop > 0.0f)
      wanted = std::min(wanted, std::max(std::sqrt(2.0f * planBraking * toStop), 1.0f));
    else
      wanted = -std::min(2.0f, std::sqrt(2.0f * planBraking * -toStop) + 0.5f);  // went past: back up
  }

  // Steering: pure pursuit of a point a little ahead on the line.
  const glm::vec3 carrot = path_.PointAt(here.station + lookAhead + 0.35f * std::fabs(speed));
  const glm::vec3 local = glm::inverse(t.Rotation()) * (carrot - position);
  const float heading = std::atan2(local.x, local.z);
  const float reach = std::max(std::sqrt(local.x * local.x + local.z * local.z), 1.0f);
  const SteeringGeometry geometry = GeometryOf(car);
  const float angle = glm::degrees(std::atan(2.0f * std::sin(heading) * geometry.wheelbase / reach));
  float steer = std::clamp(angle / std::max(car.MaxSteerAngleAt(std::fabs(speed)), 1.0f), -1.0f, 1.0f);
  if (std::fabs(heading) > 1.5f) steer = std::copysign(1.0f, heading);  // behind: full lock
  // A sharp turn is taken slowly enough for the grip, so a target beside
  // the vehicle is reached instead of circled.
  const float curvature = 2.0f * std::fabs(std::sin(std::min(std::fabs(heading), 1.5708f))) / reach;
  if (curvature > 1e-3f) wanted = std::min(wanted, std::max(kSlowestBend, std::sqrt(cornerGrip / curvature)));

  // Stuck against something: back off for a moment, steering the other way.
  if (reverseTime_ > 0.0f) {
    reverseTime_ -= dt;
    phase_ = Phase::Reversing;
    Controls(-lastSteer_, -1.0f, 0.0f);
    return;
  }
  const float vertical = Pedal(wanted, speed, parked);
  if (phase_ == Phase::Reversing) steer = 0.0f;
  if (phase_ == Phase::Driving && vertical > 0.5f && std::fabs(speed) < kStanding)
    stuckTime_ += dt;
  else
    stuckTime_ = 0.0f;
  if (stuckTime_ > stuckSeconds) {
    stuckTime_ = 0.0f;
    reverseTime_ = reverseSeconds;
  }
  lastSteer_ = steer;
  float pedal = vertical;
  // Taught the first lesson, it does what a prompt asks before it drives on:
  // a short weave for the steering, a dab of the brake.
  if (const FirstLesson* lesson = game.lesson.Get(); lesson && lesson->PromptShown()) {
    lessonTime_ += dt;
    if (lesson->CurrentStep() == FirstLesson::Step::Steer)
      steer = std::clamp(steer + (static_cast<int>(lessonTime_ * 4.0f) % 2 ? 0.4f : -0.4f), -1.0f, 1.0f);
    if (lesson->CurrentStep() == FirstLesson::Step::Brake && speed > kStanding) pedal = -1.0f;
  }
  Controls(steer, pedal, phase_ == Phase::Holding ? 1.0f : 0.0f);
}

// The "Vertical" axis for a wanted speed: forward is throttle, back is brake
// while rolling forwards and reverse once standing (what the driving input
// makes of it), so a vehicle that is to stand holds with the handbrake alone.
float Autopilot::Pedal(float wanted, float speed, bool parked) {
  const float error = wanted - speed;
  if (parked || (std::fabs(wanted) < 0.05f && std::fabs(speed) < kStanding)) {
    phase_ = Phase::Holding;
    return speed > kStanding ? -1.0f : 0.0f;
  }
  if (wanted < 0.0f) {
    phase_ = Phase::Reversing;
    return speed > kStanding ? -1.0f : -std::clamp(0.3f - 0.4f * error, kFirmest, 1.0f);
  }
  phase_ = Phase::Driving;
  if (error > 0.0f) return std::clamp(0.25f + 0.35f * error, kFirmest, 1.0f);
  if (error < -0.7f && speed > kStanding) return -std::clamp(-0.3f * error, kFirmest, 1.0f);
  return 0.0f;  // near enough: coast
}

void Autopilot::Lift(GameManager& game) {
  if (liftAsked_ || !game.moveSlider || !game.carController) return;
  if (!game.moveSlider->GetObject().ActiveInHierarchy()) return;
  liftAsked_ = platform::DragSliderNamed(GetEngine(), "MoveSlider", game.carController->moverPartMax);
}

void Autopilot::Controls(float steer, float vertical, float handbrake) {
  platform::Input& input = platform::Input::Of(GetEngine());
  input.SetAnalogAxis("Horizontal", steer);
  input.SetAnalogAxis("Vertical", vertical);
  input.SetAnalogAxis("Jump", handbrake);
}
