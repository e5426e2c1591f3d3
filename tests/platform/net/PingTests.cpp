// The ping: ICMP echo where the system allows it, else the time of a TCP
// connect; only loopback addresses, and a network namespace of our own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <thread>

#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/net/Network.h"
#include "platform/net/Pinger.h"
#include "support/LoopbackListener.h"

using platform::net::Ping;
using platform::net::PingSettings;

namespace {

// Shares the ping with the pinger and returns it after the wait, finished or not; callers check
// IsDone before they trust the method and time.
std::shared_ptr<Ping> PingAndWait(platform::net::Pinger& pinger, const PingSettings& settings) {
  auto ping = std::make_shared<Ping>("127.0.0.1");
  pinger.Start(ping, settings);
  pinger.WaitForPending(10.0);
  return ping;
}

}  // namespace

TEST(Ping, TimesATcpConnectWhenIcmpIsNotUsed) {
  LoopbackListener listener;
  const uint16_t closed = LoopbackListener::ClosedPort();
  platform::net::Pinger pinger;
  struct Case {
    const char* name;
    uint16_t port;
  };
  // Accepted or refused, the host has answered.
  for (const Case& c : {Case{"a listening port", listener.port}, Case{"a closed port", closed}}) {
    PingSettings settings;
    settings.allowIcmp = false;
    settings.tcpPort = c.port;
    auto ping = PingAndWait(pinger, settings);
    ASSERT_TRUE(ping->IsDone()) << c.name;
    EXPECT_EQ(ping->UsedMethod(), Ping::Method::Tcp) << c.name;
    EXPECT_GE(ping->Time(), 0) << c.name;
    EXPECT_LT(ping->Time(), 1000) << c.name;
  }
}

TEST(Ping, FallsBackToTcpWhereTheSystemRefusesAnUnprivilegedEcho) {
  // Opens the same kind of socket an unprivileged echo needs. If that works there is no refusal to
  // fall back from, so the test is skipped.
  const int probe = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
  if (probe >= 0) {
    close(probe);
    GTEST_SKIP() << "this system lets us send ICMP echoes";
  }
  LoopbackListener listener;
  platform::net::Pinger pinger;
  PingSettings settings;
  // allowIcmp is left at its default here, unlike in the test above, so the method reported shows
  // what the pinger chose by itself.
  settings.tcpPort = listener.port;
  auto ping = PingAndWait(pinger, settings);
  ASSERT_TRUE(ping->IsDone());
  EXPECT_EQ(ping->UsedMethod(), Ping::Method::Tcp);
}

// In a network namespace of its own a child may allow echoes for every
// group and bring its loopback up: the ping then goes by ICMP.
TEST(Ping, UsesAnIcmpEchoWhereTheSystemAllowsIt) {
  // The namespace change is made in a child so that the test process keeps its own network. The
  // child reports by exit code: 0 for an ICMP answer, 1 for any other outcome, 77 when the setup
  // was not possible. It leaves through _exit, which skips the exit handlers and buffered output
  // copied from the parent.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (unshare(CLONE_NEWNET) != 0) _exit(77);
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    ifreq lo{};
    std::strncpy(lo.ifr_name, "lo", IFNAMSIZ - 1);
    lo.ifr_flags = IFF_UP | IFF_RUNNING;
    if (ioctl(s, SIOCSIFFLAGS, &lo) != 0) _exit(77);
    close(s);
    // The range belongs to the new namespace, so the host's setting is untouched. The temporary
    // stream closes at the end of the statement, which writes the line out before the ping starts.
    std::ofstream("/proc/sys/net/ipv4/ping_group_range") << "0 2147483647\n";
    std::atomic<bool> stop{false};
    Ping ping("127.0.0.1");
    PingSettings settings;
    settings.tcpPort = 9;
    // Runs the ping on the calling thread, so its result can be read as soon as the call returns.
    platform::net::PingOnce(ping, settings, stop);
    _exit(ping.IsDone() && ping.UsedMethod() == Ping::Method::Icmp && ping.Time() >= 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal has no exit code, so this must hold before the status is read.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no network namespace of our own here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the echo did not come back by ICMP";
}

TEST(Network, ALockstepPingIsSeenAtTheStartOfTheNextFrame) {
  LoopbackListener listener;
  platform::Engine engine;
  platform::net::NetworkSettings settings;
  settings.ping.allowIcmp = false;
  settings.ping.tcpPort = listener.port;
  platform::net::Network& network = platform::net::Network::Of(engine);
  network.Configure(settings);
  auto ping = network.StartPing("127.0.0.1");
  // Gives the answer time to arrive, up to 1000 yields. The check after it holds either way,
  // because only a frame may show the result to the game.
  for (int i = 0; i < 1000 && !ping->IsSettled(); ++i) std::this_thread::yield();
  EXPECT_FALSE(ping->IsDone()) << "answered, but not yet shown to the game";
  engine.RunFrame(1.0 / 60.0);
  EXPECT_TRUE(ping->IsDone());
}

TEST(Network, AConfiguredReachabilityOverridesTheInterfaces) {
  platform::Engine engine;
  platform::net::Network& network = platform::net::Network::Of(engine);
  platform::net::NetworkSettings settings;
  settings.reachable = false;
  network.Configure(settings);
  EXPECT_EQ(network.GetReachability(), platform::net::Reachability::NotReachable);
  settings.reachable = true;
  network.Configure(settings);
  // Accepts whichever reachable kind is reported, since the setting only says that there is a
  // connection.
  EXPECT_NE(network.GetReachability(), platform::net::Reachability::NotReachable);
}
