#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"
#include "platform/net/Ping.h"

// Whether the connection is quick enough for an ad: pings the configured
// address and answers true only when the echo comes back within `timeOut`
// seconds of frame time with a reply time under 120 ms. One check at a time:
// a request while one runs is dropped and never answered. The first checker
// to wake is `_instance` and survives scene changes, so a placement enabled
// just before a scene change still hears its answer.
class CheckInternetPing_Kest : public platform::Component {
 public:
  using Callback = std::function<void(bool usable, std::shared_ptr<platform::net::Ping> ping)>;
  using PingStarter = std::function<std::shared_ptr<platform::net::Ping>(const std::string& address)>;

  static inline platform::Ref<CheckInternetPing_Kest> _instance;

  float timeOut = 1.0f;   // seconds of frame time
  float tempTime = 0.0f;  // waited so far in this check
  bool busy = false;
  std::string pingAddress = "127.0.0.1";  // a deployment setting
  // Starts a ping; empty uses the platform's. Tests put a stand-in here.
  PingStarter startPing;

  static constexpr int kSlowestUsableReplyMs = 119;

  void Awake() override;
  // A disabled checker's check stops unanswered; the next one starts afresh.
  void OnDisable() override;
  void CheckInternetConnection(Callback callback);
  void PingFinished(std::shared_ptr<platform::net::Ping> ping, const Callback& callback);

 private:
  platform::Sequence StartPing(std::string address, Callback callback);
};
