/*
 * Runs one drive from loading to the moment the player leaves it. Start reads the stored choices,
 * CreateRun builds the vehicle and the level from them, and a chain of sequences takes over: the
 * countdown opens the controls and starts the timer, which ends in a failure or an offer of more
 * time. Update handles the pause key and the lift phase between the two parking points, while
 * pickups and hits arrive as calls from outside. A new run is the same scene loaded again, so
 * whatever must carry over goes through DatabaseManager.
 */
#include "gameplay/GameManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ads/Data_Kest.h"
#include "ads/NetworkAAdapter.h"
#include "gameplay/CarController.h"
#include "gameplay/DestinationGuide.h"
#include "gameplay/DriveInput.h"
#include "gameplay/FirstLesson.h"
#include "gameplay/GameRules.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/content/FreeModeBuilder.h"
#include "gameplay/content/VehicleBuilder.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorMacros.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRespawner.h"
#include "shell/DatabaseManager.h"
#include "shell/GameEvents.h"
#include "shell/LessonRequest.h"
#include "shell/LocalizedText.h"
#include "shell/PrefKeys.h"
#include "shell/SoundManager.h"

platform::Ref<GameManager> GameManager::instance;

using platform::Object;
using platform::Sequence;
using platform::SetActive;
using platform::Wait;

namespace {

// An index the menus stored that the scene has no entry for: the run goes on
// with the first entry instead of reading past the list.
int32_t CheckedIndex(int32_t index, size_t count, const char* what) {
  // The sign is tested before the cast to an unsigned type. The result 0 is no valid index for an
  // empty list, so callers test for that first. Index 7 in a list of 5 gives 0.
  if (index >= 0 && static_cast<size_t>(index) < count) return index;
  platform::Log::Error(std::string("stored ") + what + " " + std::to_string(index) +
                       " is not in the scene's list of " + std::to_string(count) + "; playing " + what +
                       " 0");
  return 0;
}

}  // namespace

// ============================================================================
// Start-up
// ============================================================================

void GameManager::Start() {
  // The order matters: CreateRun needs the stored choices read above it, TempCode needs the
  // vehicle's CarController that CreateRun finds, and the keys card must be up before the
  // countdown looks for it.
  GetEngine().device.neverSleep = true;
  instance = this;
  GetEngine().time.timeScale = 1.0f;

  DatabaseManager& db = *DatabaseManager::instance;
  currentLevel = db.GetCurrentLevel();
  currentVehicle = db.GetCurrentVehicle();
  // The balance before this run has paid anything.
  startCoins = db.GetCoins();

  const std::optional<LevelMode> stored = LevelModeFromStored(db.GetCurrentMode());
  if (!stored)
    platform::Log::Error("stored mode " + std::to_string(db.GetCurrentMode()) +
                         " is not 0, 1 or 2; playing mode 0");
  // A stored mode outside the known ones is played as Free, which needs no level index.
  currentMode = stored.value_or(LevelMode::Free);
  // Taken whatever happens, so a request never waits for a later run.
  teachesLesson = LessonRequest::Take() && lesson;
  CreateRun();
  TempCode();
  // A desktop player's first run opens with the keys, ahead of the countdown
  // and so of any lesson, whose prompts begin at "Go".
  if (keysCardOnFirstRun && !GetEngine().device.TouchControls() &&
      db.GetGenericInt(PrefKeys::KeysCardSeen) == 0)
    ShowKeys();
  StartSequence(CountTextAnim());

  if (followCamera) {
    // Target, distance and height are set before the snap, so that it works from the final values.
    followCamera->target = vehicleObj;
    FollowFromChaseView();
    followCamera->SnapToTarget();
  }
  if (vehicleInput && vehicleObj)
    vehicleInput->target = vehicleObj->GetComponent<platform::VehicleController>();
  startTime = GameClockSeconds();
  // While a run lives, every watched video is for it.
  rewardRegistration_ = Data_Kest::RegisterScreen(Data_Kest::Screen::Gameplay, *this);
  if (NetworkAAdapter* banner = NetworkAAdapter::instance.Get()) banner->RequestBanner();
}

