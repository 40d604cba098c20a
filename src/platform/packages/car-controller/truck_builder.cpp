/*
 * Assembles a truck on one game object in a fixed order: pose, visible shapes or models, lamp
 * groups, colliders and rigid body, controller with its wheels, lights, then audio. Both
 * buildTruck overloads only create the object and pass it to buildTruckOn, which returns the main
 * parts in a Truck. The controller has to exist before the wheels, because their rest height reads
 * its suspension stiffness and its lists take them in. Follower wheels come after that, since each
 * needs a front wheel as its leader.
 */
#include "platform/packages/car-controller/truck_builder.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/packages/car-controller/car_controller.h"
#include "platform/packages/car-controller/car_lights.h"
#include "platform/packages/car-controller/wheel_follower.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace carcontroller {

using engine::Color;
using engine::Vec3;
using render::PrimitiveShape;

namespace {
// Body layout, m in the truck's space: x right, y up from the road, z forward.
constexpr float kWheelRadius = 0.52f;
constexpr float kTrackHalf = 1.05f;
// Order matters: the wheel loop treats index 0 as the front axle and index 2 as the steered rear
// one.
constexpr float kAxles[] = {3.1f, -1.7f, -3.0f};  // front axle first; the last one steers
constexpr Color kDark{0.16f, 0.16f, 0.18f, 1};

// The returned object is a bare pivot at the wheel's centre with the visuals as its children, so
// turning it turns whatever look was chosen.
engine::GameObject* makeWheel(engine::GameObject& truck, const std::string& name, Vec3 at,
                              const render::SharedMesh& model) {
  engine::GameObject* w = truck.addChild(name);
  w->transform().setLocalPosition(at);
  if (model) {
    render::addModel(*w, "Wheel Model", model);
    return w;
  }
  // A cylinder's axis is y; the quarter turn about z lays it along x, the axle. The hub is
  // slightly longer than the tyre, so its ends stay visible.
  render::addPrimitive(*w, {"Tyre", PrimitiveShape::Cylinder, {}, {kWheelRadius * 2, 0.45f, kWheelRadius * 2},
                            {0, 0, 90}, kDark});
  render::addPrimitive(*w, {"Hub", PrimitiveShape::Cylinder, {}, {0.5f, 0.47f, 0.5f}, {0, 0, 90},
                            {0.7f, 0.7f, 0.72f, 1}});
  return w;
}
}  // namespace

Truck buildTruck(engine::GameObject& parent, const TruckDef& def) {
  return buildTruckOn(*parent.addChild(def.name), def);
}

Truck buildTruck(engine::Scene& scene, const TruckDef& def) {
  return buildTruckOn(*scene.createObject(def.name), def);
}

