/*
 * Turns JSON text into AdSettings. Both entry points wrap their input in a ContentFile and hand it
 * to readAdSettings, which starts from the defaults and lets Reader replace them one entry at a
 * time. The Reader methods share a pattern: an absent entry is passed over, a bad one records an
 * error on the file, and the output is written only once the value has passed. Banner ids and
 * positions are held back and checked as a pair. The recorded errors are copied out last.
 */
#include "monetisation/ad_settings.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/engine/content_reader.h"
#include "platform/engine/log.h"
#include "platform/engine/services.h"
#include "platform/engine/user_folders.h"

namespace monetisation {

namespace {

using engine::ContentFile;
using engine::ContentValue;

constexpr const char* kKeepDefault = "; keeping the default";
constexpr const char* kUseDefaults = "; using the built-in ad settings";

bool isKeyText(const std::string& s) {
  if (s.empty()) return false;
  // The unsigned type matters: std::isalnum is undefined for negative char values, which non-ASCII
  // bytes can be.
  for (unsigned char c : s)
    if (!std::isalnum(c) && c != '-') return false;
  return true;
}

// Ad unit ids are opaque to us but go into log lines: printable, no blanks.
bool isIdText(const std::string& s) {
  // Bytes 0x21 to 0x7e pass; spaces, control characters and non-ASCII text do not. An empty string
  // passes as well.
  for (unsigned char c : s)
    if (c <= 0x20 || c >= 0x7f) return false;
  return true;
}

bool isHostName(const std::string& s) {
  // 253 characters is the longest host name DNS allows in text form.
  if (s.empty() || s.size() > 253 || s.front() == '-' || s.front() == '.') return false;
  for (unsigned char c : s)
    if (!std::isalnum(c) && c != '-' && c != '.') return false;
  return true;
}

// Empty counts as valid, so the file can blank out a link that has a default.
bool isLink(const std::string& s) { return s.empty() || engine::isOpenableUrl(s); }

// Every entry may be left out; a bad one is named (never with its value: the SDK key is
// secret) and keeps its default.
class Reader {
 public:
  explicit Reader(const ContentValue& root) : root_(root) {}

  void error(const ContentValue& entry, const std::string& what) {
    entry.fail(what + kKeepDefault);
  }

  void boolean(const char* key, bool& out) {
    ContentValue v = find(key);
    if (!v) return;
    // error returns void, so this reports and leaves in one statement with out untouched.
    if (!v.isBool()) return error(v, "expected true or false");
    out = *v.boolean();
  }

  // `check` says whether a value is acceptable; `expected` describes acceptable values.
  void text(const char* key, std::string& out, bool (*check)(const std::string&),
            const char* expected) {
    ContentValue v = find(key);
    if (!v) return;
    // The type test comes first because the text is dereferenced right after it.
    if (!v.isText() || !check(*v.text(engine::TextRule::AnyText))) return error(v, expected);
    out = *v.text(engine::TextRule::AnyText);
  }

  void seconds(const char* key, float& out) {
    ContentValue v = find(key);
    if (!v) return;
    if (!v.isNumber()) return error(v, "expected a number of seconds, 0 or more");
    // A number out of range yields no value, so -5 leaves the default in place.
    if (auto n = v.number(engine::Range::atLeast(0))) out = *n;
  }

  void idList(const char* key, std::vector<std::string>& out) {
    ContentValue v = find(key);
    if (!v) return;
    std::vector<std::string> ids;
    // A value that is not a list skips the loop and a bad item clears what was collected, so both
    // end in the same empty check as an empty array. One bad id therefore rejects the whole list.
    for (std::size_t i = 0; v.isList() && i < v.size(); ++i) {
      ContentValue item = v[i];
      if (!item.isText() || !isIdText(*item.text(engine::TextRule::AnyText))) {
        ids.clear();
        break;
      }
      ids.push_back(*item.text(engine::TextRule::AnyText));
    }
    if (ids.empty())
      return error(v, "expected a non-empty array of ad unit ids (text without blanks)");
    out = std::move(ids);
  }

  // Text that names no position and a value that is not text both give nullopt, leaving callers
  // one failure to handle.
  static std::optional<ads::ScreenPosition> positionOf(const ContentValue& v) {
    return v.isText() ? ads::parseScreenPosition(*v.text(engine::TextRule::AnyText)) : std::nullopt;
  }

  void position(const char* key, ads::ScreenPosition& out) {
    ContentValue v = find(key);
    if (!v) return;
    auto p = positionOf(v);
    if (!p)
      return error(v, "expected a screen position such as \"BottomCenter\" or \"CenterLeft\"");
    out = *p;
  }

