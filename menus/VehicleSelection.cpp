#include "menus/VehicleSelection.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "ads/Data_Kest.h"
#include "ads/RewardedAdsController.h"
#include "menus/SelectionCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorMacros.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/DatabaseManager.h"
#include "shell/GameEvents.h"
#include "shell/PrefKeys.h"
#include "shell/SceneNames.h"
#include "shell/SoundManager.h"

using platform::SetActive;
using platform::SetText;

namespace {

constexpr int32_t kAchievementVehicle = 4;  // buying it makes achievement 2 claimable
constexpr float kBarEase = 0.05f;           // share of the remaining distance per frame
constexpr float kCameraSpeed = 3.0f;        // units per second

template <class T>
T At(const std::vector<T>& values, int32_t i, T fallback) {
  return i >= 0 && static_cast<size_t>(i) < values.size() ? values[static_cast<size_t>(i)] : fallback;
}

void EaseBar(const platform::Ref<platform::Image>& bar, float value) {
  if (platform::Image* image = bar.Get())
    image->SetFillAmount(glm::mix(image->FillAmount(), value, kBarEase));
}

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  if (length <= maxStep || length == 0.0f) return to;
  return from + d / length * maxStep;
}

}  // namespace

int32_t VehicleSelection::BrowseLimit(std::optional<LevelMode> mode, int32_t current, size_t vehicleCount) {
  int32_t limit = current;
  if (mode == LevelMode::Free || mode == LevelMode::Port)
    limit = 16;
  else if (mode == LevelMode::City)
    limit = 12;
  // A scene with fewer vehicles than the mode's range stops at its last one
  // instead of showing models it does not have.
  return std::clamp(limit, 0, std::max(0, static_cast<int32_t>(vehicleCount) - 1));
}

void VehicleSelection::Awake() {
  vehiclesUnlocked.assign(prices.size(), false);
  SetActive(prevButton, false);
  if (Has(0) && vehicles[0]) defaultRot = vehicles[0]->GetTransform().Rotation();
  if (SelectionCamera* rig = selectionCamera.Get()) rigHome_ = rig->GetTransform().Position();
}

void VehicleSelection::OnEnable() {
  rewardRegistration_ = Data_Kest::RegisterScreen(Data_Kest::Screen::VehicleSelection, *this);
  DatabaseManager& db = *DatabaseManager::instance;
  currentMode = LevelModeFromStored(db.GetCurrentMode());
  SetActive(watchVideoButton, false);
  SetActive(nextButton, true);
  SetActive(prevButton, false);
  SetActive(buyButton, false);
  SetActive(selectButton, true);
  ShowCoins();
  for (size_t i = 0; i < vehiclesUnlocked.size(); ++i)
    vehiclesUnlocked[i] = db.GetVehicle(static_cast<int32_t>(i)) != 0;
  if (!vehiclesUnlocked.empty()) vehiclesUnlocked[0] = true;
  totalVehicles = BrowseLimit(currentMode, totalVehicles, vehicles.size());
  SetActive(nextButton, totalVehicles > 0);
  for (ObjectRef& model : vehicles) SetActive(model, false);
  currentVehicle = 0;
  vehicleObj = Has(0) ? vehicles[0] : ObjectRef{};
  SetActive(vehicleObj, true);
  // The rig glides from wherever the menu left it to the vehicle on show.
  if (SelectionCamera* rig = selectionCamera.Get(); rig && !targetPos.empty()) rig->targetPos = targetPos[0];
  SetText(vehicleNameText, At(names, 0, std::string()));
}

void VehicleSelection::OnDisable() {
  Data_Kest::Unregister(rewardRegistration_);
  if (platform::Object* model = vehicleObj.Get()) {
    model->GetTransform().SetRotation(defaultRot);
    model->SetActive(false);
  }
  if (SelectionCamera* rig = selectionCamera.Get()) rig->targetPos = rigHome_;
}

void VehicleSelection::Update() {
  EaseBar(raceFillBar, At(race, currentVehicle, 0.0f));
  EaseBar(brakeFillBar, At(brake, currentVehicle, 0.0f));
  EaseBar(handlingFillBar, At(handling, currentVehicle, 0.0f));
  if (cameraTransform && static_cast<size_t>(currentVehicle) < cameraPos.size())
    cameraTransform->SetLocalPosition(MoveTowards(cameraTransform->LocalPosition(),
                                                  cameraPos[static_cast<size_t>(currentVehicle)],
                                                  kCameraSpeed * GetEngine().time.deltaTime));
}

int32_t VehicleSelection::StoredVideos(int32_t i) const {
  return DatabaseManager::instance->GetGenericInt(PrefKeys::VideoCount(i));
}

