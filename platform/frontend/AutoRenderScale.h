#pragma once

#include <cstddef>

namespace platform {

// Holds the frame rate on a machine too slow for the chosen preset: when the
// frames run over budget it lowers the 3D view's resolution a step at a time,
// and raises it again while there is headroom. Under vsync a frame never
// shows headroom (it waits for the screen), so a view held below full scale
// at exactly the budget tries the next step up now and then, and waits twice
// as long before trying again each time that step proves too slow.
class AutoRenderScale {
 public:
  static constexpr float kSteps[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f};  // of the preset's own scale
  static constexpr size_t kStepCount = sizeof kSteps / sizeof kSteps[0];

  explicit AutoRenderScale(double budgetSeconds = 1.0 / 60.0) : budget_(budgetSeconds) {}

  // After every drawn frame: how long it took, seconds of real time.
  void FrameTook(double seconds);
  // The factor for the preset's resolution scale, 0.6 to 1.
  float Factor() const { return kSteps[step_]; }
  size_t Step() const { return step_; }

 private:
  static constexpr int kWindow = 30;         // frames judged together
  static constexpr double kOver = 1.08;      // of the budget: too slow
  static constexpr double kHeadroom = 0.75;  // of the budget: room for a finer step
  static constexpr double kAtBudget = 1.04;  // of the budget: held there, likely by vsync
  static constexpr double kStall = 0.25;     // seconds: a load or a dragged window, not a slow frame
  static constexpr int kFirstProbe = 4;      // windows at the budget before trying a finer step
  static constexpr int kLongestProbe = 64;

  void Judge(double average);

  double budget_;
  size_t step_ = 0;
  double sum_ = 0.0;
  int frames_ = 0;
  int windowsAtBudget_ = 0;
  int probeAfter_ = kFirstProbe;
  bool probing_ = false;  // the last step up was a try under vsync
};

}  // namespace platform
