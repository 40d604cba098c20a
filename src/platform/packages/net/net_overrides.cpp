// The test seam through which look-ups and pings can be answered without the system.
#include <mutex>

#include "platform/packages/net/net_echo.h"

namespace net {

namespace {
std::mutex overridesMutex;
Overrides current;
}  // namespace

void setOverrides(Overrides overrides) {
  std::lock_guard lock(overridesMutex);
  current = std::move(overrides);
}

void clearOverrides() { setOverrides({}); }

namespace detail {

bool overriddenLookup(const std::string& host, LookupResult& out) {
  std::function<LookupResult(const std::string&)> fn;
  {
    std::lock_guard lock(overridesMutex);
    fn = current.lookup;
  }
  if (!fn) return false;
  out = fn(host);
  return true;
}

bool overriddenPing(const std::string& address, const PingOptions& options, PingResult& out) {
  std::function<PingResult(const std::string&, const PingOptions&)> fn;
  {
    std::lock_guard lock(overridesMutex);
    fn = current.ping;
  }
  if (!fn) return false;
  out = fn(address, options);
  return true;
}

}  // namespace detail

}  // namespace net
