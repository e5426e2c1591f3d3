// The remote configuration's GET on the desktop: libcurl, on the fetch's worker thread.
#include <mutex>
#include <string>

#include <curl/curl.h>

#include "platform/remote_config/RemoteConfig.h"

namespace platform::remote_config {

namespace {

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

HttpAnswer HttpGet(const std::string& url, double timeoutSeconds, size_t maxBytes,
                   const std::atomic<bool>& stop) {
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
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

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

}  // namespace platform::remote_config
