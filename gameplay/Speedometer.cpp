/*
 * Follows GameManager to the run's vehicle, turns its forward speed into whole km/h and writes a
 * changed number into the label's translated pattern. A missing game, label, vehicle or controller
 * leaves the text as it was.
 */
#include "gameplay/Speedometer.h"

#include <cmath>
#include <string>

#include "gameplay/GameManager.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "shell/LocalizationManager.h"
#include "shell/LocalizedText.h"

int32_t Speedometer::KmhShown(float metresPerSecond) {
  return static_cast<int32_t>(std::lround(std::fabs(metresPerSecond) * 3.6f));
}

void Speedometer::Update() {
  GameManager* game = GameManager::instance.Get();
  LocalizedText* text = label.Get();
  if (!game || !text) return;
  platform::Object* vehicleObj = game->vehicleObj.Get();
  if (!vehicleObj) return;
  const platform::VehicleController* vehicle = vehicle_.Get();
  // A controller about to be destroyed is looked up again even when the vehicle object is the
  // same.
  if (!vehicle || vehicle->IsDestroyPending() || vehicleObj != vehicleObj_.Get()) {
    vehicleObj_ = vehicleObj;
    vehicle_ = vehicleObj->GetComponent<platform::VehicleController>();
    vehicle = vehicle_.Get();
  }
  if (!vehicle) return;
  const int32_t kmh = KmhShown(vehicle->ForwardSpeed());
  // shown_ starts at -1, which KmhShown does not return for a real speed, so the first reading is
  // written.
  if (kmh == shown_) return;
  shown_ = kmh;
  text->argument = std::to_string(kmh);
  // Before any table has been read (a run started straight from the command
  // line) the label keeps the English unit.
  std::string pattern = LocalizationManager::Translate(GetEngine(), text->key);
  if (pattern.empty()) pattern = "{0} km/h";
  if (platform::Text* shown = text->m_text.Get()) {
    const size_t at = pattern.find("{0}");
    // Only the first placeholder is filled; a translation without one is shown as it stands.
    shown->text = at == std::string::npos ? pattern : pattern.replace(at, 3, text->argument);
  }
}
