// A small driving world for the vehicle tests: flat ground (and a ramp when asked for),
// the physics system, the car-controller settings at their defaults, and a tanker built
// the way the scenes build it, driven by feeding its controller directly.
#pragma once

#include <cmath>

#include "platform/packages/packages_fixture.h"
#include "platform/packages/car-controller/car_controller.h"
#include "platform/packages/car-controller/car_settings.h"
#include "platform/packages/car-controller/truck_builder.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace packagestest {

class VehicleTest : public PackageTest {
 protected:
  void SetUp() override {
    PackageTest::SetUp();
    physics::install(engine);
    engine::GameObject* ground = engine.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<physics::BoxCollider>()->size = {600, 1, 600};
  }

  // A ramp rising towards +z at `degrees`, its foot at z = footZ on the ground.
  void addRamp(float degrees, float footZ, float length = 80) {
    float a = degrees * 3.14159265f / 180;
    engine::GameObject* ramp = engine.createObject("Ramp");
    // Top face through the foot point: centre half a length up the slope, half a thickness below.
    engine::Vec3 along{0, std::sin(a), std::cos(a)};
    engine::Vec3 normal{0, std::cos(a), -std::sin(a)};
    ramp->transform().setPosition(engine::Vec3{0, 0, footZ} + along * (length / 2) - normal * 0.5f);
    ramp->transform().setEulerAngles({-degrees, 0, 0});
    ramp->addComponent<physics::BoxCollider>()->size = {20, 1, length};
  }

  carcontroller::Truck spawn(engine::Vec3 at = {0, 0.05f, 0}, float heading = 0) {
    carcontroller::TruckDef def;
    def.position = at;
    def.heading = heading;
    def.triggerVolume = false;
    truck = carcontroller::buildTruck(*scene, def);
    car = truck.car;
    car->canControl = false;  // no keyboard or on-screen controls reach it in tests
    return truck;
  }

  // Steps with the pedals held; returns the lowest "upright" (body up · world up) seen.
  float drive(int steps, carcontroller::DriverInput in) {
    float lowest = 1;
    for (int i = 0; i < steps; ++i) {
      car->setExternalInput(in);
      frames();
      lowest = std::min(lowest, upright());
    }
    return lowest;
  }
  // Brakes until (nearly) stopped, at most maxSteps; returns the steps taken.
  int brakeToStop(int maxSteps) {
    for (int i = 0; i < maxSteps; ++i) {
      if (std::fabs(car->speed()) < 0.5f) return i;
      car->setExternalInput({0, 1, 0, 0});
      frames();
    }
    return maxSteps;
  }
  float upright() const { return engine::dot(truck.object->transform().up(), engine::Vec3::up()); }
  engine::Vec3 position() const { return truck.object->transform().position(); }
  // Degrees clockwise seen from above, 0 along +z.
  float heading() const {
    engine::Vec3 f = truck.object->transform().forward();
    return std::atan2(f.x, f.z) * 57.2957795f;
  }

  carcontroller::Truck truck;
  carcontroller::CarController* car = nullptr;
};

}  // namespace packagestest
