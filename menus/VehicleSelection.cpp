/*
 * Drives the showroom panel: opening it reads the mode and the owned vehicles from
 * DatabaseManager, works out how far the player may browse and puts one model on show. ShowVehicle
 * is the single path for changing the model, and everything else (offer, bars, camera, purchase,
 * video count) follows currentVehicle. Coins and videos are two routes to the same end, Unlocked
 * followed by Celebrate. Update then does the gradual work each frame: easing the bars, moving the
 * camera and turning a newly won model.
 */
#include "menus/VehicleSelection.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "ads/Data_Kest.h"
#include "ads/RewardedAdsController.h"
#include "menus/SelectionCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorMacros.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/DatabaseManager.h"
#include "shell/GameEvents.h"
#include "shell/LocalizedText.h"
#include "shell/PrefKeys.h"
#include "shell/Saturating.h"
#include "shell/SceneNames.h"
#include "shell/SoundManager.h"
#include "shell/StoredRange.h"

using platform::SetActive;
using platform::SetText;

namespace {

constexpr int32_t kAchievementVehicle = 4;  // buying it makes achievement 2 claimable
constexpr float kBarEase = 0.05f;           // share of the remaining distance per frame
constexpr float kCameraSpeed = 3.0f;        // units per second

// Reads a per-vehicle list that may be shorter than the vehicle list, giving `fallback` for an
// index outside it. The sign is tested before the cast, since a negative index would turn into a
// huge size_t. It returns by value, which also lets it read std::vector<bool>.
template <class T>
T At(const std::vector<T>& values, int32_t i, T fallback) {
  return i >= 0 && static_cast<size_t>(i) < values.size() ? values[static_cast<size_t>(i)] : fallback;
}

// Closes a fixed share of the gap per call, so the bar starts fast and slows down: from 0 toward 1
// it goes 0.05, then 0.0975, and so on.
void EaseBar(const platform::Ref<platform::Image>& bar, float value) {
  if (platform::Image* image = bar.Get())
    image->SetFillAmount(glm::mix(image->FillAmount(), value, kBarEase));
}

// Moves in a straight line by at most maxStep. Once the rest is within one step it returns `to`
// itself, so the movement ends exactly there instead of overshooting.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  if (length <= maxStep || length == 0.0f) return to;
  return from + d / length * maxStep;
}

}  // namespace

// An empty mode equals none of the modes, so `current` stands, subject to the clamp. With 10
// vehicles, city mode gives 9 rather than 12. The inner max keeps the upper bound at 0 for an
// empty list, because std::clamp needs its bounds in order.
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
  // Sized by prices, not by models: OnEnable fills only these entries, and a vehicle beyond them
  // reads as locked.
  vehiclesUnlocked.assign(prices.size(), false);
  SetActive(prevButton, false);
  // The first model's rotation serves as the resting pose for every model.
  if (Has(0) && vehicles[0]) defaultRot = vehicles[0]->GetTransform().Rotation();
  if (SelectionCamera* rig = selectionCamera.Get()) rigHome_ = rig->GetTransform().Position();
}

// With 17 entries in `owned` the city range ends at 12, so the port search starts at 13: owning 14
// but not 13 opens on 14, and owning neither 13 nor any later one opens on 13. If the scene has no
// vehicle past the city range, firstPort exceeds the limit and the result is 0.
int32_t VehicleSelection::OpeningVehicle(std::optional<LevelMode> mode, int32_t limit,
                                         const std::vector<bool>& owned) {
  if (mode != LevelMode::Port) return 0;
  const int32_t firstPort = BrowseLimit(LevelMode::City, 0, owned.size()) + 1;
  for (int32_t i = firstPort; i <= limit && static_cast<size_t>(i) < owned.size(); ++i)
    if (owned[static_cast<size_t>(i)]) return i;
  // None owned yet: the cheapest, which is the first (prices rise along the list).
  return firstPort <= limit ? firstPort : 0;
}

