#include "platform/packages/car-controller/car_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/packages/car-controller/camera_keep_out.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace carcontroller {

using engine::Vec3;

namespace {
using engine::kDegToRad;
using engine::kRadToDeg;
constexpr float kRaiseStep = 2.5f;       // degrees between the lifts tried over the vehicle
constexpr float kHighestPitch = 85;      // degrees above the horizon, looking down
constexpr float kRaiseEase = 25;         // degrees per second the lift settles back
constexpr float kReachEase = 1.5f;       // share of the line per second the camera moves back out
constexpr float kTurnRateSmoothing = 4;  // per second
constexpr float kJump = 30;              // degrees in one frame: a placement, not a turn
constexpr float kUnderEase = 1.5f;       // share per second of the way down under a roof, or out
}  // namespace

float headingOf(Vec3 d, float fallback) {
  if (d.x * d.x + d.z * d.z < 1e-8f) return fallback;
  return std::atan2(d.x, d.z) * kRadToDeg;
}

float dampAngle(float from, float to, float share) {
  float gap = std::remainder(to - from, 360.0f);
  return from + gap * std::clamp(share, 0.0f, 1.0f);
}

void CarCamera::describe(engine::Describer<CarCamera>& d) {
  d.field("playerCar", &CarCamera::playerCar)
      .field("distance", &CarCamera::distance)
      .field("height", &CarCamera::height)
      .field("lookAtHeight", &CarCamera::lookAtHeight)
      .field("lookAhead", &CarCamera::lookAhead)
      .field("heightDamping", &CarCamera::heightDamping)
      .field("rotationDamping", &CarCamera::rotationDamping)
      .field("turnLead", &CarCamera::turnLead)
      .field("maxTurnLead", &CarCamera::maxTurnLead)
      .field("avoidScenery", &CarCamera::avoidScenery)
      .field("sceneryMargin", &CarCamera::sceneryMargin)
      .field("vehicleMargin", &CarCamera::vehicleMargin)
      .field("underRoofHeight", &CarCamera::underRoofHeight)
      .field("underRoofDistance", &CarCamera::underRoofDistance)
      .field("headingFrom", &CarCamera::headingFrom)
      .operation("SetTarget", &CarCamera::SetTarget);
}
HW_REGISTER(CarCamera)

void CarCamera::setPlayerCar(engine::GameObject* vehicle) {
  playerCar = vehicle;
  headingFrom = nullptr;
  snappedTo_ = nullptr;
  if (playerCar) snap();
}

void CarCamera::start() {
  if (playerCar && snappedTo_ != playerCar) snap();
}

void CarCamera::snap() {
  const engine::Transform& t = playerCar->transform();
  yaw_ = headingOf(t.forward(), 0);
  lastHeading_ = yaw_;
  turnRate_ = 0;
  raise_ = 0;
  reach_ = 1;
  under_ = -1;
  y_ = t.position().y + height;
  // The vehicle's own solid boxes, in its space: the camera keeps out of their union.
  hasBounds_ = false;
  for (const physics::BoxCollider* box : playerCar->getComponents<physics::BoxCollider>()) {
    if (box->isTrigger) continue;
    const Vec3 lo = box->center - box->size * 0.5f, hi = box->center + box->size * 0.5f;
    boundsMin_ = hasBounds_ ? Vec3{std::min(boundsMin_.x, lo.x), std::min(boundsMin_.y, lo.y),
                                   std::min(boundsMin_.z, lo.z)}
                            : lo;
    boundsMax_ = hasBounds_ ? Vec3{std::max(boundsMax_.x, hi.x), std::max(boundsMax_.y, hi.y),
                                   std::max(boundsMax_.z, hi.z)}
                            : hi;
    hasBounds_ = true;
  }
  snappedTo_ = playerCar;
  lateUpdate();
}

void CarCamera::lateUpdate() {
  if (!playerCar || playerCar->destroyed()) return;
  if (snappedTo_ != playerCar) {  // set directly as a field: start straight behind it
    snap();
    return;
  }
  const engine::Transform& t = playerCar->transform();
  float dt = engine().time().deltaTime;
  Vec3 target = t.position();
  const bool pivoted = headingFrom && !headingFrom->destroyed();
  const Vec3 ahead = pivoted ? headingFrom->transform().forward() : t.forward();
  const float heading = headingOf(ahead, yaw_);

  // Into the turn: the view's heading runs ahead of the vehicle's by its turning rate.
  const float turned = std::remainder(heading - lastHeading_, 360.0f);
  lastHeading_ = heading;
  if (dt > 0) {
    const float rate = std::fabs(turned) > kJump || pivoted ? 0.0f : turned / dt;
    turnRate_ = engine::lerpf(turnRate_, rate, std::clamp(kTurnRateSmoothing * dt, 0.0f, 1.0f));
  }
  const float lead = std::clamp(turnRate_ * turnLead, -maxTurnLead, maxTurnLead);

  // Lines of sight start in the middle of the vehicle's body (over its origin without one).
  const Vec3 pivot = hasBounds_ ? t.transformPoint((boundsMin_ + boundsMax_) * 0.5f)
                                : target + Vec3{0, lookAtHeight, 0};
  // Under a roof its usual place is above, the camera would only find the roof's underside
  // right over the vehicle: it comes down under the roof, behind the vehicle, instead.
  float roof = 0;
  const bool under = roofOver(pivot, roof) && target.y + height > roof - sceneryMargin;
  if (under) underHeight_ = std::min(underRoofHeight, roof - sceneryMargin - target.y);
  const bool placing = under_ < 0;
  under_ = placing ? (under ? 1.0f : 0.0f)
                   : std::clamp(under_ + (under ? kUnderEase : -kUnderEase) * dt, 0.0f, 1.0f);
  const float wantedHeight = engine::lerpf(height, underHeight_, under_);
  const float wantedDistance = engine::lerpf(distance, underRoofDistance, under_);

  yaw_ = dampAngle(yaw_, heading + lead, rotationDamping * dt);
  y_ = placing ? target.y + wantedHeight
               : engine::lerpf(y_, target.y + wantedHeight, std::clamp(heightDamping * dt, 0.0f, 1.0f));
  const Vec3 along{std::sin(yaw_ * kDegToRad), 0, std::cos(yaw_ * kDegToRad)};
  Vec3 wanted = target - along * wantedDistance;
  wanted.y = y_;
  transform().setPosition(place(pivot, wanted, dt));
  transform().lookAt(target + Vec3{0, lookAtHeight, 0} + along * lookAhead);
  if (shakeLeft_ > 0) {
    // Three unrelated wobbles, fading out: the view jolts rather than sways.
    shakeClock_ += dt;
    shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
    const float a = shake_ * shakeLeft_ / shakeLength_;
    const float c = shakeClock_;
    transform().setPosition(transform().position() +
                            Vec3{std::sin(c * 71), std::sin(c * 53 + 1), std::sin(c * 89 + 2)} * a);
  }
}

