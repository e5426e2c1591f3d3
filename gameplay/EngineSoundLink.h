#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace platform {
class EngineSoundSynth;
class VehicleAudioModel;
class VehicleController;
}  // namespace platform

// Feeds the engine-sound synthesiser from the vehicle physics every frame:
// revs, speed, pedal, reverse, and a short pedal-up pause at each gear change.
// Lives on the vehicle object that carries the synthesiser.
class EngineSoundLink : public platform::Component {
 public:
  platform::Ref<platform::EngineSoundSynth> synthesiser;
  platform::Ref<platform::VehicleAudioModel> vehicleAudio;
  platform::Ref<platform::VehicleController> vehicleController;
  std::shared_ptr<const platform::AudioClip> noneClip;  // silences the package's own loop
  float lastGear = 0.0f;
  bool gearChanging = false;
  platform::Ref<platform::Object> car;
  float waitAtShifting = 0.2f;  // seconds

  void Start() override;
  void Update() override;

 private:
  platform::Sequence ShiftPause();
};
