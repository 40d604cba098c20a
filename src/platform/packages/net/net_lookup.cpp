// Host-name look-up through the operating system's resolver (getaddrinfo), after a check
// that the name is a well-formed host name or numeric address.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

#include "platform/packages/net/net_echo.h"

namespace net {

namespace {

// inet_pton returns 1 only for a complete numeric address; the buffer has room for the larger IPv6
// form and its bytes are not used.
bool numericAddress(const std::string& text) {
  unsigned char buf[sizeof(in6_addr)];
  return inet_pton(AF_INET, text.c_str(), buf) == 1 || inet_pton(AF_INET6, text.c_str(), buf) == 1;
}

}  // namespace

bool isValidHostName(const std::string& host) {
  if (host.empty() || host.size() > 253) return false;
  // Checked before the label rules, because the colons of an IPv6 address would fail them.
  if (numericAddress(host)) return true;
  std::size_t labelLength = 0;
  for (std::size_t i = 0; i < host.size(); ++i) {
    const char c = host[i];
    if (c == '.') {
      if (labelLength == 0) return false;  // empty label: "..", or a leading dot
      labelLength = 0;
      continue;
    }
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum && c != '-' && c != '_') return false;
    // A label may not begin with a hyphen: "a-b" passes, "-ab" does not.
    if (c == '-' && labelLength == 0) return false;
    if (++labelLength > 63) return false;
  }
  return true;  // a trailing dot (fully qualified) is fine
}

LookupResult lookupHost(const std::string& host) {
  LookupResult result;
  // An override answers first, even for names that the check below would refuse.
  if (detail::overriddenLookup(host, result)) return result;
  if (!isValidHostName(host)) {
    result.error = "not a valid host name";
    return result;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;  // one entry per address rather than one per socket type
  addrinfo* list = nullptr;
  const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &list);
  if (rc != 0) {
    // getaddrinfo has its own error codes, so the text comes from gai_strerror and not strerror.
    // No list is left to free here.
    result.error = gai_strerror(rc);
    return result;
  }
  for (addrinfo* a = list; a; a = a->ai_next) {
    char text[INET6_ADDRSTRLEN] = {};
    Address address;
    if (a->ai_family == AF_INET) {
      inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr, text, sizeof text);
      address.family = Family::IPv4;
    } else if (a->ai_family == AF_INET6) {
      inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr, text, sizeof text);
      address.family = Family::IPv6;
    } else {
      continue;
    }
    address.text = text;
    // Drops repeats but keeps the resolver's order, which firstIPv4 relies on for its choice.
    if (std::find(result.addresses.begin(), result.addresses.end(), address) == result.addresses.end()) {
      result.addresses.push_back(address);
    }
  }
  freeaddrinfo(list);
  // An empty list counts as a failure, so ok means that there is at least one address.
  result.ok = !result.addresses.empty();
  if (!result.ok) result.error = "no address";
  return result;
}

// Returns an empty string when the result has no IPv4 address, which includes failed look-ups.
std::string firstIPv4(const LookupResult& result) {
  for (const Address& a : result.addresses) {
    if (a.family == Family::IPv4) return a.text;
  }
  return {};
}

}  // namespace net
