#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/ads/AdBehaviour.h"

namespace platform::ads {

class AdCore;
class AdUnit;

// What network C calls, by the name of the object it sits on, with each of
// its event messages. A component that wants them implements this.
class NetworkCListener {
 public:
  virtual void onNetworkCEventReceived(const std::string& message) = 0;

 protected:
  ~NetworkCListener() = default;
};

// Network C: interstitials and rewarded interstitials by zone. It reports
// what happens to them only as text messages, sent on the main thread to the
// listener object named at start-up:
//   "LOADEDINTER", "LOADFAILEDINTER", "DISPLAYEDINTER", "HIDDENINTER",
//   "LOADEDREWARDED", "LOADFAILED", "VIDEOBEGAN", "VIDEOSKIPPED",
//   "REWARDAPPROVEDINFO|<amount>|<currency>", "VIDEOSTOPPED", "CLICKED", "SHOWFAILED".
class NetworkC {
 public:
  static constexpr const char* kDefaultZone = "default";

  explicit NetworkC(std::shared_ptr<AdCore> core);
  ~NetworkC();
  NetworkC(const NetworkC&) = delete;
  NetworkC& operator=(const NetworkC&) = delete;

  void SetSdkKey(const std::string& key) { sdkKey_ = key; }
  const std::string& SdkKey() const { return sdkKey_; }
  void Initialize() { initialized_ = true; }
  bool IsInitialized() const { return initialized_; }
  void SetListener(const std::string& objectName) { listener_ = objectName; }

  // The calls raise AdCallFailed when their kind is set to.
  void PreloadInterstitial(const std::string& zone = kDefaultZone);
  bool HasPreloadedInterstitial(const std::string& zone = kDefaultZone);
  void ShowPreloadedInterstitial(const std::string& zone = kDefaultZone);
  void LoadRewardedInterstitial(const std::string& zone = kDefaultZone);
  bool IsRewardedInterstitialReady(const std::string& zone = kDefaultZone);
  void ShowRewardedInterstitial(const std::string& zone = kDefaultZone);

 private:
  AdUnit& Unit(AdKind kind, const std::string& zone);
  void Send(const std::string& message);

  std::shared_ptr<AdCore> core_;
  std::map<std::pair<AdKind, std::string>, std::shared_ptr<AdUnit>> units_;
  std::string sdkKey_;
  std::string listener_;
  bool initialized_ = false;
};

}  // namespace platform::ads
