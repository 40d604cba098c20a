// The ad-mediation SDK: a simulated network of house ads behind the calls a mobile
// mediation SDK offers (initialise, consent, banners, medium rectangle, interstitials,
// rewarded and app-open ads). Loads answer after a latency; every answer is queued and
// reaches the game's handlers on the main thread when the queue is pumped, once per frame
// (the SDK is an engine system). Full-screen ads take the application's focus while shown.
//
// Use: ads::install(engine, settings) once; game code reaches it with ads::find(engine).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/system.h"
#include "platform/packages/ads-sdk/ad_events.h"
#include "platform/packages/ads-sdk/ad_overlay.h"
#include "platform/packages/ads-sdk/ad_settings.h"
#include "platform/packages/ads-sdk/ad_types.h"

namespace engine {
class Engine;
}  // namespace engine

namespace ads {

class Sdk : public engine::System {
 public:
  explicit Sdk(Settings settings = {});
  ~Sdk() override;

  SdkEvents events;  // subscribe here; handlers run only inside pump()

  // ---- Start-up and privacy -------------------------------------------------------
  // The key is kept only to initialise with; it is never logged nor shown.
  void setSdkKey(std::string key);
  // Starts the SDK; `events.initialized` follows after the init latency. Again while
  // starting: nothing more. Again once started: the event is raised once more.
  void initializeSdk();
  bool isInitialized() const { return initialized_; }

  bool hasUserConsent() const { return consent_; }
  void setHasUserConsent(bool consent) { consent_ = consent; }
  // Puts the consent question on screen; answerConsentDialog records the answer.
  void showConsentDialog();
  void answerConsentDialog(bool consent);

  void showMediationDebugger();
  void closeMediationDebugger();

  // ---- Banners and medium rectangle ------------------------------------------------
  // Creating starts loading at once; the view refreshes itself every bannerRefresh s.
  void createBanner(const std::string& adUnitId, BannerPosition position);
  void setBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                               const std::string& value);
  void setBannerBackgroundColor(const std::string& adUnitId, engine::Color color);
  void showBanner(const std::string& adUnitId);
  void hideBanner(const std::string& adUnitId);
  void destroyBanner(const std::string& adUnitId);

  void createMRec(const std::string& adUnitId, AdViewPosition position);
  void showMRec(const std::string& adUnitId);
  void hideMRec(const std::string& adUnitId);
  void destroyMRec(const std::string& adUnitId);

  // ---- Full-screen ads ---------------------------------------------------------------
  // A load while one is loading or loaded does nothing. Ready: loaded (or held, see
  // setHeld), not capped, and no full-screen ad on screen. A show that is not ready
  // answers with displayFailed.
  void loadInterstitial(const std::string& adUnitId);
  bool isInterstitialReady(const std::string& adUnitId) const;
  void showInterstitial(const std::string& adUnitId, const std::string& placement = {},
                        const std::string& customData = {});

