/*
 * Copies key presses and releases to the pressed flags of the linked drive buttons each frame.
 */
#include "gameplay/DesktopDriveKeys.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/vehicle/DriveButton.h"

void DesktopDriveKeys::Update() {
  const platform::Input& input = platform::Input::Of(GetEngine());
  // Writes only on a key's down or up edge, so an idle keyboard leaves a touch press alone;
  // unlinked buttons are skipped.
  auto mirror = [&](const platform::Ref<platform::DriveButton>& button, const char* a, const char* b) {
    if (!button) return;
    if (input.GetKeyDown(a) || input.GetKeyDown(b))
      button->pressed = true;
    else if (input.GetKeyUp(a) || input.GetKeyUp(b))
      button->pressed = false;
  };
  mirror(raceButton, "W", "Up");
  mirror(brakeButton, "S", "Down");
  mirror(leftButton, "A", "Left");
  mirror(rightButton, "D", "Right");
  mirror(nitroButton, "LeftShift", "RightShift");
}
