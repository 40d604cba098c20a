// FireBaseManager: the single analytics manager. It starts the analytics SDK (dependency
// check, then collection on), offers one operation per report (level start, completion and
// failure, mode and session start, progress, score, reset) and turns every ad show request
// (AdsManager::AdImpression_FireBaseEvent) into an ad-impression event.
#pragma once

#include <memory>
#include <string>

#include "monetisation/field_traits.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/packages/analytics-sdk/analytics_types.h"

namespace monetisation {

class FireBaseManager : public engine::Component {
  HW_COMPONENT(FireBaseManager)
 public:
  FireBaseManager() = default;
  ~FireBaseManager() override;

  static FireBaseManager* Instance;

  void AnalyticsProgress();
  void AnalyticsScore(int score);
  void AnalyticsSessionStart();
  void AnalyticsModeStart(std::string GameName, std::string Mode);
  void AnalyticsLevelStart(std::string GameName, std::string Mode, int levelnum);
  void AnalyticsLevelComplete(std::string GameName, std::string Mode, int levelnum);
  void AnalyticsLevelFail(std::string GameName, std::string Mode, int levelnum);
  void AnalyticsLevelFail(int levelnum);
  void SendAdImpression(std::string AdType);
  void ResetAnalyticsData();
  void DebugLog(std::string s);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;  // overridable: the SDK start-up
  void onDestroy() override;

 protected:
  bool firebaseInitialized = false;  // data collection has been switched on

 private:
  void onDependencies(analytics::DependencyStatus status);
  void InitializeFirebase();
  void levelReport(std::string_view event, std::string GameName, std::string Mode, int levelnum);
  void unsubscribeImpressions();
  void releaseInstance();

  analytics::DependencyStatus dependencyStatus = analytics::DependencyStatus::UnavailableOther;
  engine::Event<std::string>::Token impressionToken_ = 0;
  // Lets a dependency answer that arrives after this manager is gone find out.
  std::shared_ptr<FireBaseManager*> self_ = std::make_shared<FireBaseManager*>(this);
};

}  // namespace monetisation

template <>
struct engine::FieldTraits<monetisation::FireBaseManager*>
    : monetisation::InstancePointerTraits<monetisation::FireBaseManager> {
  static std::string name() { return "FireBaseManager"; }
};
