/*
 * Turns a pivot by the pointer's drag or, with no press, at a steady idle speed, and eases the
 * camera's rotation after it. The camera moves first, so it follows the pivot's rotation from
 * before this frame's turn.
 */
#include "menus/CamRotate.h"

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace {

void TurnAboutOwnUp(platform::Transform& t, float degrees) {
  t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}

}  // namespace

void CamRotate::Update() {
  platform::Object* pivot = target.Get();
  if (!pivot) return;
  const float dt = GetEngine().time.deltaTime;
  if (platform::Object* cam = camObj.Get()) {
    platform::Transform& t = cam->GetTransform();
    // The cap stops the camera overshooting on frames longer than 0.1 s.
    t.SetRotation(glm::slerp(t.Rotation(), pivot->GetTransform().Rotation(), std::min(1.0f, 10.0f * dt)));
  }
  const platform::Input& input = platform::Input::Of(GetEngine());
  if (input.GetPointerDown()) {
    prevPos = input.PointerPosition();
    // The press frame only records the start point, so the view does not jump from an old
    // position.
    return;
  }
  if (input.GetPointer()) {
    const glm::vec2 now = input.PointerPosition();
    // Five units of pointer travel make one degree: a drag of 50 turns the pivot by 10.
    TurnAboutOwnUp(pivot->GetTransform(), (now.x - prevPos.x) / 5.0f);
    prevPos = now;
  } else {
    TurnAboutOwnUp(pivot->GetTransform(), speed * dt);
  }
}
