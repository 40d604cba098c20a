// PassengerController: a station passenger. On a door press (GameControl.door) it walks its
// waypoint path to its seat when the doors open, or stands up and, 3 s later, walks back out
// along the path when they close; it answers only while ActiveNow (set when station work
// chooses it). The path's events call SitNow at the seat and StopAndTurnArround back at
// its first waypoint.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace animation {
class Animator;
}
namespace waypoints {
class PathMover;
}

namespace missions {

class PassengerController : public engine::Component {
  HW_COMPONENT(PassengerController)
 public:
  static constexpr float kStandUpSeconds = 3;  // s of scaled time from standing up to walking
  static constexpr float kTurnedYaw = -90;     // degrees, facing once walked out

  // ---- Fields, in declaration order ----------------------------------------------------
  bool idle = false, walk = false, sitdown = false, standup = false;  // starting pose

 private:
  animation::Animator* animator = nullptr;  // "isidle", "iswalk", "issit", "isstand"

 public:
  bool ActiveNow = false;  // answers the door button; never cleared once set

 private:
  bool exitedPerson = false;  // has started walking back out
  int lastindex = 0;          // the waypoint it sat down at
  bool sitAlready = false;
  engine::GameObject* thisInstance = nullptr;

 public:
  // ---- Engine hooks and operations -----------------------------------------------------
  ~PassengerController() override;  // a scene torn down without hooks leaves no handler
  void onEnable() override;
  void onDisable() override;
  void start() override;

  void MoveNow(bool temp);
  void walkNow();
  void SitNow();
  void StopAndTurnArround();

  // What station work waits for: seated and not yet out again, or walked out and turned.
  bool seated() const { return sitAlready && !exitedPerson; }
  bool walkedOut() const { return turned_; }

  // The path mover on this object (the waypoint-movement package).
  waypoints::PathMover* mover() const;

 private:
  void setPose(const char* parameter, bool value);

  engine::Event<bool>::Token doorToken_ = 0;
  bool turned_ = false;
};

}  // namespace missions
