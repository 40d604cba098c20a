// Every screen a player sees, the level included, carries the frame-rate display.
#include "front-end/fps_display.h"
#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"
#include "scene_world.h"

namespace {

using FrameRate = scenetest::SceneWorld;

// All five screens load one after another in the same engine, so each also gets checked after the
// scenes before it.
TEST_F(FrameRate, OnEveryScreen) {
  for (const char* scene : {"MainMenu", "ModeSelection", "LevelSelection", "VehicleSelection", "Level"}) {
    load(scene);
    // Half a second of game time at the fixture's 1/60 s step.
    frames(30);
    auto* fps = engine.findObjectOfType<frontend::FPSDisplay>(true);
    ASSERT_NE(fps, nullptr) << scene;
    ASSERT_NE(fps->fpsText, nullptr) << scene;
    // Finding the component does not prove the text is shown, so its activity is checked too.
    EXPECT_TRUE(fps->fpsText->gameObject().activeInHierarchy()) << scene;
    EXPECT_NE(fps->fpsText->text.find(" fps)"), std::string::npos) << scene;
  }
}

}  // namespace
