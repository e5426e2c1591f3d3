#include "platform/frontend/AutoRenderScale.h"

#include <algorithm>

namespace platform {

void AutoRenderScale::FrameTook(double seconds) {
  if (seconds > kStall) return;
  sum_ += seconds;
  if (++frames_ < kWindow) return;
  const double average = sum_ / frames_;
  sum_ = 0.0;
  frames_ = 0;
  Judge(average);
}

void AutoRenderScale::Judge(double average) {
  if (average > budget_ * kOver) {
    // A step up that did not hold makes the next try wait longer.
    if (probing_) probeAfter_ = std::min(probeAfter_ * 2, kLongestProbe);
    probing_ = false;
    windowsAtBudget_ = 0;
    step_ = std::min(step_ + 1, kStepCount - 1);
    return;
  }
  if (step_ == 0) return;
  if (average < budget_ * kHeadroom) {
    probing_ = false;
    windowsAtBudget_ = 0;
    --step_;
    return;
  }
  if (average <= budget_ * kAtBudget && ++windowsAtBudget_ >= probeAfter_) {
    probing_ = true;
    windowsAtBudget_ = 0;
    --step_;
    return;
  }
  // A try that held for a window is kept; the next one starts from the first wait.
  if (probing_) {
    probing_ = false;
    probeAfter_ = kFirstProbe;
  }
}

}  // namespace platform
