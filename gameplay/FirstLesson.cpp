/*
 * Walks the player through a fixed row of steps, showing a prompt and a control hint for each.
 * Begin shows the first; from then on Update asks StepDone each frame whether the current step has
 * been carried out, ticks the prompt and moves on through Show, which resets what the steps
 * measure. The last step is not watched here: it ends when LevelCompleted is called, which also
 * stores the lesson as done. Step::Done doubles as the idle state before and after a lesson.
 */
#include "gameplay/FirstLesson.h"

#include <cmath>
#include <iterator>

#include "gameplay/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/DriveButton.h"
#include "platform/vehicle/VehicleController.h"
#include "shell/DatabaseManager.h"
#include "shell/GameEvents.h"
#include "shell/LocalizationManager.h"
#include "shell/LocalizedText.h"
#include "shell/PrefKeys.h"
#include "shell/SoundManager.h"

namespace {

// Indexed by the value of Step, so the order must match the enum.
constexpr const char* kStepNames[] = {"Accelerate",   "Steer",     "Brake", "FollowArrow",
                                      "DriveIntoBay", "HoldInBay", "Done"};

platform::VehicleController* PlayerVehicle() {
  GameManager* game = GameManager::instance.Get();
  if (!game || !game->vehicleObj) return nullptr;
  return game->vehicleObj->GetComponent<platform::VehicleController>();
}

}  // namespace

// Stays true while a ticked prompt lingers, since step_ changes only in Show. GameManager's timer
// does not count down while this holds.
bool FirstLesson::PromptShown() const { return step_ != Step::Done; }

namespace {

struct Line {
  const char* key;
  const char* english;
};

// The prompt of each step, in step order.
constexpr Line kPrompts[] = {
    {"lesson.accelerate", "Accelerate to get going"},
    {"lesson.steer", "Steer to turn"},
    {"lesson.brake", "Brake to slow down"},
    {"lesson.arrow", "Follow the arrows on the ground"},
    {"lesson.bay", "Drive into the green bay"},
    {"lesson.hold", "Stop and hold still until the gauge fills"},
};

// The controls: on the keys of a desktop, or on the screen of a phone.
constexpr Line kKeyAccelerate{"lesson.key.accelerate", "Hold W or the Up arrow"};
constexpr Line kTouchAccelerate{"lesson.touch.accelerate", "Hold the GAS pedal, bottom right"};
constexpr Line kKeySteer{"lesson.key.steer", "A and D, or the Left and Right arrows"};
constexpr Line kTouchButtons{"lesson.touch.buttons", "Hold the left and right buttons, bottom left"};
constexpr Line kTouchTilt{"lesson.touch.tilt", "Tilt the phone left and right"};
constexpr Line kTouchWheel{"lesson.touch.wheel", "Turn the steering wheel, bottom left"};
constexpr Line kKeyBrake{"lesson.key.brake", "Hold S or the Down arrow"};
constexpr Line kTouchBrake{"lesson.touch.brake", "Hold the BRAKE pedal, bottom right"};
constexpr Line kArrowDetail{"lesson.arrow.detail", "The arrows and the mini-map show the way"};
constexpr Line kBayDetail{"lesson.bay.detail", "Line up with the bay and roll in slowly"};
constexpr Line kKeyHold{"lesson.key.hold", "Let go of the keys"};
constexpr Line kTouchHold{"lesson.touch.hold", "Let go of the pedals"};

// TextKeys reads this list, so a control line added above has to be added here too, or its key is
// not reported.
constexpr Line kAllControls[] = {kKeyAccelerate, kTouchAccelerate, kKeySteer, kTouchButtons,
                                 kTouchTilt,     kTouchWheel,      kKeyBrake, kTouchBrake,
                                 kArrowDetail,   kBayDetail,       kKeyHold,  kTouchHold};

Line PromptLine(FirstLesson::Step step) {
  const int i = static_cast<int>(step);
  // Done has the value 6, one past the six prompts, and so gets an empty line.
  return i >= 0 && i < static_cast<int>(std::size(kPrompts)) ? kPrompts[i] : Line{"", ""};
}

// A desktop is driven with the keys; a phone (or a desktop once touched) with
// the on-screen controls of the steering scheme chosen in the settings.
Line ControlLine(FirstLesson::Step step, bool touch) {
  using Step = FirstLesson::Step;
  switch (step) {
    case Step::Accelerate:
      return touch ? kTouchAccelerate : kKeyAccelerate;
    case Step::Steer:
      if (!touch) return kKeySteer;
      // Tilt is tested first and wins if both flags are set; the buttons are what remains when
      // neither is.
      if (platform::SteeringScheme::useTilt) return kTouchTilt;
      if (platform::SteeringScheme::useSteeringWheel) return kTouchWheel;
      return kTouchButtons;
    case Step::Brake:
      return touch ? kTouchBrake : kKeyBrake;
    case Step::FollowArrow:
      return kArrowDetail;
    case Step::DriveIntoBay:
      return kBayDetail;
    case Step::HoldInBay:
      return touch ? kTouchHold : kKeyHold;
    case Step::Done:
      break;
  }
  return {"", ""};
}

// The label shows the line in the player's language, and keeps to it when
// the language changes; with no table (a bare test scene) in English.
void ShowLine(platform::Text* label, const Line& line) {
  if (!label) return;
  // The key goes to the LocalizedText for later language changes, while the text itself is set
  // below for now.
  if (auto* localized = label->GetObject().GetComponent<LocalizedText>()) localized->key = line.key;
  const std::string translated = LocalizationManager::Translate(label->GetEngine(), line.key);
  label->text = translated.empty() ? std::string(line.english) : translated;
}

}  // namespace

