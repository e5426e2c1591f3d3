/*
 * Copies the state of the vehicle into the synthesiser each frame and stages a gear change as a
 * short pause. Start has to find all three components, or Update does nothing. Update opens the
 * pause and ShiftPause closes it, the two sharing gearChanging and lastGear.
 */
#include "gameplay/EngineSoundLink.h"

#include "platform/audio/EngineSoundSynth.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleAudioModel.h"
#include "platform/vehicle/VehicleController.h"

void EngineSoundLink::Start() {
  car = &GetTransform().Root().GetObject();
  synthesiser = GetObject().GetComponent<platform::EngineSoundSynth>();
  vehicleAudio = car->GetComponent<platform::VehicleAudioModel>();
  vehicleController = car->GetComponent<platform::VehicleController>();
  if (!synthesiser || !vehicleAudio || !vehicleController) return;
  synthesiser->rpmLimit = vehicleAudio->MaxRpm();
  if (vehicleAudio->engineSource) vehicleAudio->engineSource->clip = noneClip;
  // Taken here so that the gear the vehicle starts in does not count as a change on the first
  // frame.
  lastGear = static_cast<float>(vehicleAudio->Gear());
  synthesiser->maxSpeed = vehicleController->MaxForwardSpeed();
}

void EngineSoundLink::Update() {
  if (GetEngine().device.visualsSkipped) return;  // headless: nobody hears it
  platform::EngineSoundSynth* synth = synthesiser.Get();
  if (!synth || !vehicleAudio || !vehicleController) return;
  synth->rpm = vehicleAudio->EngineRpm();
  synth->shifting = gearChanging;
  synth->speed = vehicleController->ForwardSpeed();
  // Left alone during a shift, or the next frame could press the pedal that the gear change has
  // just lifted.
  if (!gearChanging) synth->gasPedal = vehicleController->ThrottleInput() > 0.0f;
  const int gear = vehicleAudio->Gear();
  if (synth->useReverseGear) synth->reversing = gear == -1;
  if (static_cast<float>(gear) != lastGear) {
    gearChanging = true;
    synth->shifting = true;
    synth->gasPedal = false;
    StartSequence(ShiftPause());
  }
}

// While the first pause runs, every frame starts another (the gear still
// differs); the first to end records the gear, the later ones only clear
// the shifting state again.
platform::Sequence EngineSoundLink::ShiftPause() {
  co_await platform::Wait(waitAtShifting);
  gearChanging = false;
  // The handles are tested again because either component may have gone during the wait.
  if (synthesiser) synthesiser->shifting = false;
  if (vehicleAudio) lastGear = static_cast<float>(vehicleAudio->Gear());
}
