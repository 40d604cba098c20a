// The scenes tests' fixture: the shared test world with every system of the game installed
// and the game's build list, stepped at 60 frames a second as the binary runs it headless.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/options.h"
#include "app/systems.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/scene.h"
#include "platform/engine/services.h"
#include "platform/ui/canvas.h"
#include "scenes/build_list.h"
#include "support/world_fixture.h"

namespace scenetest {

class SceneWorld : public testsupport::WorldFixture {
 public:
  SceneWorld() {
    setenv("HW_ASSETS", HW_ASSETS_FOR_TEST, 0);
    frameTime = 1.0f / 60;
    engine.setPrefs(std::make_unique<engine::MemoryPrefStore>());
    engine.setServices(std::make_unique<engine::TestServices>());
    app::Options options;
    options.headless = true;
    app::installSystems(engine, options);
    scenes::addScenes(engine.buildList());
  }
  ~SceneWorld() override { ui::Canvas::setScreenSize({1280, 720}); }

  void load(const char* scene) {
    engine.loadSceneNow(engine.buildList().indexOf(scene));
    frames();
  }
};

}  // namespace scenetest
