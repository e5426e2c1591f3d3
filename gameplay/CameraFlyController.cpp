/*
 * Moves its object from held keys and turns it by a button drag, timing frames on the real-time
 * clock. Start stamps that clock and copies the pose of startFrom, if one is set. Update then
 * moves by the time since the last stamp and handles the drag, which works from values stored when
 * the button went down.
 */
#include "gameplay/CameraFlyController.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace {

// Either key of a pair gives 1, both together still 1, and opposite directions cancel to 0.
float Axis(const platform::Input& input, const char* plusA, const char* plusB, const char* minusA,
           const char* minusB) {
  const float plus = input.GetKey(plusA) || input.GetKey(plusB) ? 1.0f : 0.0f;
  const float minus = input.GetKey(minusA) || input.GetKey(minusB) ? 1.0f : 0.0f;
  return plus - minus;
}

}  // namespace

void CameraFlyController::Start() {
  t = GetEngine().time.realtimeSinceStartup;
  if (const platform::Object* from = startFrom.Get())
    GetTransform().SetPositionAndRotation(from->GetTransform().Position(), from->GetTransform().Rotation());
}

void CameraFlyController::Update() {
  platform::Engine& engine = GetEngine();
  const platform::Input& input = platform::Input::Of(engine);
  const glm::vec3 direction{Axis(input, "D", "Right", "A", "Left"), Axis(input, "E", "Space", "Q", "C"),
                            Axis(input, "W", "Up", "S", "Down")};
  const double now = engine.time.realtimeSinceStartup;
  const float elapsed = static_cast<float>(now - t);
  t = now;
  platform::Transform& self = GetTransform();
  const float boost = input.GetKey("LeftShift") ? 2.0f : 1.0f;
  self.SetPosition(self.Position() + self.Rotation() * (direction * speed * boost * elapsed));

  if (input.GetKeyDown("Mouse1")) {
    mpStart = input.MousePosition();
    originalRotation = glm::degrees(glm::eulerAngles(self.LocalRotation()));
  } else if (input.GetKey("Mouse1")) {
    const glm::vec2 at = input.MousePosition();
    const float dx = (at.x - mpStart.x) / static_cast<float>(std::max(engine.device.screenWidth, 1));
    const float dy = (mpStart.y - at.y) / static_cast<float>(std::max(engine.device.screenHeight, 1));
    // Recomputed from the stored start rather than added up per frame: 200 pixels right on an
    // 800-pixel screen is dx 0.25, so 90 degrees of yaw.
    self.SetLocalRotation(
        glm::quat(glm::radians(originalRotation + glm::vec3(dy * 360.0f, dx * 360.0f, 0.0f))));
  }
}
