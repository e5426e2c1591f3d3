#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
}

// The first lesson, taught over the first run of city level 0: one short
// prompt at a time (accelerate, steer, brake, follow the arrow, drive into
// the bay, stop and hold), each with the control for the scheme in use, each
// gone once the player has done it. The gameplay controller starts it after
// "Go" and does not run the clock while a prompt is up; the last prompt goes
// when the level is complete, and the lesson is then stored as done.
class FirstLesson : public platform::Component {
 public:
  enum class Step : int32_t { Accelerate, Steer, Brake, FollowArrow, DriveIntoBay, HoldInBay, Done };

  platform::Ref<platform::Object> promptPanel;  // shown while a prompt is up
  platform::Ref<platform::Text> promptText;     // what to do
  platform::Ref<platform::Text> controlText;    // which control does it, for this device and scheme
  platform::Ref<platform::Text> stepText;       // "2 / 6"

  float steerSeconds = 0.4f;   // of steering held to count as steered
  float brakeSeconds = 0.3f;   // of braking held
  float followMetres = 25.0f;  // driven along the arrows
  float doneSeconds = 0.6f;    // a prompt stays this long once done, ticked, before the next

  // The prompt shown; Done before the lesson begins and after it ends.
  Step CurrentStep() const { return step_; }
  bool PromptShown() const;

  // Shows the first prompt.
  void Begin();
  // The level is complete: the last prompt is done and the lesson stored.
  void LevelCompleted();
  // The run failed: the prompt goes, and the lesson waits for another run.
  void Stop();

  void Update() override;

  // A step's prompt and control texts, for this device and steering scheme.
  // (English; the labels show the player's language.)
  static std::string PromptOf(Step step);
  std::string ControlOf(Step step) const;
  // Every table key the lesson's labels are given as it goes.
  static std::vector<std::string> TextKeys();

 private:
  void Show(Step step);
  bool StepDone(float dt);
  platform::Sequence NextAfterAWhile(Step next);

  Step step_ = Step::Done;
  bool waitingForNext_ = false;
  float held_ = 0.0f;
  float travelled_ = 0.0f;
  bool hasLast_ = false;
  float lastX_ = 0.0f, lastZ_ = 0.0f;
};
