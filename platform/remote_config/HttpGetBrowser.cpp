// The remote configuration's GET in a browser: the page's fetch, through
// Emscripten's fetch API, waited for on the fetch's worker thread (a
// synchronous fetch is allowed off the page's main thread). The browser
// verifies peers itself; a cross-origin address must allow the page (CORS).
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstdio>

#include <string>

#include "platform/remote_config/RemoteConfig.h"

namespace platform::remote_config {

namespace {

// Node, which runs the headless game, has no XMLHttpRequest for the fetch to use.
bool CanFetch() {
  return EM_ASM_INT({ return typeof XMLHttpRequest != "undefined" ? 1 : 0; }) != 0;
}

}  // namespace

HttpAnswer HttpGet(const std::string& url, double timeoutSeconds, size_t maxBytes,
                   const std::atomic<bool>& stop) {
  HttpAnswer answer;
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    answer.error = "not an http or https address";
    return answer;
  }
  if (stop.load()) {
    answer.error = "given up";
    return answer;
  }
  if (!CanFetch()) {
    answer.error = "no network requests in this runtime";
    return answer;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
  attr.timeoutMSecs = static_cast<unsigned long>(timeoutSeconds * 1000.0);
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
  if (!fetch) {
    answer.error = "cannot start a transfer";
    return answer;
  }
  if (fetch->status == 0) {
    answer.error =
        "no answer within " + std::to_string(attr.timeoutMSecs) + " ms (or refused by the browser)";
  } else if (fetch->status != 200) {
    answer.error = "HTTP status " + std::to_string(fetch->status);
  } else if (fetch->numBytes > maxBytes) {
    answer.error = "answer larger than " + std::to_string(maxBytes) + " bytes";
  } else {
    answer.ok = true;
    answer.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  }
  emscripten_fetch_close(fetch);
  return answer;
}

}  // namespace platform::remote_config
