/*
 * Bridges ad activity to the game's event log: a listener on the networks turns each traced step
 * into an event, and a toast is shown and logged in one call.
 */
#include "ads/AdEvents.h"

#include "platform/ads/AdNetworks.h"
#include "platform/toast/Toast.h"
#include "shell/GameEvents.h"

namespace AdEvents {

void Forward(platform::ads::AdNetworks& networks) {
  // Captures nothing, so the listener depends on no object's lifetime.
  networks.SetTraceListener([](const platform::ads::AdTrace& step) {
    GameEvents::Emit("Ad", {{"network", platform::ads::NetworkName(step.network)},
                            {"kind", platform::ads::KindName(step.kind)},
                            {"placement", step.placement},
                            {"what", step.what}});
  });
}

void ShowShortToast(platform::Engine& engine, const std::string& text) {
  platform::Toast::Show(engine, text, platform::Toast::kShortSeconds);
  GameEvents::Emit("Toast", {{"text", text}});
}

}  // namespace AdEvents
