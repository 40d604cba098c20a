#include "scenes/startup_scene.h"

#include "monetisation/ad_objects.h"
#include "monetisation/firebase_manager.h"
#include "monetisation/startup_loading.h"
#include "monetisation/test_ping.h"
#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

GameObject* box(GameObject* parent, std::string name, Vec2 at, Vec2 size) {
  GameObject* o = parent->addChild(std::move(name));
  o->addComponent<engine::RectTransform>()->setCentered(at, size);
  return o;
}

void buildSplash(engine::Scene& scene) {
  GameObject* canvas = scene.createObject("StartupCanvas");
  canvas->addComponent<engine::Canvas>();
  GameObject* splash = canvas->addChild("Splash");
  splash->addComponent<engine::RectTransform>()->setStretch();
  splash->addComponent<engine::Image>()->color = {0.08f, 0.1f, 0.14f, 1};

  auto* title = box(splash, "Title", {0, 120}, {900, 120})->addComponent<engine::Text>();
  title->text = "HAULWISE";
  title->fontSize = 96;
  title->bold = true;

  GameObject* back = box(splash, "ProgressBack", {0, -160}, {720, 28});
  auto* backImage = back->addComponent<engine::Image>();
  backImage->color = {0.25f, 0.27f, 0.32f, 1};
  backImage->cornerRadius = 14;
  GameObject* fill = back->addChild("ProgressFill");
  fill->addComponent<engine::RectTransform>()->setStretch();
  auto* bar = fill->addComponent<engine::Image>();
  bar->color = {0.95f, 0.65f, 0.1f, 1};
  bar->cornerRadius = 14;
  bar->fillMethod = engine::FillMethod::Horizontal;
  bar->setFillAmount(0);

  auto* label = box(splash, "ProgressText", {0, -210}, {720, 50})->addComponent<engine::Text>();
  label->text = "Loading... 0%";
  label->fontSize = 28;

  auto* loading = splash->addComponent<monetisation::StartupLoading>();
  loading->progressBar = bar;
  loading->progressText = label;
}

}  // namespace

void buildStartupSceneWith(engine::Scene& scene, const monetisation::AdSettings& settings) {
  monetisation::registerAdsManagerTemplate(scene.engine());
  monetisation::TestPing::probeHost = settings.probeHost;
  // Long-lived objects first: the ad handler must be listening before the SDK starts.
  monetisation::createAdsManagerObject(scene, settings);
  scene.createObject("FireBaseManager")->addComponent<monetisation::FireBaseManager>();
  buildSplash(scene);
}

void buildStartupScene(engine::Scene& scene) {
  buildStartupSceneWith(scene, monetisation::loadAdSettingsOrDefaults());
}

}  // namespace scenes
