// The package's following camera: keeps behind and above the player vehicle, turning
// after it with damping so the view swings smoothly through corners. It moves its own
// object; a camera component on that object draws the view. Solid scenery between the
// vehicle and that place (a chimney, a tree, a pole) pulls the camera in front of it.
#pragma once

#include "platform/engine/component.h"

namespace carcontroller {

class CarCamera : public engine::Component {
  HW_COMPONENT(CarCamera)
 public:
  engine::GameObject* playerCar = nullptr;  // the vehicle followed; nothing moves while unset
  float distance = 15;        // m behind the vehicle, measured flat
  float height = 5.5f;        // m above the vehicle's origin
  float lookAtHeight = 1.8f;  // m above the vehicle's origin that the camera aims at
  float heightDamping = 3;    // per second: share of the height gap closed each second
  float rotationDamping = 2.5f;  // per second: share of the heading gap closed each second
  bool avoidScenery = true;       // keep out of solid colliders between the vehicle and the camera
  float sceneryMargin = 0.6f;     // m the camera stays in front of what it would pass through
  // Kept behind this object's heading instead of the vehicle's while set: turning it (an
  // orbit pivot on the vehicle) swings the view round. A new vehicle clears it.
  engine::GameObject* headingFrom = nullptr;

  // Follows another vehicle, placed straight behind it at once.
  void setPlayerCar(engine::GameObject* vehicle);
  void SetTarget(engine::GameObject* vehicle) { setPlayerCar(vehicle); }

  void start() override;
  void lateUpdate() override;

 private:
  void snap();
  engine::Vec3 clearOfScenery(engine::Vec3 aim, engine::Vec3 wanted) const;
  engine::GameObject* snappedTo_ = nullptr;
  float yaw_ = 0;  // degrees, the camera's current heading around the vehicle
  float y_ = 0;    // m, the camera's current height
};

// Heading (degrees about the vertical axis, 0 along +z, clockwise seen from above) of a
// direction flattened onto the ground; `fallback` when the direction is (nearly) vertical.
float headingOf(engine::Vec3 direction, float fallback);
// From `from` towards `to` by a share of the gap, the short way round (degrees).
float dampAngle(float from, float to, float share);

}  // namespace carcontroller
