// Level: the driving scene. The city and the fifteen levels come from assets/city/city.json,
// its traffic from assets/city/traffic.json,
// the trucks from the garage's catalogue; the builder lays out the level's components in
// the order they rely on (Constants, then LevelManager, then the vehicle manager), the
// HUD and the dialogs, and binds every button to its handler.
#pragma once

#include <string>

namespace engine {
class Engine;
class Scene;
}  // namespace engine
namespace gamestate {
struct TruckCatalog;
}
namespace level {
struct CityContent;
}
namespace traffic {
struct TrafficContent;
}
namespace missions {
struct MissionContent;
}

namespace scenes {

// A city or truck file that does not pass its checks is reported line by line and the
// game quits cleanly, with the failure exit status below.
void buildLevelScene(engine::Scene& scene);
// The same from a given city file (tests, tools). False when the file was refused.
bool buildLevelSceneFrom(engine::Scene& scene, const std::string& cityFile);
// The same from content already read and checked (tests build a small city of their own);
// without traffic content the streets stay empty and the signals dark, without passenger
// content every level is a tanker level.
void buildLevelSceneWith(engine::Scene& scene, const level::CityContent& city, const gamestate::TruckCatalog& catalog,
                         const traffic::TrafficContent* traffic = nullptr,
                         const missions::MissionContent* passengers = nullptr);

// The exit status the level asks of the application running this engine: 1 once a scene
// could not start because its city or truck data was refused, otherwise 0.
int levelExitStatus(engine::Engine& engine);

}  // namespace scenes