// The order matters: ownership and the browse limit must be known before OpeningVehicle can
// choose, and ShowVehicle comes last because it draws the offer from all of them.
void VehicleSelection::OnEnable() {
  rewardRegistration_ = Data_Kest::RegisterScreen(Data_Kest::Screen::VehicleSelection, *this);
  DatabaseManager& db = *DatabaseManager::instance;
  currentMode = LevelModeFromStored(db.GetCurrentMode());
  SetActive(buyQuestionPanel, false);
  SetActive(unlockedBanner, false);
  celebrationLeft_ = 0.0f;
  ShowCoins();
  for (size_t i = 0; i < vehiclesUnlocked.size(); ++i)
    vehiclesUnlocked[i] = db.GetVehicle(static_cast<int32_t>(i)) != 0;
  // The first vehicle counts as owned whatever the store says, so a new player has something to
  // drive.
  if (!vehiclesUnlocked.empty()) vehiclesUnlocked[0] = true;
  // Passing the present limit as `current` means an unrecognised mode keeps the range of the last
  // visit.
  totalVehicles = BrowseLimit(currentMode, totalVehicles, vehicles.size());
  // ShowVehicle hides only the model it replaces, so all of them are switched off here first.
  for (ObjectRef& model : vehicles) SetActive(model, false);
  currentVehicle = std::clamp(OpeningVehicle(currentMode, totalVehicles, vehiclesUnlocked), 0, totalVehicles);
  ShowVehicle(currentVehicle);
}

// Expects an index within 0..totalVehicles; the callers check that. The old model is turned back
// and hidden while vehicleObj still refers to it, so both steps must come before the reassignment.
void VehicleSelection::ShowVehicle(int32_t i) {
  currentVehicle = i;
  // Stepping on cuts a celebration short: the model it turned stands as it began.
  if (platform::Object* model = vehicleObj.Get()) model->GetTransform().SetRotation(defaultRot);
  celebrationLeft_ = 0.0f;
  SetActive(unlockedBanner, false);
  SetActive(vehicleObj, false);
  vehicleObj = Has(i) ? vehicles[static_cast<size_t>(i)] : ObjectRef{};
  SetActive(vehicleObj, true);
  // The arrows vanish at the ends of the range: with a limit of 16, vehicle 16 has no next and
  // vehicle 0 no previous.
  SetActive(nextButton, i < totalVehicles);
  SetActive(prevButton, i > 0);
  ShowOffer(i);
}

void VehicleSelection::OnDisable() {
  Data_Kest::Unregister(rewardRegistration_);
  // Leaving in the middle of a celebration would otherwise keep the model half turned, as OnEnable
  // does not reset rotations itself.
  if (platform::Object* model = vehicleObj.Get()) {
    model->GetTransform().SetRotation(defaultRot);
    model->SetActive(false);
  }
  // Only the target is set; the rig glides home in its own Update.
  if (SelectionCamera* rig = selectionCamera.Get()) rig->targetPos = rigHome_;
}

void VehicleSelection::Update() {
  // The store opened from the not-enough-cash message may pay enough: the
  // message has said all it had to.
  const DatabaseManager* db = DatabaseManager::instance.Get();
  if (platform::Object* cash = notEnoughCashPanel.Get();
      cash && cash->ActiveSelf() && db && db->GetCoins() >= At(prices, currentVehicle, 0))
    cash->SetActive(false);
  EaseBar(raceFillBar, At(race, currentVehicle, 0.0f));
  EaseBar(brakeFillBar, At(brake, currentVehicle, 0.0f));
  EaseBar(handlingFillBar, At(handling, currentVehicle, 0.0f));
  const float dt = GetEngine().time.deltaTime;
  if (cameraTransform && static_cast<size_t>(currentVehicle) < cameraPos.size()) {
    // A screen narrower than 16:9 sees less across: the camera stands back
    // so the vehicle takes the same share of the width, and off to one side
    // so it stands clear of the stats card. The camera looks back at the
    // rig, so the rig's +x is the picture's left: standing off that way puts
    // the vehicle right of the card.
    const platform::Device& device = GetEngine().device;
    // Both sizes are held to at least 1, so a screen reporting zero cannot cause a division by
    // zero.
    const float aspect = static_cast<float>(std::max(device.screenWidth, 1)) /
                         static_cast<float>(std::max(device.screenHeight, 1));
    // At 1024 by 768 the aspect is 1.333, so the factor is 1.778 / 1.333 = 1.333 and the camera
    // stands a third farther off. At 16:9 or wider the max holds the factor at 1.
    const glm::vec3 along =
        cameraPos[static_cast<size_t>(currentVehicle)] * std::max(1.0f, (16.0f / 9.0f) / aspect);
    // The shift grows with the distance: a cameraSideShift of 0.2 at distance 6 moves the target
    // 1.2 units along x.
    const glm::vec3 target = along + glm::vec3(cameraSideShift * glm::length(along), 0.0f, 0.0f);
    cameraTransform->SetLocalPosition(
        MoveTowards(cameraTransform->LocalPosition(), target, kCameraSpeed * dt));
  }
  if (celebrationLeft_ > 0.0f) {
    // Stopping at exactly 0 is what lets the equality test below fire on the last frame, after the
    // model has been set to its full turn.
    celebrationLeft_ = std::max(0.0f, celebrationLeft_ - dt);
    const float turned = 1.0f - celebrationLeft_ / kCelebrationSeconds;
    // Eased in and out, one full turn, ending where it began.
    const float eased = turned * turned * (3.0f - 2.0f * turned);
    // The rotation is rebuilt from defaultRot each frame rather than added to the last one, so
    // rounding errors do not pile up.
    if (platform::Object* model = vehicleObj.Get())
      model->GetTransform().SetRotation(glm::angleAxis(eased * 6.2831853f, glm::vec3(0, 1, 0)) * defaultRot);
    if (celebrationLeft_ == 0.0f) SetActive(unlockedBanner, false);
  }
}

