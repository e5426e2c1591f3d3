/*
 * Serves typed settings from a JSON document loaded at start, and fetches a newer document over
 * HTTP on a worker thread. Start takes the kept copy if it parses, otherwise the bundled defaults.
 * A fetched document goes to the cache file and not into the values in use, so lookups stay the
 * same until a later Start reads it. The worker hands its outcome to the main thread's queue, and
 * the destructor signals it to stop and then joins it.
 */
#include "platform/remote_config/RemoteConfig.h"

#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include <curl/curl.h>

#include "platform/core/Engine.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/Log.h"
#include "platform/device/Resources.h"

namespace platform {

namespace remote_config {

// Parsing runs with exceptions off, so bad text comes back as a discarded value. `out` is assigned
// only on success, so a caller keeps its old document when this returns false.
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

namespace {

struct Transfer {
  std::string body;
  size_t maxBytes = 0;
  bool tooLarge = false;
  const std::atomic<bool>* stop = nullptr;
};

// The limit is checked before appending, so the body never exceeds maxBytes: with a limit of 100
// and 90 bytes held, a chunk of 10 fits and a chunk of 11 is refused.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (transfer.body.size() + bytes > transfer.maxBytes) {
    transfer.tooLarge = true;
    return 0;  // curl stops the transfer
  }
  transfer.body.append(data, bytes);
  return bytes;
}

// A non-zero result makes curl abort, so a raised stop flag ends the transfer without waiting for
// the timeout.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

}  // namespace

HttpAnswer HttpGet(const std::string& url, double timeoutSeconds, size_t maxBytes,
                   const std::atomic<bool>& stop) {
  // Global setup must run once per process; call_once also holds back a second thread until it has
  // finished.
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  HttpAnswer answer;
  CURL* curl = curl_easy_init();
  if (!curl) {
    answer.error = "cannot start a transfer";
    return answer;
  }
  Transfer transfer;
  transfer.maxBytes = maxBytes;
  transfer.stop = &stop;
  const long timeoutMs = static_cast<long>(timeoutSeconds * 1000.0);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // a worker thread must not get curl's alarms
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // This refuses early when the server announces the size; Collect catches answers whose length is
  // not known beforehand.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  // Without this curl never calls Progress, and the stop flag would go unseen.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

  // The size test comes first because a refusal by Collect reaches here as a general write error.
  // Redirects are not followed, so a 301 ends as a status error like any other code but 200.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    answer.error = "answer larger than " + std::to_string(maxBytes) + " bytes";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    answer.error = "no answer within " + std::to_string(timeoutMs) + " ms";
  } else if (code != CURLE_OK) {
    answer.error = curl_easy_strerror(code);
  } else if (status != 200) {
    answer.error = "HTTP status " + std::to_string(status);
  } else {
    answer.ok = true;
    answer.body = std::move(transfer.body);
  }
  return answer;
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

// The flag must be raised before the join, or the join could last as long as the transfer. The
// worker uses members of this object, so it has to end before they are destroyed.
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
  // A thread stays joinable after its function returns, so another Start begins no new fetch until
  // WaitForFetch has joined the last one. Assigning over a joinable thread would terminate the
  // program.
  if (settings.url.empty() || worker_.joinable()) return;
  fetch_ = FetchState::Running;
  // The settings are copied because the caller's object may be gone while the worker still runs.
  worker_ = std::thread([this, settings] { RunFetch(settings); });
}

void RemoteConfig::RunFetch(RemoteConfigSettings settings) {
  const bool hadCache = source_ == Source::Cache;  // written before the thread started
  remote_config::HttpAnswer answer =
      remote_config::HttpGet(settings.url, settings.timeoutSeconds, settings.maxBytes, stop_);
  nlohmann::json document;
  std::string why = answer.error;
  // The parsed result is used only as a check: a body that is not a JSON object never replaces the
  // kept copy.
  bool stored = answer.ok && remote_config::ParseDocument(answer.body, document, why);
  if (stored && !settings.cacheFile.empty())
    stored = WriteFileAtomically(settings.cacheFile, answer.body, why);
  if (stop_.load()) return;
  const std::string line =
      stored ? "remote configuration: fetched " + settings.url + "; in use from the next start"
             : "remote configuration: " + settings.url + ": " + why + "; keeping " +
                   (hadCache ? "the kept copy" : "the defaults");
  // The worker leaves fetch_ to this task instead of writing it from its own thread. The captures
  // are copies since the worker's locals are gone by the time it runs.
  mainThread_.Post([this, stored, line] {
    fetch_ = stored ? FetchState::Stored : FetchState::Refused;
    if (stored)
      Log::Info(line);
    else
      Log::Error(line);
  });
}

// With no document loaded, find returns end() and the fallback is used. 3.0 and "3" are not
// integers and also give the fallback, as does 3000000000, which is above INT32_MAX (2147483647).
int RemoteConfig::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_number_integer()) return fallback;
  const auto value = it->get<int64_t>();
  return value < INT32_MIN || value > INT32_MAX ? fallback : static_cast<int>(value);
}

// Only JSON true and false count; 1 or "true" gives the fallback.
bool RemoteConfig::GetBool(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  return it == values_.end() || !it->is_boolean() ? fallback : it->get<bool>();
}

}  // namespace platform
