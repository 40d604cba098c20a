#include "monetisation/ad_settings.h"


#include <cctype>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/engine/services.h"
#include "platform/engine/user_folders.h"

namespace monetisation {

namespace {

using nlohmann::json;


// Line and column of a byte offset, for parse errors.
std::string lineColumn(const std::string& text, std::size_t byte) {
  int line = 1, column = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

bool isKeyText(const std::string& s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (!std::isalnum(c) && c != '-') return false;
  return true;
}

// Ad unit ids are opaque to us but go into log lines: printable, no blanks.
bool isIdText(const std::string& s) {
  for (unsigned char c : s)
    if (c <= 0x20 || c >= 0x7f) return false;
  return true;
}

bool isHostName(const std::string& s) {
  if (s.empty() || s.size() > 253 || s.front() == '-' || s.front() == '.') return false;
  for (unsigned char c : s)
    if (!std::isalnum(c) && c != '-' && c != '.') return false;
  return true;
}

class Reader {
 public:
  Reader(const json& root, std::string source, std::vector<std::string>& errors)
      : root_(root), source_(std::move(source)), errors_(errors) {}

  void error(const std::string& entry, const std::string& what) {
    errors_.push_back(source_ + ": entry '" + entry + "': " + what + "; keeping the default");
  }

  void boolean(const char* entry, bool& out) {
    const json* v = find(entry);
    if (!v) return;
    if (!v->is_boolean()) return error(entry, "expected true or false");
    out = v->get<bool>();
  }

  // `check` says whether a value is acceptable; `expected` describes acceptable values.
  void text(const char* entry, std::string& out, const std::function<bool(const std::string&)>& check,
            const char* expected) {
    const json* v = find(entry);
    if (!v) return;
    if (!v->is_string() || !check(v->get<std::string>())) return error(entry, expected);
    out = v->get<std::string>();
  }

  void idList(const char* entry, std::vector<std::string>& out) {
    const json* v = find(entry);
    if (!v) return;
    std::vector<std::string> ids;
    if (v->is_array()) {
      for (const auto& item : *v) {
        if (!item.is_string() || !isIdText(item.get<std::string>())) {
          ids.clear();
          break;
        }
        ids.push_back(item.get<std::string>());
      }
    }
    if (ids.empty()) return error(entry, "expected a non-empty array of ad unit ids (text without blanks)");
    out = std::move(ids);
  }

  void position(const char* entry, ads::ScreenPosition& out) {
    const json* v = find(entry);
    if (!v) return;
    auto p = v->is_string() ? ads::parseScreenPosition(v->get<std::string>()) : std::nullopt;
    if (!p) return error(entry, "expected a screen position such as \"BottomCenter\" or \"CenterLeft\"");
    out = *p;
  }

  void positionList(const char* entry, std::vector<ads::ScreenPosition>& out) {
    const json* v = find(entry);
    if (!v) return;
    std::vector<ads::ScreenPosition> list;
    bool ok = v->is_array() && !v->empty();
    if (ok) {
      for (const auto& item : *v) {
        auto p = item.is_string() ? ads::parseScreenPosition(item.get<std::string>()) : std::nullopt;
        if (!p) {
          ok = false;
          break;
        }
        list.push_back(*p);
      }
    }
    if (!ok) return error(entry, "expected a non-empty array of screen positions such as \"BottomCenter\"");
    out = std::move(list);
  }

  void reportUnknown(const std::vector<std::string>& known) {
    for (const auto& [key, value] : root_.items()) {
      bool found = false;
      for (const auto& k : known) found = found || k == key;
      if (!found) errors_.push_back(source_ + ": unknown entry '" + key + "' ignored");
    }
  }

 private:
  const json* find(const char* entry) const {
    auto it = root_.find(entry);
    return it == root_.end() ? nullptr : &*it;
  }
  const json& root_;
  std::string source_;
  std::vector<std::string>& errors_;
};

bool isLink(const std::string& s) { return s.empty() || engine::isOpenableUrl(s); }

}  // namespace

std::string defaultAdSettingsPath() { return engine::userFolder(engine::UserFolder::Config) + "/ads.json"; }

AdSettingsLoad parseAdSettings(const std::string& text, const std::string& source) {
  AdSettingsLoad out;
  out.fileFound = true;
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    out.errors.push_back(source + ":" + lineColumn(text, e.byte) +
                         ": not valid JSON; using the built-in ad settings");
    return out;
  }
  if (!root.is_object()) {
    out.errors.push_back(source + ": expected a JSON object of entries; using the built-in ad settings");
    return out;
  }

  AdSettings& s = out.settings;
  Reader r(root, source, out.errors);
  r.boolean("checkInternetConnection", s.checkInternetConnection);
  r.boolean("debugLogEnable", s.debugLogEnable);
  r.text("applovin_SDK_key", s.sdkKey, isKeyText, "expected a key of letters, digits and hyphens");
  r.text("applovin_AppopenAd_Id", s.appOpenAdId, isIdText, "expected an ad unit id (text without blanks)");
  std::vector<std::string> bannerIds = s.bannerIds;
  std::vector<ads::BannerPosition> bannerPositions = s.bannerPositions;
  r.idList("applovin_Banner_Id", bannerIds);
  r.positionList("applovin_BannerPosition", bannerPositions);
  if (bannerPositions.size() < bannerIds.size()) {
    r.error("applovin_BannerPosition",
            "expected a position for each of the " + std::to_string(bannerIds.size()) +
                " banner ids, found " + std::to_string(bannerPositions.size()) +
                " (banner ids and positions both keep their defaults)");
  } else {
    s.bannerIds = std::move(bannerIds);
    s.bannerPositions = std::move(bannerPositions);
  }
  r.text("applovin_mRecBanner_Id", s.mRecId, isIdText, "expected an ad unit id (text without blanks)");
  r.position("applovin_mRecBanner_Position", s.mRecPosition);
  r.idList("applovin_Interstitial_Id", s.interstitialIds);
  r.text("applovin_RewardedVideo_Id", s.rewardedVideoId, isIdText,
         "expected an ad unit id (text without blanks)");
  const char* linkExpected = "expected an http, https, mailto, market or itms-apps link, or empty";
  r.text("rateUsLink", s.rateUsLink, isLink, linkExpected);
  r.text("moreAppsLink", s.moreAppsLink, isLink, linkExpected);
  r.text("PrivacyPolicyURL", s.privacyPolicyUrl, isLink, linkExpected);
  r.text("probeHost", s.probeHost, isHostName, "expected a host name of letters, digits, dots and hyphens");
  r.reportUnknown({"checkInternetConnection", "debugLogEnable", "applovin_SDK_key", "applovin_AppopenAd_Id",
                   "applovin_Banner_Id", "applovin_BannerPosition", "applovin_mRecBanner_Id",
                   "applovin_mRecBanner_Position", "applovin_Interstitial_Id", "applovin_RewardedVideo_Id",
                   "rateUsLink", "moreAppsLink", "PrivacyPolicyURL", "probeHost"});
  return out;
}

AdSettingsLoad loadAdSettings(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    AdSettingsLoad out;  // no file: the built-in settings
    return out;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    AdSettingsLoad out;
    out.fileFound = true;
    out.errors.push_back(path + ": cannot be read; using the built-in ad settings");
    return out;
  }
  return parseAdSettings(buffer.str(), path);
}

AdSettings loadAdSettingsOrDefaults() {
  AdSettingsLoad load = loadAdSettings(defaultAdSettingsPath());
  for (const auto& e : load.errors) engine::Log::error(e);
  return std::move(load.settings);
}

}  // namespace monetisation
