#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

// Links a checkpoint to the one that shows and is targeted after it. A
// checkpoint without PointRefs ends its chain.
class PointRefs : public platform::Component {
 public:
  platform::Ref<platform::Object> nextPoint;
};
