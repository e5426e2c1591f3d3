// The remote configuration against an HTTP server of the test's own on
// loopback: a good answer is kept for the next start; a slow, failing,
// malformed or oversized one, or none, changes nothing and logs one line.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/MainThreadQueue.h"
#include "platform/device/Log.h"
#include "platform/remote_config/HttpTransports.h"
#include "platform/remote_config/RemoteConfig.h"
#include "support/LoopbackListener.h"
#include "support/RunProcess.h"

using platform::RemoteConfig;

namespace {

// Answers each request on a loopback port with one scripted reply; "slow"
// holds the connection open without a word until the server goes.
class TestHttpServer {
 public:
  // The thread starts in the constructor's body, when the members are all initialised, because
  // Serve uses the listener, the reply and the lock straight away.
  explicit TestHttpServer(std::string reply, bool slow = false) : reply_(std::move(reply)), slow_(slow) {
    thread_ = std::thread([this] { Serve(); });
  }
  // The order matters. stop_ is set under the lock so that a slow reply cannot miss the wake-up
  // between its check and its wait; the shutdown makes a blocked accept fail, which ends Serve;
  // the join comes last, while the members the thread uses still exist.
  ~TestHttpServer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    released_.notify_all();
    shutdown(listener_.fd, SHUT_RDWR);
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(listener_.port) + "/config.json"; }

 private:
  void Serve() {
    for (;;) {
      const int client = accept(listener_.fd, nullptr, nullptr);
      // A failed accept is the way out of the loop; the destructor's shutdown brings it about.
      if (client < 0) return;
      std::string request;
      char buffer[1024];
      // Reads up to the blank line that ends the headers. The search covers all that has arrived,
      // because that marker can be split between two recv calls. A client that hangs up early ends
      // the loop too.
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      // A slow server serves nobody else meanwhile: requests are taken one at a time, so a second
      // client waits unanswered as well. The predicate also covers a stop that was set before the
      // wait began.
      if (slow_) {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return stop_; });
      } else {
        // The client may have hung up already, for instance at its size limit. MSG_NOSIGNAL turns
        // that into an error return; a SIGPIPE would end the whole test program. An empty reply
        // sends nothing, and the client just sees the connection close.
        send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
      }
      close(client);
    }
  }

  LoopbackListener listener_;
  std::string reply_;
  bool slow_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool stop_ = false;
  std::thread thread_;
};

// Content-Length is the exact size of the body, so a client can tell a whole answer from a cut
// one. Statuses other than 200 all get the same reason phrase, whatever the number.
std::string HttpReply(int status, const std::string& body) {
  std::ostringstream reply;
  reply << "HTTP/1.1 " << status << (status == 200 ? " OK" : " Internal Server Error") << "\r\n"
        << "Content-Type: application/json\r\nContent-Length: " << body.size()
        << "\r\nConnection: close\r\n\r\n"
        << body;
  return reply.str();
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// source and priority0 are taken before the fetch has been waited for, fetch after it has ended.
struct Start {
  RemoteConfig::Source source;
  RemoteConfig::FetchState fetch;
  int priority0;
};

// One app start: the values in force, then the fetch to its end.
Start StartOnce(const std::string& url, const std::filesystem::path& cache, double timeout = 2.0) {
  // The queue is declared first so that it outlives the configuration, which is constructed on it.
  platform::MainThreadQueue queue;
  RemoteConfig config(queue);
  platform::RemoteConfigSettings settings;
  settings.url = url;
  settings.cacheFile = cache;
  settings.timeoutSeconds = timeout;
  config.Start(settings);
  // Read before the wait, as an app would use the values at its start. The fallback of -1 differs
  // from the bundled 0, so a missing default would not pass for a real one.
  const Start start{config.ValuesFrom(), RemoteConfig::FetchState::NotStarted,
                    config.GetInt("AdPriority0", -1)};
  // First the fetch has to end, then the queue is drained on this thread to run what was posted to
  // it. The state is read after both.
  config.WaitForFetch();
  queue.Drain();
  return {start.source, config.Fetch(), start.priority0};
}

}  // namespace

