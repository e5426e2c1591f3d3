#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

// The loading panel's bar: while its panel is shown it follows the real
// progress of the scene load under way, so it fills as the scene builds.
class LoadingScreen : public platform::Component {
 public:
  platform::Ref<platform::Image> progressBar;  // fill 0..1
  platform::Ref<platform::Text> progressText;  // "Loading 45 %"

  void OnEnable() override;
  void Update() override;

 private:
  void Show(float progress);
};
