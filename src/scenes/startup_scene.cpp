/*
 * Builds the first scene: the ad manager, the analytics manager and a splash with a progress bar.
 * buildStartupScene loads the ad settings and passes them to buildStartupSceneWith, which does all
 * the building. The managers are created before the splash, whose StartupLoading component then
 * drives the bar and its text.
 */
#include "scenes/startup_scene.h"

#include "monetisation/ad_objects.h"
#include "monetisation/firebase_manager.h"
#include "monetisation/startup_loading.h"
#include "platform/engine/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"

namespace scenes {

using engine::GameObject;

namespace {

void buildSplash(engine::Scene& scene) {
  GameObject* canvas = scene.createObject("StartupCanvas");
  ui::makeCanvas(*canvas);
  GameObject* splash =
      &ui::panel(canvas, {.name = "Splash", .stretch = true, .color = ui::palette::background})->gameObject();
  ui::label(splash, {.name = "Title", .at = {0, 120}, .size = {900, 120}, .text = "HAULWISE", .fontSize = 96,
                     .bold = true});

  ui::Image* back = ui::panel(splash, {.name = "ProgressBack", .at = {0, -160}, .size = {720, 28},
                                           .color = {0.25f, 0.27f, 0.32f, 1}, .cornerRadius = 14});
  ui::Image* bar = ui::panel(&back->gameObject(), {.name = "ProgressFill", .stretch = true,
                                                       .color = ui::palette::accent, .cornerRadius = 14});
  // With a horizontal fill the stretched bar shows a fraction of its width; it starts at 0 to
  // agree with the "0%" in the label.
  bar->fillMethod = ui::FillMethod::Horizontal;
  bar->setFillAmount(0);

  ui::Text* label =
      ui::label(splash, {.name = "ProgressText", .at = {0, -210}, .size = {720, 50}, .text = "Loading... 0%"});

  auto* loading = splash->addComponent<monetisation::StartupLoading>();
  loading->progressBar = bar;
  loading->progressText = label;
}

}  // namespace

void buildStartupSceneWith(engine::Scene& scene, const monetisation::AdSettings& settings) {
  // The template is registered with the engine, not the scene, and before the manager object is
  // created.
  monetisation::registerAdsManagerTemplate(scene.engine());
  // Long-lived objects first: the ad handler must be listening before the SDK starts.
  monetisation::createAdsManagerObject(scene, settings);
  scene.createObject("FireBaseManager")->addComponent<monetisation::FireBaseManager>();
  buildSplash(scene);
}

void buildStartupScene(engine::Scene& scene) {
  buildStartupSceneWith(scene, monetisation::loadAdSettingsOrDefaults());
}

}  // namespace scenes