// Goes through HeldInRange with 0 as the lower bound, since a count of videos cannot be negative.
int32_t VehicleSelection::StoredVideos(int32_t i) const {
  const std::string key = PrefKeys::VideoCount(i);
  return HeldInRange(key, DatabaseManager::instance->GetGenericInt(key), 0, INT32_MAX);
}

// Shows either the select button or the two ways to unlock, never both. It needs only the index
// and the ownership list, so the list must be current before the call.
void VehicleSelection::ShowOffer(int32_t i) {
  SetActive(lockIcon, !At(vehiclesUnlocked, i, false));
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
  // A vehicle without an entry in targetPos leaves the rig heading for its previous target.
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
  // The arrow is hidden at the limit already; this check keeps the index in range for a call that
  // comes anyway. The click sounds either way.
  if (currentVehicle >= totalVehicles) return;
  ShowVehicle(currentVehicle + 1);
}

void VehicleSelection::Previous() {
  SoundManager::Play(&SoundManager::buttonClickClip);
  if (currentVehicle < 1) return;
  ShowVehicle(currentVehicle - 1);
}

// What a purchase and a video unlock share: the vehicle is the player's.
void VehicleSelection::Unlocked() {
  // Marks the running list first, then the store that OnEnable reads on the next visit. Payment is
  // the caller's business, so both the coin and the video route can use it.
  if (static_cast<size_t>(currentVehicle) < vehiclesUnlocked.size())
    vehiclesUnlocked[static_cast<size_t>(currentVehicle)] = true;
  VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: the unlock is not kept");
  DatabaseManager::instance->SetVehicle(currentVehicle);
}

void VehicleSelection::BuyVehicle() {
  SoundManager::Play(&SoundManager::buttonClickClip);
  VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: nothing to buy with");
  const int32_t price = At(prices, currentVehicle, 0);
  // A balance equal to the price is enough: 1500 coins buy a vehicle for 1500.
  if (DatabaseManager::instance->GetCoins() < price) {
    SetActive(notEnoughCashPanel, true);
    return;
  }
  if (!buyQuestionPanel) {
    ConfirmBuyVehicle();
    return;
  }
  if (LocalizedText* question = buyQuestionText.Get())
    question->SetArguments(At(names, currentVehicle, std::string()), std::to_string(price));
  SetActive(buyQuestionPanel, true);
}

void VehicleSelection::CancelBuyVehicle() {
  SoundManager::Play(&SoundManager::buttonClickClip);
  SetActive(buyQuestionPanel, false);
}

