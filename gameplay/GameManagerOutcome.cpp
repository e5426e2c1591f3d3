// How a run of the GameManager ends and what it pays: failure, level
// completion with its count-up, free-mode destinations, the second-chance
// offers and the play statistics behind achievements 1, 3 and 5.
#include "gameplay/GameManager.h"

#include <algorithm>

#include "ads/Data_Kest.h"
#include "ads/RewardedAdsController.h"
#include "gameplay/CarController.h"
#include "gameplay/FirstLesson.h"
#include "gameplay/GameRules.h"
#include "gameplay/LevelInfo.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/FollowCamera.h"
#include "shell/DatabaseManager.h"
#include "shell/GameEvents.h"
#include "shell/LocalizationManager.h"
#include "shell/LocalizedText.h"
#include "shell/PrefKeys.h"
#include "shell/Saturating.h"
#include "shell/SoundManager.h"

using platform::Object;
using platform::Sequence;
using platform::SetActive;
using platform::SetText;
using platform::Wait;

namespace {

// Every button on a panel, however deep, answers or not.
void SetButtonsInteractable(Object* panel, bool interactable) {
  // A missing panel is skipped, so callers can pass the result of Get() without checking it first.
  if (!panel) return;
  if (auto* button = panel->GetComponent<platform::Button>()) button->interactable = interactable;
  for (platform::Transform* child : panel->GetTransform().Children())
    SetButtonsInteractable(&child->GetObject(), interactable);
}

// A label whose translation carries a number ("Best: {0} of 3 stars"): the
// number goes in now and stays in through later changes of language. With no
// table loaded (a bare test scene) the English form is used.
void ShowNumber(platform::Text* label, int32_t number, std::string_view english) {
  if (!label) return;
  std::string text;
  // The LocalizedText component is optional. With one, the number is stored as its argument before
  // the translation is looked up; without one, text stays empty and the English form below is
  // used.
  if (auto* localized = label->GetObject().GetComponent<LocalizedText>()) {
    localized->argument = std::to_string(number);
    text = LocalizationManager::Translate(label->GetEngine(), localized->key);
  }
  if (text.empty()) text = english;
  const std::string digits = std::to_string(number);
  // The search resumes after the digits just written, so inserted text is not scanned again and
  // the loop ends. With 2, "Best: {0} of 3 stars" matches at position 6, becomes "Best: 2 of 3
  // stars", and the next search starts at 7.
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + digits.size()))
    text.replace(at, 3, digits);
  label->text = std::move(text);
}

}  // namespace

// ============================================================================
// Failure
// ============================================================================

void GameManager::MissionFail(int reason) {
  // The first ending wins. MissionComplete and LevelComplete set the same flag, so a failure
  // reported after a level is won, or while a free-mode destination is being celebrated, does
  // nothing.
  if (isGameOver) return;
  if (lesson) lesson->Stop();
  platform::PrefBatch batch(GetEngine().Prefs());  // the play time and the earnings together
  CalculateGameTime();
  SetText(coinsTextGameover, "Coins: " + std::to_string(DatabaseManager::instance->GetCoins()));
  isGameOver = true;
  SetActive(gameplayPanel, false);
  // A failed run takes no second chance: an offer still open stays on screen,
  // under the fail panel when that comes, but its buttons no longer answer.
  SetButtonsInteractable(watchVideoToRevivePanel.Get(), false);
  SetButtonsInteractable(watchVideoToAddTimePanel.Get(), false);
  const GameRules::FailMessage& why = GameRules::FailMessageOf(reason);
  if (LocalizedText* label = failReasonLabel.Get()) label->Retarget(why.key, why.english);
  // The clock must not keep running while FailSequence waits. The handle is then cleared so that
  // it no longer names a stopped sequence.
  StopSequence(timerHandle);
  timerHandle = {};
  StartSequence(FailSequence());
  // Measured against the balance at the start of the run, so coins picked up on the way count even
  // though the level was lost. They are already in the balance; the next call only adds them to
  // the earnings statistic.
  coinsEarned = GameRules::CoinsGained(startCoins, DatabaseManager::instance->GetCoins());
  AddToGameEarnings(coinsEarned);
  GameEvents::Emit("MissionFail", {{"reason", reason}});
}

