#include "monetisation/mrec_guard.h"

#include <algorithm>

#include "monetisation/ads_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/packages/ads-sdk/ads_sdk.h"

namespace monetisation {

void MRecGuard::describe(engine::Describer<MRecGuard>& d) { d.field("holders", &MRecGuard::holders); }
HW_REGISTER(MRecGuard)

namespace {

bool mRecOnScreen(engine::Engine& engine) {
  const ads::Sdk* sdk = ads::find(engine);
  if (!sdk) return false;
  const auto views = sdk->overlay().views;
  return std::any_of(views.begin(), views.end(),
      [](const ads::AdViewState& v) { return v.format == ads::AdFormat::MRec; });
}

}  // namespace

bool MRecGuard::held() const {
  if (engine().timeScale() <= 0) return true;
  return std::any_of(holders.begin(), holders.end(), [](engine::GameObject* o) { return o && o->activeInHierarchy(); });
}

void MRecGuard::update() {
  const bool stopped = held();
  // Only on the way from a stop back to driving: the level's own start shows the medium
  // rectangle before its first dialog appears, and that is left to the dialogs.
  if (wasHeld_ && !stopped && mRecOnScreen(engine()))
    if (AdsManager* ads = AdsManager::instance()) ads->Hide_mRecBanner();
  wasHeld_ = stopped;
}

}  // namespace monetisation
