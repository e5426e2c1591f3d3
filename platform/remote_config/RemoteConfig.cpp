/*
 * Start fills values_ on the calling thread, from the kept copy or else the bundled defaults, and
 * only then launches the worker. RunFetch downloads, parses and stores the new document on that
 * worker without touching values_, so the getters need no lock. Its outcome goes back as a closure
 * posted to the main thread queue, which is where fetch_ leaves Running.
 */
#include "platform/remote_config/RemoteConfig.h"

#include <system_error>

#include "platform/core/Engine.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/DataFile.h"
#include "platform/device/Log.h"
#include "platform/device/Resources.h"

namespace platform {

namespace remote_config {

bool ParseDocument(const std::string& text, nlohmann::json& out, std::string& why) {
  // The false turns parse exceptions off: malformed text comes back as a discarded value instead.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    why = "not JSON";
    return false;
  }
  if (!json.is_object()) {
    why = "not a JSON object";
    return false;
  }
  // Written only on success, so after a failed parse values_ is still the empty object and the
  // getters' find simply misses.
  out = std::move(json);
  return true;
}

}  // namespace remote_config

RemoteConfig& RemoteConfig::Of(Engine& engine) {
  if (RemoteConfig* config = engine.GetSystem<RemoteConfig>()) return *config;
  return engine.AddSystem<RemoteConfig>(engine.mainThreadQueue);
}

RemoteConfig::~RemoteConfig() {
  // Set before the join, which would otherwise wait for the fetch to finish or time out.
  stop_.store(true);
  if (worker_.joinable()) worker_.join();
}

void RemoteConfig::WaitForFetch() {
  if (worker_.joinable()) worker_.join();
}

void RemoteConfig::Start(const RemoteConfigSettings& settings) {
  std::string why;
  // The copy is only ever what a fetch kept, so it is no larger than a fetch may be.
  const DataFileRead copy =
      settings.cacheFile.empty() ? DataFileRead{} : ReadDataFile(settings.cacheFile, settings.maxBytes);
  // An absent copy is normal, as on a first run, so only one that exists but cannot be read is
  // logged.
  if (!copy && !copy.absent && !settings.cacheFile.empty())
    Log::Error("remote configuration: the kept copy " + settings.cacheFile.string() + " is " + copy.error +
               "; using the defaults");
  if (copy) {
    if (remote_config::ParseDocument(*copy.bytes, values_, why))
      source_ = Source::Cache;
    else
      Log::Error("remote configuration: the kept copy " + settings.cacheFile.string() + " is " + why +
                 "; using the defaults");
  }
  if (source_ == Source::None) {
    Resources::ReadResult defaults = Resources::ReadText(settings.defaultsResource);
    if (defaults && remote_config::ParseDocument(*defaults.text, values_, why))
      source_ = Source::Defaults;
    else
      Log::Error("remote configuration: no bundled defaults (" + (defaults ? why : defaults.error) + ")");
  }
  // A worker not yet joined blocks a second fetch: assigning over a joinable std::thread would
  // terminate the program.
  if (settings.url.empty() || worker_.joinable()) return;
  fetch_ = FetchState::Running;
  // The settings are captured by value because the caller's reference may not outlive this call.
  worker_ = std::thread([this, settings] { RunFetch(settings); });
}

void RemoteConfig::RunFetch(RemoteConfigSettings settings) {
  const bool hadCache = source_ == Source::Cache;  // written before the thread started
  remote_config::HttpAnswer answer =
      remote_config::HttpGet(settings.url, settings.timeoutSeconds, settings.maxBytes, stop_);
  nlohmann::json document;
  std::string why = answer.error;
  // Parsed before it is stored, so a bad answer never replaces the last good copy.
  bool stored = answer.ok && remote_config::ParseDocument(answer.body, document, why);
  if (stored && !settings.cacheFile.empty())
    stored = WriteFileAtomically(settings.cacheFile, answer.body, why);
  if (stop_.load()) return;
  const std::string line =
      stored ? "remote configuration: fetched " + settings.url + "; in use from the next start"
             : "remote configuration: " + settings.url + ": " + why + "; keeping " +
                   (hadCache ? "the kept copy" : "the defaults");
  mainThread_.Post([this, stored, line] {
    fetch_ = stored ? FetchState::Stored : FetchState::Refused;
    if (stored)
      Log::Info(line);
    else
      Log::Error(line);
  });
}

int RemoteConfig::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // 3000000000 is an integer but above INT32_MAX (2147483647), and 5.0 is a float to the parser;
  // both give the fallback.
  const bool whole =
      it->is_number_integer() && it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX;
  if (whole) return static_cast<int>(it->get<int64_t>());
  // Said once per key: the callers ask at every placement.
  if (reported_.insert(key).second)
    Log::Error("remote configuration: '" + key + "' is " + it->dump() + ", not a whole number; using " +
               std::to_string(fallback));
  return fallback;
}

// Only JSON true and false count: 1 or "true" gives the fallback.
bool RemoteConfig::GetBool(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  return it == values_.end() || !it->is_boolean() ? fallback : it->get<bool>();
}

}  // namespace platform