// Spreads the failure over three seconds: the follow camera stops after the first, and the fail
// panel replaces the vehicle after the third. The first step is a wait, so MissionFail can finish
// its bookkeeping after starting this.
Sequence GameManager::FailSequence() {
  co_await Wait(kOneSecond);
  SetFollowCameraEnabled(false);
  co_await Wait(kOneSecond);
  co_await Wait(kOneSecond);
  SetActive(missionFailPanel, true);
  SetActive(vehicleObj, false);
}

// ============================================================================
// Completion of a level
// ============================================================================

void GameManager::MissionComplete() {
  if (isGameOver) return;
  isGameOver = true;
  if (lesson) lesson->LevelCompleted();
  platform::PrefBatch batch(GetEngine().Prefs());  // the play time and the next level's unlock together
  CalculateGameTime();
  SoundManager::Play(&SoundManager::levelCompleteClip);
  StopSequence(timerHandle);
  timerHandle = {};

  DatabaseManager& db = *DatabaseManager::instance;
  // The stored unlock is written only when finishing this level changes it, so replaying an
  // earlier level leaves the store alone if UnlockAfter returns the same number.
  const int32_t unlocked = db.GetLevelsUnlocked(currentMode);
  const int32_t next = GameRules::UnlockAfter(currentMode, currentLevel, unlocked);
  if (next != unlocked) db.SetLevelsUnlocked(currentMode, next);
  // Has to come after the timer is stopped, because it reads timeLeft, and before
  // CompletionSequence starts, because RevealStars lights as many stars as starsEarned says.
  AwardStars();
  // Music drops to half for the finish, and CompletionSequence doubles it again when the panel
  // opens. Scaling instead of setting a fixed level brings back the earlier volume: 0.8 goes to
  // 0.4 and returns to 0.8. The two factors must stay reciprocal.
  if (SoundManager* sound = SoundManager::instance.Get(); sound && sound->bgAudioSource)
    sound->bgAudioSource->volume *= 0.5f;
  GameEvents::Emit("MissionComplete");
  StartSequence(CompletionSequence());
}

// Holds the vehicle still for one second with the HUD up, shows the end view for three more, then
// opens the panel and counts up the reward and the balance. levelInfo can be null, in which case
// the particles and end view are skipped and the reward is 0.
Sequence GameManager::CompletionSequence() {
  SetVehicleKinematic(true);
  if (levelInfo) SetActive(levelInfo->endParticles, true);
  co_await Wait(kOneSecond);

  SetActive(gameplayPanel, false);
  // The follow camera is switched off before the camera goes to its end mount, so the two do not
  // both try to place it.
  SetFollowCameraEnabled(false);
  if (levelInfo && levelInfo->cameraEndPos) AttachCameraTo(*levelInfo->cameraEndPos);
  co_await Wait(kOneSecond);
  co_await Wait(kOneSecond);
  co_await Wait(kOneSecond);

  DatabaseManager& db = *DatabaseManager::instance;
  const int32_t reward = levelInfo ? levelInfo->reward : 0;
  SetActive(missionCompletePanel, true);
  SetActive(vehicleObj, false);
  if (SoundManager* sound = SoundManager::instance.Get(); sound && sound->bgAudioSource)
    sound->bgAudioSource->volume *= 2.0f;
  // Paid before the balance is read for coinsEarned and for the second count-up, so both include
  // the level reward.
  db.AddCoins(reward);
  // The stars light within the second the panel waits before counting.
  co_await RevealStars();

  coinsEarned = GameRules::CoinsGained(startCoins, db.GetCoins());
  levelReward = reward;

  SoundManager::Play(&SoundManager::coinsCounting);
  co_await CountUp(levelCompleteRewardText, "Level Complete Reward: ", reward);
  // Cuts the counting sound when the first number lands, so it does not run on into the second
  // count-up, which plays it afresh.
  if (SoundManager* sound = SoundManager::instance.Get()) sound->StopOneShotClip();

  SoundManager::Play(&SoundManager::coinsCounting);
  co_await CountUp(coinsTextGameComplete, "Total Coins: ", db.GetCoins());
  // Opened only after the last co_await, so the batch is never held while the sequence is
  // suspended and other code is writing preferences.
  platform::PrefBatch batch(GetEngine().Prefs());  // the balance and the earnings together
  db.SetGenericInt(PrefKeys::Coins, db.GetCoins());

  levelEarning = GameRules::LevelEarning(coinsEarned, levelReward);
  AddToGameEarnings(levelEarning);
}

