// The SDK as an engine system: pumped at the start of each frame, wired to the engine's
// focus and to the device's reachability.
#include <memory>

#include "platform/engine/engine.h"
#include "platform/packages/ads-sdk/ad_overlay_view.h"
#include "platform/packages/ads-sdk/ads_sdk.h"

namespace ads {

// The ad on screen holds the focus, so the device's back key is its own: like its close
// button, it ends the ad once the ad may be closed.
void Sdk::beginFrame(engine::Engine& engine) {
  pump(engine.time().unscaledTime);
  if (shown_.active && engine.input().backKeyDown()) closeFullscreen();
}

Sdk& install(engine::Engine& engine, Settings settings) {
  if (Sdk* existing = engine.system<Sdk>()) return *existing;
  Sdk& sdk = *engine.addSystem(std::make_unique<Sdk>(settings));
  engine::Engine* e = &engine;  // the engine outlives its systems
  sdk.setFocus = [e](bool focused) { e->setFocus(focused); };
  sdk.focused = [e] { return e->focused(); };
  sdk.online = [e] { return e->services().reachability() != engine::Reachability::NotReachable; };
  if (!engine.headless() && settings.drawOverlay) AdOverlay::create(engine);
  return sdk;
}

Sdk* find(engine::Engine& engine) { return engine.system<Sdk>(); }

}  // namespace ads