void VehicleSelection::ShowOffer(int32_t i) {
  if (At(vehiclesUnlocked, i, false)) {
    SetActive(selectButton, true);
    SetActive(buyButton, false);
    SetActive(watchVideoButton, false);
  } else {
    SetActive(selectButton, false);
    SetActive(buyButton, true);
    SetText(priceText, std::to_string(At(prices, i, 0)));
    SetActive(watchVideoButton, true);
    SetText(videoCounterText,
            std::to_string(StoredVideos(i)) + " / " + std::to_string(At(videoCounter, i, 0)));
  }
  vehicleObj = Has(i) ? vehicles[static_cast<size_t>(i)] : ObjectRef{};
  if (SelectionCamera* rig = selectionCamera.Get(); rig && static_cast<size_t>(i) < targetPos.size())
    rig->targetPos = targetPos[static_cast<size_t>(i)];
  SetText(vehicleNameText, At(names, i, std::string()));
}

void VehicleSelection::ShowCoins() {
  VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: coins not shown");
  SetText(coinsText, std::to_string(DatabaseManager::instance->GetCoins()));
}

void VehicleSelection::Next() {
  SoundManager::Play(&SoundManager::buttonClickClip);
  if (currentVehicle >= totalVehicles) return;
  SetActive(vehicles[static_cast<size_t>(currentVehicle)], false);
  ++currentVehicle;
  SetActive(vehicles[static_cast<size_t>(currentVehicle)], true);
  SetActive(nextButton, currentVehicle != totalVehicles);
  SetActive(prevButton, true);
  ShowOffer(currentVehicle);
}

void VehicleSelection::Previous() {
  SoundManager::Play(&SoundManager::buttonClickClip);
  if (currentVehicle < 1) return;
  SetActive(vehicles[static_cast<size_t>(currentVehicle)], false);
  --currentVehicle;
  SetActive(vehicles[static_cast<size_t>(currentVehicle)], true);
  SetActive(prevButton, currentVehicle != 0);
  SetActive(nextButton, true);
  ShowOffer(currentVehicle);
}

// What a purchase and a video unlock share: the vehicle is the player's.
void VehicleSelection::Unlocked() {
  if (static_cast<size_t>(currentVehicle) < vehiclesUnlocked.size())
    vehiclesUnlocked[static_cast<size_t>(currentVehicle)] = true;
  VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: the unlock is not kept");
  DatabaseManager::instance->SetVehicle(currentVehicle);
}

void VehicleSelection::BuyVehicle() {
  SoundManager::Play(&SoundManager::buttonClickClip);
  VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: nothing to buy with");
  DatabaseManager& db = *DatabaseManager::instance;
  const int32_t price = At(prices, currentVehicle, 0);
  if (db.GetCoins() < price) {
    SetActive(notEnoughCashPanel, true);
    return;
  }
  Unlocked();
  db.SubtractCoins(price);
  ShowCoins();
  SetActive(buyButton, false);
  SetActive(selectButton, true);
  SoundManager::Play(&SoundManager::purchaseClip);
  if (currentVehicle == kAchievementVehicle && db.GetGenericInt(PrefKeys::AchievementClaimed(2)) == 0)
    db.SetGenericInt(PrefKeys::AchievementAvailable(2), 1);
  SetActive(watchVideoButton, false);
}

// The showroom's one call into the ads; a watched video comes back as RewardUser.
void VehicleSelection::WatchVideo() {
  VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: no video to reward");
  DatabaseManager::instance->SetGenericInt(PrefKeys::IsVehicleReward, 1);
  if (RewardedAdsController* ads = RewardedAdsController::instance.Get()) ads->ShowRewardedAd();
}

void VehicleSelection::RewardUser() {
  VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: the video is not counted");
  DatabaseManager& db = *DatabaseManager::instance;
  const int32_t n = StoredVideos(currentVehicle) + 1;
  db.SetGenericInt(PrefKeys::VideoCount(currentVehicle), n);
  const int32_t needed = At(videoCounter, currentVehicle, 0);
  SetText(videoCounterText, std::to_string(n) + " / " + std::to_string(needed));
  GameEvents::Emit("RewardUser",
                   {{"screen", "showroom"},
                    {"vehicle", currentVehicle},
                    {"paid", n < needed ? "a video toward unlocking" : "the vehicle unlocked"}});
  if (n < needed) return;
  Unlocked();
  ShowCoins();
  SetActive(buyButton, false);
  SetActive(selectButton, true);
  SoundManager::Play(&SoundManager::purchaseClip);
  SetActive(watchVideoButton, false);
}

void VehicleSelection::Continue() {
  DatabaseManager& db = *DatabaseManager::instance;
  db.SetCurrentVehicle(currentVehicle);
  if (LevelModeFromStored(db.GetCurrentMode()) != LevelMode::Free) {
    GetObject().SetActive(false);
    SetActive(levelSelectionPanel, true);
    SoundManager::Play(&SoundManager::buttonClickClip);
    return;
  }
  SetActive(loadingPanel, true);
  GetObject().SetActive(false);
  GetEngine().LoadSceneAsync(SceneNames::kGameplay);
}

void VehicleSelection::OpenStore() {
  SetActive(storePanel, true);
  SoundManager::Play(&SoundManager::buttonClickClip);
}

void VehicleSelection::Back() {
  GetObject().SetActive(false);
  SetActive(modeSelectionPanel, true);
  SoundManager::Play(&SoundManager::buttonClickClip);
}

void VehicleSelection::CloseNotEnoughCashPanel() { SetActive(notEnoughCashPanel, false); }