void GameManager::CreateRun() {
  platform::Engine& engine = GetEngine();
  // Without a vehicle nothing more is built, so vehicleObj and the handles taken from it may be
  // null for the whole run; the methods below test them.
  if (vehicleTemplates.empty()) {
    platform::Log::Error("the gameplay scene has no vehicle templates");
    return;
  }
  currentVehicle = CheckedIndex(currentVehicle, vehicleTemplates.size(), "vehicle");
  Object& vehicle = vehicleTemplates[static_cast<size_t>(currentVehicle)].Instantiate(engine);
  vehicle.SetActive(true);
  vehicleObj = &vehicle;
  vehicleTransform = &vehicle.GetTransform();
  vehicleRB = vehicle.GetComponent<platform::Rigidbody>();
  carController = vehicle.GetComponent<CarController>();

  ShowHitCounter();
  ShowCoins(coinsTextGameplay);

  // Holds the pose that ResetVehicle returns to. It gets the start pose further down, in either
  // kind of mode.
  Object& saved = engine.CreateObject("LastSavedPos");
  lastSavedPos = &saved;
  platform::Object* timerDisplay = timerText ? timerText->GetTransform().ParentObject() : nullptr;

  if (currentMode == LevelMode::Free) {
    Object& world = freeModeTemplate.Instantiate(engine);
    world.SetActive(true);
    auto* guide = world.AddComponent<DestinationGuide>();
    // The guide is added by code and so has to be given its destinations, vehicle and pointer from
    // the new world.
    guide->destinations = world.FindChild("Destinations");
    guide->vehicle = vehicleObj;
    guide->pointer = world.FindChild(kNextPointerName);
    if (freeModePos) PlaceVehicleAt(*freeModePos);
    if (timerDisplay) timerDisplay->SetActive(true);
    timeLeft = kFreeModeSeconds;
    if (freeModePos)
      saved.GetTransform().SetPositionAndRotation(freeModePos->GetTransform().Position(),
                                                  freeModePos->GetTransform().Rotation());
    return;
  }

  // Hidden until a level stands, so that a mode without levels leaves no timer on the screen.
  if (timerDisplay) timerDisplay->SetActive(false);
  // Free has returned above, so whatever is not City here is Port.
  auto& levels = currentMode == LevelMode::City ? parkingLevelTemplates : portLevelTemplates;
  if (levels.empty()) {
    platform::Log::Error("the gameplay scene has no levels for mode " +
                         std::to_string(StoredValue(currentMode)));
    return;
  }
  currentLevel = CheckedIndex(currentLevel, levels.size(), "level");
  // The stored choice is only a wish: a level the unlock value does not open
  // never starts, however it got there (two taps of Next, an edited store).
  if (const DatabaseManager* db = DatabaseManager::instance.Get();
      db && !db->LevelIsOpen(currentMode, currentLevel)) {
    const int32_t unlocked = db->GetLevelsUnlocked(currentMode);
    // The highest open level, held inside the list. With 10 levels and 3 as the unlock value, a
    // stored level 6 becomes min(3, 9) = 3.
    const int32_t open = std::min(unlocked, static_cast<int32_t>(levels.size()) - 1);
    platform::Log::Error("stored level " + std::to_string(currentLevel) + " of mode " +
                         std::to_string(StoredValue(currentMode)) + " is locked (levels 0 to " +
                         std::to_string(unlocked) + " are open); playing level " + std::to_string(open));
    currentLevel = open;
  }
  Object& level = levels[static_cast<size_t>(currentLevel)].Instantiate(engine);
  level.SetActive(true);
  levelInfo = level.GetComponent<LevelInfo>();
  if (timerDisplay) timerDisplay->SetActive(true);
  if (!levelInfo) {
    platform::Log::Error("level template '" + levels[static_cast<size_t>(currentLevel)].name +
                         "' has no LevelInfo");
    return;
  }
  timeLeft = levelInfo->levelTime;
  if (levelInfo->startPos) {
    PlaceVehicleAt(*levelInfo->startPos);
    saved.GetTransform().SetPositionAndRotation(levelInfo->startPos->GetTransform().Position(),
                                                levelInfo->startPos->GetTransform().Rotation());
  }
}

