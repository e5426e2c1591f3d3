#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gameplay/LevelType.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"

// The data of one level (or free-mode destination) at the root of its
// template: kind, time, reward, spawn, checkpoints, parking points, the load
// to lift and the end-shot points. It prepares checkpoints and parking points
// when it starts, flips the guide-arrow texture every half second, and circles
// the end-shot camera mount while the run is over.
class LevelInfo : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::Object>;

  LevelType levelType = LevelType::Parking;
  ObjectRef startPos;       // vehicle spawn point and first respawn point
  ObjectRef firstPoint;     // first target of the guide arrow in port levels
  ObjectRef objToLift;      // the load a forklift lifts
  ObjectRef parkingPoint1;  // pick-up parking point (trigger tagged "ParkingPoint1")
  ObjectRef parkingPos1;    // where the vehicle is placed for lifting
  ObjectRef parkingPoint;   // final parking point (holds the "ParkingPoint" trigger)
  ObjectRef cameraEndPos;   // end-shot camera mount; circles carEndPos while the run is over
  ObjectRef carEndPos;      // where the parked vehicle stands for the end shot
  ObjectRef endParticles;   // celebration effect, hidden at level start
  std::shared_ptr<platform::Material> arrowMat;  // guide-arrow material whose texture alternates
  std::vector<std::shared_ptr<const platform::Texture>> arrowTextures;  // at least two
  int32_t levelTime = 0;                                                // seconds on the timer
  int32_t reward = 0;                                                   // coins for completing the level
  // A clean run within this many seconds of the clock earns two stars, and
  // within the second three; 0 takes 75 % and 50 % of levelTime.
  int32_t twoStarSeconds = 0;
  int32_t threeStarSeconds = 0;
  ObjectRef coinsEnd;    // coin burst at a free-mode destination
  ObjectRef giftBoxEnd;  // gift box at a free-mode destination
  ObjectRef waypoints1;  // checkpoints of the first leg, one per child
  ObjectRef waypoints2;  // checkpoints after lifting (forklift levels)

  static constexpr float kOrbitDegreesPerSecond = 20.0f;

  void Start() override;
  void Update() override;

 private:
  platform::Sequence ArrowAnimation();
};
