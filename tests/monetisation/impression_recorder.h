// Records the ad types raised through AdsManager::AdImpression_FireBaseEvent while alive.
#pragma once

#include <string>
#include <vector>

#include "monetisation/ads_manager.h"
#include "platform/engine/event.h"

namespace montest {

// Subscribes to the ad manager's static impression event when built, appends each raised type to a
// list in order, and unsubscribes when destroyed.
class ImpressionRecorder {
 public:
  ImpressionRecorder()
      : token_(monetisation::AdsManager::AdImpression_FireBaseEvent.subscribe(
            [this](std::string type) { types.push_back(type); })) {}
  ~ImpressionRecorder() { monetisation::AdsManager::AdImpression_FireBaseEvent.unsubscribe(token_); }
  // The subscribed callback holds `this`: a copy would record nothing itself, yet its destructor
  // would unsubscribe the original's token.
  ImpressionRecorder(const ImpressionRecorder&) = delete;
  ImpressionRecorder& operator=(const ImpressionRecorder&) = delete;

  int count(const std::string& type) const {
    int n = 0;
    for (const auto& t : types) n += t == type;
    return n;
  }
  std::vector<std::string> types;

 private:
  engine::Event<std::string>::Token token_;
};

}  // namespace montest
