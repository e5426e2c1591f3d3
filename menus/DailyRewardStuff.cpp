/*
 * Shows two vehicle models while its object is enabled and spins them at a rate independent of
 * frame rate.
 */
#include "menus/DailyRewardStuff.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"

using platform::SetActive;

void DailyRewardStuff::OnEnable() {
  SetActive(vehicle1, true);
  SetActive(vehicle2, true);
}

void DailyRewardStuff::OnDisable() {
  SetActive(vehicle1, false);
  SetActive(vehicle2, false);
}

void DailyRewardStuff::Update() {
  speed = kDegreesPerSecond * GetEngine().time.deltaTime;
  const glm::quat turn = glm::angleAxis(glm::radians(speed), glm::vec3(0, 1, 0));
  for (platform::Object* model : {vehicle1.Get(), vehicle2.Get()}) {
    if (!model) continue;
    platform::Transform& t = model->GetTransform();
    // Multiplying on the right turns the model about its own up axis, so a tilted model keeps its
    // tilt.
    t.SetLocalRotation(t.LocalRotation() * turn);
  }
}