// Lift slider set-up: the mover crosses its whole range in two seconds.
void GameManager::TempCode() {
  // For a range from 0 to 2 the speed becomes 1 unit a second. Vehicles without a CarController
  // have no lift to set up.
  if (!moveSlider || !carController) return;
  moveSlider->SetRange(carController->moverPartMin, carController->moverPartMax);
  moveSlider->SetValue(carController->moverPartMin);
  moveSpeed = std::fabs(carController->moverPartMax - carController->moverPartMin) * 0.5f;
}

// ============================================================================
// Countdown and timer
// ============================================================================

Sequence GameManager::CountTextAnim() {
  // A full-screen ad over the new run (the end-of-run ad after Restart or
  // Next) holds the countdown back until the player is looking again.
  // So does the first run's keys card, until the player has read it.
  const auto held = [this] { return GetEngine().ScreenTaken() || (keysCard && keysCard->ActiveSelf()); };
  // The wait is skipped when nothing covers the screen. The inner lambda copies `held`, so the
  // condition stays valid while the sequence is suspended.
  if (held()) co_await platform::Until([held] { return !held(); });
  SetCountText("3");
  SoundManager::Play(&SoundManager::threeClip);
  co_await Wait(kOneSecond);
  SetCountText("2");
  SoundManager::Play(&SoundManager::twoClip);
  co_await Wait(kOneSecond);
  SetCountText("1");
  SoundManager::Play(&SoundManager::oneClip);
  co_await Wait(kOneSecond);
  SoundManager::Play(&SoundManager::goClip);
  // The sound leads the word by a quarter of a second.
  co_await Wait(0.25f);
  SetCountText("Go");
  SetActive(countdownPanel, false);
  SetActive(gameplayPanel, true);
  // Shows the full time at once, although the clock itself starts a second later.
  SetTimerText(TimerTextFirst(timeLeft));
  // Begins before the timer sequence starts, so the first prompt is already up when the timer
  // first asks whether to hold the clock.
  if (teachesLesson && lesson) lesson->Begin();
  co_await Wait(kOneSecond);
  if (countText) countText->GetObject().SetActive(false);
  timerHandle = StartSequence(TimerSequence());
}

// Each round shows the time left, waits a second and then takes it off. With timeLeft at 3 and no
// prompt up, the opening text stands for a second, followed by 3, 2 and 1, so time is up after
// about four seconds.
Sequence GameManager::TimerSequence() {
  co_await platform::NextFrame();
  SetTimerText(TimerTextFirst(timeLeft));
  co_await Wait(kOneSecond);
  while (timeLeft > 0) {
    SetTimerText(TimerTextRunning(timeLeft));
    co_await Wait(kOneSecond);
    // A lesson's prompt is read and done at the player's pace, off the clock.
    if (lesson && lesson->PromptShown()) continue;
    --timeLeft;
  }
  // The run may have ended some other way during the last wait; it must not fail a second time.
  if (isGameOver) co_return;
  // Running out in Free mode first brings the offer of more time. This sequence ends with it, so
  // the clock stands still unless a new one is started. Once isTimeAdded is set, running out is a
  // failure.
  if (currentMode == LevelMode::Free && !isTimeAdded) {
    SetActive(watchVideoToAddTimePanel, true);
    co_return;
  }
  MissionFail(GameRules::FailReason::TimeUp);
}

std::string GameManager::TimerTextRunning(int32_t seconds) const {
  return GameRules::TimerTextRunning(seconds, colonText);
}

std::string GameManager::TimerTextFirst(int32_t seconds) const {
  return GameRules::TimerTextFirst(seconds, colonText);
}

