#include "gameplay/LevelThumbnailView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/LevelInfo.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/FollowCamera.h"

using platform::Object;

namespace {

// How much of the way in is shown before the bay, metres.
constexpr float kApproachShown = 35.0f;

// The bays the level ends in (and picks up at), and the last stretch of the
// way to them: a picture of the place the player is sent to, told apart by
// its surroundings (the cars beside the bay, the quay, the stacks).
struct Framing {
  std::vector<glm::vec3> points;
  glm::vec3 ahead{0, 0, 1};  // the way the player drives in
};

Framing FramingOf(LevelInfo& info) {
  Framing f;
  for (const auto& bay : {info.parkingPoint, info.parkingPoint1})
    if (bay) f.points.push_back(bay->GetTransform().Position());
  if (info.parkingPoint) f.ahead = info.parkingPoint->GetTransform().Forward();
  Object* route = info.GetObject().FindChild("HintRoute");
  if (!route || route->GetTransform().ChildCount() < 2) return f;
  std::vector<glm::vec3> way;
  for (platform::Transform* p : route->GetTransform().Children()) way.push_back(p->Position());
  float shown = 0.0f;
  for (size_t i = way.size() - 1; i > 0 && shown < kApproachShown; --i) {
    f.points.push_back(way[i - 1]);
    shown += glm::distance(way[i], way[i - 1]);
  }
  const glm::vec3 end = way.back() - f.points.back();
  if (glm::dot(end, end) > 1.0f) f.ahead = end;
  return f;
}

}  // namespace

void LevelThumbnailView::LateUpdate() {
  GameManager* game = GameManager::instance.Get();
  if (!game || !game->followCamera) return;
  game->followCamera->SetEnabled(false);

  Framing framing;
  if (LevelInfo* info = game->levelInfo.Get()) {
    framing = FramingOf(*info);
  } else if (game->vehicleTransform) {
    framing.points.push_back(game->vehicleTransform->Position());  // free mode: round the start
    framing.ahead = game->vehicleTransform->Forward();
  }
  const std::vector<glm::vec3>& points = framing.points;
  glm::vec3 ahead = framing.ahead;
  if (points.empty()) return;
  glm::vec3 low = points.front(), high = points.front();
  for (const glm::vec3& p : points) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  const glm::vec3 centre = (low + high) * 0.5f;
  float radius = margin;
  for (const glm::vec3& p : points) radius = std::max(radius, glm::distance(p, centre) + margin);

  ahead.y = 0.0f;
  ahead = glm::dot(ahead, ahead) > 1e-6f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
  // Far enough back that a circle of `radius` round the middle fits the view.
  const float distance = radius / std::sin(glm::radians(fieldOfView * 0.5f));
  const float tilt = glm::radians(pitch);
  const glm::vec3 eye =
      centre - ahead * (distance * std::cos(tilt)) + glm::vec3(0, distance * std::sin(tilt), 0);
  platform::Transform& camera = game->followCamera->GetTransform();
  camera.SetPositionAndRotation(eye, platform::Transform::LookRotation(eye, centre));
  if (auto* lens = game->followCamera->GetObject().GetComponent<platform::Camera>()) {
    lens->fieldOfView = fieldOfView;
    lens->farPlane = std::max(lens->farPlane, distance * 3.0f);
  }
}
