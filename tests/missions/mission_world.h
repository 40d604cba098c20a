// The missions fixture: the level fixture plus a truck with the mission components (pick-up,
// station work, door point, drop-off passengers, orbit set, body-pause and engine sound), a
// stop with its three walk-in passengers, a final parking place with its drop-off point, a
// station with a passenger set on its paths, and two path cars tagged "trafic" that drive
// through the truck's trigger volume. The places stand in a row north of the truck; a
// parking is made by placing the truck on a place's origin.
#pragma once

#include <string>
#include <vector>

#include "level/camera_controller.h"
#include "level/level_world.h"
#include "level/vehicle_manager.h"
#include "missions/bus_working.h"
#include "missions/character_movement.h"
#include "missions/check_parking.h"
#include "missions/mission_setup.h"
#include "missions/parking_anim_script.h"
#include "missions/passenger_controller.h"
#include "missions/passenger_drop_movement.h"
#include "missions/passengers_path_settig.h"
#include "missions/text_typing.h"
#include "missions/walking.h"
#include "platform/animation/animation.h"
#include "platform/packages/car-controller/car_camera.h"
#include "platform/packages/vehicle-physics/body_pause.h"
#include "platform/packages/vehicle-physics/vehicle_sound.h"
#include "platform/packages/waypoints/navigation_agent.h"
#include "platform/packages/waypoints/navigation_mover.h"
#include "platform/packages/waypoints/path_mover.h"
#include "platform/packages/waypoints/waypoint_path.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace missiontest {

using engine::GameObject;
using engine::Vec3;
using leveltest::kDt;

inline constexpr Vec3 kStopAt{0, 0, 40};
inline constexpr Vec3 kFinalAt{0, 0, 80};
inline constexpr Vec3 kStationAt{0, 0, 120};
inline constexpr Vec3 kDoorPoint{1.6f, 0, 1};  // truck space: just outside its right side

// A parking place's layout (place space); the truck on the origin touches all four slots.
struct SlotLayout {
  static constexpr Vec3 slots[4] = {{-1, 0.3f, 3.5f}, {1, 0.3f, 3.5f}, {-1, 0.3f, -3.5f}, {1, 0.3f, -3.5f}};
  static constexpr Vec3 slotSize{0.8f, 0.6f, 0.8f};  // flat, under the boarding ray
};

// Which pieces a test leaves out or lays out otherwise.
struct MissionOptions {
  int target = 3;                  // the stop level's passenger target (MissionSetup)
  bool missionSetup = true;        // false: a level without one (target 0)
  bool slotsUnderMarkers = true;   // false: the slots sit beside the markers, under the place
  bool stopGroup = true;           // the stop has its "passenger" group
  int stopPassengers = 3;
  bool dropOffPoint = true;        // the final place's child 2
  int stationSet = 3;              // passengers in the station's set 0
  bool stationParent = true;       // the station stands under a parent with a child 1
};

class MissionWorld : public leveltest::LevelWorld {
 protected:
  MissionWorld() {
    physics::install(engine);
    level::LevelManager::lastparking = nullptr;
    missions::BusWorking::passengerSittingCount = 0;
    level::VehicleManager::vNo = 0;
    extraBuild = [this](engine::Scene& s, leveltest::Level& l) { buildMissions(s, l); };
  }

  // Plays level `levelno` (a stop level unless options say otherwise) to its first frame and
  // picks button steering, as a player does.
  void startAt(int levelno) {
    levelNumber = levelno;
    prefs().setInt("levelno", levelno);
    startLevel();
    lv.controls->ButtonControl();
  }

  // Puts the truck on a place's origin with its rotation (or anywhere), speeds zeroed.
  void placeTruck(Vec3 at, float heading = 0) {
    truck->transform().setPosition(at);
    truck->transform().setRotation(engine::Quat::euler(0, heading, 0));
    body->velocity = body->angularVelocity = Vec3::zero();
    body->wakeUp();
  }
  void driveOff() { placeTruck({0, 0, -40}); }

  float pickUpBar() const { return barImage(pickupBar); }
  float stationBar() const { return barImage(busBar); }
  static float barImage(GameObject* bar) { return bar->getComponent<engine::Image>()->fillAmount(); }

  // A private or public field of a component, through its describe table.
  template <class T>
  static T field(const engine::Component* c, const char* name) {
    return std::get<T>(c->type().field(name)->get(c));
  }
  template <class T>
  static void setField(engine::Component* c, const char* name, T v) {
    ASSERT_TRUE(c->type().field(name)->set(c, engine::Value{v})) << name;
  }

  int cash() { return prefs().getInt("cash"); }
  bool walking(int stopPassenger) const {
    return stopWalkers[static_cast<std::size_t>(stopPassenger)]->getComponent<missions::characterMovement>()->enabled();
  }

  MissionOptions options;
  int levelNumber = 8;

  GameObject* truck = nullptr;
  physics::Rigidbody* body = nullptr;
  missions::checkparking* pickup = nullptr;
  missions::BusWorking* bus = nullptr;
  vehiclephysics::BodyPause* bodyPause = nullptr;
  vehiclephysics::VehicleSound* engineSound = nullptr;
  GameObject* door = nullptr;
  GameObject* dropWalkersGroup = nullptr;
  GameObject* pickupBar = nullptr;
  GameObject* busBar = nullptr;
  GameObject* hudControls = nullptr;
  GameObject* dollar = nullptr;
  level::CameraController* cameras = nullptr;
  carcontroller::CarCamera* follow = nullptr;
  missions::MissionSetup* setup = nullptr;
  missions::TextTyping* typing = nullptr;
  engine::Text* typedLine = nullptr;

  GameObject* stop = nullptr;
  std::vector<GameObject*> stopWalkers;
  GameObject* finalPlace = nullptr;
  GameObject* dropOff = nullptr;
  GameObject* stationStand = nullptr;
  GameObject* station = nullptr;
  std::vector<missions::PassengerController*> riders;  // the station's set 0
  std::vector<GameObject*> cars;

 private:
  void buildMissions(engine::Scene& s, leveltest::Level& l);
  GameObject* buildPlace(engine::Scene& s, const char* name, Vec3 at, bool withDropOff);
  void buildTruck(engine::Scene& s, leveltest::Level& l);
  void buildStation(engine::Scene& s);
  void buildCars(engine::Scene& s);
};

}  // namespace missiontest
