#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Sequence.h"
#include "shell/LevelMode.h"

namespace platform {
class Image;
class ParticleEffect;
class Rigidbody;
class Slider;
class Text;
class FollowCamera;
class Transform;
}  // namespace platform
class CarController;
class DriveInput;
class FirstLesson;
class LevelInfo;
class LocalizedText;

// Owns one run of the gameplay scene: creates the chosen vehicle and level (or
// the free-mode world), counts down, runs the level timer, reacts to what the
// vehicle's rules report and to the panels' buttons, and decides how the run
// ends and what it pays (GameManagerOutcome.cpp). Other components reach it
// through `instance`.
class GameManager : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::Object>;
  using TextRef = platform::Ref<platform::Text>;

  // --- set in the scene ---
  ObjectRef pausePanel;
  ObjectRef gameplayPanel;
  ObjectRef missionCompletePanel;
  ObjectRef missionFailPanel;
  std::vector<platform::ObjectTemplate> vehicleTemplates;       // by vehicle index
  std::vector<platform::ObjectTemplate> portLevelTemplates;     // mode 2, by level index
  std::vector<platform::ObjectTemplate> parkingLevelTemplates;  // mode 1, by level index
  platform::ObjectTemplate freeModeTemplate;                    // mode 0
  ObjectRef doubleRewardButton;
  ObjectRef watchVideoToRevivePanel;
  ObjectRef watchVideoToAddTimePanel;
  std::vector<ObjectRef> coinAnims;  // pool of coin pick-up animations
  ObjectRef tutorialHand;            // hint over the lift slider
  ObjectRef adsCallerEnd;            // activating it places the end-of-run interstitial
  ObjectRef freeModePos;             // free-mode spawn point
  ObjectRef countdownPanel;          // the pause button while the HUD waits for "Go"
  ObjectRef loadingPanel;            // shown while Restart and Next load the next run
  TextRef countText;                 // countdown; its object has an Animator
  TextRef timerText;                 // its parent is the timer display
  TextRef coinsTextGameplay;
  TextRef coinsTextGameover;
  TextRef levelCompleteRewardText;
  TextRef coinsTextGameComplete;
  TextRef hitCounterText;
  // The completion panel's three stars, lit one by one, and the line with the
  // best result beside the one before.
  std::vector<platform::Ref<platform::Image>> starImages;
  TextRef bestStarsText;
  // The first lesson's prompts over the HUD; asked for before the scene
  // loads (LessonRequest), it begins at "Go" and holds the clock.
  platform::Ref<FirstLesson> lesson;
  bool teachesLesson = false;
  TextRef previousBestText;
  platform::Ref<platform::Image> hitsPill;            // flashes at each hit
  platform::Ref<LocalizedText> failReasonLabel;       // on the fail panel: what ended the run
  ObjectRef destinationBanner;                        // free mode: shown while a destination is celebrated
  platform::Ref<LocalizedText> destinationNameLabel;  // "You reached {0}"
  TextRef destinationPayText;
  ObjectRef keysCard;  // the desktop keys; a first run opens with it, the pause panel on asking
  platform::Ref<LocalizedText> keysHintLabel;  // what a key press does now: drive, or back to the pause panel
  // Runs reached through the menus open with the keys card on a desktop's
  // first run; runs started straight into play (--mode, tests) do not.
  static inline bool keysCardOnFirstRun = false;
  platform::Ref<platform::Image> parkingFillImage;  // its parent is the gauge panel
  platform::Ref<platform::Slider> moveSlider;       // lift control of forklift levels
  platform::Ref<platform::ParticleEffect> checkPointPS;
  platform::Ref<platform::ParticleEffect> coinsPS;
  platform::Ref<platform::FollowCamera> followCamera;
  platform::Ref<DriveInput> vehicleInput;

  // --- filled at start-up ---
  ObjectRef vehicleObj;
  platform::Transform* vehicleTransform = nullptr;  // lives as long as vehicleObj
  platform::Ref<platform::Rigidbody> vehicleRB;
  ObjectRef lastSavedPos;              // respawn point; moved to each checkpoint reached
  platform::Ref<LevelInfo> levelInfo;  // city and port levels only
  platform::Ref<CarController> carController;
  int32_t currentLevel = 0;
  int32_t currentVehicle = 0;
  LevelMode currentMode = LevelMode::Free;
  bool isGameOver = false;
  int32_t startCoins = 0;
  bool isPaused = false;
  int32_t startTime = 0;  // whole seconds of the game clock at start-up
  int32_t hitCounter = 3;
  int32_t hitsTaken = 0;      // hurdles and vehicles struck this run, revived or not
  int32_t starsEarned = 0;    // set when the level is completed
  int32_t currentReward = 0;  // a GameRules::RewardPurpose
  bool isRevived = false;
  bool isTimeAdded = false;
  int32_t coinsAnimCounter = 0;
  bool canCollide = true;
  float moveSpeed = 0.0f;  // lift speed, local units per second
  bool isConnecting = false;
  static platform::Ref<GameManager> instance;
  int32_t timeLeft = 0;
  std::string colonText = " : ";
  platform::SequenceHandle timerHandle;
  int32_t levelEarning = 0;
  int32_t coinsEarned = 0;
  int32_t levelReward = 0;
  glm::vec3 velocity{0.0f};

  static constexpr float kOneSecond = 1.0f;
  static constexpr float kShortWait = 0.02f;
  static constexpr int32_t kFreeModeSeconds = 250;
  static constexpr int32_t kExtraTimeSeconds = 60;
  static constexpr int32_t kCoinValue = 100;
  static constexpr int32_t kGiftValue = 1000;
  static constexpr int32_t kDestinationReward = 2500;
  static constexpr float kStarRevealSeconds = 0.25f;
  static constexpr glm::vec4 kLitStar{1.0f, 0.706f, 0.0f, 1.0f};  // amber
  static constexpr glm::vec4 kUnlitStar{0.05f, 0.07f, 0.1f, 0.55f};
  // The English of the best lines ("complete.best", "complete.before").
  static constexpr std::string_view kBestStarsEnglish = "Best: {0} of 3 stars";
  static constexpr std::string_view kPreviousBestEnglish = "Before: {0} of 3";
  static constexpr float kHitShakeMetres = 0.12f;
  static constexpr float kHitShakeSeconds = 0.35f;
  static constexpr float kHitFlashPhase = 0.12f;  // seconds red, then as long its own colour, three times
  static constexpr glm::vec4 kHitFlashColor{0.906f, 0.298f, 0.235f, 1.0f};

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // --- panel buttons ---
  void Pause();
  void Resume();
  void Home();
  void Restart();
  void Next();
  void RespawnCar();
  void OnMoverDown();
  void OnMoverUp();
  // Escape on a desktop (a phone's back button): pause a live run, or resume.
  void TogglePause();
  // The keys card, opened from the pause panel; any key or its close button
  // takes it away, and it is not shown by itself again.
  void ShowKeys();
  void HideKeys();

  // --- reported by the vehicle's rules ---
  void CoinPick();
  void GiftPick();
  void HurdleHit();
  void VehicleHit();
  void Parking1Complete();
  void VehicleLifted();
  void ResetVehicle();

  // --- how a run ends and pays (GameManagerOutcome.cpp) ---
  void MissionFail(int reason);
  void MissionComplete();
  void LevelComplete(platform::Object* destination);
  void CalculateGameTime();
  void WatchVideoToRevive();
  void WatchVideoToAddTime();
  void DoubleReward();
  void NoThanks();
  void RewardUser();

  // The parking gauge's panel: the parent of parkingFillImage, or nullptr.
  platform::Object* ParkingGaugePanel() const;

  // Timer texts with this run's colon (GameRules::TimerTextRunning, TimerTextFirst).
  std::string TimerTextRunning(int32_t seconds) const;
  std::string TimerTextFirst(int32_t seconds) const;

 private:
  int rewardRegistration_ = 0;  // with the reward dispatch, while the run lives
  platform::SequenceHandle hitFlashHandle_;
  std::optional<glm::vec4> hitsPillColour_;
  void TempCode();
  void LoadNextRun();
  void CreateRun();
  void SetCountText(const std::string& text);
  void SetTimerText(const std::string& text);
  void ShowHitCounter();
  void ShowCoins(TextRef& label);
  void PlaceVehicleAt(const platform::Object& point);
  void SetVehicleKinematic(bool kinematic);
  void SetFollowCameraEnabled(bool enabled);
  void FollowFromChaseView();
  void AttachCameraTo(platform::Object& mount);
  void DetachCamera();
  int32_t GameClockSeconds() const;
  void AddToGameEarnings(int32_t amount);

  platform::Sequence CountTextAnim();
  platform::Sequence TimerSequence();
  platform::Sequence DisableCoinAnim(int index);
  platform::Sequence ReviveOffer();
  platform::Sequence DynamicAgainLater();
  platform::Sequence FailSequence();
  platform::Sequence FlashHitsPill();
  void FeelTheHit();
  platform::Sequence CompletionSequence();
  void AwardStars();
  platform::Sequence RevealStars();
  // One count-up: "prefix" and a number rising to `value` on the label.
  platform::Sequence CountUp(TextRef label, std::string prefix, int32_t value);
  platform::Sequence Celebration(ObjectRef destination);
};
