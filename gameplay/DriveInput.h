#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

// The player's driving input. The gameplay controller binds it to the created
// vehicle at start-up; what it reads and how it steers comes with driving.
class DriveInput : public platform::Component {
 public:
  platform::Ref<platform::Object> target;  // the vehicle being driven
};