// The stars of this run against the level's thresholds, stored as the best
// unless an earlier run did better; the panel's best line is written now and
// its stars light later (RevealStars).
void GameManager::AwardStars() {
  const int32_t levelTime = levelInfo ? levelInfo->levelTime : 0;
  // A level made without thresholds (0) uses the usual shares of its time.
  const int32_t two = levelInfo && levelInfo->twoStarSeconds > 0
                          ? levelInfo->twoStarSeconds
                          : GameRules::DefaultTwoStarSeconds(levelTime);
  const int32_t three = levelInfo && levelInfo->threeStarSeconds > 0
                            ? levelInfo->threeStarSeconds
                            : GameRules::DefaultThreeStarSeconds(levelTime);
  // Time used is the level's time less what is left: 120 seconds with 75 left gives 45. The floor
  // of 0 covers a timeLeft above levelTime, for example when there is no levelInfo and levelTime
  // is 0.
  const int32_t used = std::max(levelTime - timeLeft, 0);
  starsEarned = GameRules::StarsEarned(used, hitsTaken, two, three);
  DatabaseManager& db = *DatabaseManager::instance;
  // The old best must be read before RaiseLevelStars, which may replace it; otherwise the panel's
  // "before" line would show the new result.
  const int32_t before = db.GetLevelStars(currentMode, currentLevel);
  const int32_t best = db.RaiseLevelStars(currentMode, currentLevel, starsEarned);
  // Every star starts unlit, so those not earned this run stay dark after RevealStars has lit the
  // others.
  for (auto& star : starImages)
    if (star) star->color = kUnlitStar;
  ShowNumber(bestStarsText.Get(), best, kBestStarsEnglish);
  ShowNumber(previousBestText.Get(), before, kPreviousBestEnglish);
  GameEvents::Emit("Stars", {{"stars", starsEarned},
                             {"best", best},
                             {"previousBest", before},
                             {"seconds", used},
                             {"hits", hitsTaken},
                             {"twoWithin", two},
                             {"threeWithin", three}});
}

// One star every quarter second, each with its chime; the whole takes the
// second the panel used to wait, however many stars there are.
Sequence GameManager::RevealStars() {
  float waited = 0.0f;
  // Bounded by the stars earned and by the images the scene provides. An empty image slot still
  // takes its quarter second, chime and event.
  for (int32_t i = 0; i < starsEarned && static_cast<size_t>(i) < starImages.size(); ++i) {
    co_await Wait(kStarRevealSeconds);
    waited += kStarRevealSeconds;
    if (platform::Image* star = starImages[static_cast<size_t>(i)].Get()) star->color = kLitStar;
    SoundManager::Play(&SoundManager::starClip);
    GameEvents::Emit("StarShown", {{"star", i + 1}});
  }
  // Tops the wait up to one second: one star waits 0.25 and then 0.75, three wait 0.75 and then
  // 0.25, and none waits the full second.
  if (waited < kOneSecond) co_await Wait(kOneSecond - waited);
}

// Writes each number of the count-up a short wait apart; the last is `value` itself.
Sequence GameManager::CountUp(TextRef label, std::string prefix, int32_t value) {
  // The label and prefix are parameters by value, so the coroutine keeps its own copies across the
  // waits. References to a caller's temporaries could dangle after the first one.
  const std::vector<int32_t> shown = GameRules::CountUpShown(value);
  // Stops one short of the end because the last number is written below without a wait. Comparing
  // i + 1 with the size also copes with an empty list, where size() - 1 would wrap around to a
  // huge value.
  for (size_t i = 0; i + 1 < shown.size(); ++i) {
    SetText(label, prefix + std::to_string(shown[i]));
    co_await Wait(kShortWait);
  }
  SetText(label, prefix + std::to_string(value));
}

// ============================================================================
// Free-mode destinations
// ============================================================================

