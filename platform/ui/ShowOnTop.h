#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

// On a panel: each time it is shown it moves after its siblings, so a panel
// shown later draws, and takes pointers, above one shown earlier (a fail
// panel over a second-chance offer that was still open). The move waits for
// LateUpdate: the panel may be shown while its parent walks its children.
class ShowOnTop : public Component {
 public:
  void OnEnable() override { raise_ = true; }
  void LateUpdate() override {
    if (!raise_) return;
    raise_ = false;
    GetTransform().SetAsLastSibling();
  }

 private:
  bool raise_ = false;
};

}  // namespace platform
