#pragma once

#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "platform/ads/AdBehaviour.h"
#include "platform/ads/AdUnit.h"
#include "platform/ads/HouseAds.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class Engine;
class Object;
class Text;
}  // namespace platform

namespace platform::ads {

// Ads sit above every scene's UI and survive scene changes, like the views
// an SDK puts over the game.
inline constexpr int kFullScreenAdSortingOrder = 1000;
inline constexpr int kBannerSortingOrder = 900;

// A full-screen ad on the screen: counts its length in real time (a paused
// game still plays its ad), earns a rewarded ad's reward when the countdown
// ends, and reports taps. From its showing until the network takes it down
// on hearing the close, it holds the screen (Engine::TakeScreen), as an SDK's
// activity takes it from the app. Buttons: "CloseAd", "SkipAd" (rewarded, during the
// countdown), "AdCallToAction".
class AdOverlayView : public Component {
 public:
  double length = 3.0;
  bool rewarded = false;
  bool closeAfterLength = false;
  std::function<void(AdUnit::Event)> report;
  Ref<Text> countdown;
  Ref<Object> closeButton;
  Ref<Object> skipButton;
  std::shared_ptr<void> keepAlive;  // the network's ad object, while it plays

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Close();
  void Skip();
  void CallToAction();
  bool Finished() const { return finished_; }

 private:
  void ShowCountdown();
  void GiveScreenBack();
  bool holdsScreen_ = false;
  double elapsed_ = 0.0;
  bool earned_ = false;
  bool finished_ = false;
};

// Builds the full-screen view of an ad (main thread); its events go to `report`.
Object& PresentFullScreen(Engine& engine, Network network, AdKind kind, const Creative& creative,
                          double length, bool closeAfterLength, std::shared_ptr<void> keepAlive,
                          std::function<void(AdUnit::Event)> report);

// Banner geometry in reference-canvas pixels.
struct BannerRect {
  glm::vec2 anchor{0.5f, 0.0f};
  glm::vec2 size{400.0f, 62.5f};
};
// Builds a banner strip (main thread); a tap on it calls `onClick`.
Object& PresentBanner(Engine& engine, const Creative& creative, const BannerRect& rect,
                      std::function<void()> onClick);

}  // namespace platform::ads
