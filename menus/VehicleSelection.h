#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "shell/LevelMode.h"

namespace platform {
class Image;
class Text;
}  // namespace platform
class LocalizedText;
class SelectionCamera;

// The vehicle showroom, a panel of the menu. One vehicle model is on show at a
// time with its three performance bars; the player steps through the vehicles
// the mode allows, buys one with coins or unlocks it by rewarded videos, and
// goes on with an owned one: to the level selection in modes 1 and 2, straight
// into a run in free mode. Every per-vehicle list is indexed by vehicle index.
class VehicleSelection : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::Object>;
  using TextRef = platform::Ref<platform::Text>;

  // --- set in the scene ---
  ObjectRef selectButton;
  ObjectRef buyButton;
  ObjectRef modeSelectionPanel;
  ObjectRef levelSelectionPanel;
  ObjectRef notEnoughCashPanel;
  ObjectRef storePanel;  // the coin store, opened over this screen
  ObjectRef nextButton;
  ObjectRef prevButton;
  ObjectRef watchVideoButton;
  TextRef videoCounterText;
  platform::Ref<platform::Image> raceFillBar;
  platform::Ref<platform::Image> brakeFillBar;
  platform::Ref<platform::Image> handlingFillBar;
  TextRef priceText;
  TextRef coinsText;
  TextRef vehicleNameText;         // the shown vehicle's name
  std::vector<std::string> names;  // by vehicle index
  std::vector<int32_t> prices;
  std::vector<float> race, brake, handling;  // bar values 0..1
  std::vector<glm::vec3> targetPos;          // rig position per vehicle (world)
  platform::Ref<SelectionCamera> selectionCamera;
  platform::Transform* cameraTransform = nullptr;  // the camera inside the rig; lives with the scene
  std::vector<glm::vec3> cameraPos;                // its local position per vehicle
  std::vector<int32_t> videoCounter;               // videos that unlock each vehicle
  std::vector<ObjectRef> vehicles;                 // one showroom model per vehicle
  ObjectRef loadingPanel;
  // Asked before coins are spent: "Buy the Saloon for 1500?", with the
  // vehicle's name and price as its arguments. Without one a purchase is made at once.
  ObjectRef buyQuestionPanel;
  platform::Ref<LocalizedText> buyQuestionText;
  ObjectRef lockIcon;        // shown while the vehicle on show is locked
  ObjectRef unlockedBanner;  // shown while a new vehicle is celebrated
  // The model's turn on its plate, and how far the camera stands off sideways
  // (share of its distance) so the vehicle clears the stats card.
  static constexpr float kCelebrationSeconds = 1.6f;
  float cameraSideShift = 0.0f;

  // --- state ---
  std::vector<bool> vehiclesUnlocked;
  std::optional<LevelMode> currentMode;  // none when the stored number names no mode
  int32_t totalVehicles = 0;             // highest index the mode lets the player browse to
  int32_t currentVehicle = 0;
  glm::quat defaultRot{1, 0, 0, 0};
  ObjectRef vehicleObj;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  void Next();
  void Previous();
  // Buy asks the question when the vehicle is affordable (else shows the
  // not-enough-cash message); the question's Yes makes the purchase.
  void BuyVehicle();
  void ConfirmBuyVehicle();
  void CancelBuyVehicle();
  void WatchVideo();
  void RewardUser();
  void Continue();
  void OpenStore();
  void Back();
  void CloseNotEnoughCashPanel();

  // The highest vehicle index a mode lets the player browse to (free mode and
  // port levels 16, city levels 12), never past the last vehicle the scene
  // has; no mode keeps `current`.
  static int32_t BrowseLimit(std::optional<LevelMode> mode, int32_t current, size_t vehicleCount);
  // The vehicle the showroom opens on: in port mode the first port vehicle
  // (past the city range) the player owns, else the first one still to buy;
  // vehicle 0 otherwise. `owned` and `prices` by vehicle index.
  static int32_t OpeningVehicle(std::optional<LevelMode> mode, int32_t limit, const std::vector<bool>& owned);
  bool Celebrating() const { return celebrationLeft_ > 0.0f; }

 private:
  int rewardRegistration_ = 0;  // with the reward dispatch, while the showroom is open
  void ShowOffer(int32_t i);
  void ShowCoins();
  void Unlocked();
  void Celebrate();
  void ShowVehicle(int32_t i);  // makes vehicle i the one on show, with its offer
  float celebrationLeft_ = 0.0f;
  int32_t StoredVideos(int32_t i) const;
  bool Has(int32_t i) const { return i >= 0 && static_cast<size_t>(i) < vehicles.size(); }
  glm::vec3 rigHome_{0.0f};  // where the rig stood before the showroom first opened
};
