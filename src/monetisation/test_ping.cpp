#include "monetisation/test_ping.h"

#include <optional>

#include "monetisation/ad_settings.h"
#include "platform/engine/log.h"
#include "platform/packages/net/net_probe.h"

namespace monetisation {

using engine::Log;

bool TestPing::status = false;
bool TestPing::isDone = false;
std::string TestPing::ipAdd;
std::string TestPing::probeHost = kDefaultProbeHost;

void TestPing::describe(engine::Describer<TestPing>& d) {
  d.staticField("status", &TestPing::status)
      .staticField("isDone", &TestPing::isDone)
      .staticField("ipAdd", &TestPing::ipAdd)
      .staticField("probeHost", &TestPing::probeHost);
}
HW_REGISTER(TestPing)

namespace {

// The address of the probe host, or nothing when its first look-up failed.
std::optional<std::string> resolveProbeHost() {
  Log::info("ping 2");
  net::LookupResult entry = net::lookupHost(TestPing::probeHost);
  if (!entry.ok) {
    // Without an entry there is nothing to ping: the probe ends here, reported, not thrown.
    Log::info("ping failed : " + entry.error);
    return std::nullopt;
  }
  Log::info("ping 3");
  net::LookupResult again = net::lookupHost(TestPing::probeHost);
  if (again.ok) {
    entry = std::move(again);
  } else {
    Log::info("ping 4");
    Log::info(again.error);
  }
  return net::firstIPv4(entry);
}

}  // namespace

std::string TestPing::GetIPAddress() { return resolveProbeHost().value_or(""); }

void TestPing::DoPing() {
  std::optional<std::string> address = resolveProbeHost();
  if (!address) return;  // status, ipAdd and isDone stay as they were
  ipAdd = *address;
  status = PingThis();
  isDone = true;
}

bool TestPing::PingThis() {
  net::PingOptions options;
  options.timeoutMs = 10000;
  options.ttl = 64;
  options.dontFragment = true;
  options.payloadSize = 32;
  const net::PingResult reply = net::ping(ipAdd, options);
  switch (reply.status) {
    case net::PingStatus::Success:
      return true;
    case net::PingStatus::TimedOut:
      return status;  // the previous result stands
    case net::PingStatus::Unreachable:
      return false;
    case net::PingStatus::BadAddress:
    case net::PingStatus::NotPermitted:
    case net::PingStatus::Failed:
      // The request could not be sent.
      Log::info(reply.error.empty() ? std::string(net::toString(reply.status)) : reply.error);
      return false;
  }
  return false;
}

}  // namespace monetisation
