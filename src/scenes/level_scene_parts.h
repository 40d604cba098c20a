// What the pieces of the level scene's builder hand each other: the components and
// objects that one part makes and another wires. Only the level scene's files use it.
#pragma once

#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace ui {
class Image;
class Slider;
class Text;
}  // namespace ui
namespace carcontroller {
class CarCamera;
class CarController;
}
namespace minimap {
class MapTarget;
class MiniMap;
}
namespace render {
class Light;
}
namespace gamestate {
struct TruckCatalog;
struct TruckHandling;
}
namespace level {
struct CityContent;
}
namespace missions {
struct MissionContent;
}
namespace gamestate {
class SoundManager;
}  // namespace gamestate
namespace level {
class CameraController;
class GameCompleteScript;
class GameControl;
class LevelManager;
class MapManager;
class RouteGuide;
class RouteLine;
class TargetHint;
class TargetPointer;
class TimeerScript;
class VehicleManager;
using SoundManager = gamestate::SoundManager;
}  // namespace level

namespace scenes::levelparts {

struct LevelRefs {
  engine::Scene* scene = nullptr;
  int vehicleIndex = 0;  // the stored vehicle, clamped to the garage

  // Components.
  level::LevelManager* manager = nullptr;
  level::VehicleManager* vehicles = nullptr;
  level::GameControl* control = nullptr;
  level::TimeerScript* timer = nullptr;
  level::GameCompleteScript* outcome = nullptr;
  level::SoundManager* sound = nullptr;
  level::CameraController* cameras = nullptr;
  level::MapManager* map = nullptr;
  minimap::MiniMap* miniMap = nullptr;
  minimap::MapTarget* mapTarget = nullptr;  // the place to go, on both maps
  level::TargetPointer* targetPointer = nullptr;  // the HUD's arrow and distance
  level::RouteGuide* route = nullptr;              // the way to the target along the roads
  level::RouteLine* routeLine = nullptr;           // that way on both maps
  carcontroller::CarCamera* follow = nullptr;
  carcontroller::CarCamera* nearView = nullptr;

  // Objects.
  render::Light* sun = nullptr;
  engine::GameObject* mainCamera = nullptr;
  engine::GameObject* miniMapCamera = nullptr;
  engine::GameObject* miniMapFrame = nullptr;
  engine::GameObject* mapCamera = nullptr;
  engine::GameObject* hud = nullptr;  // the driving canvas
  engine::GameObject* vehicleControls = nullptr;
  engine::GameObject* gearBox = nullptr;
  engine::GameObject* handBrake = nullptr;
  engine::GameObject* leftLit = nullptr;
  engine::GameObject* rightLit = nullptr;
  engine::GameObject* hazardLit = nullptr;
  engine::GameObject* busDoor = nullptr;
  engine::GameObject* speedUp = nullptr;
  engine::GameObject* parkingBar = nullptr;
  engine::GameObject* fuelPanel = nullptr;
  ui::Slider* fuelBar = nullptr;
  ui::Text* percent = nullptr;
  ui::Text* seconds = nullptr;
  ui::Image* needle = nullptr;
  ui::Text* speedText = nullptr;
  ui::Text* cash = nullptr;
  engine::GameObject* passengerBox = nullptr;  // "Passengers 3 / 9" beside the cash
  ui::Text* passengerText = nullptr;
  ui::Text* clockText = nullptr;
  ui::Text* fuelCaption = nullptr;            // "FUEL", "Filling" while the pump fills
  std::vector<ui::Image*> parkingBars;        // every bar that fills while the truck stands
  level::TargetHint* hint = nullptr;
  engine::GameObject* mapCancel = nullptr;
  engine::GameObject* mapHint = nullptr;

  // The vehicle that will be spawned and its lamps (for the controls).
  engine::GameObject* spawned = nullptr;
  engine::GameObject* spawnedBrakeLights = nullptr;
  engine::GameObject* spawnedSignals = nullptr;

  // Dialogs.
  engine::GameObject* objective = nullptr;
  engine::GameObject* controlChoice = nullptr;
  engine::GameObject* pause = nullptr;
  engine::GameObject* fuelShort = nullptr;
  engine::GameObject* complete = nullptr;
  ui::Text* completeTime = nullptr;  // "Time 04:12"
  ui::Text* completeBest = nullptr;  // "Best 03:55"
  engine::GameObject* fail = nullptr;
  ui::Text* failCause = nullptr;  // the failure dialog's cause line
  engine::GameObject* rateUs = nullptr;
  engine::GameObject* timeUp = nullptr;
};

// The garage's trucks as children of the vehicle manager's object, in catalogue order, each
// inactive, with its lamps, camera points and mission components.
void buildVehicles(engine::GameObject& manager, const gamestate::TruckCatalog& catalog, LevelRefs& refs);
// A catalogue truck's handling onto the package's controller (its mass goes on the body).
void applyHandling(carcontroller::CarController& car, const gamestate::TruckHandling& handling);
// The driving canvas: controls, indicators, horn, radio, camera, map, pause, fuel panel,
// speedometer, mini-map frame and cash.
void buildHud(LevelRefs& refs);
inline constexpr const char* kParkingCaption = "Parking";
// A caption left of a HUD bar, shown and hidden with it.
void barCaption(engine::GameObject* bar, const char* text);
// The dialogs on their own canvas above the HUD, their buttons bound to the handlers.
void buildDialogs(LevelRefs& refs);
// The passenger levels: the pick-up's HUD, every truck's pick-up parts, the stop levels'
// stops, final parking places and path cars under `levels`.
void buildMissions(LevelRefs& refs, engine::GameObject& levels, engine::GameObject& vehicles,
                   const level::CityContent& city, const missions::MissionContent& content);

}  // namespace scenes::levelparts
