// Inside the probe: one ICMP echo exchange, with a seam for tests that need a reply which
// never comes (only loopback may be pinged, and loopback always answers).
#pragma once

#include <cstdint>
#include <stop_token>
#include <string>

#include "platform/packages/net/net_probe.h"

namespace net::detail {

// Sends one echo request and waits for the reply whose sequence number is the request's
// plus `expectShift` (0 in real use; any other value waits for a reply never sent).
PingResult echo(const std::string& address, const PingOptions& options, std::stop_token stop,
                std::uint16_t expectShift);

// The overrides of net_probe.h, when set: true with `out` filled.
bool overriddenLookup(const std::string& host, LookupResult& out);
bool overriddenPing(const std::string& address, const PingOptions& options, PingResult& out);

// The Internet checksum of ICMPv4 (ones' complement sum of 16-bit words).
std::uint16_t checksum(const unsigned char* data, std::size_t size);

}  // namespace net::detail
