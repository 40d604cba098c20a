// The ad settings file: defaults, every entry read, bad entries reported by file and entry
// (never with the SDK key's value) and kept at their defaults.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>

#include "monetisation/ad_settings.h"
#include "monetisation/ads_manager.h"
#include "support/content_cases.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "support/temp_folder.h"

namespace {

using monetisation::AdSettings;
using monetisation::AdSettingsLoad;
using monetisation::parseAdSettings;

// Only a label: parseAdSettings gets the text itself and uses this path to begin its error
// messages. No file of this name is opened.
const char* kFile = "/cfg/haulwise/ads.json";

TEST(AdSettingsTest, DefaultKeyIsEightySixLettersDigitsAndHyphens) {
  const std::string key = monetisation::kDefaultSdkKey;
  EXPECT_EQ(key.size(), 86u);
  // Read as unsigned char because isalnum is undefined for negative values, which a plain char can
  // hold.
  for (unsigned char c : key) EXPECT_TRUE(std::isalnum(c) || c == '-') << c;
}

// These are the values of a manager to which no settings have been applied. They are not all those
// of AdSettings: the connection check is off here but on in a default AdSettings, so applying even
// default settings changes the manager.
TEST(AdSettingsTest, ManagerStartsWithItsOwnDefaults) {
  monetisation::AdsManager m;
  EXPECT_FALSE(m.isTestingAds);
  EXPECT_FALSE(m.debugLogEnable);
  EXPECT_FALSE(m.ForceUseGDPRDialoge);
  EXPECT_EQ(m.sceneLoadDelayTime, 14.0f);
  EXPECT_FALSE(m.checkInternetConnection);
  EXPECT_TRUE(m.isShowLoadingAdSplash);
  EXPECT_TRUE(m.isShowBanner_mRec_BG);
  EXPECT_EQ(m.applovin_SDK_key.value, monetisation::kDefaultSdkKey);
  EXPECT_EQ(m.applovin_mRecBanner_Position, ads::AdViewPosition::CenterLeft);
  EXPECT_EQ(m.PrivacyPolicyURL, monetisation::kDefaultPrivacyPolicyUrl);
  EXPECT_TRUE(m.applovin_AppopenAd_Id.empty());
  EXPECT_TRUE(m.applovin_mRecBanner_Id.empty());
  EXPECT_TRUE(m.applovin_RewardedVideo_Id.empty());
}

// The pacing setting holds in the window; scenarios and tests place every ad they ask for.
TEST(AdSettingsTest, PacingHoldsInTheWindowOnly) {
  for (bool headless : {false, true}) {
    // Headless is part of the engine's configuration, so each pass builds its own engine.
    engine::EngineConfig config;
    config.headless = headless;
    engine::Engine e(config);
    e.newEmptyScene();
    // Left at its defaults, where the minimum is 60 s. The difference between 60 and 0 below
    // therefore comes from the engine's mode alone.
    monetisation::AdSettings s;
    auto* m = e.createObject("Ads")->addComponent<monetisation::AdsManager>();
    m->applySettings(s);
    EXPECT_FLOAT_EQ(m->minSecondsBetweenFullScreenAds, headless ? 0.0f : 60.0f) << headless;
  }
}

TEST(AdSettingsTest, AbsentFileGivesTheDefaultsQuietly) {
  enginetest::TempFolder folder;
  const AdSettingsLoad load = monetisation::loadAdSettings(folder.file("ads.json"));
  // Tells a missing file, which is normal and brings no error, from a path that exists but is
  // refused, where fileFound is true and an error is given.
  EXPECT_FALSE(load.fileFound);
  EXPECT_TRUE(load.errors.empty());
  EXPECT_TRUE(load.settings.checkInternetConnection);
  EXPECT_EQ(load.settings.sdkKey, monetisation::kDefaultSdkKey);
}

TEST(AdSettingsTest, EveryEntryIsRead) {
  const AdSettingsLoad load = parseAdSettings(R"({
    "checkInternetConnection": false, "debugLogEnable": true,
    "applovin_SDK_key": "abc-123",
    "applovin_AppopenAd_Id": "open-1",
    "applovin_Banner_Id": ["b1", "b2"],
    "applovin_BannerPosition": ["TopLeft", "BottomRight", "Centered"],
    "applovin_mRecBanner_Id": "m1", "applovin_mRecBanner_Position": "CenterRight",
    "applovin_Interstitial_Id": ["i1"], "applovin_RewardedVideo_Id": "r1",
    "rateUsLink": "market://details?id=x", "moreAppsLink": "", "PrivacyPolicyURL": "https://x.example/p",
    "probeHost": "probe.example.org", "minSecondsBetweenFullScreenAds": 90
  })", kFile);
  // The message is built only when the check fails, so front is not called on the empty list.
  EXPECT_TRUE(load.errors.empty()) << load.errors.front();
  const AdSettings& s = load.settings;
  EXPECT_FALSE(s.checkInternetConnection);
  EXPECT_TRUE(s.debugLogEnable);
  EXPECT_EQ(s.sdkKey, "abc-123");
  EXPECT_EQ(s.appOpenAdId, "open-1");
  EXPECT_EQ(s.bannerIds, (std::vector<std::string>{"b1", "b2"}));
  // Three positions for two banners are accepted and all kept. Fewer positions than banners is an
  // error, as the bad entries below show.
  EXPECT_EQ(s.bannerPositions, (std::vector<ads::BannerPosition>{ads::BannerPosition::TopLeft,
                                                                 ads::BannerPosition::BottomRight,
                                                                 ads::BannerPosition::Centered}));
  EXPECT_EQ(s.mRecId, "m1");
  EXPECT_EQ(s.mRecPosition, ads::AdViewPosition::CenterRight);
  EXPECT_EQ(s.interstitialIds, std::vector<std::string>{"i1"});
  EXPECT_EQ(s.rewardedVideoId, "r1");
  EXPECT_EQ(s.rateUsLink, "market://details?id=x");
  // An empty link is a valid value, whereas an empty SDK key is refused.
  EXPECT_EQ(s.moreAppsLink, "");
  EXPECT_EQ(s.privacyPolicyUrl, "https://x.example/p");
  EXPECT_EQ(s.probeHost, "probe.example.org");
  EXPECT_FLOAT_EQ(s.minSecondsBetweenFullScreenAds, 90);
}

