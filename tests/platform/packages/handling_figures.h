// The handling figures a player feels, measured on a truck alone on flat ground: pull-away,
// coasting, braking, how fast and how far the wheels turn, the turning circle and a
// full-lock turn at town speed. Each figure runs in a world of its own, so one cannot
// spoil the next; the car-controller and truck-catalogue tests hold them to their targets.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

#include "platform/engine/engine.h"
#include "platform/packages/car-controller/car_controller.h"
#include "platform/packages/car-controller/car_settings.h"
#include "platform/packages/car-controller/truck_builder.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"

namespace packagestest {

struct HandlingFigures {
  float speedAfter3s = 0;     // km/h after 3 s of full gas from a standstill
  float speedAfter10s = 0;    // km/h after 10 s
  float coastStop30 = 0;      // s from 30 km/h to a stop with no pedal at all
  bool coastedInGear = true;  // the box stayed in a forward gear and no brake was asked for
  float brakeStop30 = 0;      // s from 30 km/h to a stop with the brake held
  float brakeStop50 = 0;      // s from 50 km/h
  float handbrakeStop30 = 0;  // s from 30 km/h with the handbrake (the HUD's brake button)
  float lockAtWalk = 0;       // degrees the wheels turn at walking pace
  float fullLockTime = 0;     // s from straight to that lock at walking pace
  float lockAt30 = 0;         // degrees at 30 km/h
  float turningCircle = 0;    // m kerb to kerb: the outer front tyre's outer edge, at walking pace
  float lowestUpright30 = 1;  // body up · world up, lowest in a 6 s full-lock turn at 30 km/h
  int fewestWheels30 = 6;     // fewest wheels on the road in that turn
  float rearSlip30 = 0;       // degrees, largest angle between the rear axle's path and the body
  float slowest30 = 0;        // km/h, slowest in that turn with the throttle keeping 30
  float tapForward = 0;       // m a 0.3 s tap of gas moves the truck from a standstill
  float reverseStart = 0;     // s from pressing the brake at a standstill to rolling backwards
  float tapReverse = 0;       // m a 0.3 s tap of the brake moves it back, standing in reverse
  float reverseTop = 0;       // km/h backwards after 10 s of the brake held
};

inline std::ostream& operator<<(std::ostream& o, const HandlingFigures& f) {
  return o << "3 s gas " << f.speedAfter3s << " km/h, 10 s " << f.speedAfter10s
           << " km/h; coast 30-0 " << f.coastStop30 << " s"
           << (f.coastedInGear ? " in gear" : " NOT in gear") << "; brake 30-0 " << f.brakeStop30
           << " s, 50-0 " << f.brakeStop50 << " s, handbrake 30-0 " << f.handbrakeStop30
           << " s; lock " << f.lockAtWalk << " deg in " << f.fullLockTime << " s, " << f.lockAt30
           << " deg at 30; circle " << f.turningCircle << " m; at 30 upright " << f.lowestUpright30
           << ", wheels " << f.fewestWheels30 << ", rear slip " << f.rearSlip30 << " deg, slowest "
           << f.slowest30 << "; tap forward " << f.tapForward << " m, reverse after "
           << f.reverseStart << " s, tap back " << f.tapReverse << " m, reverse top "
           << f.reverseTop << " km/h";
}

// One truck on a big flat ground, driven step by step through its controller.
class DrivingRange {
 public:
  static constexpr float kStep = 0.02f;  // s, one physics step a frame

  explicit DrivingRange(const std::function<void(carcontroller::Truck&)>& tune, float mass) {
    engine_.newEmptyScene();
    physics::install(engine_);
    engine::GameObject* ground = engine_.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<physics::BoxCollider>()->size = {2000, 1, 2000};
    carcontroller::TruckDef def;
    def.position = {0, 0.05f, 0};
    def.triggerVolume = false;
    def.mass = mass;
    truck = carcontroller::buildTruck(*engine_.activeScene(), def);
    car = truck.car;
    car->canControl = false;
    if (tune) tune(truck);
    steps(20, {});  // settle on the springs
  }