void GameManager::SetCountText(const std::string& text) {
  if (countText) {
    countText->text = text;
    // Restarted for each text, so that every digit plays the animation from its beginning.
    if (auto* animator = countText->GetObject().GetComponent<platform::Animator>()) animator->Restart();
  }
  // Sent even without a label, so listeners can follow the countdown in a scene that has none.
  GameEvents::Emit("Count", {{"text", text}});
}

void GameManager::SetTimerText(const std::string& text) {
  if (timerText) timerText->text = text;
  GameEvents::Emit("Timer", {{"text", text}});
}

// ============================================================================
// Every frame: the lift phase
// ============================================================================

void GameManager::Update() {
  platform::Input& input = platform::Input::Of(GetEngine());
  // The key that takes the keys card away does nothing else (Escape does
  // not pause as well).
  if (keysCard && keysCard->ActiveSelf() && input.AnyKeyDown())
    HideKeys();
  else if (input.GetKeyDown("Escape"))
    TogglePause();
  // The lift moves only between Parking1Complete, which sets isConnecting, and VehicleLifted,
  // which clears it.
  if (!isConnecting || !carController || !carController->moverPart || !moveSlider) return;
  platform::Transform& mover = carController->moverPart->GetTransform();
  glm::vec3 local = mover.LocalPosition();
  const float goal = moveSlider->Value();
  const float step = moveSpeed * GetEngine().time.deltaTime;
  const float delta = goal - local.y;
  // Moves at most one step towards the slider and lands exactly on it instead of swinging around
  // it. With a step of 0.02 and a goal of 1.0, 0.50 becomes 0.52 and 0.99 becomes 1.0.
  local.y = std::fabs(delta) <= step ? goal : local.y + std::copysign(step, delta);
  mover.SetLocalPosition(local);
  // The last twentieth is not asked for: with a maximum of 2 the load counts as lifted from 1.9.
  // VehicleLifted clears isConnecting, so this does not fire again on the next frame.
  if (local.y >= carController->moverPartMax * 0.95f) VehicleLifted();
}

// ============================================================================
// Coins, gifts, hits, lifting
// ============================================================================

void GameManager::CoinPick() {
  VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: the coin is not paid");
  // Paid before the label is refreshed, because ShowCoins reads the balance back from the store.
  DatabaseManager::instance->AddCoins(kCoinValue);
  ShowCoins(coinsTextGameplay);
  GameEvents::Emit("CoinPick");
  if (coinAnims.empty()) return;
  // The animations are used in turn, 0, 1, 2 and 0 again for three of them, so coins picked in
  // quick succession each show one. The index is copied because the counter moves on before the
  // sequence hides its animation.
  const int index = coinsAnimCounter;
  SetActive(coinAnims[static_cast<size_t>(index)], true);
  StartSequence(DisableCoinAnim(index));
  coinsAnimCounter = (coinsAnimCounter + 1) % static_cast<int32_t>(coinAnims.size());
}

Sequence GameManager::DisableCoinAnim(int index) {
  co_await Wait(kOneSecond);
  SetActive(coinAnims[static_cast<size_t>(index)], false);
}

void GameManager::GiftPick() {
  VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: the gift is not paid");
  DatabaseManager::instance->AddCoins(kGiftValue);
  ShowCoins(coinsTextGameplay);
  if (coinsPS) coinsPS->Play();
  GameEvents::Emit("GiftPick");
}

// A lost life is never silent: the hits pill flashes red, a crash sounds
// and the view jolts. (A hurdle has its own sound and flash.)
void GameManager::FeelTheHit() {
  // A camera that has been switched off, as ReviveOffer does, is left still.
  if (platform::FollowCamera* camera = followCamera.Get(); camera && camera->IsEnabled())
    camera->Shake(kHitShakeMetres, kHitShakeSeconds);
}

