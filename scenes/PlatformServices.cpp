/*
 * Splits the deployment settings and the run's options into a settings struct per engine-wide
 * service and hands them over in turn: ads, network, remote configuration.
 */
#include "scenes/PlatformServices.h"

#include "ads/AdConsent.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/net/Network.h"
#include "platform/remote_config/RemoteConfig.h"
#include "scenes/DeploySettings.h"

void StartPlatformServices(platform::Engine& engine, const DeploySettings& deploy,
                           const ServiceOptions& options) {
  // A copy, because deploy is const and the closing rule comes from the run's options.
  platform::ads::AdNetworkSettings ads = deploy.ads;
  ads.closeAfterLength = options.unattended;
  platform::ads::AdNetworks::Of(engine).Configure(ads);
  if (options.skipsConsent) AdConsent::Of(engine).Skip();

  platform::net::NetworkSettings network;
  network.reachable = deploy.reachable;
  network.ping.tcpPort = deploy.pingPort;
  network.lockstep = options.fixedFrames;
  platform::net::Network::Of(engine).Configure(network);

  platform::RemoteConfigSettings remote;
  remote.url = deploy.remoteConfigURL;
  remote.timeoutSeconds = deploy.remoteConfigTimeoutSeconds;
  // Without this check an empty directory would yield a bare relative name, a file in the working
  // directory.
  if (!options.dataDirectory.empty()) remote.cacheFile = options.dataDirectory / "remote_config.json";
  platform::RemoteConfig::Of(engine).Start(remote);
}
