#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform::ads {

class AdCore;
class AdUnit;

// Network B: interstitial and rewarded videos by placement. Once initialised
// it keeps every placement's ad cached: it fetches again after each show, and
// after a failed load when the game next asks whether the ad is ready.
class NetworkB {
 public:
  enum class ShowResult { Failed, Skipped, Finished };
  static constexpr const char* kDefaultPlacement = "video";           // interstitial
  static constexpr const char* kRewardedPlacement = "rewardedVideo";  // rewarded video

  explicit NetworkB(std::shared_ptr<AdCore> core);
  ~NetworkB();
  NetworkB(const NetworkB&) = delete;
  NetworkB& operator=(const NetworkB&) = delete;

  void Initialize(const std::string& gameId, bool testMode);
  bool IsInitialized() const { return initialized_; }
  const std::string& GameId() const { return gameId_; }
  bool TestMode() const { return testMode_; }

  // Whether the placement has an ad to show now. Raises AdCallFailed when set to.
  bool IsReady(const std::string& placement = kDefaultPlacement);
  // How often the game has asked IsReady (tests, diagnostics).
  int ReadyQueries() const { return readyQueries_; }
  // Shows the placement's ad; `onResult` hears how it ended, on the main
  // thread (Failed when nothing was ready). Raises AdCallFailed when set to.
  void Show(const std::string& placement = kDefaultPlacement, std::function<void(ShowResult)> onResult = {});

 private:
  struct Placement {
    std::shared_ptr<AdUnit> unit;
    std::function<void(ShowResult)> onResult;  // of the show under way
    bool earned = false;
  };
  Placement* Find(const std::string& name);
  void Finish(Placement& placement, ShowResult result);

  std::shared_ptr<AdCore> core_;
  std::map<std::string, Placement> placements_;
  bool initialized_ = false;
  bool testMode_ = false;
  int readyQueries_ = 0;
  std::string gameId_;
};

}  // namespace platform::ads