  void step(carcontroller::DriverInput in) {
    car->setExternalInput(in);
    engine_.step(kStep);
  }
  void steps(int n, carcontroller::DriverInput in) {
    for (int i = 0; i < n; ++i) step(in);
  }
  // Full gas, or none, to hold a speed (km/h), with the wheels turned as asked.
  void cruise(float kmh, float steer) { step({car->speed() < kmh ? 1.0f : 0.0f, 0, 0, steer}); }
  // Full gas until the speed is reached; false if it never is.
  bool reach(float kmh) {
    for (int i = 0; i < 3000; ++i) {
      if (car->speed() >= kmh) return true;
      step({1, 0, 0, 0});
    }
    return false;
  }
  // Seconds until the truck stands (under 0.5 km/h) with this input held; capped at 60 s.
  template <class Each>
  float timeToStop(carcontroller::DriverInput in, Each each) {
    for (int i = 0; i < 3000; ++i) {
      if (std::fabs(car->speed()) < 0.5f) return static_cast<float>(i) * kStep;
      step(in);
      each();
    }
    return 60;
  }
  engine::Vec3 point(engine::Vec3 local) const {
    return truck.object->transform().transformPoint(local);
  }
  float heading() const {
    engine::Vec3 f = truck.object->transform().forward();
    return std::atan2(f.x, f.z) * 57.2957795f;
  }
  // Metres the truck travels, along the ground, while `in` is held for `seconds` and then
  // let go until it stands (at most 10 s more).
  float tap(carcontroller::DriverInput in, float seconds) {
    const engine::Vec3 from = truck.object->transform().position();
    steps(static_cast<int>(std::lround(seconds / kStep)), in);
    for (int i = 0; i < 500 && std::fabs(car->speed()) >= 0.05f; ++i) step({});
    engine::Vec3 moved = truck.object->transform().position() - from;
    moved.y = 0;
    return moved.length();
  }
  float upright() const { return engine::dot(truck.object->transform().up(), engine::Vec3::up()); }

  carcontroller::Truck truck;
  carcontroller::CarController* car = nullptr;

 private:
  engine::Engine engine_;
};

// Degrees turned since `from`, unwrapped through successive calls.
class HeadingTracker {
 public:
  explicit HeadingTracker(float start) : last_(start) {}
  float update(float now) {
    total_ += std::remainder(now - last_, 360.0f);
    last_ = now;
    return total_;
  }

