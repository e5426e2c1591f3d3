#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace platform {

class MeshRenderer;

// Keeps the camera on its object out of walls, buildings and parked vehicles:
// every LateUpdate, after whatever placed the camera (the follow camera, or
// the end-shot mount it rides on), it casts from the vehicle to the camera and
// pulls the camera in ahead of the first solid thing met, then eases it back
// out once the way is clear; held in closer than is comfortable (it would sit
// in the vehicle's roof), it swings up over the vehicle. Trigger volumes do not stop it; what of them
// stands between the camera and the vehicle, or holds the camera, is faded.
// The pull is undone before the next frame's Update, so whoever places the
// camera always works from the pose it asked for.
class CameraClearance : public Component {
 public:
  // The vehicle, whose own colliders never block, and the height above its
  // origin the rays start from: the follow camera's on the same object.
  Ref<Object> Target() const;
  float margin = 0.35f;          // metres the camera keeps in front of what it hits
  float radius = 0.3f;           // metres: the side rays around the camera's line
  float easeOutRate = 3.0f;      // 1/seconds: how fast a pulled-in camera goes back out
  float comfortDistance = 4.5f;  // metres from the look point, clear of the vehicle's own body
  float fadedOpacity = 0.25f;
  float fadeRate = 8.0f;  // 1/seconds

  // Metres from the look point to the camera allowed now; negative while
  // nothing holds the camera in.
  float PulledDistance() const { return pulled_; }
  // Renderers faded now (or fading back).
  size_t FadedCount() const { return faded_.size(); }

  // Room for what a frame finds, so the search does not grow mid-drive.
  CameraClearance();

  void Update() override;
  void LateUpdate() override;

 private:
  struct Fade {
    Ref<MeshRenderer> renderer;
    bool wanted = false;
  };

  glm::vec3 Raised(const glm::vec3& focus, const glm::vec3& wanted, float degrees) const;
  float ClearDistance(const Object& vehicle, const glm::vec3& focus, const glm::vec3& camera) const;
  void FadeTriggersBetween(const Object& vehicle, const glm::vec3& focus, const glm::vec3& camera, float dt);

  float pulled_ = -1.0f;
  float raised_ = 0.0f;  // degrees swung up now
  bool displaced_ = false;
  glm::vec3 wantedLocal_{0.0f};  // local position asked for before the pull
  glm::quat wantedLocalRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 writtenLocal_{0.0f};  // local position the pull left
  glm::vec3 lastWanted_{0.0f};
  std::vector<Fade> faded_;
  // This frame's search, kept between frames so a frame allocates nothing.
  std::vector<Collider*> triggersInView_;
  std::vector<MeshRenderer*> renderersInView_;
};

}  // namespace platform
