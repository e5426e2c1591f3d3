/*
 * Lists the child objects once, then turns the active ones a little each frame.
 */
#include "gameplay/CoinsRotator.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"

void CoinsRotator::Start() {
  coins.clear();
  for (platform::Transform* child : GetTransform().Children()) coins.emplace_back(&child->GetObject());
}

void CoinsRotator::Update() {
  rotSpeed = kDegreesPerSecond * GetEngine().time.deltaTime;
  // At 50 frames per second this is 2 degrees; multiplied on the right, it turns about the coin's
  // own Y axis.
  const glm::quat turn = glm::angleAxis(glm::radians(rotSpeed), glm::vec3(0, 1, 0));
  for (const platform::Ref<platform::Object>& coin : coins)
    if (platform::Object* o = coin.Get(); o && o->ActiveSelf())
      o->GetTransform().SetLocalRotation(o->GetTransform().LocalRotation() * turn);
}
