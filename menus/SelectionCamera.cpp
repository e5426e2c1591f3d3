#include "menus/SelectionCamera.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"

// At start-up in the engine's sense (when the rig first wakes), so a screen
// that sets a target before the first frame is not overwritten.
void SelectionCamera::Awake() { targetPos = GetTransform().Position(); }

void SelectionCamera::Update() {
  // A long frame must not fling the rig past its target.
  const float t = std::min(1.0f, 8.0f * GetEngine().time.deltaTime);
  GetTransform().SetPosition(glm::mix(GetTransform().Position(), targetPos, t));
}
