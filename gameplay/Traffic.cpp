/*
 * Advances the flow by the frame's time, passing the player's ground position when there is a
 * vehicle, then copies each car's place and heading to its body.
 */
#include "gameplay/Traffic.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

void Traffic::Update() {
  const float dt = GetEngine().time.deltaTime;
  if (!(dt > 0.0f)) return;
  std::optional<glm::vec2> player;
  if (GameManager* game = GameManager::instance.Get(); game && game->vehicleTransform) {
    const glm::vec3 at = game->vehicleTransform->Position();
    player = glm::vec2(at.x, at.z);
  }
  flow.Step(dt, player);
  Place();
}

void Traffic::Place() {
  const auto& moving = flow.Cars();
  // Bodies pair with flow cars by index; extras on either side are left alone.
  for (size_t i = 0; i < moving.size() && i < cars.size(); ++i) {
    platform::Object* car = cars[i].Get();
    if (!car) continue;
    const glm::vec2 at = flow.PositionOf(moving[i]);
    const glm::vec2 h = flow.HeadingOf(moving[i]);
    // The angle is measured from +Z: heading (0, 1) gives 0, and (1, 0) a quarter turn toward +X.
    car->GetTransform().SetPositionAndRotation({at.x, height, at.y},
                                               glm::angleAxis(std::atan2(h.x, h.y), glm::vec3(0, 1, 0)));
  }
}