TEST(RemoteConfig, AGoodAnswerIsKeptAndTakesEffectAtTheNextStart) {
  TempDir data;
  const std::filesystem::path cache = std::filesystem::path(data.path) / "remote_config.json";
  TestHttpServer server(HttpReply(200, R"({"AdPriority0": 2, "AdPriority1": 2, "Muted": true})"));
  platform::LogCapture log;

  // The server offers 2 for AdPriority0, yet this run must still see the bundled 0 while the fetch
  // reports Stored. The answer only shows up in the second start below.
  const Start first = StartOnce(server.Url(), cache);
  EXPECT_EQ(first.source, RemoteConfig::Source::Defaults);
  EXPECT_EQ(first.priority0, 0) << "the bundled defaults this run";
  EXPECT_EQ(first.fetch, RemoteConfig::FetchState::Stored);

  platform::MainThreadQueue queue;
  RemoteConfig next(queue);
  platform::RemoteConfigSettings settings;
  // No address is set for this start, so the 2 it reads can only have come from the file the first
  // start wrote.
  settings.cacheFile = cache;
  next.Start(settings);
  EXPECT_EQ(next.ValuesFrom(), RemoteConfig::Source::Cache);
  EXPECT_EQ(next.GetInt("AdPriority0", 0), 2);
  EXPECT_EQ(next.GetInt("AdPriority3", 3), 3) << "absent keys read the caller's default";
  EXPECT_EQ(next.GetInt("Muted", 7), 7) << "a boolean is not an integer";
  EXPECT_TRUE(next.GetBool("Muted", false));
}

TEST(RemoteConfig, ABadAnswerOrNoneKeepsTheCopyOrTheDefaultsAndLogsOneLine) {
  struct Case {
    const char* name;
    std::string reply;
    bool slow;
    const char* logged;
  };
  // The scripted replies carry 2 where they carry a priority, a kept copy holds 3 and the defaults
  // give 0, so the number read tells which source was used. The oversized body has 70 * 1024 =
  // 71680 characters of padding, over the limit of 65536 bytes.
  const Case cases[] = {
      {"slow", "", true, "no answer within 300 ms"},
      {"server error", HttpReply(500, R"({"AdPriority0": 2})"), false, "HTTP status 500"},
      {"garbage", HttpReply(200, "<html>not json</html>"), false, "not JSON"},
      {"not an object", HttpReply(200, "[1, 2, 3]"), false, "not a JSON object"},
      {"oversized", HttpReply(200, "{\"pad\": \"" + std::string(70 * 1024, 'x') + "\"}"), false,
       "larger than 65536 bytes"},
      {"unreachable", "", false, "Couldn't connect"},
  };
  // Six cases, each with and without a kept copy, make twelve starts.
  for (const bool cached : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (cached ? ", with a kept copy" : ", first start"));
      TempDir data;
      const std::filesystem::path cache = std::filesystem::path(data.path) / "remote_config.json";
      // The temporary stream is destroyed at the end of the statement, which flushes and closes
      // the file before the start reads it.
      if (cached) std::ofstream(cache) << R"({"AdPriority0": 3})";
      std::string url;
      std::unique_ptr<TestHttpServer> server;
      if (std::string(c.name) == "unreachable") {
        // This port has nothing listening, so the connection is refused at once and the case does
        // not depend on the timeout.
        url = "http://127.0.0.1:" + std::to_string(LoopbackListener::ClosedPort()) + "/config.json";
      } else {
        server = std::make_unique<TestHttpServer>(c.reply, c.slow);
        url = server->Url();
      }
      platform::LogCapture log;
      const Start start = StartOnce(url, cache, 0.3);
      EXPECT_EQ(start.fetch, RemoteConfig::FetchState::Refused);
      EXPECT_EQ(start.priority0, cached ? 3 : 0);
      // Fatal, because the checks below read the first line. Exactly one line is allowed, so a
      // failure reported from two places fails here.
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
      EXPECT_NE(log.lines[0].find(cached ? "keeping the kept copy" : "keeping the defaults"),
                std::string::npos);
      if (cached)
        EXPECT_EQ(ReadAll(cache), R"({"AdPriority0": 3})");
      else
        EXPECT_FALSE(std::filesystem::exists(cache));
    }
  }
}

