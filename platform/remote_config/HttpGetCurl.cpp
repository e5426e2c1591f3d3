// The remote configuration's GET through libcurl, for what the plain socket
// does not do (HTTPS, host names). libcurl is loaded the first time it is
// needed: it maps TLS, LDAP, SSH and Kerberos libraries with it, some 9 MB
// that a run fetching from a numeric address, or not at all, never pays.
#include <dlfcn.h>

#include <mutex>
#include <string>

#include <curl/curl.h>

#include "platform/remote_config/HttpTransports.h"

namespace platform::remote_config {

namespace {

// The few entry points a GET uses, looked up once.
struct Curl {
  CURLcode (*globalInit)(long flags) = nullptr;
  CURL* (*easyInit)() = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyPerform)(CURL*) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;
  std::string error;  // why it cannot be used; empty when it can
};

template <typename F>
bool Find(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(library, name));
  return out != nullptr;
}

// Loaded and started on first use, kept until the process ends (libcurl
// cannot be shut down while another thread might use it).
const Curl& LoadedCurl() {
  static const Curl curl = [] {
    Curl c;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* why = dlerror();
      c.error = std::string("libcurl cannot be loaded (") + (why ? why : "not found") + ")";
      return c;
    }
    const bool found = Find(library, "curl_global_init", c.globalInit) &&
                       Find(library, "curl_easy_init", c.easyInit) &&
                       Find(library, "curl_easy_setopt", c.easySetopt) &&
                       Find(library, "curl_easy_perform", c.easyPerform) &&
                       Find(library, "curl_easy_getinfo", c.easyGetinfo) &&
                       Find(library, "curl_easy_cleanup", c.easyCleanup) &&
                       Find(library, "curl_easy_strerror", c.easyStrerror);
    if (!found) {
      c.error = "libcurl lacks a function a transfer needs";
      return c;
    }
    if (c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) c.error = "libcurl cannot start";
    return c;
  }();
  return curl;
}

struct Transfer {
  std::string body;
  size_t maxBytes = 0;
  bool tooLarge = false;
  const std::atomic<bool>* stop = nullptr;
};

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

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

}  // namespace

HttpAnswer HttpGetWithCurl(const std::string& url, double timeoutSeconds, size_t maxBytes,
                           const std::atomic<bool>& stop) {
  HttpAnswer answer;
  const Curl& lib = LoadedCurl();
  if (!lib.error.empty()) {
    answer.error = lib.error;
    return answer;
  }
  CURL* curl = lib.easyInit();
  if (!curl) {
    answer.error = "cannot start a transfer";
    return answer;
  }
  Transfer transfer;
  transfer.maxBytes = maxBytes;
  transfer.stop = &stop;
  const long timeoutMs = static_cast<long>(timeoutSeconds * 1000.0);
  lib.easySetopt(curl, CURLOPT_URL, url.c_str());
  lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);  // a worker thread must not get curl's alarms
  lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  lib.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  lib.easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
  lib.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  lib.easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
  lib.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  const CURLcode code = lib.easyPerform(curl);
  long status = 0;
  lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  lib.easyCleanup(curl);

  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    answer.error = "answer larger than " + std::to_string(maxBytes) + " bytes";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    answer.error = "no answer within " + std::to_string(timeoutMs) + " ms";
  } else if (code != CURLE_OK) {
    answer.error = lib.easyStrerror(code);
  } else if (status != 200) {
    answer.error = "HTTP status " + std::to_string(status);
  } else {
    answer.ok = true;
    answer.body = std::move(transfer.body);
  }
  return answer;
}

}  // namespace platform::remote_config
