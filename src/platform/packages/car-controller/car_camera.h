// The package's following camera: keeps behind and above the player vehicle, turning
// after it with damping so the view swings smoothly through corners, and a little ahead of
// it into a turn so the road the vehicle is heading for stays in view. It moves its own
// object; a camera component on that object draws the view. It never ends inside the
// vehicle, and never behind scenery from it: solid scenery between the vehicle and its place
// (a wall, a chimney, a pole) or a keep-out box (CameraKeepOut: a canopy, a tree's crown)
// pulls it in front, and where that would put it inside the vehicle (backed against a wall)
// it rises over the vehicle instead. Under a roof (a pump's canopy) that its place would be
// above, it comes down under the roof, lower and closer, and eases back out once clear.
#pragma once

#include "platform/engine/component.h"

namespace carcontroller {

class CarCamera : public engine::Component {
  HW_COMPONENT(CarCamera)
 public:
  engine::Ref<engine::GameObject> playerCar;  // the vehicle followed; nothing moves while unset
  float distance = 18;                      // m behind the vehicle, measured flat
  float height = 8;                         // m above the vehicle's origin
  float lookAtHeight = 0.8f;                // m above the vehicle's origin that the camera aims at
  float lookAhead = 2.5f;     // m ahead of the vehicle, along the view, that it aims at
  float heightDamping = 3;    // per second: share of the height gap closed each second
  float rotationDamping = 3.5f;   // per second: share of the heading gap closed each second
  float turnLead = 0.5f;          // s of the vehicle's turning the view's heading runs ahead by
  float maxTurnLead = 12;         // degrees: at most this far into a turn
  bool avoidScenery = true;       // keep out of solid colliders and keep-out boxes in the way
  float sceneryMargin = 0.6f;     // m the camera stays in front of what it would pass through
  float vehicleMargin = 1.0f;     // m the camera keeps from the vehicle's own body
  float underRoofHeight = 3.6f;   // m above the vehicle's origin while it stands under a roof
  float underRoofDistance = 9;    // m behind it, measured flat, while under a roof
  // Kept behind this object's heading instead of the vehicle's while set: turning it (an
  // orbit pivot on the vehicle) swings the view round. A new vehicle clears it.
  engine::Ref<engine::GameObject> headingFrom = nullptr;

  // Follows another vehicle, placed straight behind it at once.
  void setPlayerCar(engine::GameObject* vehicle);
  void SetTarget(engine::GameObject* vehicle) { setPlayerCar(vehicle); }

  // A short shake of the view (a collision): up to `metres` off its place, dying away
  // over `seconds`. A stronger shake replaces a weaker one.
  void shake(float metres, float seconds = 0.35f);

  void start() override;
  void lateUpdate() override;

 private:
  float shake_ = 0, shakeLeft_ = 0, shakeLength_ = 0, shakeClock_ = 0;
  void snap();
  engine::Vec3 place(engine::Vec3 pivot, engine::Vec3 wanted, float dt);
  // How far along the line from `pivot` to `to` the camera may go (0..1) before scenery.
  float clearShare(engine::Vec3 pivot, engine::Vec3 to) const;
  bool insideVehicle(engine::Vec3 p) const;
  // The lowest underside of the view-blocking keep-out boxes over `point`; false: none.
  bool roofOver(engine::Vec3 point, float& underside) const;
  engine::Ref<engine::GameObject> snappedTo_ = nullptr;
  float yaw_ = 0;          // degrees, the camera's current heading around the vehicle
  float y_ = 0;            // m, the camera's current height
  float lastHeading_ = 0;  // degrees, the vehicle's heading a frame ago
  float turnRate_ = 0;     // degrees per second the vehicle turns, smoothed
  float raise_ = 0;        // degrees the camera is lifted over the vehicle, eased back down
  float reach_ = 1;        // share of its line from the vehicle the camera uses, eased back out
  float under_ = -1;       // 0..1 how far it has come down under a roof; below 0: not yet placed
  float underHeight_ = 0;  // m over the vehicle's origin it keeps under the last roof
  engine::Vec3 boundsMin_{}, boundsMax_{};  // the vehicle's solid box, its own space
  // Vehicle space: the lines of sight to the camera start here (the middle of the box).
  bool hasBounds_ = false;
};

// Heading (degrees about the vertical axis, 0 along +z, clockwise seen from above) of a
// direction flattened onto the ground; `fallback` when the direction is (nearly) vertical.
float headingOf(engine::Vec3 direction, float fallback);
// From `from` towards `to` by a share of the gap, the short way round (degrees).
float dampAngle(float from, float to, float share);

}  // namespace carcontroller
