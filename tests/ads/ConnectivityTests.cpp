// The connectivity check: an echo within a second of frame time and under
// 120 ms is usable; one check at a time.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ads/CheckInternetPing_Kest.h"
#include "platform/core/Engine.h"

using platform::net::Ping;

namespace {

// A checker whose pings the test answers; frames of 1/8 s add up exactly.
struct Checker {
  static constexpr double kFrame = 0.125;
  Checker() {
    check = engine.CreateObject("Checker").AddComponent<CheckInternetPing_Kest>();
    check->startPing = [this](const std::string& address) {
      pings.push_back(std::make_shared<Ping>(address));
      return pings.back();
    };
    engine.RunFrame(kFrame);
  }
  void Ask() {
    check->CheckInternetConnection([this](bool usable, std::shared_ptr<Ping>) { answers.push_back(usable); });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
  platform::Engine engine;
  CheckInternetPing_Kest* check = nullptr;
  std::vector<std::shared_ptr<Ping>> pings;
  std::vector<bool> answers;
};

}  // namespace

TEST(Connectivity, AnEchoWithinTheTimeOutIsUsableOnlyUnder120Milliseconds) {
  for (const auto& [ms, usable] : {std::pair{119, true}, std::pair{120, false}, std::pair{0, true}}) {
    Checker c;
    c.Ask();
    c.Frames(3);
    EXPECT_TRUE(c.answers.empty());
    c.pings[0]->Answer(ms, Ping::Method::Icmp);  // after 0.4 s
    c.Frames(1);
    EXPECT_EQ(c.answers, std::vector<bool>{usable}) << ms;
  }
}

TEST(Connectivity, NoEchoIsUnusableAfterTheFrameTheWaitReachesOneSecondEvenWhilePaused) {
  for (const float timeScale : {1.0f, 0.0f}) {
    Checker c;
    c.engine.time.timeScale = timeScale;
    c.Ask();  // one frame's length at once, one more at the end of each frame
    c.Frames(7);
    EXPECT_FLOAT_EQ(c.check->tempTime, 1.0f) << "reached on this frame";
    EXPECT_TRUE(c.answers.empty());
    c.Frames(1);
    EXPECT_EQ(c.answers, std::vector<bool>{false}) << timeScale;
    EXPECT_FALSE(c.check->busy);
  }
}

TEST(Connectivity, ASecondRequestWhileOneRunsIsNeverAnsweredAndTheNextStartsAtZero) {
  Checker c;
  c.Ask();
  c.Ask();
  EXPECT_EQ(c.pings.size(), 1u);
  c.pings[0]->Answer(20, Ping::Method::Tcp);
  c.Frames(3);
  EXPECT_EQ(c.answers, std::vector<bool>{true});
  EXPECT_EQ(c.check->tempTime, 0.0f);
  c.Ask();
  EXPECT_FLOAT_EQ(c.check->tempTime, 0.125f) << "one frame's length, from zero";
  c.pings[1]->Answer(20, Ping::Method::Tcp);
  c.Frames(1);
  EXPECT_EQ(c.answers, (std::vector<bool>{true, true}));
}