  void positionList(const char* key, std::vector<ads::ScreenPosition>& out) {
    ContentValue v = find(key);
    if (!v) return;
    std::vector<ads::ScreenPosition> list;
    // ok gathers three failures for one report: not a list, an empty list, or an unknown position.
    bool ok = v.isList() && v.size() > 0;
    for (std::size_t i = 0; ok && i < v.size(); ++i) {
      auto p = positionOf(v[i]);
      ok = p.has_value();
      if (ok) list.push_back(*p);
    }
    if (!ok)
      return error(v, "expected a non-empty array of screen positions such as \"BottomCenter\"");
    out = std::move(list);
  }

  void reportUnknown(const std::vector<std::string>& known) {
    // Without this a misspelt key would go unnoticed while its default stayed in force.
    for (const std::string& key : root_.keys())
      if (std::find(known.begin(), known.end(), key) == known.end())
        root_[key].fail("unknown entry, ignored");
  }

  ContentValue find(const char* key) const { return root_.optional(key); }

 private:
  ContentValue root_;
};

AdSettingsLoad readAdSettings(const ContentFile& file) {
  AdSettingsLoad out;
  out.fileFound = !file.missing();
  if (file.missing()) return out;  // no file: the built-in settings, quietly
  ContentValue root = file.root();
  // A document such as [1, 2] parses but has no entries; the failure recorded here makes the check
  // below reject it.
  if (file.parsed() && !root.isObject()) root.fail("must be an object of entries");
  // Has to come before any entry is read: entry errors go to the same file, and one bad entry must
  // not discard the others.
  if (!file.ok()) {
    for (const std::string& e : file.errors()) out.errors.push_back(e + kUseDefaults);
    return out;
  }

  AdSettings& s = out.settings;
  Reader r(root);
  r.boolean("checkInternetConnection", s.checkInternetConnection);
  r.boolean("debugLogEnable", s.debugLogEnable);
  r.text("applovin_SDK_key", s.sdkKey, isKeyText, "expected a key of letters, digits and hyphens");
  r.text("applovin_AppopenAd_Id", s.appOpenAdId, isIdText, "expected an ad unit id (text without blanks)");
  // The copies begin as the defaults, so when the file gives just one of the two lists it is
  // compared with the other's default.
  std::vector<std::string> bannerIds = s.bannerIds;
  std::vector<ads::BannerPosition> bannerPositions = s.bannerPositions;
  r.idList("applovin_Banner_Id", bannerIds);
  r.positionList("applovin_BannerPosition", bannerPositions);
  // Ids need positions to pair with, while spare positions are accepted. Three ids with the single
  // default position give 1 < 3, so neither list is stored.
  if (bannerPositions.size() < bannerIds.size()) {
    // Both defaults have one element, so a shortfall means at least one entry is in the file; if
    // the positions are absent, the ids are there to carry the error.
    ContentValue positions = r.find("applovin_BannerPosition");
    r.error(positions ? positions : r.find("applovin_Banner_Id"),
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
  r.seconds("minSecondsBetweenFullScreenAds", s.minSecondsBetweenFullScreenAds);
  // Must name each key read above: a new setting left out would be read and still reported as
  // unknown.
  r.reportUnknown({"minSecondsBetweenFullScreenAds", "checkInternetConnection", "debugLogEnable", "applovin_SDK_key", "applovin_AppopenAd_Id",
                   "applovin_Banner_Id", "applovin_BannerPosition", "applovin_mRecBanner_Id",
                   "applovin_mRecBanner_Position", "applovin_Interstitial_Id", "applovin_RewardedVideo_Id",
                   "rateUsLink", "moreAppsLink", "PrivacyPolicyURL", "probeHost"});
  // Copied after reportUnknown so that its messages are included.
  out.errors = file.errors();
  return out;
}

}  // namespace

std::string defaultAdSettingsPath() {
  return engine::userFolder(engine::UserFolder::Config) + "/ads.json";
}

AdSettingsLoad parseAdSettings(const std::string& text, const std::string& source) {
  return readAdSettings(ContentFile(text, source));
}

AdSettingsLoad loadAdSettings(const std::string& path) {
  return readAdSettings(ContentFile::load(path));
}

AdSettings loadAdSettingsOrDefaults() {
  AdSettingsLoad load = loadAdSettings(defaultAdSettingsPath());
  for (const auto& e : load.errors) engine::Log::error(e);
  // A member of a local is not moved by a plain return, so the move is spelled out.
  return std::move(load.settings);
}

}  // namespace monetisation
