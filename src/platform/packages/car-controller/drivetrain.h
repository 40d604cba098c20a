// The truck's engine and gearbox as plain arithmetic: the torque curve, the total ratio,
// automatic and manual gear changes, and how the pedals map onto drive and brake in each
// direction. No physics here, so the rules can be tested on their own.
#pragma once

#include <vector>

namespace carcontroller {

struct EngineSettings {
  float maxTorque = 1500;      // N·m at the top of the curve
  float peakTorqueRpm = 1300;  // rpm where the curve peaks
  float idleRpm = 650;         // rpm
  float maxRpm = 2500;         // rpm; the limiter cuts torque above it
  float idleTorqueShare = 0.6f;   // share of maxTorque delivered at idle
  float limiterTorqueShare = 0.7f;  // share of maxTorque just below maxRpm
  float efficiency = 0.85f;    // share of crank torque reaching the wheels
  // Off the throttle in gear the engine drags: this share of maxTorque at maxRpm, in
  // proportion to engine speed below it (so lower gears hold back harder).
  float engineBrakeShare = 0.45f;
};

// Crank torque (N·m) at an engine speed and throttle 0..1: rises from idle to the peak,
// falls towards the limiter, nothing above it.
float engineTorque(const EngineSettings& e, float rpm, float throttle);

struct GearboxSettings {
  std::vector<float> ratios{4.2f, 2.7f, 1.85f, 1.35f, 1.0f, 0.8f};  // forward gears, first first
  float reverseRatio = 4.0f;
  float finalDrive = 4.0f;
  float shiftUpRpm = 2150;    // rpm; automatic up-shift above it
  float shiftDownRpm = 1000;  // rpm; automatic down-shift below it
  float shiftTime = 0.35f;    // s without drive while a gear changes
  float standstillSpeed = 0.6f;  // m/s; below it the automatic box may change direction
  float reverseDelay = 0.1f;     // s a pedal must ask for the other direction at a standstill
  // s without drive while the box changes direction at a standstill: no speed to match, so
  // holding the pedal backs the truck at once.
  float directionShiftTime = 0.1f;
};

// What the pedals do in the current direction: drive 0..1 through the gearbox and brake
// 0..1 on the wheels.
struct Pedals {
  float drive = 0;
  float brake = 0;
};

class Gearbox {
 public:
  // Forward gear index from 0, meaningful when not in reverse.
  int gear() const { return gear_; }
  bool inReverse() const { return reverse_; }
  bool changing() const { return shiftTimer_ > 0; }
  // Gear number as a dashboard shows it: 1.. forward, -1 reverse.
  int displayGear() const { return reverse_ ? -1 : gear_ + 1; }

  // Manual changes. Down from first goes to reverse, up from reverse to first.
  void shiftUp(const GearboxSettings& s);
  void shiftDown(const GearboxSettings& s);
  void selectReverse(const GearboxSettings& s);
  void selectDrive(const GearboxSettings& s);
  void reset() { *this = Gearbox{}; }

  // One step. automatic: the box changes forward gears by engine speed. semiAutomatic
  // (with automatic): forward gears change by themselves but reverse is only entered
  // through selectReverse. Fully automatic: holding the brake at a standstill (for
  // reverseDelay) engages reverse, holding the throttle at a standstill engages drive. forwardSpeed is along
  // the vehicle's nose (m/s).
  void update(const GearboxSettings& s, float engineRpm, float forwardSpeed, float throttle,
              float brake, bool automatic, bool semiAutomatic, float dt);

  // Wheel-to-crank ratio including the final drive; negative in reverse; 0 while changing.
  float totalRatio(const GearboxSettings& s) const;
  // Throttle and brake pedal mapped for the current direction. In fully automatic
  // reverse the brake pedal drives backwards and the throttle brakes.
  Pedals pedals(float throttle, float brake, bool automatic, bool semiAutomatic) const;

 private:
  void startShift(const GearboxSettings& s);
  int gear_ = 0;
  bool reverse_ = false;
  float shiftTimer_ = 0;
  float directionTimer_ = 0;  // s the other direction has been asked for at a standstill
};

// Drag torque (N·m at the crank) of an engine turned by the wheels with the throttle shut.
float engineBrakeTorque(const EngineSettings& e, float rpm);

// Engine speed (rpm) from the driven wheels' speed, never below idle; while the clutch
// slips (standstill, changing gear) the throttle lifts it towards the peak.
float engineRpmFromWheels(const EngineSettings& e, float wheelRpm, float totalRatio, float throttle);

}  // namespace carcontroller
