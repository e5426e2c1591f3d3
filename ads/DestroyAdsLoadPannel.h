#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

// A screen's ad-loading panel: a short overlay that removes its own object
// 0.3 seconds after each time it is enabled. Real seconds: the pause panel's
// loading panel must also go while the game stands still.
class DestroyAdsLoadPannel : public platform::Component {
 public:
  static constexpr float kSeconds = 0.3f;
  void OnEnable() override;

 private:
  platform::Sequence RemoveLater();
};