TEST(RemoteConfig, ABrokenKeptCopyFallsBackToTheDefaults) {
  TempDir data;
  const std::filesystem::path cache = std::filesystem::path(data.path) / "remote_config.json";
  std::ofstream(cache) << "{ half a docu";
  platform::LogCapture log;
  // The empty address leaves the kept copy as the only source besides the defaults.
  const Start start = StartOnce("", cache);
  EXPECT_EQ(start.source, RemoteConfig::Source::Defaults);
  EXPECT_EQ(start.priority0, 0);
  EXPECT_TRUE(log.Contains("is not JSON; using the defaults"));
}

// A kept copy that is not a plain file of at most what a fetch may keep (a
// FIFO, a link to an endless device, a file of gigabytes) is not read: the
// start goes on at once with the defaults and says why.
TEST(RemoteConfig, AKeptCopyThatIsNotAPlainFileWithinTheFetchLimitIsNotRead) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"a FIFO", [](const std::filesystem::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
       "not a regular file; using the defaults"},
      {"a link to /dev/zero",
       [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
       "not a regular file; using the defaults"},
      {"larger than a fetch may keep",
       [](const std::filesystem::path& f) {
         // The padding alone is 65536 characters, so the JSON around it takes the file over the
         // limit. It is valid and holds a 2, which means that reading it anyway would show up as a
         // priority of 2 instead of 0.
         std::ofstream(f) << "{\"AdPriority0\": 2, \"pad\": \"" << std::string(64 * 1024, 'x') << "\"}";
       },
       "more than the 65536 bytes it may hold; using the defaults"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir data;
    const std::filesystem::path cache = std::filesystem::path(data.path) / "remote_config.json";
    c.make(cache);
    platform::LogCapture log;
    const Start start = StartOnce("", cache);
    EXPECT_EQ(start.source, RemoteConfig::Source::Defaults);
    EXPECT_EQ(start.priority0, 0);
    EXPECT_TRUE(log.Contains(c.logged));
  }
}

// A value of the wrong kind (a text where a number belongs) gives the
// fallback, and the log names the key once however often it is asked.
TEST(RemoteConfig, AValueOfTheWrongKindIsTheFallbackAndSaidOnce) {
  TempDir data;
  const std::filesystem::path cache = std::filesystem::path(data.path) / "remote_config.json";
  // Three ways not to be a whole number: a text, a fraction, and 1e12, which is beyond 32 bits.
  // Each bad key is asked for with a fallback of its own, 0, 1 and 2, so mixed-up keys would show;
  // the good one holds 3 against a fallback of 0.
  std::ofstream(cache)
      << R"({"AdPriority0": "two", "AdPriority1": 1.5, "AdPriority2": 1e12, "AdPriority3": 3})";
  platform::LogCapture log;
  platform::MainThreadQueue queue;
  RemoteConfig config(queue);
  platform::RemoteConfigSettings settings;
  settings.cacheFile = cache;
  config.Start(settings);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(config.GetInt("AdPriority0", 0), 0);
    EXPECT_EQ(config.GetInt("AdPriority1", 1), 1);
    EXPECT_EQ(config.GetInt("AdPriority2", 2), 2);
    EXPECT_EQ(config.GetInt("AdPriority3", 0), 3);
  }
  int lines = 0;
  // The comparison adds 1 for each matching line. Three bad keys asked three times are nine reads,
  // but only three lines are expected.
  for (const std::string& line : log.lines) lines += line.find("not a whole number") != std::string::npos;
  EXPECT_EQ(lines, 3);
  EXPECT_TRUE(log.Contains("'AdPriority0' is \"two\", not a whole number; using 0"));
}

