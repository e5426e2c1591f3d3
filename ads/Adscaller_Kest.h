#pragma once

#include "platform/core/Component.h"

// An interstitial placement: making its object active starts the placement.
// Until the scheduler exists it only counts how often that happened.
class Adscaller_Kest : public platform::Component {
 public:
  int activations = 0;
  void OnEnable() override { ++activations; }
};
