#include "platform/packages/car-controller/car_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/packages/car-controller/car_settings.h"
#include "platform/physics/bullet_access.h"
#include "platform/physics/rigidbody.h"

namespace carcontroller {

using engine::Vec3;

namespace {
using engine::kDegToRad;
using engine::kPi;
// Bullet's raycast vehicle set up with x right, y up, z forward and the axle along -x
// drives towards +z for a positive engine force and steers towards +x for a positive
// steering value: the same senses as this world's forward and right.
constexpr int kRight = 0, kUp = 1, kForward = 2;

btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 toVec(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
}  // namespace

struct CarController::Vehicle {
  btDiscreteDynamicsWorld* world = nullptr;
  btRigidBody* chassis = nullptr;
  std::unique_ptr<btVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  std::vector<engine::GameObject*> wheels;  // front first, then rear
  std::vector<Vec3> mounts;                  // object space, where each suspension is fixed
  std::vector<bool> steered;                 // the wheel turns (front, or a rear steer wheel)
  std::vector<float> angles;                 // degrees each wheel is turned, positive right
  int frontCount = 0;
  bool inWorld = false;

  void setInWorld(bool on) {
    if (on == inWorld) return;
    if (on) {
      world->addAction(vehicle.get());
    } else {
      world->removeAction(vehicle.get());
    }
    inWorld = on;
  }
  ~Vehicle() { setInWorld(false); }
};

void CarController::describe(engine::Describer<CarController>& d) {
  using C = CarController;
  d.field("frontWheels", &CarController::frontWheels)
      .field("rearWheels", &CarController::rearWheels)
      .field("rearSteerWheels", &CarController::rearSteerWheels)
      .field("maxSpeed", &CarController::maxSpeed)
      .field("maxReverseSpeed", &CarController::maxReverseSpeed)
      .field("maxSteerAngle", &CarController::maxSteerAngle)
      .field("cornerAcceleration", &CarController::cornerAcceleration)
      .field("steerSpeed", &CarController::steerSpeed)
      .field("brakeDeceleration", &CarController::brakeDeceleration)
      .field("handbrakeDeceleration", &CarController::handbrakeDeceleration)
      .field("rollingDeceleration", &CarController::rollingDeceleration)
      .field("standstillHold", &CarController::standstillHold)
      .field("launchShare", &CarController::launchShare)
      .field("launchTime", &CarController::launchTime)
      .field("engineSettings.maxTorque", &C::engineSettings, &EngineSettings::maxTorque)
      .field("engineSettings.peakTorqueRpm", &C::engineSettings, &EngineSettings::peakTorqueRpm)
      .field("engineSettings.idleRpm", &C::engineSettings, &EngineSettings::idleRpm)
      .field("engineSettings.maxRpm", &C::engineSettings, &EngineSettings::maxRpm)
      .field("engineSettings.idleTorqueShare", &C::engineSettings, &EngineSettings::idleTorqueShare)
      .field("engineSettings.limiterTorqueShare", &C::engineSettings, &EngineSettings::limiterTorqueShare)
      .field("engineSettings.efficiency", &C::engineSettings, &EngineSettings::efficiency)
      .field("engineSettings.engineBrakeShare", &C::engineSettings, &EngineSettings::engineBrakeShare)
      .field("gearbox.ratios", &C::gearbox, &GearboxSettings::ratios)
      .field("gearbox.reverseRatio", &C::gearbox, &GearboxSettings::reverseRatio)
      .field("gearbox.finalDrive", &C::gearbox, &GearboxSettings::finalDrive)
      .field("gearbox.shiftUpRpm", &C::gearbox, &GearboxSettings::shiftUpRpm)
      .field("gearbox.shiftDownRpm", &C::gearbox, &GearboxSettings::shiftDownRpm)
      .field("gearbox.shiftTime", &C::gearbox, &GearboxSettings::shiftTime)
      .field("gearbox.standstillSpeed", &C::gearbox, &GearboxSettings::standstillSpeed)
      .field("gearbox.reverseDelay", &C::gearbox, &GearboxSettings::reverseDelay)
      .field("gearbox.directionShiftTime", &C::gearbox, &GearboxSettings::directionShiftTime)
      .field("suspension.restLength", &C::suspension, &SuspensionSettings::restLength)
      .field("suspension.maxTravel", &C::suspension, &SuspensionSettings::maxTravel)
      .field("suspension.wheelRadius", &C::suspension, &SuspensionSettings::wheelRadius)
      .field("suspension.stiffness", &C::suspension, &SuspensionSettings::stiffness)
      .field("suspension.dampingCompression", &C::suspension, &SuspensionSettings::dampingCompression)
      .field("suspension.dampingRelaxation", &C::suspension, &SuspensionSettings::dampingRelaxation)
      .field("suspension.frictionSlip", &C::suspension, &SuspensionSettings::frictionSlip)
      .field("suspension.rollInfluence", &C::suspension, &SuspensionSettings::rollInfluence)
      .field("canControl", &CarController::canControl)
      .field("semiAutomaticGear", &CarController::semiAutomaticGear)
      .field("speed", &CarController::speedKmh_)
      .field("engineRpm", &CarController::rpm_)
      .field("steerAngle", &CarController::steerAngle_)
      .operation("gearShiftUp", &CarController::gearShiftUp)
      .operation("gearShiftDown", &CarController::gearShiftDown)
      .operation("selectReverse", &CarController::selectReverse)
      .operation("selectDrive", &CarController::selectDrive)
      .operation("stopNow", &CarController::stopNow)
      .operation("SetCanControl", &CarController::SetCanControl);
}
HW_REGISTER(CarController)

CarController::CarController() = default;
CarController::~CarController() = default;

void CarController::onEnable() { box_.reset(); }

void CarController::onDisable() { dropVehicle(); }

void CarController::onDestroy() { dropVehicle(); }

void CarController::dropVehicle() { vehicle_.reset(); }

bool CarController::makeVehicle() {
  if (badSetup_) return false;
  body_ = getComponent<physics::Rigidbody>();
  if (!body_) return false;
  btDiscreteDynamicsWorld* world = physics::bullet::world(engine());
  btRigidBody* chassis = physics::bullet::body(*body_);
  if (!world || !chassis) return false;

  auto v = std::make_unique<Vehicle>();
  v->world = world;
  v->chassis = chassis;
  v->raycaster = physics::bullet::makeVehicleRaycaster(engine(), chassis);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = suspension.stiffness;
  tuning.m_suspensionCompression = suspension.dampingCompression;
  tuning.m_suspensionDamping = suspension.dampingRelaxation;
  tuning.m_maxSuspensionTravelCm = suspension.maxTravel * 100;
  tuning.m_frictionSlip = suspension.frictionSlip;
  // The cap is a force, not a force per kg: give every wheel room for several times its
  // share of the vehicle's weight so a heavy truck never bottoms out on the cap.
  tuning.m_maxSuspensionForce = std::max(1.0f, body_->mass) * 9.81f * 4;
  v->vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, v->raycaster.get());
  v->vehicle->setCoordinateSystem(kRight, kUp, kForward);
  chassis->setActivationState(DISABLE_DEACTIVATION);