Truck buildTruckOn(engine::GameObject& object, const TruckDef& def) {
  Truck t;
  engine::GameObject* o = &object;
  t.object = o;
  // Replaces whatever pose the object had; everything below is laid out in the truck's own space
  // and moves with it.
  o->transform().setPosition(def.position);
  o->transform().setRotation(engine::Quat::euler(0, def.heading, 0));

  // Shapes.
  if (def.body) {
    render::addModel(*o, "Body", def.body);
  } else {
    render::addPrimitive(*o, {"Frame", PrimitiveShape::Box, {0, 0.95f, 0}, {2.2f, 0.35f, 9.2f}, {}, kDark});
  render::addPrimitive(*o, {"Cab", PrimitiveShape::Box, {0, 2.05f, 3.55f}, {2.5f, 2.1f, 2.1f}, {}, def.cabColor});
  // The cab's front face is at z 3.55 + 1.05 = 4.6 and the glass reaches 4.63, so it stands just
  // proud of the cab instead of being hidden in it.
  render::addPrimitive(*o, {"Windscreen", PrimitiveShape::Box, {0, 2.5f, 4.61f}, {2.2f, 0.85f, 0.04f}, {},
                            {0.2f, 0.28f, 0.36f, 1}});
  render::addPrimitive(*o, {"Tank", PrimitiveShape::Cylinder, {0, 2.3f, -1.2f}, {2.3f, 6.3f, 2.3f}, {90, 0, 0},
                            def.tankColor});
    render::addPrimitive(*o, {"Bumper", PrimitiveShape::Box, {0, 0.8f, 4.65f}, {2.5f, 0.3f, 0.15f}, {}, kDark});
  }

  engine::GameObject* brake = o->addChild("Brake Lights");
  engine::GameObject* reverse = o->addChild("Reverse Lights");
  if (def.brakeLamps) render::addModel(*brake, "Brake Lamps", def.brakeLamps, {}, {}, false)->unlit = true;
  if (def.reverseLamps) render::addModel(*reverse, "Reverse Lamps", def.reverseLamps, {}, {}, false)->unlit = true;
  for (float x : {-0.9f, 0.9f}) {
    if (def.brakeLamps) break;
    render::addPrimitive(*brake, {"Brake Lamp", PrimitiveShape::Box, {x, 1.05f, -4.62f}, {0.35f, 0.2f, 0.05f}, {},
                                  {1, 0.08f, 0.05f, 1}, false, true});
    // Scaling x by 0.6 puts these at 0.54 m from the middle, inboard of the brake lamps at 0.9 m,
    // so the two kinds do not overlap.
    render::addPrimitive(*reverse, {"Reverse Lamp", PrimitiveShape::Box, {x * 0.6f, 1.05f, -4.62f},
                                    {0.2f, 0.2f, 0.05f}, {}, {1, 1, 0.92f, 1}, false, true});
  }
  // Both groups start switched off; CarLights receives them below.
  brake->setActive(false);
  reverse->setActive(false);

  // Physics: one box for frame, cab and tank; the mass sits low between the axles.
  auto* box = o->addComponent<physics::BoxCollider>();
  // Spans y 0.6 to 3.3 m, so the solid box stays clear of the road and leaves the ground contact
  // to the wheels.
  box->center = {0, 1.95f, 0};
  box->size = {2.5f, 2.7f, 9.4f};
  if (def.triggerVolume) {
    auto* trigger = o->addChild("Trigger Volume")->addComponent<physics::BoxCollider>();
    trigger->isTrigger = true;
    // Reaches past the solid box by 0.2 m at the sides and rear and 0.8 m at the front (z 5.5
    // against 4.7).
    trigger->center = {0, 1.95f, 0.3f};
    trigger->size = {2.9f, 2.6f, 10.4f};
  }
  auto* body = o->addComponent<physics::Rigidbody>();
  body->mass = def.mass;
  body->drag = 0.02f;
  body->angularDrag = 0.4f;
  // A metre below the collider's centre, which makes the truck harder to tip over in a turn.
  body->centerOfMass = {0, 0.95f, 0.4f};
  t.body = body;

  auto* car = o->addComponent<CarController>();
  // Wheels are placed where they hang with the suspension unloaded: the load pushes them
  // up into the body by the static sag, so that the loaded truck stands on the road.
  float restY = kWheelRadius - 9.81f / (6 * car->suspension.stiffness);
  const char* sides[] = {"L", "R"};
  for (int axle = 0; axle < 3; ++axle) {
    for (int side = 0; side < 2; ++side) {
      // Gives "Wheel FL" and "Wheel FR" in front, then "Wheel RL1" to "Wheel RR2" behind.
      std::string name = std::string("Wheel ") + (axle == 0 ? "F" : "R") + sides[side] +
                         (axle == 0 ? "" : std::to_string(axle));
      Vec3 at{side == 0 ? -kTrackHalf : kTrackHalf, restY, kAxles[axle]};
      engine::GameObject* w = makeWheel(*o, name, at, axle == 0 ? def.frontWheel : def.rearWheel);
      (axle == 0 ? car->frontWheels : car->rearWheels).push_back(w);
      if (axle == 2) car->rearSteerWheels.push_back(w);  // the tag axle follows the turn
    }
  }
  for (std::size_t k = 0; k < def.steerFollowers.size(); ++k) {
    for (int side = 0; side < 2; ++side) {
      // Followers are not added to the controller's wheel lists, so they do not change the six in
      // the sag above.
      Vec3 at{side == 0 ? -kTrackHalf : kTrackHalf, restY, def.steerFollowers[k]};
      engine::GameObject* w = makeWheel(*o, std::string("Wheel F") + sides[side] + std::to_string(k + 2), at,
                                        def.frontWheel);
      auto* follow = w->addComponent<WheelFollower>();
      // The front wheels were pushed left then right, so the side doubles as the index of the
      // leader.
      follow->leader = car->frontWheels[static_cast<std::size_t>(side)];
    }
  }
  // The suspension gets the same radius that set the wheels' size and rest height; these must
  // agree or the tyres would float or sink.
  car->suspension.wheelRadius = kWheelRadius;
  t.car = car;

  auto* lights = o->addComponent<CarLights>();
  lights->brakeLights = brake;
  lights->reverseLights = reverse;
  lights->car = car;
  t.lights = lights;

  t.audio = addCarAudio(*o, def.clips);
  t.audioSources = o->findChild(kAudioSourcesChild);
  return t;
}

}  // namespace carcontroller
