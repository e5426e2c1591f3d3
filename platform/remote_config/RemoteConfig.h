#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/EngineSystem.h"

namespace platform {

class Engine;
class MainThreadQueue;

struct RemoteConfigSettings {
  std::string url;                                      // where the document is fetched from; empty: no fetch
  std::filesystem::path cacheFile;                      // the last good copy; empty: none is kept
  std::string defaultsResource = "remote_config.json";  // bundled with the content
  double timeoutSeconds = 5.0;                          // the whole fetch, connect included
  size_t maxBytes = 64 * 1024;                          // a larger answer is refused
};

// The remote key-value configuration: integers and booleans by key, with
// the caller's default for keys it lacks. A run reads the values it started
// with: the last good copy fetched by an earlier run, else the bundled
// defaults. At start-up a fresh copy is fetched on a worker thread, within
// a bounded time, and kept for the next start; an answer that is slow,
// failing, too large or not a JSON object changes nothing and logs one line.
class RemoteConfig : public EngineSystem {
 public:
  enum class Source { None, Defaults, Cache };
  enum class FetchState { NotStarted, Running, Stored, Refused };

  static RemoteConfig& Of(Engine& engine);
  explicit RemoteConfig(MainThreadQueue& mainThread) : mainThread_(mainThread) {}
  ~RemoteConfig() override;  // a fetch in flight is abandoned at once

  // Main thread, once at start-up.
  void Start(const RemoteConfigSettings& settings);

  // `fallback` when the key is absent or not a whole number of int range;
  // a value of the wrong kind is logged, once per key. Main thread.
  int GetInt(const std::string& key, int fallback) const;
  bool GetBool(const std::string& key, bool fallback) const;
  Source ValuesFrom() const { return source_; }
  // How this run's fetch went, as far as the main thread has heard.
  FetchState Fetch() const { return fetch_; }
  // Blocks until the fetch has ended; its outcome then waits in the queue
  // (tests and shutdown, never a frame).
  void WaitForFetch();

 private:
  void RunFetch(RemoteConfigSettings settings);

  MainThreadQueue& mainThread_;
  nlohmann::json values_ = nlohmann::json::object();
  Source source_ = Source::None;
  FetchState fetch_ = FetchState::NotStarted;
  std::atomic<bool> stop_{false};
  std::thread worker_;
  mutable std::set<std::string> reported_;  // keys whose value was not of their kind
};

// The pieces of a fetch, kept apart so tests can reach them.
namespace remote_config {

// A document is a JSON object; `why` says what else it was.
bool ParseDocument(const std::string& text, nlohmann::json& out, std::string& why);

struct HttpAnswer {
  bool ok = false;  // a 200 answer, read whole, within the limits
  std::string body;
  std::string error;  // why not, for the log
};
// GET over HTTP or HTTPS (peers verified), bounded in time and size, given up when `stop` is set.
HttpAnswer HttpGet(const std::string& url, double timeoutSeconds, size_t maxBytes,
                   const std::atomic<bool>& stop);

}  // namespace remote_config

}  // namespace platform
