/*
 * Keeps one manager alive across scene loads, gets the analytics SDK ready and forwards game
 * reports to it as named events. awake settles which instance survives, and start then asks the
 * SDK for its dependency status; the answer comes back later through onDependencies, which
 * switches collection on. Reports don't wait for that answer: they look the SDK up at each call
 * and are dropped when there is none. While the component is enabled, a subscription to the ad
 * manager's static event feeds SendAdImpression.
 */
#include "monetisation/firebase_manager.h"

#include "monetisation/ads_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/packages/analytics-sdk/analytics_sdk.h"

namespace monetisation {

using engine::Log;
namespace event = analytics::event;
namespace param = analytics::param;

FireBaseManager* FireBaseManager::Instance = nullptr;

void FireBaseManager::describe(engine::Describer<FireBaseManager>& d) {
  // Only the one-argument AnalyticsLevelFail is described; the cast is needed because the name is
  // overloaded and a bare member pointer would be ambiguous.
  d.staticField("Instance", &FireBaseManager::Instance)
      .field("dependencyStatus", &FireBaseManager::dependencyStatus)
      .field("firebaseInitialized", &FireBaseManager::firebaseInitialized)
      .operation("AnalyticsProgress", &FireBaseManager::AnalyticsProgress)
      .operation("AnalyticsScore", &FireBaseManager::AnalyticsScore)
      .operation("AnalyticsSessionStart", &FireBaseManager::AnalyticsSessionStart)
      .operation("AnalyticsLevelFail",
                 static_cast<void (FireBaseManager::*)(int)>(&FireBaseManager::AnalyticsLevelFail))
      .operation("SendAdImpression", &FireBaseManager::SendAdImpression)
      .operation("ResetAnalyticsData", &FireBaseManager::ResetAnalyticsData)
      .operation("DebugLog", &FireBaseManager::DebugLog);
}
HW_REGISTER(FireBaseManager)

FireBaseManager::~FireBaseManager() {
  *self_ = nullptr;
  // The subscribed handler captures this, so it has to be gone before the object is.
  unsubscribeImpressions();
  releaseInstance();
}

void FireBaseManager::awake() {
  // A second manager destroys its own game object and returns before touching Instance, so the
  // first one stays in place with its state.
  if (Instance && Instance != this) {
    engine().destroy(&gameObject());
    return;
  }
  engine().dontDestroyOnLoad(&gameObject());
  Instance = this;
}

// Clearing the shared slot here makes a late dependency answer a no-op even while the C++ object
// still exists. The destructor repeats both steps, which does no harm the second time.
void FireBaseManager::onDestroy() {
  *self_ = nullptr;
  releaseInstance();
}

void FireBaseManager::releaseInstance() {
  // The comparison matters when a duplicate goes away: it must not clear the pointer to the
  // surviving manager.
  if (Instance == this) Instance = nullptr;
}

void FireBaseManager::onEnable() {
  // A token of 0 means not subscribed, so a repeated enable can't register a second handler and
  // count each impression twice.
  if (impressionToken_ != 0) return;
  impressionToken_ =
      AdsManager::AdImpression_FireBaseEvent.subscribe([this](std::string type) { SendAdImpression(type); });
}

void FireBaseManager::onDisable() { unsubscribeImpressions(); }

void FireBaseManager::unsubscribeImpressions() {
  if (impressionToken_ == 0) return;
  AdsManager::AdImpression_FireBaseEvent.unsubscribe(impressionToken_);
  impressionToken_ = 0;
}

void FireBaseManager::start() {
  analytics::Sdk* sdk = analytics::find(engine());
  if (!sdk) return;
  // The callback holds a weak pointer to the slot instead of this: lock fails once the manager is
  // freed, and a null slot means it has been destroyed.
  std::weak_ptr<FireBaseManager*> weak = self_;
  // The answer is continued on the main thread at a later frame.
  sdk->checkAndFixDependencies([weak](analytics::DependencyStatus status) {
    if (auto self = weak.lock(); self && *self) (*self)->onDependencies(status);
  });
}

// Any status but Available is only recorded and logged; firebaseInitialized then keeps its value.
void FireBaseManager::onDependencies(analytics::DependencyStatus status) {
  dependencyStatus = status;
  if (status == analytics::DependencyStatus::Available) {
    InitializeFirebase();
  } else {
    Log::error("Could not resolve all Firebase dependencies: " + std::string(analytics::toString(status)));
  }
}

void FireBaseManager::InitializeFirebase() {
  Log::info("Enabling data collection.");
  if (analytics::Sdk* sdk = analytics::find(engine())) sdk->setCollectionEnabled(true);
  Log::info("Set user properties.");
  firebaseInitialized = true;
}

// ---- Reports: sent whether or not the dependency check has succeeded --------------------------

namespace {
void send(engine::Engine& e, std::string_view name, std::vector<analytics::Parameter> parameters = {}) {
  if (analytics::Sdk* sdk = analytics::find(e)) sdk->logEvent(name, std::move(parameters));
}
}  // namespace

void FireBaseManager::AnalyticsProgress() {
  Log::info("Logging a progress event.");
  // The float is widened to double, so the value sent is about 0.400000006, not exactly 0.4.
  send(engine(), "progress", {{"percent", static_cast<double>(0.4f)}});
}

void FireBaseManager::AnalyticsScore(int score) {
  Log::info("Logging a post-score event.");
  send(engine(), event::kPostScore, {{param::kScore, static_cast<double>(score)}});
}

void FireBaseManager::AnalyticsSessionStart() {
  Log::info("Logging a level up event.");
  send(engine(), event::kAppOpen);
}

void FireBaseManager::AnalyticsModeStart(std::string GameName, std::string Mode) {
  Log::info("Logging a level up event.");
  send(engine(), event::kLevelStart, {{param::kLevelName, GameName}, {param::kLevelName, Mode}});
}

// Shared body of the three level reports, which differ only in the event name they pass.
void FireBaseManager::levelReport(std::string_view name, std::string GameName, std::string Mode, int levelnum) {
  Log::info("Logging a level up event.");
  // The level-name parameter twice: first the game label, then the mode label.
  send(engine(), name, {{param::kLevelName, GameName}, {param::kLevelName, Mode}, {param::kLevel, levelnum}});
}

void FireBaseManager::AnalyticsLevelStart(std::string GameName, std::string Mode, int levelnum) {
  levelReport(event::kLevelStart, std::move(GameName), std::move(Mode), levelnum);
}

void FireBaseManager::AnalyticsLevelComplete(std::string GameName, std::string Mode, int levelnum) {
  levelReport(event::kLevelUp, std::move(GameName), std::move(Mode), levelnum);
}

void FireBaseManager::AnalyticsLevelFail(std::string GameName, std::string Mode, int levelnum) {
  levelReport(event::kLevelEnd, std::move(GameName), std::move(Mode), levelnum);
}

void FireBaseManager::AnalyticsLevelFail(int levelnum) {
  Log::info("Logging a level up event.");
  send(engine(), event::kLevelEnd, {{param::kLevel, levelnum}});
}

void FireBaseManager::SendAdImpression(std::string AdType) {
  send(engine(), event::kAdImpression, {{param::kAdFormat, AdType}});
}

void FireBaseManager::ResetAnalyticsData() {
  Log::info("Reset analytics data.");
  if (analytics::Sdk* sdk = analytics::find(engine())) sdk->resetAnalyticsData();
}

void FireBaseManager::DebugLog(std::string s) { Log::info(s); }

}  // namespace monetisation
