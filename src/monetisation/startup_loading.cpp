/*
 * Polls the ad manager each frame and advances only while its LoadNextScene call is pending.
 * Nothing here resets elapsed, so an interrupted wait resumes where it stopped.
 */
#include "monetisation/startup_loading.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "monetisation/ads_manager.h"
#include "platform/engine/engine.h"
#include "platform/ui/graphic.h"

namespace monetisation {

void StartupLoading::describe(engine::Describer<StartupLoading>& d) {
  d.field("progressBar", &StartupLoading::progressBar)
      .field("progressText", &StartupLoading::progressText)
      .field("elapsed", &StartupLoading::elapsed);
}
HW_REGISTER(StartupLoading)

void StartupLoading::update() {
  AdsManager* ads = AdsManager::instance();
  if (!ads || !ads->isInvoking("LoadNextScene")) return;
  elapsed += engine().time().deltaTime;
  const float total = ads->sceneLoadDelayTime;
  // With a delay of 4 and 1 s elapsed this gives 0.25, shown as 25%; a delay of zero or less
  // counts as complete and avoids the division.
  const float fraction = total > 0 ? std::clamp(elapsed / total, 0.0f, 1.0f) : 1.0f;
  if (progressBar) progressBar->setFillAmount(fraction);
  if (progressText)
    progressText->text = "Loading... " + std::to_string(static_cast<int>(std::floor(fraction * 100))) + "%";
}

}  // namespace monetisation
