// The player vehicle: a rigid body on Bullet's raycast vehicle with an engine, a gearbox,
// brakes, a handbrake and speed-sensitive steering. It reads the player's controls (see
// CarSettings) unless a receiver feeds it for the frame, and shows its wheels turning.
// Needs a Rigidbody and solid colliders on its object; wheels are child objects whose
// rest position is the wheel centre with the suspension at its rest length.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/packages/car-controller/driver_input.h"
#include "platform/packages/car-controller/drivetrain.h"

namespace physics {
class Rigidbody;
}

namespace carcontroller {

struct SuspensionSettings {
  float restLength = 0.45f;          // m from the mounting point to the wheel centre, unloaded
  float maxTravel = 0.3f;            // m the wheel may move up from rest
  float wheelRadius = 0.52f;         // m
  float stiffness = 24;              // 1/s² per wheel (spring force per metre per kg of vehicle)
  float dampingCompression = 2.6f;   // 1/s per wheel (damper force per m/s per kg)
  float dampingRelaxation = 3.2f;    // 1/s per wheel
  float frictionSlip = 1.0f;         // tyre grip: friction coefficient against the road
  float rollInfluence = 0.08f;       // share of side forces that roll the body (0 none, 1 real)
};

class CarController : public engine::Component {
  HW_COMPONENT(CarController)
 public:
  CarController();
  ~CarController() override;

  // ---- Wheels (children). Front wheels steer; rear wheels drive and take the handbrake.
  // Rear wheels also listed in rearSteerWheels (a tag axle) turn against the front ones,
  // following the curve about the other rear axle, so a tandem does not scrub in a tight turn.
  std::vector<engine::GameObject*> frontWheels;
  std::vector<engine::GameObject*> rearWheels;
  std::vector<engine::GameObject*> rearSteerWheels;

  // ---- Tuning
  EngineSettings engineSettings;
  GearboxSettings gearbox;
  SuspensionSettings suspension;
  float maxSpeed = 95;              // km/h forwards
  float maxReverseSpeed = 10;       // km/h backwards: slow enough to creep into a bay
  // Steering angle of the axle's middle (the wheels themselves follow the turn's centre:
  // the inner one turns further) at walking pace.
  float maxSteerAngle = 40;  // degrees
  // Above walking pace the lock narrows so that a full-lock turn asks no more sideways
  // acceleration than this of the tall tanker: it neither tips nor slides.
  float cornerAcceleration = 4;     // m/s²
  float steerSpeed = 3.5f;          // full locks per second the wheels turn
  float brakeDeceleration = 7.5f;   // m/s² with the brake fully down
  float handbrakeDeceleration = 5;  // m/s² from the rear wheels with the handbrake on
  float rollingDeceleration = 0.35f;  // m/s² slowing a rolling vehicle (tyres and air)
  float standstillHold = 1;         // m/s: below it, with no pedal, the brakes hold the vehicle
  // Pulling away from a standstill (either way) the drive builds from launchShare to full
  // over launchTime, so a tap of the pedal creeps the truck instead of lurching it.
  float launchShare = 0.8f;
  float launchTime = 0.6f;          // s

  // ---- Switches
  bool canControl = true;          // false: no input reaches the vehicle (it coasts and holds)
  bool semiAutomaticGear = false;  // forward gears by themselves, reverse only on request

  // ---- Readings
  float speed() const { return speedKmh_; }        // km/h along the nose (negative backwards)
  float engineRpm() const { return rpm_; }
  int currentGear() const { return box_.displayGear(); }  // 1.. forward, -1 reverse
  bool inReverse() const { return box_.inReverse(); }
  bool changingGear() const { return box_.changing(); }
  const DriverInput& input() const { return input_; }  // what drove the last step
  float appliedThrottle() const { return pedals_.drive; }
  float appliedBrake() const { return pedals_.brake; }  // brake pedal as mapped for the direction
  float steerAngle() const { return steerAngle_; }      // degrees, positive right (axle's middle)
  // Degrees, positive right, at walking pace and at `kmh`: the lock the wheels may reach.
  float steerLock(float kmh) const;
  float wheelbase() const { return wheelbase_; }  // m, front axle to the rear pivot axle
  int wheelsOnGround() const;
  // 0 while every tyre on the road grips, towards 1 as the worst of them slides.
  float sliding() const { return sliding_; }
  bool ready() const { return vehicle_ != nullptr; }  // the raycast vehicle exists

  // ---- Operations
  // Feeds the vehicle in place of the player's controls, for this frame and the physics
  // steps of the next.
  void setExternalInput(const DriverInput& in);
  void gearShiftUp();
  void gearShiftDown();
  void selectReverse();
  void selectDrive();
  // Stops the vehicle where it is: no speed, no spin, gears back to first.
  void stopNow();
  void SetCanControl(bool on) { canControl = on; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void fixedUpdate() override;
  void lateUpdate() override;

 private:
  struct Vehicle;
  bool makeVehicle();
  void dropVehicle();
  DriverInput gatherInput();
  void drive(float dt);
  void placeWheels();

  std::unique_ptr<Vehicle> vehicle_;
  physics::Rigidbody* body_ = nullptr;
  Gearbox box_;
  DriverInput input_;
  DriverInput external_;
  std::uint64_t externalFrame_ = 0;
  bool hasExternal_ = false;
  Pedals pedals_;
  float speedKmh_ = 0;
  float rpm_ = 0;
  float launch_ = 1;  // 0..1, how far the drive has built up since the vehicle last stood
  float steerAngle_ = 0;
  float wheelbase_ = 0;  // m, from the mounts: front axle to the rear axle the truck turns about
  float pivotZ_ = 0;     // m, that rear axle's place along the body (object space)
  std::vector<float> spin_;  // degrees each wheel has rolled
  float sliding_ = 0;
  // Suspension mounts in object space, from the wheels' first positions (the wheels move
  // afterwards, so a vehicle made again must not measure them anew).
  std::vector<engine::Vec3> mounts_;
  bool badSetup_ = false;  // a wheel is missing: reported once, the vehicle is not made
};

}  // namespace carcontroller
