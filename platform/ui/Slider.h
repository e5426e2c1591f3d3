#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

// A slider between minValue and maxValue. The value is always kept inside the
// range; the pointer-down and pointer-up bindings fire when it is grabbed and released.
class Slider : public Component {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  std::vector<std::function<void(float)>> onValueChanged;
  std::vector<std::function<void()>> onPointerDown;
  std::vector<std::function<void()>> onPointerUp;

  float Value() const { return value_; }
  // Clamps into [min, max] (either order) and notifies when the value changed.
  void SetValue(float v) {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (v == value_) return;
    value_ = v;
    auto bindings = onValueChanged;
    for (auto& binding : bindings) binding(value_);
  }
  // Sets the range and re-clamps the value without notifying.
  void SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    value_ = std::clamp(value_, std::min(min, max), std::max(min, max));
  }

  bool IsPressed() const { return pressed_; }
  void PointerDown() {
    pressed_ = true;
    auto bindings = onPointerDown;
    for (auto& binding : bindings) binding();
  }
  void PointerUp() {
    pressed_ = false;
    auto bindings = onPointerUp;
    for (auto& binding : bindings) binding();
  }

 private:
  float value_ = 0.0f;
  bool pressed_ = false;
};

}  // namespace platform