void VehicleSelection::ConfirmBuyVehicle() {
  // Closed before the checks, so each early return leaves the question gone.
  SetActive(buyQuestionPanel, false);
  VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: nothing to buy with");
  DatabaseManager& db = *DatabaseManager::instance;
  const int32_t price = At(prices, currentVehicle, 0);
  // Owned already (a second tap), or the balance moved since the question.
  if (At(vehiclesUnlocked, currentVehicle, false)) return;
  if (db.GetCoins() < price) {
    SetActive(notEnoughCashPanel, true);
    return;
  }
  // Owned, paid and counted toward achievement 2 together, or not at all.
  platform::PrefBatch batch(GetEngine().Prefs());
  Unlocked();
  db.SubtractCoins(price);
  // Must follow the subtraction, as it reads the balance back from the store.
  ShowCoins();
  SetActive(buyButton, false);
  SetActive(selectButton, true);
  SoundManager::Play(&SoundManager::purchaseClip);
  // The claimed test keeps an achievement whose prize was already taken from being offered again.
  if (currentVehicle == kAchievementVehicle && db.GetGenericInt(PrefKeys::AchievementClaimed(2)) == 0)
    db.SetGenericInt(PrefKeys::AchievementAvailable(2), 1);
  SetActive(watchVideoButton, false);
  Celebrate();
}

// The new vehicle's moment: a full turn on its plate under a banner.
void VehicleSelection::Celebrate() {
  // ShowOffer is not run again after an unlock, so the lock is taken off here. Setting
  // celebrationLeft_ is all it takes to start the turn; Update carries it out and removes the
  // banner.
  SetActive(lockIcon, false);
  SetActive(unlockedBanner, true);
  celebrationLeft_ = kCelebrationSeconds;
  GameEvents::Emit("VehicleUnlocked",
                   {{"vehicle", currentVehicle}, {"name", At(names, currentVehicle, std::string())}});
}

// The showroom's one call into the ads; a watched video comes back as RewardUser.
void VehicleSelection::WatchVideo() {
  VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: no video to reward");
  // Stored before the ad is requested, so the mark is in place however soon the video ends.
  DatabaseManager::instance->SetGenericInt(PrefKeys::IsVehicleReward, 1);
  if (RewardedAdsController* ads = RewardedAdsController::instance.Get()) ads->ShowRewardedAd();
}

void VehicleSelection::RewardUser() {
  VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: the video is not counted");
  DatabaseManager& db = *DatabaseManager::instance;
  // Saturating, so a count already at INT32_MAX stays there instead of overflowing to a negative
  // number.
  const int32_t n = SaturatingAdd(StoredVideos(currentVehicle), 1);
  db.SetGenericInt(PrefKeys::VideoCount(currentVehicle), n);
  const int32_t needed = At(videoCounter, currentVehicle, 0);
  SetText(videoCounterText, std::to_string(n) + " / " + std::to_string(needed));
  GameEvents::Emit("RewardUser",
                   {{"screen", "showroom"},
                    {"vehicle", currentVehicle},
                    {"paid", n < needed ? "a video toward unlocking" : "the vehicle unlocked"}});
  // With 5 needed, the fourth video shows "4 / 5" and stops here with the offer unchanged; the
  // fifth goes on to unlock. No coins are taken on this route.
  if (n < needed) return;
  Unlocked();
  ShowCoins();
  SetActive(buyButton, false);
  SetActive(selectButton, true);
  SoundManager::Play(&SoundManager::purchaseClip);
  SetActive(watchVideoButton, false);
  Celebrate();
}

// The choice is stored before the paths part, so it is kept whichever way the player goes on. An
// unrecognised mode differs from Free as well and therefore leads to the level selection.
void VehicleSelection::Continue() {
  DatabaseManager& db = *DatabaseManager::instance;
  db.SetCurrentVehicle(currentVehicle);
  if (LevelModeFromStored(db.GetCurrentMode()) != LevelMode::Free) {
    GetObject().SetActive(false);
    SetActive(levelSelectionPanel, true);
    SoundManager::Play(&SoundManager::buttonClickClip);
    return;
  }
  // The loading panel goes up before this one is switched off, so it is already in place while the
  // scene loads.
  SetActive(loadingPanel, true);
  GetObject().SetActive(false);
  GetEngine().LoadSceneAsync(SceneNames::kGameplay);
}

// The showroom stays active underneath, so Update goes on comparing the balance with the price
// while coins are earned.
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