Sequence GameManager::FlashHitsPill() {
  if (!hitsPill) co_return;
  // Its own colour, taken before any flash: a hit during a flash starts over.
  if (!hitsPillColour_) hitsPillColour_ = hitsPill->color;
  // Three flashes, each ending on the pill's own colour. The pill is tested again after each wait,
  // since it may be gone by then.
  for (int i = 0; i < 3; ++i) {
    if (hitsPill) hitsPill->color = kHitFlashColor;
    co_await Wait(kHitFlashPhase);
    if (hitsPill) hitsPill->color = *hitsPillColour_;
    co_await Wait(kHitFlashPhase);
  }
}

void GameManager::HurdleHit() {
  // Counts towards hitsTaken but costs none of hitCounter: a hurdle ends the run by its own rule,
  // with an offer to revive the first time and a failure once isRevived is set.
  ++hitsTaken;
  GameEvents::Emit("HurdleHit");
  FeelTheHit();
  if (isRevived) {
    MissionFail(GameRules::FailReason::HurdleAfterRevive);
    return;
  }
  StartSequence(ReviveOffer());
}

Sequence GameManager::ReviveOffer() {
  // With this panel hidden and the countdown over, TogglePause finds nothing live, so Escape does
  // not open the pause panel over the offer.
  SetActive(gameplayPanel, false);
  co_await Wait(kOneSecond);
  co_await Wait(kOneSecond);
  SetActive(watchVideoToRevivePanel, true);
  // Switched off last, so the camera keeps following during the two seconds before the offer.
  SetFollowCameraEnabled(false);
}

void GameManager::VehicleHit() {
  ++hitsTaken;
  --hitCounter;
  ShowHitCounter();
  FeelTheHit();
  SoundManager::Play(&SoundManager::crashClip);
  // A flash still running is stopped first, or two sequences would set the pill's colour against
  // each other.
  StopSequence(hitFlashHandle_);
  hitFlashHandle_ = StartSequence(FlashHitsPill());
  GameEvents::Emit("VehicleHit", {{"left", hitCounter}});
  // The test for exactly 0 fails the run on the hit that uses up the last life and not again on
  // hits after it.
  if (hitCounter == 0) MissionFail(GameRules::FailReason::TooManyHits);
}

// Starts the lift phase: the load is hung on the mover, the vehicle is set on the parking position
// and held there, and the slider appears. From the next Update on, the mover follows the slider.
void GameManager::Parking1Complete() {
  if (!levelInfo || !carController) return;
  GameEvents::Emit("Parking1Complete");
  SetActive(tutorialHand, true);
  isConnecting = true;
  if (levelInfo->objToLift && carController->moverPart) {
    platform::Transform& load = levelInfo->objToLift->GetTransform();
    // The load does not keep its place in the world; with its local pose cleared it sits right on
    // the mover's origin and rides along with it.
    load.SetParent(&carController->moverPart->GetTransform(), false);
    load.SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  }
  SetActive(levelInfo->parkingPoint1, false);
  if (levelInfo->parkingPos1) PlaceVehicleAt(*levelInfo->parkingPos1);
  if (platform::Object* gauge = ParkingGaugePanel()) gauge->SetActive(false);
  if (moveSlider) moveSlider->GetObject().SetActive(true);
  // Held still by making the body kinematic, so physics does not push the vehicle about while the
  // lift works. VehicleLifted undoes this.
  SetVehicleKinematic(true);
}

// Ends the lift phase and sends the player on to the second parking point. It relies on levelInfo
// being set, which Parking1Complete tests before it sets isConnecting.
void GameManager::VehicleLifted() {
  isConnecting = false;
  GameEvents::Emit("VehicleLifted");
  SetActive(levelInfo->waypoints1, false);
  SetActive(levelInfo->waypoints2, false);
  SetVehicleKinematic(false);
  if (moveSlider) moveSlider->GetObject().SetActive(false);
  SetActive(levelInfo->waypoints2, true);
  SetActive(levelInfo->parkingPoint1, false);
  SetActive(levelInfo->parkingPoint, true);
}

void GameManager::OnMoverDown() {
  // The hand put up by Parking1Complete goes as soon as the player takes hold of the slider.
  if (tutorialHand && tutorialHand->ActiveSelf()) tutorialHand->SetActive(false);
}

