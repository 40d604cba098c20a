// The link filter shared by every AppServices, and the recording test services.
#include <array>
#include <cctype>

#include "platform/engine/log.h"
#include "platform/engine/services.h"

namespace engine {

namespace {

struct AllowedScheme {
  std::string_view name;
  std::string_view after;  // what must follow "name:"
};
// Names must be written in lower case, because equalsNoCase lowers only its first argument, the
// link's scheme.
constexpr std::array<AllowedScheme, 5> kAllowed{{
    {"http", "//"},
    {"https", "//"},
    {"mailto", ""},
    {"market", "//"},
    {"itms-apps", "//"},
}};
constexpr std::size_t kMaxSchemeLength = 32;

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The cast matters: tolower is undefined for negative values, which a plain char may hold.
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

// RFC 3986: ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ). Empty when there is none.
std::string_view schemeOf(std::string_view url) {
  std::size_t colon = url.find(':');
  // A colon in first place would mean an empty name. The length limit also bounds the text that
  // the refusal messages quote.
  if (colon == 0 || colon == std::string_view::npos || colon > kMaxSchemeLength) return {};
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
  for (std::size_t i = 1; i < colon; ++i) {
    auto c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
  }
  return url.substr(0, colon);
}

}  // namespace

std::string urlRefusal(const std::string& url) {
  if (url.empty()) return "empty link";
  for (char ch : url) {
    auto c = static_cast<unsigned char>(ch);
    // Printable ASCII only: also keeps out look-alike and direction-changing characters.
    if (c <= 0x20 || c >= 0x7f) return "control character, space or non-ASCII byte in link";
  }
  // The opener must never read the link as one of its options.
  if (url[0] == '-') return "link starts with '-'";
  std::string_view scheme = schemeOf(url);
  if (scheme.empty()) return "no scheme";
  for (const AllowedScheme& allowed : kAllowed) {
    if (!equalsNoCase(scheme, allowed.name)) continue;
    std::string_view rest = std::string_view(url).substr(scheme.size() + 1);
    // substr shortens its count to what is left, so "http:/" compares "/" with "//" and is refused
    // without reading past the end. For mailto the expected text is empty and always matches.
    if (rest.substr(0, allowed.after.size()) != allowed.after) {
      return "scheme \"" + std::string(scheme) + "\" without \"" + std::string(allowed.after) +
             "\"";
    }
    rest.remove_prefix(allowed.after.size());
    if (rest.empty() || rest[0] == '/') {
      return "no address after \"" + std::string(scheme) + ":" + std::string(allowed.after) + "\"";
    }
    return {};
  }
  return "scheme \"" + std::string(scheme) + "\" not allowed";
}

bool isOpenableUrl(const std::string& url) { return urlRefusal(url).empty(); }

bool TestServices::openUrl(const std::string& url) {
  std::string why = urlRefusal(url);
  if (!why.empty()) {
    Log::error("openUrl refused: " + why);
    return false;
  }
  // Only links that pass the filter are recorded; a refused one leaves just the log line.
  openedUrls.push_back(url);
  return true;
}

}  // namespace engine
