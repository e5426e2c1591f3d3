#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

// A scrollbar-style lever: a value 0..1, notified on change (the gear lever).
class Scrollbar : public Component {
 public:
  int numberOfSteps = 2;  // 0 or 2: free or two positions
  std::vector<std::function<void(float)>> onValueChanged;

  float Value() const { return value_; }
  void SetValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value_) return;
    value_ = v;
    auto bindings = onValueChanged;
    for (auto& binding : bindings) binding(value_);
  }

 private:
  float value_ = 0.0f;
};

}  // namespace platform
