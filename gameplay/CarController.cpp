/*
 * Turns the vehicle's trigger and collision callbacks into GameManager calls and GameEvents, and
 * runs the parking gauge. Entering a parking volume empties the gauge and starts a sequence that
 * waits on FillGauge and then reports the result; the tag decides which sequence and which Bay.
 * The handle kept for a fill lets OnTriggerExit stop it when the vehicle leaves early. Points
 * passed move targetLookAt along, and Update turns the arrow to it. Start takes the first target
 * and the shared effects from the GameManager, without which the trigger and collision callbacks
 * do nothing.
 */
#include "gameplay/CarController.h"

#include <glm/gtc/quaternion.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/GameRules.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/PointRefs.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "shell/GameEvents.h"
#include "shell/SoundManager.h"

using platform::Object;
using platform::Sequence;

namespace {

// Emptying matters as much as showing: FillGauge grows from whatever amount it finds, so a gauge
// left full by an earlier fill would complete the next one at once.
void ResetGauge(GameManager& game, bool show) {
  if (game.parkingFillImage) game.parkingFillImage->SetFillAmount(0.0f);
  if (Object* panel = game.ParkingGaugePanel()) panel->SetActive(show);
}

void MoveTo(Object& vehicle, const Object& point) {
  vehicle.GetTransform().SetPositionAndRotation(point.GetTransform().Position(),
                                                point.GetTransform().Rotation());
}

}  // namespace

// ============================================================================
// Start-up and every frame
// ============================================================================

void CarController::Start() {
  m_Transform = &GetObject();
  GameManager* game = GameManager::instance.Get();
  if (!game) return;
  if (game->currentMode != LevelMode::Free) {
    // City levels have the arrow aim straight at the parking point; the other levels start at the
    // first point and reach the parking point through the chain followed in OnTriggerEnter.
    if (game->levelInfo)
      targetLookAt =
          game->currentMode == LevelMode::City ? game->levelInfo->parkingPoint : game->levelInfo->firstPoint;
  } else if (arrow) {
    arrow->SetActive(false);
  }
  checkPointPS = game->checkPointPS;
  if (checkPointPS) {
    platform::Transform& t = checkPointPS->GetTransform();
    // The effect becomes a child of the vehicle and so travels with it. Its local pose is set
    // after the parenting because it is relative to the new parent: 4 units along local Z, with no
    // rotation (glm::quat takes w first).
    t.SetParent(&GetTransform(), false);
    t.SetLocalPositionAndRotation(glm::vec3(0, 0, 4), glm::quat(1, 0, 0, 0));
  }
  if (arrow) arrow->SetActive(false);
  if (game->coinsPS) {
    platform::Transform& t = game->coinsPS->GetTransform();
    t.SetParent(&GetTransform(), false);
    t.SetLocalPosition(coinsPsPos);
  }
}

void CarController::Update() {
  // The guide arrow only shows: a headless run leaves it unturned.
  if (arrow && targetLookAt && !GetEngine().device.visualsSkipped) {
    platform::Transform& a = arrow->GetTransform();
    a.SetRotation(platform::Transform::LookRotation(a.Position(), targetLookAt->GetTransform().Position()));
  }

  GameManager* game = GameManager::instance.Get();
  if (!game || !game->levelInfo) return;  // the shortcuts need a level definition
  platform::Input& input = platform::Input::Of(GetEngine());
  // P jumps to parkingPos1 and O to carEndPos. If both go down in the same frame, P wins; a
  // position the level does not define leaves the vehicle where it is.
  if (input.GetKeyDown("P")) {
    if (game->levelInfo->parkingPos1) MoveTo(GetObject(), *game->levelInfo->parkingPos1);
  } else if (input.GetKeyDown("O")) {
    if (game->levelInfo->carEndPos) MoveTo(GetObject(), *game->levelInfo->carEndPos);
  }
}

// ============================================================================
// Triggers
// ============================================================================