  v->frontCount = static_cast<int>(frontWheels.size());
  v->wheels = frontWheels;
  v->wheels.insert(v->wheels.end(), rearWheels.begin(), rearWheels.end());
  const engine::Transform& self = transform();
  bool measure = mounts_.size() != v->wheels.size();
  if (measure) mounts_.clear();
  for (std::size_t i = 0; i < v->wheels.size(); ++i) {
    engine::GameObject* w = v->wheels[i];
    if (!w) {
      engine::Log::error("CarController on '" + gameObject().name() + "': wheel " + std::to_string(i) +
                         " is not set");
      mounts_.clear();
      badSetup_ = true;
      return false;
    }
    // Where the wheel sits at first is its rest position; the mount is restLength above it.
    if (measure)
      mounts_.push_back(self.inverseTransformPoint(w->transform().position()) + Vec3{0, suspension.restLength, 0});
    Vec3 mount = mounts_[i];
    v->mounts.push_back(mount);
    btWheelInfo& info = v->vehicle->addWheel(bt(mount - body_->centerOfMass), {0, -1, 0}, {-1, 0, 0},
                                             suspension.restLength, suspension.wheelRadius, tuning,
                                             static_cast<int>(i) < v->frontCount);
    info.m_rollInfluence = suspension.rollInfluence;
    info.m_wheelsDampingCompression = suspension.dampingCompression;
    info.m_wheelsDampingRelaxation = suspension.dampingRelaxation;
  }
  // The truck turns about the rear axle that does not steer (the middle of the rear
  // axles when none steers): the wheelbase runs from the front axle to it.
  float frontZ = 0, pivotZ = 0;
  int pivots = 0;
  for (std::size_t i = 0; i < v->wheels.size(); ++i) {
    const bool front = static_cast<int>(i) < v->frontCount;
    const bool rearSteer = !front && std::find(rearSteerWheels.begin(), rearSteerWheels.end(),
                                               v->wheels[i]) != rearSteerWheels.end();
    v->steered.push_back(front || rearSteer);
    if (front) frontZ += v->mounts[i].z / static_cast<float>(v->frontCount);
    if (!front && !rearSteer) {
      pivotZ += v->mounts[i].z;
      ++pivots;
    }
  }
  if (pivots == 0) {  // every rear wheel steers: turn about their middle instead
    for (std::size_t i = static_cast<std::size_t>(v->frontCount); i < v->wheels.size(); ++i)
      pivotZ += v->mounts[i].z;
    pivots = static_cast<int>(v->wheels.size()) - v->frontCount;
  }
  pivotZ_ = pivots > 0 ? pivotZ / static_cast<float>(pivots) : 0;
  wheelbase_ = std::max(0.0f, frontZ - pivotZ_);
  v->angles.assign(v->wheels.size(), 0.0f);
  spin_.assign(v->wheels.size(), 0.0f);
  vehicle_ = std::move(v);
  vehicle_->vehicle->resetSuspension();
  return true;
}

float CarController::steerLock(float kmh) const {
  // Sideways acceleration in a turn about the pivot axle: v² · tan(angle) / wheelbase.
  const float v = kmh / 3.6f;
  if (wheelbase_ <= 0 || v * v < 1e-3f) return maxSteerAngle;
  const float limit =
      std::atan(wheelbase_ * std::max(0.0f, cornerAcceleration) / (v * v)) / kDegToRad;
  return std::min(maxSteerAngle, limit);
}

int CarController::wheelsOnGround() const {
  if (!vehicle_) return 0;
  int n = 0;
  for (int i = 0; i < vehicle_->vehicle->getNumWheels(); ++i)
    if (vehicle_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
  return n;
}

void CarController::setExternalInput(const DriverInput& in) {
  external_ = in;
  hasExternal_ = true;
  externalFrame_ = engine().time().frameCount;
}

void CarController::gearShiftUp() { box_.shiftUp(gearbox); }
void CarController::gearShiftDown() { box_.shiftDown(gearbox); }
void CarController::selectReverse() { box_.selectReverse(gearbox); }
void CarController::selectDrive() { box_.selectDrive(gearbox); }

void CarController::stopNow() {
  if (!body_) body_ = getComponent<physics::Rigidbody>();
  if (body_) {
    body_->velocity = {};
    body_->angularVelocity = {};
  }
  if (vehicle_) {
    vehicle_->chassis->setLinearVelocity({0, 0, 0});
    vehicle_->chassis->setAngularVelocity({0, 0, 0});
  }
  box_.reset();
  speedKmh_ = 0;
  launch_ = 0;
}

DriverInput CarController::gatherInput() {
  // Receivers feed in their update, after this frame's physics steps: their input holds
  // for the steps of the next frame too.
  if (hasExternal_ && engine().time().frameCount - externalFrame_ <= 1) return external_;
  hasExternal_ = false;
  if (!canControl) return {};
  return readPlayerInput(engine());
}

void CarController::fixedUpdate() {
  if (!vehicle_ && !makeVehicle()) return;
  // A kinematic body is moved by its transform alone, and a disabled one is out of the
  // world: the vehicle must push neither.
  vehicle_->setInWorld(!body_->isKinematic && body_->isActiveAndEnabled());
  if (!vehicle_->inWorld) return;
  drive(engine().time().fixedDeltaTime);
}

void CarController::drive(float dt) {
  btRaycastVehicle& car = *vehicle_->vehicle;
  btRigidBody& chassis = *vehicle_->chassis;
  input_ = gatherInput();
  input_.steer = std::clamp(input_.steer, -1.0f, 1.0f);

  Vec3 forward = toVec(chassis.getWorldTransform().getBasis().getColumn(kForward));
  float forwardSpeed = engine::dot(toVec(chassis.getLinearVelocity()), forward);  // m/s
  speedKmh_ = forwardSpeed * 3.6f;

  const CarSettings& settings = CarSettings::of(engine());
  box_.update(gearbox, rpm_, forwardSpeed, input_.throttle, input_.brake, settings.automaticGearSwitch,
              semiAutomaticGear, dt);
  pedals_ = box_.pedals(input_.throttle, input_.brake, settings.automaticGearSwitch, semiAutomaticGear);

  float ratio = box_.totalRatio(gearbox);
  float wheelRpm = forwardSpeed / (2 * kPi * suspension.wheelRadius) * 60;
  rpm_ = engineRpmFromWheels(engineSettings, wheelRpm, ratio, pedals_.drive);

  // Drive: crank torque through the box to the rear wheels, cut at the speed limit.
  float limit = box_.inReverse() ? maxReverseSpeed : maxSpeed;
  float drive = pedals_.drive;
  if (drive > 0) {
    launch_ = std::min(1.0f, launch_ + dt / std::max(1e-3f, launchTime));
  } else if (std::fabs(forwardSpeed) < standstillHold) {
    launch_ = 0;
  }
  drive *= launchShare + (1 - launchShare) * launch_;
  if (std::fabs(speedKmh_) >= limit && (forwardSpeed > 0) == (ratio > 0)) drive = 0;
  int rearCount = static_cast<int>(vehicle_->wheels.size()) - vehicle_->frontCount;
  float wheelForce = 0;  // N per driven wheel
  if (rearCount > 0 && pedals_.brake <= 0 && input_.handbrake <= 0) {
    wheelForce = engineTorque(engineSettings, rpm_, drive) * ratio * engineSettings.efficiency /
                 suspension.wheelRadius / static_cast<float>(rearCount);
  }

  // Brakes are impulses per wheel per step in Bullet: a deceleration shared by the wheels.
  float mass = std::max(1.0f, body_->mass);
  int wheelCount = std::max(1, car.getNumWheels());
  auto impulse = [&](float decel, int wheels) { return mass * decel * dt / static_cast<float>(std::max(1, wheels)); };
  float brake;
  if (pedals_.brake > 0) {
    brake = impulse(brakeDeceleration * pedals_.brake, wheelCount);
  } else if (drive <= 0 && std::fabs(forwardSpeed) < standstillHold) {
    brake = impulse(brakeDeceleration, wheelCount);  // no pedal at a standstill: hold still
  } else {
    brake = impulse(rollingDeceleration, wheelCount);
  }
  float handbrake = impulse(handbrakeDeceleration * input_.handbrake, rearCount);

  // Engine braking: off the throttle in gear, the engine turned by the wheels holds them
  // back through the box (none while a gear changes or when rolling against the gear).
  float engineDrag = 0;  // impulse per driven wheel
  if (rearCount > 0 && pedals_.drive <= 0 && ratio != 0 && forwardSpeed * ratio > 0) {
    engineDrag = engineBrakeTorque(engineSettings, rpm_) * std::fabs(ratio) *
                 engineSettings.efficiency / suspension.wheelRadius /
                 static_cast<float>(rearCount) * dt;
  }

  steerAngle_ = engine::moveTowards(steerAngle_, input_.steer * steerLock(speedKmh_),
                                    steerSpeed * maxSteerAngle * dt);
  // Every steered wheel points along its own circle round the turn's centre, which lies
  // level with the pivot axle: the inner front wheel turns further, a tag axle turns back.
  const float turn = std::tan(std::fabs(steerAngle_) * kDegToRad);
  const float side = steerAngle_ < 0 ? -1.0f : 1.0f;
  const float radius =
      turn > 1e-4f ? wheelbase_ / turn : 0;  // m, pivot axle's middle to the centre
  for (int i = 0; i < car.getNumWheels(); ++i) {
    const auto w = static_cast<std::size_t>(i);
    float angle = 0;
    if (vehicle_->steered[w] && radius > 0) {
      const Vec3 m = vehicle_->mounts[w];
      angle = side * std::atan2(m.z - pivotZ_, radius - side * m.x) / kDegToRad;
    }
    vehicle_->angles[w] = angle;
    bool front = i < vehicle_->frontCount;
    float force = front ? 0 : wheelForce;
    car.applyEngineForce(force, i);
    // Bullet ignores a wheel's brake while it has engine force; rolling wheels always drag.
    car.setBrake(force != 0 ? 0 : (front ? brake : std::max(brake, handbrake) + engineDrag), i);
    car.setSteeringValue(angle * kDegToRad, i);
  }
}

void CarController::lateUpdate() { placeWheels(); }

void CarController::placeWheels() {
  if (!vehicle_) return;
  btRaycastVehicle& car = *vehicle_->vehicle;
  const engine::Transform& self = transform();
  float dt = engine().time().deltaTime;
  float rollDegPerM = 180 / (kPi * suspension.wheelRadius);
  sliding_ = 0;
  for (int i = 0; i < car.getNumWheels(); ++i) {
    const btWheelInfo& info = car.getWheelInfo(i);
    // Bullet's skid share: 1 while the tyre grips, less while the friction it asks is capped.
    if (info.m_raycastInfo.m_isInContact)
      sliding_ = std::max(sliding_, 1 - std::clamp(float(info.m_skidInfo), 0.0f, 1.0f));
    float length = std::clamp(float(info.m_raycastInfo.m_suspensionLength), 0.0f, suspension.restLength);
    if (!info.m_raycastInfo.m_isInContact) length = suspension.restLength;
    Vec3 local = vehicle_->mounts[static_cast<std::size_t>(i)] - Vec3{0, length, 0};
    spin_[static_cast<std::size_t>(i)] =
        std::fmod(spin_[static_cast<std::size_t>(i)] + speedKmh_ / 3.6f * dt * rollDegPerM, 360.0f);
    engine::Transform& w = vehicle_->wheels[static_cast<std::size_t>(i)]->transform();
    w.setPosition(self.transformPoint(local));
    w.setRotation(self.rotation() *
                  engine::Quat::euler(spin_[static_cast<std::size_t>(i)],
                                      vehicle_->angles[static_cast<std::size_t>(i)], 0));
  }
}

}  // namespace carcontroller