void GameManager::LevelComplete(Object* destination) {
  // isGameOver stays set until Celebration ends, so touching a destination again within those five
  // seconds does not pay twice.
  if (isGameOver || !destination) return;
  isGameOver = true;
  SoundManager::Play(&SoundManager::levelCompleteClip);
  // LevelInfo is optional on a destination: without it the camera move, vehicle placement, coins
  // and gift box are skipped, but the reward and the banner still come.
  LevelInfo* target = destination->GetComponent<LevelInfo>();
  if (target) target->SetEnabled(true);

  SetFollowCameraEnabled(false);
  if (target && target->cameraEndPos) AttachCameraTo(*target->cameraEndPos);
  if (target && target->carEndPos) PlaceVehicleAt(*target->carEndPos);
  if (target && target->coinsEnd) {
    target->coinsEnd->SetActive(true);
    if (auto* burst = target->coinsEnd->GetComponent<platform::ParticleEffect>()) burst->Play();
  }
  if (target) SetActive(target->giftBoxEnd, true);
  SetActive(gameplayPanel, false);
  SetVehicleKinematic(true);
  // The balance is raised before the coin label is refreshed. The HUD is already hidden by then,
  // so the new figure is seen when Celebration shows it again.
  DatabaseManager::instance->AddCoins(kDestinationReward);
  ShowCoins(coinsTextGameplay);
  // The HUD is down for the celebration: the banner says where and how much.
  if (LocalizedText* name = destinationNameLabel.Get()) {
    // The argument is set before Retarget is called. The key stays the same; the call supplies the
    // English text with this destination's name already in it.
    name->argument = destination->Name();
    name->Retarget(name->key, "You reached " + destination->Name());
  }
  SetText(destinationPayText, "+" + std::to_string(kDestinationReward));
  SetActive(destinationBanner, true);
  SetActive(adsCallerEnd, true);
  GameEvents::Emit("LevelComplete", {{"destination", destination->Name()}, {"paid", kDestinationReward}});
  StartSequence(Celebration(destination));
}

// Undoes what LevelComplete set up and hands the vehicle back, so free mode goes on in the same
// run. The destination is held as a reference, not a raw pointer, because it has to outlast five
// seconds of waiting and is tested before use.
Sequence GameManager::Celebration(ObjectRef destination) {
  for (int i = 0; i < 5; ++i) co_await Wait(kOneSecond);
  isGameOver = false;
  SetActive(destinationBanner, false);
  SetActive(adsCallerEnd, false);
  // The camera leaves its end mount before following resumes, and before the destination that
  // supplied the mount is destroyed below.
  DetachCamera();
  SetFollowCameraEnabled(true);
  if (platform::Object* gauge = ParkingGaugePanel()) gauge->SetActive(false);
  SetActive(gameplayPanel, true);
  SetVehicleKinematic(false);
  if (destination) destination->Destroy();
}

// ============================================================================
// Play statistics
// ============================================================================

void GameManager::CalculateGameTime() {
  DatabaseManager* db = DatabaseManager::instance.Get();
  if (!db) return;  // the app is shutting down and the store went first
  // The time is kept with the achievements it raises.
  platform::PrefBatch batch(GetEngine().Prefs());
  // Adds the seconds since startTime to the stored total: 500 stored, started at 20 and now at 80
  // gives 560. Both steps saturate, so a very large total stays at the integer limit instead of
  // overflowing to a negative one.
  const int32_t t =
      SaturatingAdd(db->GetGenericInt(PrefKeys::GameTime), SaturatingSubtract(GameClockSeconds(), startTime));
  db->SetGenericInt(PrefKeys::GameTime, t);
  using namespace GameRules;
  const auto claimed = [&](int32_t n) { return db->GetGenericInt(PrefKeys::AchievementClaimed(n)) != 0; };
  // Marks each achievement that is due as available to claim. Writing 1 over an existing 1 changes
  // nothing, so repeated calls do no more than the first.
  for (int32_t n :
       PlayTimeAchievementsDue(t, claimed(kPlayTimeAchievement), claimed(kLongPlayTimeAchievement)))
    db->SetGenericInt(PrefKeys::AchievementAvailable(n), 1);
}

// Keeps a running earnings total, stored apart from the coin balance, and raises the earnings
// achievement from it. DatabaseManager must be alive here; unlike CalculateGameTime, this does not
// check for it.
void GameManager::AddToGameEarnings(int32_t amount) {
  DatabaseManager& db = *DatabaseManager::instance;
  using namespace GameRules;
  const Earnings after =
      EarningsAfter(db.GetGenericInt(PrefKeys::GameEarnings), amount,
                    db.GetGenericInt(PrefKeys::AchievementClaimed(kEarningsAchievement)) != 0);
  // An amount that does not count leaves both the stored total and the achievement untouched.
  if (!after.counted) return;
  db.SetGenericInt(PrefKeys::GameEarnings, after.total);
  if (after.achievementDue) db.SetGenericInt(PrefKeys::AchievementAvailable(kEarningsAchievement), 1);
}