void CarController::OnTriggerEnter(platform::Collider& other) {
  GameManager* game = GameManager::instance.Get();
  if (!game) return;
  Object& object = other.GetObject();
  const std::string& tag = object.Tag();

  if (tag == ParkingPoint1) {
    ResetGauge(*game, true);
    GameEvents::Emit("ParkingFill", {{"state", "started"}, {"volume", ParkingPoint1}});
    // Kept apart from parkingHandle_ so that leaving one kind of volume does not stop the other
    // kind's fill.
    pickUpHandle_ = StartSequence(ConnectingWait1(&object, Bay::PickUp));
  } else if (tag == ParkingPoint) {
    ResetGauge(*game, true);
    GameEvents::Emit("ParkingFill", {{"state", "started"}, {"volume", ParkingPoint}});
    parkingHandle_ = StartSequence(ConnectingWait2(&object, Bay::LevelEnd));
  } else if (tag == Point) {
    object.SetActive(false);
    // Points form a chain: each switches on its successor and makes it the arrow's target. A point
    // without a successor ends the chain, and the arrow turns to the parking point.
    if (auto* refs = object.GetComponent<PointRefs>(); refs && refs->nextPoint) {
      refs->nextPoint->SetActive(true);
      targetLookAt = refs->nextPoint;
    } else if (game->levelInfo) {
      targetLookAt = game->levelInfo->parkingPoint;
    }
    if (checkPointPS) checkPointPS->Play();
    SoundManager::Play(&SoundManager::checkpointClip);
    // Stores the vehicle's own pose at the moment of touching, not the checkpoint's.
    if (game->lastSavedPos)
      game->lastSavedPos->GetTransform().SetPositionAndRotation(GetTransform().Position(),
                                                                GetTransform().Rotation());
    platform::Log::Info("LastSavedPos Updated");
    GameEvents::Emit("Checkpoint", {{"name", object.Name()}});
  } else if (tag == AnimTrigger) {
    if (auto* animator = object.GetComponent<platform::Animator>()) animator->SetEnabled(true);
  } else if (tag == Water) {
    game->MissionFail(GameRules::FailReason::Water);
  } else if (tag == Coin) {
    object.SetActive(false);
    SoundManager::Play(&SoundManager::coinPickClip);
    game->CoinPick();
  } else if (tag == ParkingFree) {
    ResetGauge(*game, true);
    GameEvents::Emit("ParkingFill", {{"state", "started"}, {"volume", ParkingFree}});
    // Uses the same handle slot as the level-end fill; Bay::Destination is what makes the finished
    // fill call LevelComplete instead of MissionComplete.
    parkingHandle_ = StartSequence(ConnectingWait2(&object, Bay::Destination));
  } else if (tag == Gift) {
    object.SetActive(false);
    SoundManager::Play(&SoundManager::coinPickClip);
    game->GiftPick();
  }
}

// Picks the handle by the tag of the volume left; any other tag gives nullptr and changes nothing.
void CarController::OnTriggerExit(platform::Collider& other) {
  GameManager* game = GameManager::instance.Get();
  if (!game) return;
  const std::string& tag = other.GetObject().Tag();
  platform::SequenceHandle* handle = tag == ParkingPoint1  ? &pickUpHandle_
                                     : tag == ParkingPoint ? &parkingHandle_
                                                           : nullptr;
  if (!handle) return;  // a free-mode destination's fill runs on once started
  // Read before the stop and the clearing below, which would lose the answer. A fill that
  // completed has already cleared its handle, so leaving afterwards hides the gauge but emits no
  // "stopped" event.
  const bool wasFilling = GetEngine().sequences.IsRunning(*handle);
  StopSequence(*handle);
  *handle = {};
  ResetGauge(*game, false);
  if (wasFilling) GameEvents::Emit("ParkingFill", {{"state", "stopped"}, {"volume", tag}});
}

// ============================================================================
// Gauge fills
// ============================================================================

// A fill that completes clears the handle kept for its kind only if that is
// still its own: a later fill of the same kind may have taken the slot, and
// leaving its volume must still stop it.
void CarController::ForgetOwnHandle(platform::SequenceHandle& handle) {
  if (handle == GetEngine().sequences.Current()) handle = {};
}

