/*
 * Free functions turn engine speed and throttle into torque, and wheel speed into engine speed,
 * while Gearbox carries the gear, direction and two timers from step to step. A gear change starts
 * the shift timer and only update runs it down, so without further updates the box would stay out
 * of drive. totalRatio and pedals just read the state that the changes leave.
 */
#include "platform/packages/car-controller/drivetrain.h"

#include <algorithm>
#include <cmath>

namespace carcontroller {

float engineTorque(const EngineSettings& e, float rpm, float throttle) {
  throttle = std::clamp(throttle, 0.0f, 1.0f);
  if (throttle <= 0 || rpm >= e.maxRpm) return 0;
  float share;
  if (rpm <= e.idleRpm) {
    share = e.idleTorqueShare;
  } else if (rpm <= e.peakTorqueRpm) {
    // With the default settings, 975 rpm gives t = 325 / 650 = 0.5 and a share of 0.6 + 0.4 × 0.5
    // = 0.8. The floor of 1 keeps equal idle and peak speeds from dividing by zero.
    float t = (rpm - e.idleRpm) / std::max(1.0f, e.peakTorqueRpm - e.idleRpm);
    share = e.idleTorqueShare + (1 - e.idleTorqueShare) * t;
  } else {
    float t = (rpm - e.peakTorqueRpm) / std::max(1.0f, e.maxRpm - e.peakTorqueRpm);
    share = 1 + (e.limiterTorqueShare - 1) * t;
  }
  return e.maxTorque * share * throttle;
}

float engineBrakeTorque(const EngineSettings& e, float rpm) {
  return e.maxTorque * e.engineBrakeShare * std::clamp(rpm / std::max(1.0f, e.maxRpm), 0.0f, 1.0f);
}

float engineRpmFromWheels(const EngineSettings& e, float wheelRpm, float totalRatio, float throttle) {
  float coupled = std::fabs(wheelRpm * totalRatio);
  // A slipping clutch lets the engine rev with the throttle even when the wheels barely turn.
  float slipping = e.idleRpm + (e.peakTorqueRpm - e.idleRpm) * std::clamp(throttle, 0.0f, 1.0f) * 0.6f;
  if (totalRatio == 0) return slipping;
  // The faster of the two wins. At full throttle the default slipping speed is 650 + 650 × 0.6 =
  // 1040 rpm, so in first (4.2 × 4 = 16.8) the wheels take over above about 62 rpm.
  return std::clamp(std::max(coupled, slipping), e.idleRpm, e.maxRpm);
}

void Gearbox::startShift(const GearboxSettings& s) { shiftTimer_ = s.shiftTime; }

void Gearbox::shiftUp(const GearboxSettings& s) {
  if (reverse_) {
    reverse_ = false;
    gear_ = 0;
    shiftTimer_ = s.directionShiftTime;
    return;
  } else if (gear_ + 1 < static_cast<int>(s.ratios.size())) {
    ++gear_;
  } else {
    return;
  }
  startShift(s);
}

void Gearbox::shiftDown(const GearboxSettings& s) {
  if (reverse_) return;
  if (gear_ > 0) {
    --gear_;
    startShift(s);
  } else {
    reverse_ = true;
    shiftTimer_ = s.directionShiftTime;
  }
}

void Gearbox::selectReverse(const GearboxSettings& s) {
  if (reverse_) return;
  reverse_ = true;
  gear_ = 0;
  shiftTimer_ = s.directionShiftTime;
}

void Gearbox::selectDrive(const GearboxSettings& s) {
  if (!reverse_) return;
  reverse_ = false;
  gear_ = 0;
  shiftTimer_ = s.directionShiftTime;
}

void Gearbox::update(const GearboxSettings& s, float engineRpm, float forwardSpeed, float throttle,
                     float brake, bool automatic, bool semiAutomatic, float dt) {
  // A running change blocks every other decision, including on the step that ends it, so automatic
  // shifts cannot overlap.
  if (shiftTimer_ > 0) {
    shiftTimer_ = std::max(0.0f, shiftTimer_ - dt);
    return;
  }
  if (!automatic) return;
  bool standing = std::fabs(forwardSpeed) < s.standstillSpeed;
  bool wantsReverse = !reverse_ && brake > 0.1f && throttle < 0.1f;
  bool wantsDrive = reverse_ && throttle > 0.1f && brake < 0.1f;
  if (!semiAutomatic && standing && (wantsReverse || wantsDrive)) {
    directionTimer_ += dt;
    // The small tolerance keeps rounding in the summed steps from costing one extra step.
    if (directionTimer_ + 1e-4f >= s.reverseDelay) {
      directionTimer_ = 0;
      if (wantsReverse) {
        selectReverse(s);
      } else {
        selectDrive(s);
      }
      return;
    }
  } else {
    directionTimer_ = 0;
  }
  if (reverse_ || s.ratios.empty()) return;
  int last = static_cast<int>(s.ratios.size()) - 1;
  // Engine speed carries no sign, so the forwardSpeed test stops a vehicle rolling backwards in a
  // forward gear from shifting up.
  if (engineRpm > s.shiftUpRpm && gear_ < last && throttle > 0.1f && forwardSpeed > 0) {
    ++gear_;
    startShift(s);
  } else if (engineRpm < s.shiftDownRpm && gear_ > 0) {
    --gear_;
    startShift(s);
  }
}

float Gearbox::totalRatio(const GearboxSettings& s) const {
  if (changing()) return 0;
  if (reverse_) return -s.reverseRatio * s.finalDrive;
  if (s.ratios.empty()) return 0;
  // The clamp keeps the index valid if the settings now hold fewer ratios than when gear_ was
  // chosen.
  return s.ratios[static_cast<std::size_t>(std::clamp(gear_, 0, static_cast<int>(s.ratios.size()) - 1))] *
         s.finalDrive;
}

Pedals Gearbox::pedals(float throttle, float brake, bool automatic, bool semiAutomatic) const {
  throttle = std::clamp(throttle, 0.0f, 1.0f);
  brake = std::clamp(brake, 0.0f, 1.0f);
  // Full brake in automatic reverse becomes drive 1, brake 0. The throttle slows the vehicle here,
  // and holding it at a standstill makes update select drive.
  if (reverse_ && automatic && !semiAutomatic) return {brake, throttle};
  return {throttle, brake};
}

}  // namespace carcontroller