void GameManager::OnDestroy() {
  // Removes this manager from the reward dispatch, so a reward arriving later is not delivered to
  // a destroyed object.
  Data_Kest::Unregister(rewardRegistration_);
  CalculateGameTime();
}

// ============================================================================
// Second-chance offers and rewarded videos
// ============================================================================

void GameManager::WatchVideoToRevive() {
  // The purpose is recorded before the video is requested, because RewardUser reads it to decide
  // what to grant. With no ads controller no video is asked for and the offer simply stays open.
  currentReward = GameRules::RewardPurpose::Revive;
  if (RewardedAdsController* ads = RewardedAdsController::instance.Get()) ads->ShowRewarded();
}

void GameManager::WatchVideoToAddTime() {
  currentReward = GameRules::RewardPurpose::ExtraTime;
  if (RewardedAdsController* ads = RewardedAdsController::instance.Get()) ads->ShowRewarded();
}

void GameManager::DoubleReward() {
  currentReward = GameRules::RewardPurpose::DoubleReward;
  if (RewardedAdsController* ads = RewardedAdsController::instance.Get()) ads->ShowRewardedAd();
}

void GameManager::NoThanks() {
  // Must be worked out before the panels are hidden, since it reads which one is showing. If both
  // are open, the refusal counts as DeclinedOffer, not as DeclinedExtraTime.
  const bool declinedTime = watchVideoToAddTimePanel && watchVideoToAddTimePanel->ActiveSelf() &&
                            !(watchVideoToRevivePanel && watchVideoToRevivePanel->ActiveSelf());
  SetActive(watchVideoToRevivePanel, false);
  SetActive(watchVideoToAddTimePanel, false);
  MissionFail(declinedTime ? GameRules::FailReason::DeclinedExtraTime : GameRules::FailReason::DeclinedOffer);
}

void GameManager::RewardUser() {
  // Indexed by currentReward, so the order must match the RewardPurpose values, with ExtraTime the
  // highest. The range check below keeps any other value from reading outside the array.
  static constexpr const char* kPaid[] = {"double reward", "revive", "extra time"};
  const bool known = currentReward >= 0 && currentReward <= GameRules::RewardPurpose::ExtraTime;
  GameEvents::Emit(
      "RewardUser",
      {{"screen", "gameplay"}, {"code", currentReward}, {"paid", known ? kPaid[currentReward] : "nothing"}});
  switch (currentReward) {
    case GameRules::RewardPurpose::ExtraTime:
      isTimeAdded = true;
      // Sets the clock to 60 seconds; it does not add to what was left. The new timer's handle is
      // kept so that MissionFail and MissionComplete can stop it.
      timeLeft = kExtraTimeSeconds;
      SetActive(watchVideoToAddTimePanel, false);
      SetActive(gameplayPanel, true);
      SetFollowCameraEnabled(true);
      timerHandle = StartSequence(TimerSequence());
      break;
    case GameRules::RewardPurpose::Revive:
      // Collisions count again and the revive is noted as used before ResetVehicle puts the
      // vehicle back into play.
      canCollide = true;
      isRevived = true;
      SetActive(watchVideoToRevivePanel, false);
      SetActive(gameplayPanel, true);
      SetFollowCameraEnabled(true);
      ResetVehicle();
      break;
    case GameRules::RewardPurpose::DoubleReward: {
      const int32_t reward = levelInfo ? levelInfo->reward : 0;
      // Pays the level reward a second time, on top of the payment in CompletionSequence: a reward
      // of 500 brings 1000 in all. Without a levelInfo this adds 0.
      DatabaseManager::instance->AddCoins(reward);
      SetText(levelCompleteRewardText,
              "Level Complete Reward: " + std::to_string(GameRules::DoubledReward(reward)));
      SetText(coinsTextGameComplete, "Total Coins: " + std::to_string(DatabaseManager::instance->GetCoins()));
      // Hiding the button keeps the reward from being doubled again on the same panel.
      SetActive(doubleRewardButton, false);
      break;
    }
    default:
      break;
  }
}
