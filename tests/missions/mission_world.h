// The missions fixture: the game's level scene (its own truck with the pick-up, station work,
// door point and drop-off passengers) on the level tests' small city, with passenger levels
// of its own: level 8 (one stop, target 3, final place at the pump), 11 (two stops, target
// 6, at the refinery), 14 (three stops, target 9, two path cars tagged "trafic" looping
// across the start point) and 5 (one stop, target 0). A station with a passenger set on its
// paths stands beside them. A parking is made by placing the truck on a place's origin.
#pragma once

#include <string>
#include <vector>

#include "level/camera_controller.h"
#include "level/level_world.h"
#include "level/vehicle_manager.h"
#include "missions/bus_working.h"
#include "missions/character_movement.h"
#include "missions/check_parking.h"
#include "missions/mission_builder.h"
#include "missions/mission_content.h"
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
#include "platform/physics/rigidbody.h"

namespace missiontest {

using engine::GameObject;
using engine::Vec3;
using leveltest::kDt;
using missions::MissionLayout;

inline constexpr Vec3 kStopAt{0, 0, 40};
inline constexpr Vec3 kSecondStopAt{0, 0, 70};
inline constexpr Vec3 kStationAt{-60, 0, 40};
inline constexpr Vec3 kTrafficSpot{0, 0, -4};  // the loop's two lanes cross the truck here

// What a test leaves out of the built scene or lays out otherwise.
struct MissionOptions {
  bool slotsUnderMarkers = true;  // false: the stop's slots moved beside its markers
  bool stopGroup = true;          // the stop keeps its "passenger" group
  int stopPassengers = 3;         // those kept in it
  bool dropOffPoint = true;       // the final place keeps its child 2
  int stationSet = 3;             // passengers in the station's set 0
  bool stationParent = true;      // the station stands under a parent with a child 1
};

class MissionWorld : public leveltest::LevelWorld {
 protected:
  MissionWorld();

  // Plays level `levelno` to its first frame and picks button steering, as a player does.
  void startAt(int levelno);

  // Puts the truck on a place's origin with its rotation, speeds zeroed.
  void placeTruck(Vec3 at, float heading = 0);
  void placeTruckOn(GameObject* place);
  void driveOff() { placeTruck({-40, 0, -30}); }

  float pickUpBar() const { return barImage(pickupBar); }
  float stationBar() const { return barImage(busBar); }
  static float barImage(GameObject* bar) { return bar->getComponent<ui::Image>()->fillAmount(); }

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
  GameObject* slotOf(GameObject* place, int index) const;

  MissionOptions options;
  missions::MissionContent content;

  // The level's own pieces, found once the level has started.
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
  missions::TextTyping* typing = nullptr;
  GameObject* levelObject = nullptr;

  GameObject* stop = nullptr;        // the level's first stop
  GameObject* secondStop = nullptr;  // its second, where it has one
  std::vector<GameObject*> stopWalkers;
  GameObject* finalPlace = nullptr;
  GameObject* dropOff = nullptr;
  GameObject* stationStand = nullptr;
  GameObject* station = nullptr;
  std::vector<missions::PassengerController*> riders;  // the station's set 0
  std::vector<GameObject*> cars;

 private:
  void findParts();
  void applyOptions();
  void buildStation(engine::Scene& s, const leveltest::Level& l);
};

}  // namespace missiontest