 private:
  float last_;
  float total_ = 0;
};

// `tune` sets the truck up after the package builds it (the game's catalogue, say);
// `mass` in kg.
inline HandlingFigures measureHandling(const std::function<void(carcontroller::Truck&)>& tune,
                                       float mass) {
  using carcontroller::DriverInput;
  HandlingFigures f;
  constexpr float kWalk = 6;           // km/h
  constexpr float kTown = 30;          // km/h
  constexpr float kHalfTyre = 0.225f;  // m, the tyre's half width beyond the wheel's centre
  {
    DrivingRange r(tune, mass);
    r.steps(150, {1, 0, 0, 0});
    f.speedAfter3s = r.car->speed();
    r.steps(350, {1, 0, 0, 0});
    f.speedAfter10s = r.car->speed();
  }
  {
    DrivingRange r(tune, mass);
    r.reach(kTown);
    f.coastStop30 = r.timeToStop({}, [&] {
      if (r.car->inReverse() || r.car->appliedBrake() > 0) f.coastedInGear = false;
    });
    f.coastedInGear = f.coastedInGear && !r.car->inReverse() && r.car->currentGear() >= 1;
  }
  struct Stop {
    float kmh;
    carcontroller::DriverInput in;
    float* out;
  };
  for (const Stop& s :
       {Stop{30, {0, 1, 0, 0}, &f.brakeStop30}, Stop{50, {0, 1, 0, 0}, &f.brakeStop50},
        Stop{30, {0, 0, 1, 0}, &f.handbrakeStop30}}) {
    DrivingRange r(tune, mass);
    r.reach(s.kmh);
    *s.out = r.timeToStop(s.in, [] {});
  }
  {
    DrivingRange r(tune, mass);
    for (int i = 0; i < 200; ++i) r.cruise(kWalk, 0);
    int turning = 0;
    float settled = 0;
    std::vector<float> angles;
    for (int i = 0; i < 100; ++i) {
      r.cruise(kWalk, 1);
      angles.push_back(r.car->steerAngle());
    }
    settled = angles.back();
    for (float a : angles) {
      ++turning;
      if (a >= settled - 0.25f) break;
    }
    f.lockAtWalk = settled;
    f.fullLockTime = static_cast<float>(turning) * DrivingRange::kStep;

    // Kerb to kerb: the outer (left) front tyre's outer edge over one whole lap.
    HeadingTracker turned(r.heading());
    engine::GameObject* outer = r.car->frontWheels.front();
    while (turned.update(r.heading()) < 90) r.cruise(kWalk, 1);
    std::vector<engine::Vec3> path;
    while (turned.update(r.heading()) < 450 && path.size() < 20000) {
      r.cruise(kWalk, 1);
      engine::Vec3 edge =
          outer->transform().position() - r.truck.object->transform().right() * kHalfTyre;
      path.push_back({edge.x, 0, edge.z});
    }
    float widest = 0;
    for (std::size_t i = 0; i < path.size(); i += 4)
      for (std::size_t j = i + 1; j < path.size(); j += 4)
        widest = std::max(widest, (path[i] - path[j]).length());
    f.turningCircle = widest;
  }
  {
    DrivingRange r(tune, mass);
    r.reach(kTown);
    // The middle of the rear axle the truck turns about, in the truck's space: it rolls
    // straight along its path unless the tyres slide.
    const engine::Vec3 rearAxle{
        0, 0.5f, r.car->frontWheels.front()->transform().localPosition().z - r.car->wheelbase()};
    engine::Vec3 was = r.point(rearAxle);
    f.slowest30 = r.car->speed();
    for (int i = 0; i < 300; ++i) {
      r.cruise(kTown, 1);
      engine::Vec3 now = r.point(rearAxle);
      engine::Vec3 moved = now - was;
      was = now;
      f.lowestUpright30 = std::min(f.lowestUpright30, r.upright());
      f.fewestWheels30 = std::min(f.fewestWheels30, r.car->wheelsOnGround());
      if (i < 50) continue;  // the wheels are still turning in
      f.lockAt30 = std::max(f.lockAt30, r.car->steerAngle());
      f.slowest30 = std::min(f.slowest30, r.car->speed());
      const engine::Transform& t = r.truck.object->transform();
      float along = engine::dot(moved, t.forward()), side = engine::dot(moved, t.right());
      if (moved.length() > 1e-4f)
        f.rearSlip30 = std::max(f.rearSlip30, std::fabs(std::atan2(side, along)) * 57.2957795f);
    }
  }
  {
    DrivingRange r(tune, mass);
    f.tapForward = r.tap({1, 0, 0, 0}, 0.3f);
  }
  {
    DrivingRange r(tune, mass);
    int held = 0;
    while (held < 250 && r.car->speed() > -0.5f) {
      r.step({0, 1, 0, 0});
      ++held;
    }
    f.reverseStart = static_cast<float>(held) * DrivingRange::kStep;
    r.tap({}, 0);  // let go and stand, still in reverse
    f.tapReverse = r.car->inReverse() ? r.tap({0, 1, 0, 0}, 0.3f) : 0;
    r.steps(500, {0, 1, 0, 0});
    f.reverseTop = -r.car->speed();
  }
  return f;
}

}  // namespace packagestest