void CarCamera::shake(float metres, float seconds) {
  if (metres <= 0 || seconds <= 0) return;
  const float now = shakeLeft_ > 0 ? shake_ * shakeLeft_ / shakeLength_ : 0;
  if (metres < now) return;
  shake_ = metres;
  shakeLength_ = shakeLeft_ = seconds;
}

bool CarCamera::insideVehicle(Vec3 p) const {
  if (!hasBounds_) return false;
  const Vec3 local = playerCar->transform().inverseTransformPoint(p);
  const float m = vehicleMargin;
  return local.x > boundsMin_.x - m && local.x < boundsMax_.x + m && local.y > boundsMin_.y - m &&
         local.y < boundsMax_.y + m && local.z > boundsMin_.z - m && local.z < boundsMax_.z + m;
}

bool CarCamera::roofOver(Vec3 point, float& underside) const {
  if (!avoidScenery) return false;
  bool any = false;
  for (const CameraKeepOut* box : CameraKeepOut::all(engine())) {
    float at = 0;
    if (!box->blocksView || !box->over(point, at)) continue;
    underside = any ? std::min(underside, at) : at;
    any = true;
  }
  return any;
}

// The wanted place if the line to it is clear; else the place just in front of what is in
// the way; and where that lies in the vehicle, the same line lifted over the vehicle as
// little as it takes. A lift or a pull-in comes at once and eases off again.
Vec3 CarCamera::place(Vec3 pivot, Vec3 wanted, float dt) {
  const Vec3 offset = wanted - pivot;
  const float length = offset.length();
  if (length < 1e-3f) return wanted;
  const float flat = std::sqrt(offset.x * offset.x + offset.z * offset.z);
  const Vec3 back = flat > 1e-4f ? Vec3{offset.x / flat, 0, offset.z / flat} : Vec3{0, 0, -1};
  const float pitch = std::atan2(offset.y, flat) / kDegToRad;
  auto lifted = [&](float raise) {
    const float a = std::min(pitch + raise, kHighestPitch) * kDegToRad;
    return pivot + back * (length * std::cos(a)) + Vec3{0, length * std::sin(a), 0};
  };
  auto at = [&](float raise, float share) { return pivot + (lifted(raise) - pivot) * share; };

  // The least lift that leaves the camera clear of the vehicle, and its share of the line.
  float raise = 0, share = 1;
  for (float r = 0;; r += kRaiseStep) {
    raise = r;
    share = clearShare(pivot, lifted(r));
    if (!insideVehicle(at(r, share)) || pitch + r >= kHighestPitch) break;
  }
  // Easing back: the lift down and the camera out, as far as stays clear.
  const float easedRaise = std::max(raise, raise_ - kRaiseEase * dt);
  if (easedRaise > raise) {
    const float s = clearShare(pivot, lifted(easedRaise));
    if (!insideVehicle(at(easedRaise, s))) {
      raise = easedRaise;
      share = s;
    }
  }
  if (reach_ < share) {
    const float easedShare = std::min(share, reach_ + kReachEase * dt);
    if (!insideVehicle(at(raise, easedShare))) share = easedShare;
  }
  raise_ = raise;
  reach_ = share;
  return at(raise, share);
}

// Along the line: standing scenery (no rigid body, or a kinematic one) and keep-out boxes
// that block the view stop it short by the margin, as does a box of leaves the camera would
// end in; the vehicle itself, triggers and moving cars (they pass in a moment) do not.
float CarCamera::clearShare(Vec3 pivot, Vec3 to) const {
  if (!avoidScenery) return 1;
  const Vec3 ray = to - pivot;
  const float length = ray.length();
  if (length <= 1e-4f) return 1;
  const Vec3 dir = ray * (1 / length);
  float nearest = length + sceneryMargin;
  physics::RaycastHit hit;
  if (physics::Physics::raycastPast(*playerCar, pivot, ray, hit, nearest,
                                    physics::QueryTriggers::Ignore) &&
      !(hit.rigidbody && !hit.rigidbody->isKinematic))
    nearest = hit.distance;
  float keep = nearest - sceneryMargin;
  for (const CameraKeepOut* box : CameraKeepOut::all(engine())) {
    float meet = 0;
    // Leaves may stand between; the camera only must not end among them.
    if (!box->blocksView && !box->contains(to, sceneryMargin)) continue;
    if (box->meets(pivot, dir, length, sceneryMargin, meet)) keep = std::min(keep, meet);
  }
  return std::clamp(keep / length, 0.0f, 1.0f);
}

}  // namespace carcontroller
