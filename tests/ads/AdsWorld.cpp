/*
 * Builds one engine with scripted ad networks, a reachability flag, remote settings and a fake
 * ping, then boots scene 0 on it. From then on game events collect in `events` and log lines in
 * `log`, while the engine moves only through Frames, UntilAdsClosed and Enable. Steps turns the
 * "Ad" events into short strings, and StepsOf and AsksOf narrow that list. A test typically calls
 * Placement, then Enable, then reads the results.
 */
#include "AdsWorld.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/CheckInternetPing_Kest.h"
#include "platform/ads/AdNetworks.h"
#include "platform/net/Network.h"
#include "platform/remote_config/RemoteConfig.h"
#include "platform/ui/ButtonLookup.h"
#include "scenes/BuildList.h"
#include "shell/PrefKeys.h"

AdsWorld::AdsWorld(const Options& options) {
  // Capturing starts before anything is configured, so the lines logged during setup and boot are
  // in `log` too. The destructor ends it before the members go.
  platform::Log::SetCapture(&log);
  listener_ = GameEvents::AddListener([this](std::string_view name, const nlohmann::json& fields) {
    events.push_back({std::string(name), fields});
  });
  platform::ads::AdNetworkSettings ads =
      platform::ads::ReadAdNetworkSettings(nlohmann::json::parse(options.ads), "test ads");
  ads.closeAfterLength = options.closeAfterLength;
  platform::ads::AdNetworks::Of(engine).Configure(ads);
  platform::net::NetworkSettings network;
  network.reachable = options.reachable;
  platform::net::Network::Of(engine).Configure(network);
  platform::RemoteConfigSettings remote;
  if (!options.remoteTable.empty()) {
    remote.cacheFile = std::filesystem::path(data.path) / "remote_config.json";
    std::ofstream(remote.cacheFile) << options.remoteTable;
  }
  platform::RemoteConfig::Of(engine).Start(remote);

  // Stored before the boot scene starts, so that scene already finds the policy accepted, as on a
  // later launch.
  if (options.policyAccepted) engine.Prefs().SetInt(PrefKeys::PrivacyPolicy, 1);
  engine.SetBuildList(GameBuildList());
  engine.StartScene(0);
  const int pingMs = options.pingMs;
  // Replaced only after the boot scene has started, because the checker is reached through its
  // static instance. A negative pingMs leaves the ping unanswered, so the check has to time out.
  CheckInternetPing_Kest::_instance->startPing = [this, pingMs](const std::string& address) {
    ++pingsStarted_;
    auto ping = std::make_shared<platform::net::Ping>(address);
    if (pingMs >= 0) ping->Answer(pingMs, platform::net::Ping::Method::Icmp);
    return ping;
  };
}

AdsWorld::~AdsWorld() {
  GameEvents::RemoveListener(listener_);
  platform::Log::SetCapture(nullptr);
}

void AdsWorld::Frames(int count) {
  for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
}

void AdsWorld::UntilAdsClosed(int limit) {
  // Gives up silently at the limit: 1200 frames of 1/64 s are 18.75 s.
  for (int i = 0; i < limit && engine.ScreenTaken(); ++i) engine.RunFrame(kFrame);
}

Adscaller_Kest& AdsWorld::Placement(Adscaller_Kest::AdLocation kind) {
  platform::Object& panel = engine.CreateObject(std::string(Adscaller_Kest::LocationName(kind)) + "Panel");
  // Inactive before the component is added, so the placement cannot be enabled before its
  // adLocation is set.
  panel.SetActive(false);
  auto* placement = panel.AddComponent<Adscaller_Kest>();
  placement->adLocation = kind;
  return *placement;
}

void AdsWorld::Enable(Adscaller_Kest& placement, int frames) {
  // Switching off first makes a panel that is already active go through its enabling again.
  placement.GetObject().SetActive(false);
  placement.GetObject().SetActive(true);
  Frames(frames);
}

std::vector<std::string> AdsWorld::Steps() const {
  std::vector<std::string> steps;
  for (const Event& e : events) {
    if (e.name != "Ad") continue;
    const std::string placement = e.fields["placement"];
    steps.push_back(e.fields["network"].get<std::string>() + " " + e.fields["kind"].get<std::string>() + " " +
                    e.fields["what"].get<std::string>() + (placement.empty() ? "" : " @" + placement));
  }
  return steps;
}

std::vector<std::string> AdsWorld::StepsOf(const std::string& placement) const {
  std::vector<std::string> steps;
  // The " @" is part of the compared ending, so asking for "End" does not match a step that ends
  // in " @GameEnd".
  const std::string tag = " @" + placement;
  for (const std::string& s : Steps())
    if (s.size() > tag.size() && s.compare(s.size() - tag.size(), tag.size(), tag) == 0)
      steps.push_back(s.substr(0, s.size() - tag.size()));
  return steps;
}

std::vector<std::string> AdsWorld::AsksOf(const std::string& placement) const {
  std::vector<std::string> asks = StepsOf(placement);
  std::erase_if(asks, [](const std::string& s) {
    return s.find(" requested") == std::string::npos && s.find(" shown") == std::string::npos;
  });
  return asks;
}

std::vector<std::string> AdsWorld::Toasts() const {
  std::vector<std::string> texts;
  for (const Event& e : events)
    if (e.name == "Toast") texts.push_back(e.fields["text"]);
  return texts;
}

bool AdsWorld::Logged(const std::string& text) const {
  for (const std::string& line : log)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

bool AdsWorld::Clicked(const std::string& button) { return platform::ClickButtonNamed(engine, button); }
