#include "monetisation/ad_objects.h"

#include "monetisation/ads_manager.h"
#include "monetisation/applovin_custom_events.h"
#include "platform/engine/engine.h"
#include "platform/packages/ads-sdk/ad_view_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"

namespace monetisation {

using engine::Color;
using engine::GameObject;

namespace {

constexpr int kAdCanvasOrder = 50;  // above every screen of the game

// The dialog shown while the device is offline; its retry button re-tests and its status
// indicator (image, child 0 the offline icon, child 1 the text) shows the outcome. The
// indicator's image is a lamp beside the text, not a bar behind it: the text takes the
// lamp's colour, so on a bar of that colour it could not be read.
GameObject* internetDialog(GameObject* canvas, AdsManager* ads) {
  GameObject* dialog =
      &ui::panel(canvas, {.name = "InternetStatusDialoge", .stretch = true, .color = ui::palette::shade})->gameObject();
  GameObject* panel = &ui::panel(dialog, {.name = "Panel", .size = {720, 440}, .color = {0.12f, 0.14f, 0.18f, 1},
                                          .cornerRadius = 16})
                           ->gameObject();
  ui::label(panel, {.name = "Title", .at = {0, 150}, .size = {640, 60}, .text = "No Internet Connection",
                    .fontSize = 40, .bold = true});
  ui::label(panel, {.name = "Message", .at = {0, 80}, .size = {640, 60},
                    .text = "Connect to the internet and press Retry.", .fontSize = 26});

  GameObject* row = &ui::panel(panel, {.name = "StatusRow", .at = {0, -10}, .size = {440, 70},
                                       .color = {0.06f, 0.07f, 0.09f, 1}, .cornerRadius = 8})
                         ->gameObject();
  GameObject* status = &ui::panel(row, {.name = "Status", .at = {-180, 0}, .size = {52, 52},
                                        .color = Color::red(), .sprite = "circle"})
                            ->gameObject();
  // A cross on the lamp while offline: the state reads without its colour too.
  ui::label(status, {.name = "OfflineIcon", .size = {52, 52}, .text = "X", .fontSize = 30, .bold = true,
                     .color = Color::white()});
  ui::label(status, {.name = "StatusText", .at = {210, 0}, .size = {330, 60}, .text = "NOT CONNECTED!",
                     .fontSize = 30, .color = Color::red()});

  ui::button(panel, {.name = "RetryButton", .text = "RETRY", .at = {0, -130}, .size = {260, 80},
                     .color = {0.2f, 0.45f, 0.85f, 1}, .cornerRadius = 12, .bold = false})
      ->bind(ui::ButtonEvent::Click, ads, "RecheckInternetConnection", engine::Value{status});
  dialog->setActive(false);
  return dialog;
}

}  // namespace

GameObject* createAdsManagerObject(engine::Scene& scene, const AdSettings& settings) {
  GameObject* root = scene.createObject("Adsmanager");
  auto* ads = root->addComponent<AdsManager>();
  // The UI parts are built and assigned further down, so applySettings runs before the manager has
  // them.
  ads->applySettings(settings);
  root->addComponent<ApplovinCustomEvents>();

  GameObject* canvas = root->addChild("AdsCanvas");
  ui::makeCanvas(*canvas, kAdCanvasOrder);

  // Backdrops: placed and sized under their ads at start-up (the same sizes before it), shown
  // with their ads.
  GameObject* bannerBack = &ui::panel(canvas, {.name = "BannerBack", .anchor = ui::kBottom, .pivot = ui::kBottom,
                                               .size = ads::kBannerSize, .color = ui::palette::adBackdrop})
                                ->gameObject();
  bannerBack->setActive(false);
  GameObject* mRecBack = &ui::panel(canvas, {.name = "MRecBack", .anchor = ui::kLeft, .pivot = ui::kLeft,
                                             .size = ads::kMRecSize, .color = ui::palette::adBackdrop})
                              ->gameObject();
  mRecBack->setActive(false);

  // Black at 0.85 opacity over the whole canvas, so what lies behind stays faintly visible.
  GameObject* splash =
      &ui::panel(canvas, {.name = "LoadingAdSplash", .stretch = true, .color = {0, 0, 0, 0.85f}})->gameObject();
  ui::label(splash, {.name = "Label", .size = {600, 80}, .text = "Loading Ad...", .fontSize = 44});
  splash->setActive(false);

  // The parts stay in the object tree under the root; the manager is told here where to find them.
  // A new part needs its own assignment.
  ads->bannerBack = bannerBack;
  ads->mRecBack = mRecBack;
  ads->LoadingAd_Splash = splash;
  // The dialog binds its retry button to ads, so the manager has to exist before this call.
  ads->internetStatusDialoge = internetDialog(canvas, ads);
  return root;
}

void registerAdsManagerTemplate(engine::Engine& engine) {
  engine.registerTemplate(kAdsManagerTemplate, [](engine::Engine& e) -> GameObject* {
    engine::Scene* scene = e.activeScene();
    // With no active scene there is nowhere to build, so whoever uses the template has to expect
    // null.
    if (!scene) return nullptr;
    return createAdsManagerObject(*scene, loadAdSettingsOrDefaults());
  });
}

}  // namespace monetisation