  void loadRewardedAd(const std::string& adUnitId);
  bool isRewardedAdReady(const std::string& adUnitId) const;
  void showRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                      const std::string& customData = {});

  void loadAppOpenAd(const std::string& adUnitId);
  bool isAppOpenAdReady(const std::string& adUnitId) const;
  void showAppOpenAd(const std::string& adUnitId, const std::string& placement = {},
                     const std::string& customData = {});

  // ---- The player's hands on the overlay ----------------------------------------------
  // The close button of the full-screen ad; false while it cannot be closed yet.
  bool closeFullscreen();
  void clickFullscreen();
  void clickView(const std::string& adUnitId);

  // ---- Scenario and test controls -------------------------------------------------------
  // Held: the network always has an ad of that format ready; false also drops every
  // loaded ad of the format.
  void setHeld(AdFormat format, bool held);
  // The next n loads of that format fail with no fill.
  void failNextLoads(AdFormat format, int n);
  // Ends the full-screen ad on screen: with the reward (a rewarded ad that has not played
  // to its end grants it now), or just closed. False when none is shown.
  bool finishFullscreen(bool reward);

  // ---- Frame -------------------------------------------------------------------------------
  // Advances the simulated network to `now` (s of real time) and runs the due events'
  // handlers. Only the thread that first pumped may pump; others are refused.
  void pump(double now);
  double now() const { return now_; }

  // How the SDK takes and gives back the application's focus, and asks whether the
  // device is online (loads fail with NoNetwork otherwise). install() wires the engine.
  std::function<void(bool)> setFocus;
  std::function<bool()> focused;
  std::function<bool()> online;

  // Every request the game made, in order, for tests: "create", "extra", "background",
  // "show", "hide", "destroy", "load", "initialize", "consentDialog", "debugger".
  struct Request {
    double at = 0;  // s of real time, the last pump's clock
    std::string call;
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    std::string detail;  // position name, placement, "key=value" or "r,g,b,a"
  };
  // The newest kMaxRequests at most.
  static constexpr std::size_t kMaxRequests = 4096;
  const std::vector<Request>& requests() const { return requests_; }
  void clearRequests() { requests_.clear(); }

  OverlayState overlay() const;
  // A full-screen ad of ours is on screen (it holds the application's focus).
  bool fullscreenShown() const { return shown_.active; }
  const Settings& settings() const { return settings_; }
  void setSettings(const Settings& s) { settings_ = s; }
  // Events queued and not yet delivered.
  std::size_t queuedEvents() const;

  // engine::System: pumps at the start of each frame.
  void beginFrame(engine::Engine& engine) override;

 private:
  struct Unit;
  struct Queued;

  Unit& unit(AdFormat format, const std::string& adUnitId);
  const Unit* findUnit(AdFormat format, const std::string& adUnitId) const;
  void startLoad(Unit& u);
  void finishLoad(Unit& u);
  void load(AdFormat format, const std::string& adUnitId);
  bool ready(AdFormat format, const std::string& adUnitId) const;
  bool capped(AdFormat format) const;
  void show(AdFormat format, const std::string& adUnitId, const std::string& placement,
            const std::string& customData);
  void createView(AdFormat format, const std::string& adUnitId, ScreenPosition position);
  void setViewShown(AdFormat format, const std::string& adUnitId, bool shown);
  void destroyView(AdFormat format, const std::string& adUnitId);
  void closeShown(bool grantReward);
  void advance();
  void post(std::function<void()> deliver);
  AdInfo infoFor(const Unit& u) const;
  void say(const std::string& line) const;
  void note(std::string call, AdFormat format, const std::string& adUnitId, std::string detail = {});

  Settings settings_;
  std::string key_;
  bool initializing_ = false;
  bool initialized_ = false;
  double initDue_ = 0;
  bool consent_ = false;
  bool consentDialog_ = false;
  bool debugger_ = false;

  std::vector<std::unique_ptr<Unit>> units_;  // creation order
  bool held_[kAdFormatCount] = {};
  int failNext_[kAdFormatCount] = {};
  std::mt19937_64 rng_;

  struct Shown {
    bool active = false;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    AdInfo info;
    double since = 0;
    bool rewardGranted = false;
  } shown_;
  bool focusTaken_ = false;  // the shown ad took the focus and owes it back
  bool anyFullscreenShown_ = false;
  double lastFullscreenAt_ = 0;

  std::vector<Request> requests_;
  double now_ = 0;
  mutable std::mutex queueMutex_;
  std::deque<std::function<void()>> queue_;
  std::thread::id pumpThread_{};
};

// Creates the SDK as a system of the engine, wired to its focus and reachability.
Sdk& install(engine::Engine& engine, Settings settings = {});
// The installed SDK, or null when the engine has none.
Sdk* find(engine::Engine& engine);

}  // namespace ads
