// Scene 4, the garage: the trucks of the catalogue in index order with prices and stat bars,
// the lock sign, Buy, cash, the dialogs, watch-video buttons, Play and Back.
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace gamestate {
struct TruckCatalog;
}

namespace scenes {

void buildVehicleSelectionScene(engine::Scene& scene);
// The same screen for a given catalogue (tests).
void buildVehicleSelectionSceneWith(engine::Scene& scene, const gamestate::TruckCatalog& catalog);

}  // namespace scenes
