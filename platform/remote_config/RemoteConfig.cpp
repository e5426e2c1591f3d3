#include "platform/remote_config/RemoteConfig.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/Log.h"
#include "platform/device/Resources.h"

namespace platform {

namespace remote_config {

bool ParseDocument(const std::string& text, nlohmann::json& out, std::string& why) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    why = "not JSON";
    return false;
  }
  if (!json.is_object()) {
    why = "not a JSON object";
    return false;
  }
  out = std::move(json);
  return true;
}

}  // namespace remote_config

namespace {

bool ReadFile(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

}  // namespace

RemoteConfig& RemoteConfig::Of(Engine& engine) {
  if (RemoteConfig* config = engine.GetSystem<RemoteConfig>()) return *config;
  return engine.AddSystem<RemoteConfig>(engine.mainThreadQueue);
}

RemoteConfig::~RemoteConfig() {
  stop_.store(true);
  if (worker_.joinable()) worker_.join();
}

void RemoteConfig::WaitForFetch() {
  if (worker_.joinable()) worker_.join();
}

void RemoteConfig::Start(const RemoteConfigSettings& settings) {
  std::string text, why;
  if (!settings.cacheFile.empty() && ReadFile(settings.cacheFile, text)) {
    if (remote_config::ParseDocument(text, values_, why))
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
  if (settings.url.empty() || worker_.joinable()) return;
  fetch_ = FetchState::Running;
  worker_ = std::thread([this, settings] { RunFetch(settings); });
}

void RemoteConfig::RunFetch(RemoteConfigSettings settings) {
  const bool hadCache = source_ == Source::Cache;  // written before the thread started
  remote_config::HttpAnswer answer =
      remote_config::HttpGet(settings.url, settings.timeoutSeconds, settings.maxBytes, stop_);
  nlohmann::json document;
  std::string why = answer.error;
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
  if (it == values_.end() || !it->is_number_integer()) return fallback;
  const auto value = it->get<int64_t>();
  return value < INT32_MIN || value > INT32_MAX ? fallback : static_cast<int>(value);
}

bool RemoteConfig::GetBool(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  return it == values_.end() || !it->is_boolean() ? fallback : it->get<bool>();
}

}  // namespace platform
