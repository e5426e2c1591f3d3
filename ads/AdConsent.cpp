/*
 * Holds back the ad networks' start-up calls until consent exists: WhenGiven runs a call at once
 * or queues it, and Accepted or Skip empties the queue in the order it was filled.
 */
#include "ads/AdConsent.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "shell/PrefKeys.h"

AdConsent& AdConsent::Of(platform::Engine& engine) {
  if (AdConsent* consent = engine.GetSystem<AdConsent>()) return *consent;
  return engine.AddSystem<AdConsent>(engine);
}

bool AdConsent::Given() const { return skipped_ || engine_.Prefs().HasKey(PrefKeys::PrivacyPolicy); }

void AdConsent::WhenGiven(std::function<void()> start) {
  if (Given()) {
    start();
    return;
  }
  if (waiting_.empty()) platform::Log::Info("ads: the networks wait for the privacy policy to be accepted");
  waiting_.push_back(std::move(start));
}

void AdConsent::Accepted() {
  if (!Given()) {
    platform::Log::Error("ads: consent reported but not stored; the networks keep waiting");
    return;
  }
  RunWaiting();
}

void AdConsent::Skip() {
  // Set before the queue runs, so a start that calls WhenGiven again finds consent given and runs
  // at once instead of queueing.
  skipped_ = true;
  RunWaiting();
}

void AdConsent::RunWaiting() {
  // A start may ask for another (an adapter that wakes later): take the list first.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& start : waiting) start();
}
