// Builds a drivable tanker truck from a small definition: body and tank shapes, a box
// collider, a rigid body with a low centre of mass, six wheels on three axles, brake and
// reverse lights, the car controller and its audio sources. Scene builders call it for
// the player's vehicles; the level adds its own children (camera points, passengers).
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/packages/car-controller/car_audio.h"
#include "platform/render/model_mesh.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace physics {
class Rigidbody;
}

namespace carcontroller {

class CarController;
class CarLights;

struct TruckDef {
  const char* name = "Tanker";
  engine::Vec3 position{};          // m, where the truck stands (origin on the road)
  float heading = 0;                // degrees about the vertical axis, 0 along +z
  engine::Color cabColor{0.78f, 0.12f, 0.1f, 1};
  engine::Color tankColor{0.82f, 0.84f, 0.86f, 1};
  float mass = 9000;                // kg
  bool triggerVolume = true;        // a trigger box around the body that other vehicles enter
  CarAudioClips clips;              // any of them may be null
  // The look: with a body mesh the truck shows these models (wheel meshes on the wheel
  // objects, lamp sets under the lamp objects) instead of plain shapes.
  render::SharedMesh body, frontWheel, rearWheel, brakeLamps, reverseLamps;
  std::vector<float> steerFollowers;  // z of wheel pairs drawn behind the front axle, steering with it
};

struct Truck {
  engine::GameObject* object = nullptr;
  CarController* car = nullptr;
  physics::Rigidbody* body = nullptr;
  CarLights* lights = nullptr;
  CarAudio* audio = nullptr;
  engine::GameObject* audioSources = nullptr;  // "All Audio Sources"
};

// A new child of `parent`, or a new root of `scene`.
Truck buildTruck(engine::GameObject& parent, const TruckDef& def);
Truck buildTruck(engine::Scene& scene, const TruckDef& def);
// Fills an existing, empty object (its name is kept).
Truck buildTruckOn(engine::GameObject& object, const TruckDef& def);

}  // namespace carcontroller