// The desktop fetches a plain HTTP address with a numeric host over its own
// socket and anything else through libcurl; both give the same answers and
// say a failure in the same words, so the log reads alike either way.
TEST(RemoteConfigTransports, OurSocketAndCurlAnswerAlike) {
  struct Case {
    const char* name;
    std::string reply;
    bool slow;
    bool ok;
    const char* error;
  };
  const std::string good = R"({"AdPriority0": 2})";
  // An empty error is found in any text, so for the good rows it is ok and the body that decide.
  // Replies without a length end where the connection closes, while "cut short" promises 100 bytes
  // and sends 7, so the close comes too early.
  const Case cases[] = {
      {"good", HttpReply(200, good), false, true, ""},
      {"good, no length", "HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\n" + good, false, true,
       ""},
      {"server error", HttpReply(500, good), false, false, "HTTP status 500"},
      {"oversized", HttpReply(200, std::string(70 * 1024, 'x')), false, false,
       "answer larger than 65536 bytes"},
      {"oversized, no length", "HTTP/1.0 200 OK\r\n\r\n" + std::string(70 * 1024, 'x'), false, false,
       "answer larger than 65536 bytes"},
      {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"a\": 1", false, false,
       "Transferred a partial file"},
      {"nothing", "", false, false, "Server returned nothing"},
      {"slow", "", true, false, "no answer within 300 ms"},
      {"unreachable", "", false, false, "Couldn't connect to server"},
  };
  const std::atomic<bool> stop{false};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The closed port stands unless a server is started below, so it is what the "unreachable"
    // case uses.
    std::string url = "http://127.0.0.1:" + std::to_string(LoopbackListener::ClosedPort()) + "/config.json";
    std::unique_ptr<TestHttpServer> server;
    if (std::string(c.name) != "unreachable") {
      server = std::make_unique<TestHttpServer>(c.reply, c.slow);
      url = server->Url();
    }
    platform::remote_config::PlainHttpAddress address;
    ASSERT_TRUE(platform::remote_config::ParsePlainHttpAddress(url, address));
    // Both get the same address, 300 ms and 65536 bytes, one after the other against the same
    // server. In the slow case the server is still holding the first connection when the second
    // arrives, so that one gets no answer either.
    const auto ours = platform::remote_config::HttpGetPlain(address, 0.3, 64 * 1024, stop);
    const auto curl = platform::remote_config::HttpGetWithCurl(url, 0.3, 64 * 1024, stop);
    for (const auto* answer : {&ours, &curl}) {
      SCOPED_TRACE(answer == &ours ? "our socket" : "curl");
      EXPECT_EQ(answer->ok, c.ok) << answer->error;
      if (c.ok) {
        EXPECT_EQ(answer->body, good);
      }
      EXPECT_NE(answer->error.find(c.error), std::string::npos) << answer->error;
    }
  }
}

// Only what our socket can fetch goes to it: plain HTTP to a numeric host.
TEST(RemoteConfigTransports, WhichAddressesOurSocketTakes) {
  struct Case {
    const char* url;
    bool plain;
    const char* host;
    const char* path;
  };
  // The host keeps its port and the brackets of an IPv6 address. A missing path becomes "/", also
  // in front of a query, and the part after "#" is dropped. Refused are https and other schemes,
  // host names, a user part, the ports 0 and 65536, an empty port and an unclosed bracket.
  const Case cases[] = {
      {"http://127.0.0.1:8765/config.json", true, "127.0.0.1:8765", "/config.json"},
      {"http://10.0.0.2", true, "10.0.0.2", "/"},
      {"http://10.0.0.2?v=1#top", true, "10.0.0.2", "/?v=1"},
      {"http://[::1]:8080/a/b?c=d", true, "[::1]:8080", "/a/b?c=d"},
      {"https://127.0.0.1/config.json", false, "", ""},
      {"http://localhost:8765/config.json", false, "", ""},
      {"http://config.velmora.example/config.json", false, "", ""},
      {"http://user@127.0.0.1/config.json", false, "", ""},
      {"http://127.0.0.1:0/", false, "", ""},
      {"http://127.0.0.1:65536/", false, "", ""},
      {"http://127.0.0.1:/", false, "", ""},
      {"http://[::1/", false, "", ""},
      {"ftp://127.0.0.1/", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    platform::remote_config::PlainHttpAddress address;
    ASSERT_EQ(platform::remote_config::ParsePlainHttpAddress(c.url, address), c.plain);
    // For a refused address only the false result counts; what the output then holds is not
    // checked.
    if (!c.plain) continue;
    EXPECT_EQ(address.hostHeader, c.host);
    EXPECT_EQ(address.path, c.path);
  }
}
