#include "monetisation/ad_objects.h"

#include "monetisation/ads_manager.h"
#include "monetisation/applovin_custom_events.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace monetisation {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr int kAdCanvasOrder = 50;  // above every screen of the game

GameObject* element(GameObject* parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 at, Vec2 size) {
  GameObject* o = parent->addChild(std::move(name));
  auto* rect = o->addComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = anchor;
  rect->pivot = pivot;
  rect->anchoredPosition = at;
  rect->sizeDelta = size;
  return o;
}

GameObject* centered(GameObject* parent, std::string name, Vec2 at, Vec2 size) {
  return element(parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
}

GameObject* stretched(GameObject* parent, std::string name) {
  GameObject* o = parent->addChild(std::move(name));
  o->addComponent<engine::RectTransform>()->setStretch();
  return o;
}

engine::Image* image(GameObject* o, Color color) {
  auto* img = o->addComponent<engine::Image>();
  img->color = color;
  return img;
}

engine::Text* text(GameObject* o, std::string s, int size, Color color = Color::white()) {
  auto* t = o->addComponent<engine::Text>();
  t->text = std::move(s);
  t->fontSize = size;
  t->color = color;
  return t;
}

// The dialog shown while the device is offline; its retry button re-tests and its status
// indicator (image, child 0 the offline icon, child 1 the text) shows the outcome.
GameObject* internetDialog(GameObject* canvas, AdsManager* ads) {
  GameObject* dialog = stretched(canvas, "InternetStatusDialoge");
  image(dialog, {0, 0, 0, 0.7f});
  GameObject* panel = centered(dialog, "Panel", {0, 0}, {720, 440});
  image(panel, {0.12f, 0.14f, 0.18f, 1})->cornerRadius = 16;
  text(centered(panel, "Title", {0, 150}, {640, 60}), "No Internet Connection", 40)->bold = true;
  text(centered(panel, "Message", {0, 80}, {640, 60}), "Connect to the internet and press Retry.", 26);

  GameObject* status = centered(panel, "Status", {0, -10}, {420, 70});
  image(status, Color::red())->cornerRadius = 8;
  image(centered(status, "OfflineIcon", {-170, 0}, {50, 50}), Color::white())->sprite = "circle";
  text(centered(status, "StatusText", {30, 0}, {320, 60}), "NOT CONNECTED!", 30, Color::red());

  GameObject* retry = centered(panel, "RetryButton", {0, -130}, {260, 80});
  image(retry, {0.2f, 0.45f, 0.85f, 1})->cornerRadius = 12;
  text(centered(retry, "Label", {0, 0}, {240, 60}), "RETRY", 32);
  retry->addComponent<engine::Button>()->bind(engine::ButtonEvent::Click, ads, "RecheckInternetConnection",
                                              engine::Value{status});
  dialog->setActive(false);
  return dialog;
}

}  // namespace

GameObject* createAdsManagerObject(engine::Scene& scene, const AdSettings& settings) {
  GameObject* root = scene.createObject("Adsmanager");
  auto* ads = root->addComponent<AdsManager>();
  ads->applySettings(settings);
  root->addComponent<ApplovinCustomEvents>();

  GameObject* canvas = root->addChild("AdsCanvas");
  canvas->addComponent<engine::Canvas>()->sortingOrder = kAdCanvasOrder;

  // Backdrops: sized from the screen density at start-up, shown with their ads.
  GameObject* bannerBack = element(canvas, "BannerBack", {0.5f, 0}, {0.5f, 0}, {0, 0}, {320, 40});
  image(bannerBack, {0.05f, 0.05f, 0.05f, 0.8f});
  bannerBack->setActive(false);
  GameObject* mRecBack = element(canvas, "MRecBack", {0, 0.5f}, {0, 0.5f}, {0, 0}, {250, 250});
  image(mRecBack, {0.05f, 0.05f, 0.05f, 0.8f});
  mRecBack->setActive(false);

  GameObject* splash = stretched(canvas, "LoadingAdSplash");
  image(splash, {0, 0, 0, 0.85f});
  text(centered(splash, "Label", {0, 0}, {600, 80}), "Loading Ad...", 44);
  splash->setActive(false);

  ads->bannerBack = bannerBack;
  ads->mRecBack = mRecBack;
  ads->LoadingAd_Splash = splash;
  ads->internetStatusDialoge = internetDialog(canvas, ads);
  return root;
}

void registerAdsManagerTemplate(engine::Engine& engine) {
  engine.registerTemplate(kAdsManagerTemplate, [](engine::Engine& e) -> GameObject* {
    engine::Scene* scene = e.activeScene();
    if (!scene) return nullptr;
    return createAdsManagerObject(*scene, loadAdSettingsOrDefaults());
  });
}

}  // namespace monetisation
