// Turns the passenger levels' data into scene objects: under each stop level's object its
// stops (parking places with their chevron markers, slot triggers, three waiting passengers
// and a spinning coin on the stop sign), its final parking place on the level's target bay
// with the drop-off point, the MissionSetup that switches the level on, and its path cars;
// and gives a truck the parts the pick-up looks for on the player vehicle.
#pragma once

#include <string>

#include "level/bay_marks.h"
#include "missions/mission_content.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace ui {
class Text;
}  // namespace ui
namespace level {
class CameraController;
class GameCompleteScript;
class GameControl;
}  // namespace level
namespace minimap {
class MapTarget;
}

namespace missions {

class TextTyping;

// Where the pieces sit, in the parking place's space (the truck stands on its origin facing
// +z) and in the truck's space. The slots and corner marks come from level::BayLayout, laid
// out for the truck that plays; the passengers wait on the pavement, clear of the box.
struct MissionLayout {
  static constexpr engine::Vec3 doorPoint{1.75f, 0, 2.4f};        // truck space, its right side
  static constexpr engine::Vec3 waiting[3] = {{4.2f, 0, 1.2f}, {4.6f, 0, 2.6f}, {4.2f, 0, 4.0f}};
  static constexpr engine::Vec3 dropOff{9, 0, -4};                // final place space
  static constexpr float coinSpin = 4;                            // degrees per frame
  static constexpr float chevronOutside = 0.6f;                   // m from the box's side
};

// What the mission objects are wired to in the level scene.
struct MissionSceneRefs {
  engine::GameObject* pickupBar = nullptr;  // the pick-up's HUD bar, hidden outside stop levels
  TextTyping* typing = nullptr;             // types the task line
  ui::Text* cash = nullptr;             // the HUD cash text
  engine::GameObject* dollar = nullptr;     // the cash effect
  engine::GameObject* controls = nullptr;   // the HUD's driving controls
  level::GameCompleteScript* outcome = nullptr;
  level::CameraController* cameras = nullptr;
  level::GameControl* control = nullptr;
  minimap::MapTarget* target = nullptr;     // the way shown on the maps and the HUD arrow
  level::BayFootprint footprint;            // of the truck that plays: the bays are laid out for it
};

// A parking place under `parent`: children 0 and 1 its markers (each with the blink, three
// chevrons pointing the way in, then two slot triggers with their corner marks), child 2
// the drop-off point when asked for, then the painted box.
engine::GameObject* buildParkingPlace(engine::GameObject& parent, std::string name, engine::Vec3 at, float heading,
                                      bool withDropOff, const level::BayFootprint& footprint = {});
// The stop's child "passenger": three waiting passengers facing the bay, their boarding walk
// off until the pick-up sends them; and the stop sign with its coin.
void addStopPassengers(engine::GameObject& stop, const MissionSceneRefs& refs);
// A walker's look: body and head shapes, and the walk clip on its animation component.
void dressPassenger(engine::GameObject& walker, engine::Color shirt);

// Everything the passenger levels add under `levels` (the level set-up's object, one child
// per level in order).
void buildMissionLevels(engine::GameObject& levels, const level::CityContent& city, const MissionContent& missions,
                        const MissionSceneRefs& refs);

// The pick-up on a truck, its door point and its inactive drop-off passengers.
void addTruckMissionParts(engine::GameObject& truck, const MissionSceneRefs& refs);

}  // namespace missions
