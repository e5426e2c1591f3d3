// Many ads and pings at once, for the thread sanitizer (make tsan): the
// networks' thread and the pinger's hand everything to the main thread.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/net/Network.h"
#include "platform/ui/ButtonLookup.h"
#include "support/LoopbackListener.h"

namespace ads = platform::ads;

TEST(AdThreads, ManyLoadsShowsClosesAndDropsAreAllHeardOnTheMainThread) {
  platform::LogCapture log;
  platform::Engine engine;
  ads::AdNetworkSettings settings = ads::ReadAdNetworkSettings(
      nlohmann::json::parse(
          R"({"A": {"interstitial": {"fill": ["fill", "fail", "fill"], "latency": 0.05, "length": 0.1},
                                      "rewarded": {"latency": 0.02, "length": 0.1}},
                                "B": {"interstitial": {"latency": 0.03, "length": 0.1}},
                                "C": {"interstitial": {"fill": ["fail", "fill"], "latency": 0.01, "length": 0.1}}})"),
      "stress");
  // Nobody clicks in this test, so ads have to close by themselves once their 0.1 s is over.
  settings.closeAfterLength = true;
  ads::AdNetworks& networks = ads::AdNetworks::Of(engine);
  networks.Configure(settings);
  int steps = 0;
  const std::thread::id mainThread = std::this_thread::get_id();
  bool allOnMain = true;
  // Steps and the flag are plain variables without a lock. That holds only while the listener runs
  // on the main thread, and a call from another one would show up both here and in the sanitizer.
  networks.SetTraceListener([&](const ads::AdTrace&) {
    ++steps;
    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
  });
  networks.B().Initialize("stress", false);

  std::vector<std::shared_ptr<ads::InterstitialAd>> ads(40);
  int closes = 0;
  for (int frame = 0; frame < 400; ++frame) {
    for (size_t i = 0; i < ads.size(); ++i) {
      auto& ad = ads[i];
      // Frame 0 fills all the empty slots. After that slot i is remade whenever frame + i divides
      // by 37, about every 0.6 s, which spreads the drops over loading, loaded and showing ads.
      if (!ad || (frame + static_cast<int>(i)) % 37 == 0) {  // dropped and made anew, loading or not
        ad = networks.A().CreateInterstitial("unit");
        ad->OnAdClosed = [&closes] { ++closes; };
        ad->LoadAd({});
      } else if (ad->IsLoaded() && (frame + static_cast<int>(i)) % 5 == 0) {
        ad->Show();
      } else if (!ad->IsLoaded() && !ad->IsLoading()) {
        ad->LoadAd({});
      }
    }
    if (frame % 3 == 0 && networks.B().IsReady()) networks.B().Show();
    if (networks.C().HasPreloadedInterstitial())
      networks.C().ShowPreloadedInterstitial();
    else
      networks.C().PreloadInterstitial();
    engine.RunFrame(1.0 / 60.0);
  }
  EXPECT_TRUE(allOnMain);
  EXPECT_GT(steps, 1000);
  // Far below the number of shows, because how many ads finish depends on how the threads
  // interleave.
  EXPECT_GT(closes, 10);
}

TEST(AdThreads, ManyPingsSettleAndAreSeenOnFrameStarts) {
  platform::Engine engine;
  platform::net::NetworkSettings settings;
  // Every connect is refused at once: an answer all the same.
  settings.ping.tcpPort = LoopbackListener::ClosedPort();
  platform::net::Network::Of(engine).Configure(settings);
  std::vector<std::shared_ptr<platform::net::Ping>> pings;
  for (int frame = 0; frame < 50; ++frame) {
    // Four a frame over 50 frames make the 200 expected below. The last four start just before the
    // final RunFrame and have to be done when it returns.
    for (int i = 0; i < 4; ++i) pings.push_back(platform::net::Network::Of(engine).StartPing("127.0.0.1"));
    engine.RunFrame(1.0 / 60.0);
  }
  int done = 0;
  for (const auto& ping : pings) done += ping->IsDone();
  EXPECT_EQ(done, 200);
}
