#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace platform {
class Engine;
namespace net {
class Ping;
}
}  // namespace platform

// One interstitial placement, on a panel object (main menu, selection
// screen, pause panel, end-of-run object). Each time the panel is enabled it
// checks the connection and then applies its kind's rule: the one-shot rules
// of the menus and the pause panel, or the priority sequence of the end of a
// run, which asks the networks in the remote order until one has an ad.
//
// The answer of the check may come after the placement's scene has gone (the
// end-of-run object is enabled just before a scene change); the rule then
// runs on a copy of the placement, since it needs only its kind, its count,
// the shared counters and the networks.
class Adscaller_Kest : public platform::Component {
 public:
  enum class AdLocation : int32_t { MainMenu = 0, Selection = 1, Pause = 2, GameEnd = 3 };

  AdLocation adLocation = AdLocation::GameEnd;  // set in the scene
  int32_t count = 0;                            // position in the priority sequence
  platform::Ref<platform::Object> AdloadP;      // the screen's ad-loading panel

  int activations = 0;  // enables so far (tests, diagnostics)

  static constexpr int32_t kLastPosition = 3;

  void OnEnable() override;

  void WaitToAdLoad();
  void InternetResponce(bool resp, const std::shared_ptr<platform::net::Ping>& ping);
  void AdsCall();
  void ShowMainMenuAd();
  void ShowSelectionAd();
  void ShowPauseAd();
  void AdSequence();
  void AdCallMnager(int adnum);
  void NetworkAInterstitial();
  void NetworkBInterstitial();
  void NetworkCInterstitial();

  static const char* LocationName(AdLocation location);

 private:
  void NextInSequence();
  bool ShowNetworkAIfReady();  // the one-shot rules' network A attempt
  platform::Engine& Engine() const { return *engine_; }

  platform::Engine* engine_ = nullptr;  // the app's; outlives every placement
};
