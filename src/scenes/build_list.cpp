// The build list. Indices and names are fixed; a scene that is not built yet is left out
// and its index stays free.
//
// Adding a scene: write its builder, `void buildFooScene(engine::Scene&)`, in its own file
// pair in this folder (foo_scene.h / foo_scene.cpp), include the header below and add one
// line to the table with its index and name. The builder only creates objects and wires
// references; awake and onEnable run after it returns.
#include "scenes/build_list.h"

#include "platform/engine/scene.h"
#include "scenes/engine_test_scene.h"
#include "scenes/level_scene.h"
#include "scenes/level_selection_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/mode_selection_scene.h"
#include "scenes/startup_scene.h"
#include "scenes/test_world_scene.h"
#include "scenes/vehicle_selection_scene.h"

namespace scenes {

void addScenes(engine::BuildList& list) {
  // 0 Startup, 1 MainMenu, 2 ModeSelection, 3 LevelSelection, 4 VehicleSelection, 5 Level,
  // 6 TestWorld, 7 EngineTest
  list.add(0, "Startup", buildStartupScene);
  list.add(1, "MainMenu", buildMainMenuScene);
  list.add(2, "ModeSelection", buildModeSelectionScene);
  list.add(3, "LevelSelection", buildLevelSelectionScene);
  list.add(4, "VehicleSelection", buildVehicleSelectionScene);
  list.add(5, "Level", buildLevelScene);
  list.add(6, "TestWorld", buildTestWorldScene);
  list.add(7, "EngineTest", buildEngineTestScene);
}

}  // namespace scenes
