/*
 * Rewrites store links for a desktop browser and recognises links to reserved example hosts.
 * desktopLink picks its case by the lower-cased scheme, while isPlaceholderLink looks at nothing
 * but the host that hostOf cuts out. Both are pure functions of the text and open nothing.
 */
#include "platform/engine/desktop_link.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace engine {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char above 127 may be.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The host of scheme://host/..., lower case; empty when there is none.
std::string hostOf(std::string_view url) {
  const std::size_t start = url.find("://");
  if (start == std::string_view::npos) return {};
  std::string_view rest = url.substr(start + 3);
  // The path goes first, so an '@' or ':' inside it is not taken for part of the host. User info
  // goes before the port because it may hold a colon: "user:pw@Host:8080/x" becomes "Host:8080",
  // then "host".
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  rest = rest.substr(0, rest.find(':'));
  return lower(rest);
}

}  // namespace

std::string desktopLink(const std::string& url) {
  const std::string scheme = lower(std::string_view(url).substr(0, url.find(':')));
  if (scheme == "market") {
    // market://details?id=APP and market://search?q=TERMS, as Google Play's web pages.
    std::string_view rest = std::string_view(url).substr(std::string_view("market://").size());
    if (startsWith(rest, "details")) return "https://play.google.com/store/apps/" + std::string(rest);
    return "https://play.google.com/store/" + std::string(rest);
  }
  // Lower-casing keeps the length, so scheme.size() also fits the original url; the colon and the
  // rest stay as written.
  if (scheme == "itms-apps") return "https" + url.substr(scheme.size());
  return url;
}

bool isPlaceholderLink(const std::string& url) {
  const std::string host = hostOf(url);
  if (host.empty()) return false;
  constexpr std::array<std::string_view, 3> kExampleDomains{"example.com", "example.net", "example.org"};
  for (std::string_view d : kExampleDomains)
    if (host == d || endsWith(host, "." + std::string(d))) return true;
  constexpr std::array<std::string_view, 3> kReservedTops{".example", ".invalid", ".test"};
  for (std::string_view top : kReservedTops)
    if (endsWith(host, top) || host == top.substr(1)) return true;
  return false;
}

}  // namespace engine
