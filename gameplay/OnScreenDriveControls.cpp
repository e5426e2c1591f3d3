#include "gameplay/OnScreenDriveControls.h"

#include <algorithm>
#include <cmath>

#include "gameplay/DriveInput.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/DriveButton.h"

namespace {
int Held(const platform::Ref<platform::DriveButton>& button) { return button && button->pressed ? 1 : 0; }
}  // namespace

void OnScreenDriveControls::Update() {
  using platform::SteeringScheme;
  const bool wheel = SteeringScheme::useSteeringWheel && !SteeringScheme::useTilt;
  const bool buttons = !SteeringScheme::useTilt && !SteeringScheme::useSteeringWheel;
  auto show = [](platform::Object* o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
  };
  show(leftButton ? &leftButton->GetObject() : nullptr, buttons);
  show(rightButton ? &rightButton->GetObject() : nullptr, buttons);
  show(steeringWheel ? &steeringWheel->GetObject() : nullptr, wheel);

  float steer = static_cast<float>(Held(rightButton) - Held(leftButton));
  if (wheel && steeringWheel) {
    platform::Slider& w = *steeringWheel;
    if (!w.IsPressed()) {  // let go: it turns back to the middle
      const float step = wheelReturnSpeed * GetEngine().time.deltaTime;
      w.SetValue(std::fabs(w.Value()) <= step ? 0.0f : w.Value() - std::copysign(step, w.Value()));
    }
    steer = w.Value();
  } else if (SteeringScheme::useTilt) {
    steer = std::clamp(platform::Input::Of(GetEngine()).GetAxis("Tilt"), -1.0f, 1.0f);
  }

  DriveInput* drive = input.Get();
  if (!drive) return;
  drive->RaceInput(Held(raceButton));
  drive->BrakeInput(Held(brakeButton));
  drive->SteerInput(steer);
  drive->HandBrakeInput(Held(handbrakeButton));
}