std::string FirstLesson::PromptOf(Step step) { return PromptLine(step).english; }

std::string FirstLesson::ControlOf(Step step) const {
  return ControlLine(step, GetEngine().device.TouchControls()).english;
}

std::vector<std::string> FirstLesson::TextKeys() {
  std::vector<std::string> keys;
  for (const Line& line : kPrompts) keys.push_back(line.key);
  for (const Line& line : kAllControls) keys.push_back(line.key);
  return keys;
}

void FirstLesson::Begin() { Show(Step::Accelerate); }

void FirstLesson::Show(Step step) {
  // Everything a step measures starts from zero here. Clearing hasLast_ keeps a position from an
  // earlier step out of the distance driven.
  step_ = step;
  waitingForNext_ = false;
  held_ = 0.0f;
  travelled_ = 0.0f;
  hasLast_ = false;
  platform::SetActive(promptPanel, step != Step::Done);
  if (step == Step::Done) return;
  const Line control = ControlLine(step, GetEngine().device.TouchControls());
  ShowLine(promptText.Get(), PromptLine(step));
  ShowLine(controlText.Get(), control);
  // Steps count from 0 and the label from 1: Brake, with the value 2, shows "3 / 6".
  platform::SetText(stepText, std::to_string(static_cast<int>(step) + 1) + " / " +
                                  std::to_string(static_cast<int>(Step::Done)));
  // Sends the text the labels really show, translated if it was, and falls back to English where a
  // label is missing.
  GameEvents::Emit("LessonPrompt", {{"step", kStepNames[static_cast<int>(step)]},
                                    {"index", static_cast<int>(step)},
                                    {"text", promptText ? promptText->text : PromptOf(step)},
                                    {"control", controlText ? controlText->text : control.english}});
}

void FirstLesson::LevelCompleted() {
  // Done is also the state of a run that teaches nothing, so completing such a level neither
  // stores nor announces a lesson.
  if (step_ == Step::Done) return;
  Show(Step::Done);
  if (DatabaseManager* db = DatabaseManager::instance.Get()) db->SetGenericInt(PrefKeys::LessonDone, 1);
  GameEvents::Emit("LessonDone");
}

void FirstLesson::Stop() {
  // Unlike LevelCompleted, this does not write LessonDone.
  if (step_ != Step::Done) Show(Step::Done);
}

void FirstLesson::Update() {
  // HoldInBay waits for LevelCompleted, and a step already ticked must not be ticked again on the
  // next frame.
  if (step_ == Step::Done || step_ == Step::HoldInBay || waitingForNext_) return;
  const float dt = GetEngine().time.deltaTime;
  // A frame without time, as in a pause, can finish no step.
  if (dt <= 0.0f || !StepDone(dt)) return;
  waitingForNext_ = true;
  if (promptText) promptText->text = "\u2713 " + promptText->text;
  SoundManager::Play(&SoundManager::checkpointClip);
  // Never reaches Done, because HoldInBay has returned above; the furthest it goes is from
  // DriveIntoBay (4) to HoldInBay (5).
  const Step next = static_cast<Step>(static_cast<int>(step_) + 1);
  // In the bay the gauge is already filling: what to do now cannot wait.
  if (next == Step::HoldInBay)
    Show(next);
  else
    StartSequence(NextAfterAWhile(next));
}

platform::Sequence FirstLesson::NextAfterAWhile(Step next) {
  co_await platform::Wait(doneSeconds);
  Show(next);
}

// Whether the player has done what the prompt asks, watched on the vehicle
// the way the controls reach it (so keys, pedals, tilt and the built-in
// driver all count).
bool FirstLesson::StepDone(float dt) {
  GameManager* game = GameManager::instance.Get();
  platform::VehicleController* car = PlayerVehicle();
  if (!game || !car) return false;
  const float speed = car->ForwardSpeed();
  switch (step_) {
    case Step::Accelerate:
      // Both are needed: the pedal alone could be pressed against a wall, and speed alone could
      // come from rolling.
      return car->ThrottleInput() > 0.3f && speed > 3.0f;
    case Step::Steer:
      // The time adds up over separate turns of the wheel: 0.25 s and later 0.15 s make the 0.4 s.
      // The absolute speed lets steering in reverse count too.
      if (std::fabs(car->SteerInput()) > 0.3f && std::fabs(speed) > 1.0f) held_ += dt;
      return held_ >= steerSeconds;
    case Step::Brake:
      if (car->BrakeInput() > 0.3f) held_ += dt;
      return held_ >= brakeSeconds;
    case Step::FollowArrow: {
      const glm::vec3 at = game->vehicleObj->GetTransform().Position();
      // Measured over the ground, without height: from (0, 0) to (3, 4) adds 5 m. The first frame
      // of the step only records where the vehicle is.
      if (hasLast_) travelled_ += std::hypot(at.x - lastX_, at.z - lastZ_);
      lastX_ = at.x;
      lastZ_ = at.z;
      hasLast_ = true;
      const platform::Object* gauge = game->ParkingGaugePanel();
      // A player who reaches the bay in less than followMetres is done as well, since the gauge is
      // already showing.
      return travelled_ >= followMetres || (gauge && gauge->ActiveInHierarchy());
    }
    case Step::DriveIntoBay: {
      const platform::Object* gauge = game->ParkingGaugePanel();
      return gauge && gauge->ActiveInHierarchy();
    }
    default:
      return false;
  }
}
