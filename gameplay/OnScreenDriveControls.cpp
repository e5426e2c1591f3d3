#include "gameplay/OnScreenDriveControls.h"

#include "gameplay/DriveInput.h"
#include "platform/vehicle/DriveButton.h"

namespace {
int Held(const platform::Ref<platform::DriveButton>& button) { return button && button->pressed ? 1 : 0; }
}  // namespace

void OnScreenDriveControls::Update() {
  DriveInput* drive = input.Get();
  if (!drive) return;
  drive->RaceInput(Held(raceButton));
  drive->BrakeInput(Held(brakeButton));
  drive->SteerInput(static_cast<float>(Held(rightButton) - Held(leftButton)));
  drive->HandBrakeInput(Held(handbrakeButton));
}