// A bad entry costs only itself: the rest of the file stays in use, one error is reported, and the
// setting keeps its default. Each case holds a single mistake so that the error can be matched to
// it.
TEST(AdSettingsTest, BadEntriesAreNamedAndKeepTheirDefaults) {
  struct Case {
    const char* json;
    const char* at;     // the error's line and column are those of this text
    const char* entry;  // and the entry it names
    std::function<bool(const AdSettings&)> keptDefault;
  };
  // Default settings to compare with, so the cases need not repeat the default values and stay
  // right when one of them changes.
  const AdSettings d;
  // The place reported is where the entry's value begins. For a list that is its opening bracket,
  // even when a later element is at fault, as with the 5 in the second banner list. Two ids with
  // one position is blamed on the positions, but both lists fall back, since keeping the ids alone
  // would leave them without matching positions.
  const Case cases[] = {
      {R"({"checkInternetConnection": "yes"})", "\"yes\"", "checkInternetConnection",
       [&](const AdSettings& s) { return s.checkInternetConnection == d.checkInternetConnection; }},
      {R"({"applovin_SDK_key": "has blanks; rm -rf"})", "\"has", "applovin_SDK_key",
       [&](const AdSettings& s) { return s.sdkKey == d.sdkKey; }},
      {R"({"applovin_SDK_key": ""})", "\"\"", "applovin_SDK_key",
       [&](const AdSettings& s) { return s.sdkKey == d.sdkKey; }},
      {R"({"applovin_Banner_Id": []})", "[]", "applovin_Banner_Id",
       [&](const AdSettings& s) { return s.bannerIds == d.bannerIds; }},
      {R"({"applovin_Banner_Id": ["ok", 5]})", "[", "applovin_Banner_Id",
       [&](const AdSettings& s) { return s.bannerIds == d.bannerIds; }},
      {R"({"applovin_BannerPosition": ["Sideways"]})", "[", "applovin_BannerPosition",
       [&](const AdSettings& s) { return s.bannerPositions == d.bannerPositions; }},
      {R"({"applovin_Banner_Id": ["a", "b"], "applovin_BannerPosition": ["TopLeft"]})",
       "[\"TopLeft", "applovin_BannerPosition",
       [&](const AdSettings& s) {
         return s.bannerIds == d.bannerIds && s.bannerPositions == d.bannerPositions;
       }},
      {R"({"applovin_mRecBanner_Position": 3})", "3", "applovin_mRecBanner_Position",
       [&](const AdSettings& s) { return s.mRecPosition == d.mRecPosition; }},
      {R"({"applovin_Interstitial_Id": "i1"})", "\"i1\"", "applovin_Interstitial_Id",
       [&](const AdSettings& s) { return s.interstitialIds == d.interstitialIds; }},
      {R"({"applovin_RewardedVideo_Id": "two words"})", "\"two", "applovin_RewardedVideo_Id",
       [&](const AdSettings& s) { return s.rewardedVideoId == d.rewardedVideoId; }},
      {R"({"PrivacyPolicyURL": "javascript:alert"})", "\"javascript", "PrivacyPolicyURL",
       [&](const AdSettings& s) { return s.privacyPolicyUrl == d.privacyPolicyUrl; }},
      {R"({"rateUsLink": "file:///etc/passwd"})", "\"file", "rateUsLink",
       [&](const AdSettings& s) { return s.rateUsLink == d.rateUsLink; }},
      {R"({"probeHost": "-oProxyCommand=x"})", "\"-o", "probeHost",
       [&](const AdSettings& s) { return s.probeHost == d.probeHost; }},
      {R"({"probeHost": "a b"})", "\"a b", "probeHost",
       [&](const AdSettings& s) { return s.probeHost == d.probeHost; }},
      {R"({"bannerIds": ["x"]})", "[", "bannerIds", [](const AdSettings&) { return true; }},
      {R"({"minSecondsBetweenFullScreenAds": -5})", "-5", "minSecondsBetweenFullScreenAds",
       [&](const AdSettings& s) { return s.minSecondsBetweenFullScreenAds == d.minSecondsBetweenFullScreenAds; }},
      {R"({"minSecondsBetweenFullScreenAds": "60"})", "\"60", "minSecondsBetweenFullScreenAds",
       [&](const AdSettings& s) { return s.minSecondsBetweenFullScreenAds == d.minSecondsBetweenFullScreenAds; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const AdSettingsLoad load = parseAdSettings(c.json, kFile);
    // Must be exactly one, and has to hold before errors[0] is read below.
    ASSERT_EQ(load.errors.size(), 1u);
    // Line and column count from 1. In {"bannerIds": ["x"]} the bracket is the 15th character,
    // which gives :1:15: before the name of the entry.
    const std::string where =
        std::string(kFile) + ":" + enginetest::lineColumnOf(c.json, c.at) + ": " + c.entry + ": ";
    // Only the beginning is compared, so the explanation after the entry's name may be reworded
    // without touching this test.
    EXPECT_EQ(load.errors[0].rfind(where, 0), 0u) << load.errors[0];
    EXPECT_TRUE(c.keptDefault(load.settings));
  }
  // A misspelt name is reported as unknown, not as a bad value of some entry.
  EXPECT_EQ(parseAdSettings(R"({"bannerIds": ["x"]})", kFile).errors,
            std::vector<std::string>{std::string(kFile) + ":1:15: bannerIds: unknown entry, ignored"});
}

TEST(AdSettingsTest, TheKeyIsNeverInAMessage) {
  const std::string secret = "secret key value";
  // The blanks make the key invalid, which forces an error message about it. A valid key would
  // produce no message to search.
  const AdSettingsLoad load = parseAdSettings(R"({"applovin_SDK_key": ")" + secret + R"("})", kFile);
  ASSERT_EQ(load.errors.size(), 1u);
  EXPECT_EQ(load.errors[0].find("secret"), std::string::npos) << load.errors[0];

  // Nor in the describe table, which the scene dump and the scenario runner read.
  monetisation::AdsManager m;
  // Written straight into the manager, past the parser that would refuse this value, so that the
  // field certainly holds the text that must not be seen.
  m.applovin_SDK_key.value = secret;
  EXPECT_EQ(std::get<std::string>(m.type().field("applovin_SDK_key")->get(&m)), "<hidden>");
}

// A file that cannot be used at all gives every default and one line saying why.
TEST(AdSettingsTest, DamagedFilesFallBackToDefaults) {
  struct Case {
    const char* text;
    const char* expected;  // the whole error line
  };
  // Damage here means text that is not JSON, a top level that is not an object, or a number too
  // large to hold. The last sits in a single entry but still costs the whole file, while a
  // readable value of the wrong type, such as a 7 for probeHost, costs only that entry.
  const Case cases[] = {
      {"{\n  \"debugLogEnable\": true,\n  oops\n}",
       "/cfg/haulwise/ads.json:3:3: (file): not valid JSON: invalid literal; expected string "
       "literal; "
       "using the built-in ad settings"},
      {"[1, 2]",
       "/cfg/haulwise/ads.json:1:1: (file): must be an object of entries; using the built-in ad "
       "settings"},
      {"",
       "/cfg/haulwise/ads.json:1:1: (file): not valid JSON: unexpected end of input; expected '[', "
       "'{', or a "
       "literal; using the built-in ad settings"},
      {R"({"debugLogEnable": true, "probeHost": 1e400})",
       "/cfg/haulwise/ads.json:1:39: probeHost: the number 1e400 is too large; using the built-in "
       "ad settings"},
      {R"({"debugLogEnable": true, "applovin_Banner_Id": ["b1")",
       "/cfg/haulwise/ads.json:1:53: applovin_Banner_Id[1]: not valid JSON: unexpected end of "
       "input; expected ']'; "
       "using the built-in ad settings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const AdSettingsLoad load = parseAdSettings(c.text, kFile);
    EXPECT_EQ(load.errors, std::vector<std::string>{c.expected});
    // Three of the cases set this to true ahead of the damage. It must be false all the same:
    // nothing read before the error is kept.
    EXPECT_FALSE(load.settings.debugLogEnable);
  }
}

TEST(AdSettingsTest, PathsThatAreNotSmallFilesGiveTheDefaults) {
  enginetest::TempFolder folder;
  // Each case brings a path and the reason for refusing it. The loader adds to that reason only
  // the note that the built-in settings are used.
  for (const auto& c : enginetest::refusedPaths(folder, "ads.json")) {
    SCOPED_TRACE(c.what);
    const AdSettingsLoad load = monetisation::loadAdSettings(c.path);
    // Something is there, so this counts as found although none of it is used; only an absent file
    // is passed over without an error.
    EXPECT_TRUE(load.fileFound);
    EXPECT_EQ(load.errors, std::vector<std::string>{c.error + "; using the built-in ad settings"});
    EXPECT_EQ(load.settings.sdkKey, monetisation::kDefaultSdkKey);
  }
}

TEST(AdSettingsTest, FileLivesInTheConfigFolder) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  // Copied at once, because the pointer from getenv may no longer be valid after the setenv calls
  // below. Later the pointer serves only to tell whether the variable was set.
  const std::string keep = saved ? saved : "";
  setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
  EXPECT_EQ(monetisation::defaultAdSettingsPath(), "/xdg/config/haulwise/ads.json");
  // A relative path in this variable does not count, so the folder falls back to .config under the
  // home folder.
  setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  // The fallback can be predicted only from a usable home folder, one that is absolute and not the
  // root. Otherwise this check is left out.
  if (!home.empty() && home[0] == '/' && home != "/") {
    EXPECT_EQ(monetisation::defaultAdSettingsPath(), home + "/.config/haulwise/ads.json");
  }
  // The environment belongs to the whole process, so it is put back for later tests. A variable
  // that was not set is removed again, since set but empty is a different state.
  if (saved)
    setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

TEST(AdSettingsTest, FileOnDiskIsReadAndItsErrorsLogged) {
  enginetest::TempFolder folder;
  // One good entry and one of the wrong type, to show that reading from disk also keeps the good
  // one and reports the other.
  enginetest::writeBytes(folder.file("ads.json"), R"({"debugLogEnable": true, "probeHost": 7})");
  const AdSettingsLoad load = monetisation::loadAdSettings(folder.file("ads.json"));
  EXPECT_TRUE(load.fileFound);
  EXPECT_TRUE(load.settings.debugLogEnable);
  ASSERT_EQ(load.errors.size(), 1u);
  // The message begins with the path the file was loaded from, and column 39 is where the 7
  // stands.
  EXPECT_EQ(load.errors[0].rfind(folder.file("ads.json") + ":1:39: probeHost: ", 0), 0u)
      << load.errors[0];
}

}  // namespace
