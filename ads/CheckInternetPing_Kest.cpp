/*
 * Runs a ping as a frame-by-frame sequence and reports whether the reply was quick enough. `busy`
 * is held from the request until PingFinished or OnDisable clears it. Both also zero `tempTime`,
 * so each check measures its own wait.
 */
#include "ads/CheckInternetPing_Kest.h"

#include "platform/core/Engine.h"
#include "platform/net/Network.h"

void CheckInternetPing_Kest::Awake() {
  if (_instance) return;  // the shared one stays; this one is never asked
  _instance = this;
  GetObject().DontDestroyOnLoad();
}

void CheckInternetPing_Kest::OnDisable() {
  busy = false;
  tempTime = 0.0f;
}

void CheckInternetPing_Kest::CheckInternetConnection(Callback callback) {
  if (busy) return;
  busy = true;
  StartSequence(StartPing(pingAddress, std::move(callback)));
}

// Taken by value, since the coroutine runs on after its caller has returned.
platform::Sequence CheckInternetPing_Kest::StartPing(std::string address, Callback callback) {
  std::shared_ptr<platform::net::Ping> ping =
      startPing ? startPing(address) : platform::net::Network::Of(GetEngine()).StartPing(address);
  // The frame's real length: a paused game (time scale 0) must still time out.
  while (!ping->IsDone() && tempTime < timeOut) {
    tempTime += GetEngine().time.unscaledDeltaTime;
    co_await platform::EndOfFrame();
  }
  PingFinished(ping, callback);
}

void CheckInternetPing_Kest::PingFinished(std::shared_ptr<platform::net::Ping> ping,
                                          const Callback& callback) {
  // Cleared before the callback, so the callback can start another check.
  busy = false;
  // At the limit is too late: with a one-second limit, four frames of 0.25 s fail even if the echo
  // came during the fourth.
  const bool usable = tempTime < timeOut && ping->Time() <= kSlowestUsableReplyMs;
  tempTime = 0.0f;
  if (callback) callback(usable, std::move(ping));
}
