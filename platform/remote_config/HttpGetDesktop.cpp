// The remote configuration's GET on the desktop: a plain HTTP address with a
// numeric host over our own socket, anything else (HTTPS, host names) through
// libcurl, loaded only then.
#include "platform/remote_config/HttpTransports.h"

namespace platform::remote_config {

HttpAnswer HttpGet(const std::string& url, double timeoutSeconds, size_t maxBytes,
                   const std::atomic<bool>& stop) {
  PlainHttpAddress address;
  if (ParsePlainHttpAddress(url, address)) return HttpGetPlain(address, timeoutSeconds, maxBytes, stop);
  return HttpGetWithCurl(url, timeoutSeconds, maxBytes, stop);
}

}  // namespace platform::remote_config