// Grows the gauge by a fixed amount per frame (not per second) until it is full.
Sequence CarController::FillGauge() {
  // From empty this takes 50 frames: 49 steps of 0.02 give 0.98, still under 0.99, and the 50th
  // gives about 1.0. The limit below 1 absorbs rounding in the sum. The GameManager and image are
  // looked up again after each wait since either may have gone; without them the fill ends at once
  // and the waiting sequence carries on.
  for (;;) {
    GameManager* game = GameManager::instance.Get();
    if (!game || !game->parkingFillImage) co_return;
    if (game->parkingFillImage->FillAmount() >= kFillDone) co_return;
    co_await platform::EndOfFrame();
    if (game->parkingFillImage)
      game->parkingFillImage->SetFillAmount(game->parkingFillImage->FillAmount() + kFillPerFrame);
  }
}

Sequence CarController::ConnectingWait1(Object* /*t*/, Bay /*bay*/) {
  co_await FillGauge();
  ForgetOwnHandle(pickUpHandle_);  // done: leaving the volume now is not an interrupted fill
  if (GameManager* game = GameManager::instance.Get()) game->Parking1Complete();
}

Sequence CarController::ConnectingWait2(Object* t, Bay bay) {
  // The fill spans many frames, so the volume is held by Ref and tested again before use rather
  // than kept as a raw pointer.
  platform::Ref<Object> volume = t;
  co_await FillGauge();
  // Must come before MoveTo below: that can carry the vehicle out of the volume, and the exit
  // would otherwise find this handle and treat the finished fill as interrupted.
  ForgetOwnHandle(parkingHandle_);
  GameManager* game = GameManager::instance.Get();
  if (!game) co_return;
  if (bay == Bay::LevelEnd) {
    if (game->levelInfo && game->levelInfo->carEndPos) MoveTo(GetObject(), *game->levelInfo->carEndPos);
    game->MissionComplete();
    co_return;
  }
  // A destination sits inside a small level definition of its own.
  LevelInfo* destination = volume ? volume->GetComponentInParent<LevelInfo>() : nullptr;
  // Passes on the object that holds the LevelInfo, not the volume touched. If the volume is gone
  // or has no LevelInfo above it, nothing is reported.
  if (destination) game->LevelComplete(&destination->GetObject());
}

// ============================================================================
// Collisions and the hurdle flash
// ============================================================================

void CarController::OnCollisionEnter(const platform::Collision& collision) {
  GameManager* game = GameManager::instance.Get();
  if (!game || !collision.object) return;
  Object& other = *collision.object;
  if (other.CompareTag(Hurdle)) {
    // One hit counts until canCollide is set again, which this class does not do. Further hurdle
    // contacts before then give no flash, sound or HurdleHit; contacts with other vehicles are not
    // held back by it.
    if (!game->canCollide) return;
    game->canCollide = false;
    if (auto* renderer = other.GetComponent<platform::MeshRenderer>()) StartSequence(HurdleAnim(renderer));
    game->HurdleHit();
    // The burst is placed at the first contact point, so a collision reported without contacts
    // skips it; front() needs at least one.
    if (failParticle && !collision.contacts.empty()) {
      failParticle->GetTransform().SetPosition(collision.contacts.front().point);
      failParticle->Play();
    }
    SoundManager::Play(&SoundManager::hurdleHitClip);
  } else if (other.CompareTag(Vehicle)) {
    game->VehicleHit();
  }
}

Sequence CarController::HurdleAnim(platform::MeshRenderer* renderer) {
  platform::Ref<platform::MeshRenderer> target = renderer;
  // Taken before the first change so that each flash can put the original back; the shared pointer
  // also keeps that material alive meanwhile.
  const std::shared_ptr<platform::Material> saved = renderer->material;
  for (int i = 0; i < 5; ++i) {
    // Each round waits first: red appears at 0.4 s and the original returns at 0.8 s, and the
    // fifth round ends at 4.0 s on the original. The renderer is tested after each wait because
    // the hurdle may be destroyed in between.
    co_await platform::Wait(kFlashPhaseSeconds);
    if (target) target->material = redMat;
    co_await platform::Wait(kFlashPhaseSeconds);
    if (target) target->material = saved;
  }
}
