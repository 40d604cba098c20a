// Autopilot: drives the player's truck to the current target along the route, through the
// same receiver the HUD's driving buttons write (gas, brake, steering, the gear buttons):
// no teleporting, no help from the physics. It keeps to the route's lane, slows for its
// curves, stops at a red (or a yellow it can stop for) at the stop line and behind a vehicle
// in its path, runs into the bay slowly and stops in its middle; when the truck stands off
// the bay (or the bay does not count) it backs out along the bay and comes in again. It
// waits out a pick-up hold and goes on to each next target until the level ends. It starts
// once the player has chosen the controls and answers no dialog (see DemoPlayer).
#pragma once

#include <string>
#include <vector>

#include "autopilot/drive_rules.h"
#include "platform/engine/component.h"

namespace carcontroller {
class CarController;
}
namespace level {
class RouteGuide;
}
namespace vehiclephysics {
class StandardInput;
}

namespace autopilot {

class Autopilot : public engine::Component {
  HW_COMPONENT(Autopilot)
 public:
  level::RouteGuide* route = nullptr;
  vehiclephysics::StandardInput* controls = nullptr;  // the receiver the driving buttons write
  bool engaged = false;                               // it drives (`drive auto on`, --demo)
  float cruiseSpeed = 13;                             // m/s on a straight road
  float turnAcceleration = 2.6f;                      // m/s² sideways in the route's curves
  float approachSpeed = 3.5f;                         // m/s across to a bay
  float lookAhead = 5;         // m ahead on the route it steers for, at walking pace
  float retryAfter = 4;        // s at rest in a bay that has not counted, before backing out
  float backOutDistance = 14;  // m behind the bay's middle it backs to before coming in again
  float stuckAfter = 15;       // s at rest with nothing in the way before it backs off
  float giveWayAfter = 5;      // s waiting for a vehicle that does not move before it backs off
  std::string state = "off";   // what it does now (scenarios and the dump read it)
  int bayTries = 0;            // times it backed out of a bay in this level
  float levelTime = 0;         // s of game time from the level's start to its end
  int redsRun = 0;             // stop lines the truck's nose crossed while they showed red

  void Drive(bool on) { engaged = on; }

  void update() override;
  void onDisable() override;

 private:
  enum class Mode { Off, Drive, Hold, BackOut, Done };
  struct Heads {
    engine::GameObject* head;
    engine::GameObject* stopLine;
  };

  carcontroller::CarController* car() const;
  void release();
  void setMode(Mode m, const char* why);
  void drive(engine::GameObject& truck, float dt);
  void hold(engine::GameObject& truck, float dt);
  void backOut(engine::GameObject& truck, float dt);
  // Pedals and steering for a wanted speed (m/s, negative backwards).
  void pedals(float wanted, float steer);
  float routeSpeed(float at) const;
  Ahead lookAheadFrom(engine::GameObject& truck, float at);
  float vehicleAhead(engine::GameObject& truck, float at);
  BayStand standIn(const engine::GameObject& truck) const;
  void findHeads();

  Mode mode_ = Mode::Off;
  std::vector<Heads> heads_;
  bool headsFound_ = false;
  const engine::GameObject* bay_ = nullptr;        // the target it is holding in or backing out of
  float modeTime_ = 0;                             // s in the present mode
  float stillTime_ = 0;                            // s at rest while driving
  float waitedForCar_ = 0;                         // s at rest behind a vehicle
  float backFor_ = 0;                              // m to back up in the present back-out
  engine::Vec3 backFrom_{};                        // where that back-out began
  bool backedOff_ = false;                         // it has backed far enough and waits a moment
  engine::GameObject* blocker_ = nullptr;          // the vehicle the rays met last
  const engine::GameObject* waitedFor_ = nullptr;  // the one it waits for now
  int timesHere_ = 0;         // times it gave way to a vehicle at about the same place
  engine::Vec2 gaveWayAt_{};  // where that vehicle stood
  bool drivingOn_ = false;    // short of the bay, it drives on in: no stop to judge till it moves
  bool avoidAfter_ = false;   // once backed off, the route goes round that vehicle
  engine::Vec2 avoidDir_{};   // the way the lane runs where it stands
  float scanIn_ = 0;          // s until the next look for vehicles ahead
  float vehicle_ = kNothing;
  const engine::GameObject* line_ = nullptr;  // the stop line ahead last frame
  float lineAt_ = kNothing;                   // m from the nose to it then
  int routeVersion_ = -1;
};

}  // namespace autopilot