// Letting go needs no action: the mover keeps heading for the slider's value in Update.
void GameManager::OnMoverUp() {}

// ============================================================================
// Pause and leaving
// ============================================================================

void GameManager::Pause() {
  GetEngine().time.timeScale = 0.0f;
  isPaused = true;
  SetActive(pausePanel, true);
  SetActive(gameplayPanel, false);
  SetActive(countdownPanel, false);
  // Read before the vehicle is switched off, and given back by Resume once it is on again, so the
  // drive goes on at the speed it had.
  if (vehicleRB) velocity = vehicleRB->Velocity();
  SetActive(vehicleObj, false);
  SoundManager::Play(&SoundManager::buttonClickClip);
}

void GameManager::Resume() {
  GetEngine().time.timeScale = 1.0f;
  isPaused = false;
  SetActive(pausePanel, false);
  SetActive(gameplayPanel, true);
  SoundManager::Play(&SoundManager::buttonClickClip);
  SetActive(vehicleObj, true);
  // Comes after the vehicle is active again, the reverse of the order in Pause.
  if (vehicleRB) vehicleRB->SetVelocity(velocity);
}

void GameManager::TogglePause() {
  if (isPaused) {
    Resume();
    return;
  }
  // Pausing needs the game or the countdown on the screen, so the key does nothing behind an offer
  // or an end panel that has replaced them.
  const bool live = (gameplayPanel && gameplayPanel->ActiveInHierarchy()) ||
                    (countdownPanel && countdownPanel->ActiveInHierarchy());
  if (live && !isGameOver) Pause();
}

void GameManager::ShowKeys() {
  // A second call while the card is up changes nothing and sends no second event.
  if (!keysCard || keysCard->ActiveSelf()) return;
  // Opened from the pause panel, a key takes the player back there.
  if (LocalizedText* hint = keysHintLabel.Get()) {
    if (isPaused)
      hint->Retarget("keys.hint.back", "Press any key to go back");
    else
      hint->Retarget("keys.hint", "Press any key to drive");
  }
  keysCard->SetActive(true);
  GameEvents::Emit("KeysCard", {{"shown", true}});
}

void GameManager::HideKeys() {
  if (!keysCard || !keysCard->ActiveSelf()) return;
  keysCard->SetActive(false);
  // Stored when the card goes, not when it appears: a first run left with the card still up shows
  // it again next time.
  if (DatabaseManager* db = DatabaseManager::instance.Get()) db->SetGenericInt(PrefKeys::KeysCardSeen, 1);
  GameEvents::Emit("KeysCard", {{"shown", false}});
}

// The next run comes the way the menus start one: behind the loading bar.
void GameManager::LoadNextRun() {
  SetActive(loadingPanel, true);
  // Loads the scene that is already running. The new GameManager reads mode, level and vehicle
  // from the store in its Start, so changes to them must be stored before this call.
  GetEngine().LoadSceneAsync(GetEngine().ActiveScene().name);
}

void GameManager::Home() {
  // Leaving from the pause panel does not switch on the end-of-run ad object; Restart keeps the
  // same rule.
  if (!isPaused) SetActive(adsCallerEnd, true);
  GetEngine().LoadScene("home");
  SoundManager::Play(&SoundManager::buttonClickClip);
}

void GameManager::Restart() {
  if (!isPaused) SetActive(adsCallerEnd, true);
  LoadNextRun();
  SoundManager::Play(&SoundManager::buttonClickClip);
}

void GameManager::Next() {
  if (currentMode != LevelMode::Free) {
    const auto& levels = currentMode == LevelMode::Port ? portLevelTemplates : parkingLevelTemplates;
    // After the last level there is nothing to go on to, so the player goes home. With 10 levels,
    // index 9 goes home and index 8 stores 9 and plays it. Free mode has no levels and simply runs
    // again.
    if (currentLevel >= static_cast<int32_t>(levels.size()) - 1) {
      GetEngine().LoadScene("home");
      return;
    }
    ++currentLevel;
    // Stored ahead of LoadNextRun, because the new run takes its level from the store; CreateRun
    // still checks there that the level is open.
    DatabaseManager::instance->SetCurrentLevel(currentLevel);
  }
  LoadNextRun();
  SoundManager::Play(&SoundManager::buttonClickClip);
  SetActive(adsCallerEnd, true);
}

// ============================================================================
// Putting the vehicle back
// ============================================================================

void GameManager::RespawnCar() {
  // Leaves the choice of place to the vehicle's own respawner, while ResetVehicle goes back to
  // lastSavedPos.
  if (!vehicleObj) return;
  if (auto* respawner = vehicleObj->GetComponent<platform::VehicleRespawner>()) respawner->Respawn();
}

void GameManager::ResetVehicle() {
  if (lastSavedPos) PlaceVehicleAt(*lastSavedPos);
  if (vehicleRB) {
    // Moving the transform does not stop the body, so its speed and spin are cleared too, while it
    // is not yet kinematic.
    vehicleRB->SetVelocity(glm::vec3(0.0f));
    vehicleRB->SetAngularVelocity(glm::vec3(0.0f));
  }
  SetVehicleKinematic(true);
  StartSequence(DynamicAgainLater());
}

Sequence GameManager::DynamicAgainLater() {
  // A short hold in the new place before physics takes the vehicle over again.
  co_await Wait(0.2f);
  SetVehicleKinematic(false);
}

// ============================================================================
// Small helpers
// ============================================================================

void GameManager::ShowHitCounter() {
  if (hitCounterText) hitCounterText->text = std::to_string(hitCounter) + " / 3";
}

void GameManager::ShowCoins(TextRef& label) {
  // Reads the store afresh on each call, so it has to follow a payment, not precede it.
  if (label) label->text = std::to_string(DatabaseManager::instance->GetCoins());
}

void GameManager::PlaceVehicleAt(const Object& point) {
  if (!vehicleTransform) return;
  // Sets the pose in the world and leaves the velocity as it was; a caller that wants the vehicle
  // at rest must see to that itself.
  vehicleTransform->SetPositionAndRotation(point.GetTransform().Position(), point.GetTransform().Rotation());
}

void GameManager::SetVehicleKinematic(bool kinematic) {
  if (vehicleRB) vehicleRB->SetKinematic(kinematic);
}

// A long truck hides the road from a camera set for a hatchback: the chase
// camera keeps the distance and height of the vehicle's own chase view.
void GameManager::FollowFromChaseView() {
  Object* view = vehicleObj ? vehicleObj->FindChild(kChaseViewNode) : nullptr;
  if (!view) return;
  const glm::vec3 at = view->GetTransform().LocalPosition();
  // The view node lies behind the vehicle, at negative z: -9 gives a distance of 9. The floor of 1
  // keeps the camera off the vehicle if the node is close to it or in front. The caller has to
  // make sure followCamera is set, as Start does.
  followCamera->distance = std::max(-at.z, 1.0f);
  followCamera->height = at.y;
}

void GameManager::SetFollowCameraEnabled(bool enabled) {
  if (followCamera) followCamera->SetEnabled(enabled);
}

void GameManager::AttachCameraTo(Object& mount) {
  if (!followCamera) return;
  // Placed on the mount first, so the camera already has the mount's pose when it is attached.
  followCamera->Place(mount.GetTransform().Position(), mount.GetTransform().Rotation());
  followCamera->AttachTo(mount.GetTransform());
}

void GameManager::DetachCamera() {
  if (followCamera) followCamera->Detach();
}

platform::Object* GameManager::ParkingGaugePanel() const {
  // The panel is the parent of the fill image. FirstLesson takes its being visible as the sign
  // that the vehicle is in the bay.
  return parkingFillImage ? parkingFillImage->GetTransform().ParentObject() : nullptr;
}

// Frame times add up to a hair under whole seconds now and then; a clock that
// has run exactly 700 s must read 700, not 699.
int32_t GameManager::GameClockSeconds() const { return static_cast<int32_t>(GetEngine().time.time + 1e-6); }
